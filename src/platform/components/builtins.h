#pragma once

namespace components {

// Each registers the classes of its components with registerClass; the factory calls them once
// before the first creation.
void registerLoginComponents();   // Nirvel_User.clsCurrentUser, Scripting.FileSystemObject
void registerSearchComponents();  // Pelvarn.clsCodeSearch, Ostrine.clsPatientSearch, prjTamsel.clsBilling

}  // namespace components
