/*
 * Ties two class-name strings to factories for the login's components, so code that asks for them
 * by name gets a new shared object; registerLoginComponents must run first.
 */
#include <memory>

#include "platform/components/builtins.h"
#include "platform/components/factory.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/scripting.h"

namespace components {

void registerLoginComponents()
{
    registerClass(QStringLiteral("Nirvel_User.clsCurrentUser"),
                  [] { return std::make_shared<Nirvel_User::clsCurrentUser>(); });
    registerClass(QStringLiteral("Scripting.FileSystemObject"),
                  [] { return std::make_shared<Scripting::FileSystemObject>(); });
}

}  // namespace components
