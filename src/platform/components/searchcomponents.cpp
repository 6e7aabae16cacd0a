/*
 * Pairs three component class names with functions that build a new shared object on every call. A
 * prjTamsel.clsBilling made this way still needs setConnection, and after it InitConnection,
 * before its look-ups can work.
 */
#include "platform/components/builtins.h"

#include "platform/components/factory.h"
#include "platform/components/ostrine.h"
#include "platform/components/pelvarn.h"
#include "platform/components/prjtamsel.h"

namespace components {

void registerSearchComponents()
{
    registerClass(QStringLiteral("Pelvarn.clsCodeSearch"), [] { return std::make_shared<Pelvarn::clsCodeSearch>(); });
    registerClass(QStringLiteral("Ostrine.clsPatientSearch"),
                  [] { return std::make_shared<Ostrine::clsPatientSearch>(); });
    registerClass(QStringLiteral("prjTamsel.clsBilling"), [] { return std::make_shared<prjTamsel::clsBilling>(); });
}

}  // namespace components
