#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/db/error.h"

namespace components {

// An outside component of the product family, created by its class name.
class Component {
public:
    virtual ~Component();
};

using Creator = std::function<std::shared_ptr<Component>()>;

// Creates the component registered under className ("Nirvel_User.clsCurrentUser"; the name is
// case-insensitive). Raises db::Error with the platform's text when the class is unknown or its
// creator fails.
std::shared_ptr<Component> CreateObject(const QString& className);

// CreateObject, then the component as T; raises when it is not a T.
template <class T> std::shared_ptr<T> CreateObjectAs(const QString& className)
{
    auto object = std::dynamic_pointer_cast<T>(CreateObject(className));
    if (!object)
        throw db::Error(QStringLiteral("Type mismatch: %1").arg(className), className, 13);
    return object;
}

// Puts a creator in place for className and returns the one it replaces (empty when none): the
// program registers its own components; a test puts a failing or scripted one in, then back.
Creator registerClass(const QString& className, Creator creator);

// The platform's text when a component cannot be created.
inline constexpr const char* kCannotCreateObject = "ActiveX component can't create object";

}  // namespace components
