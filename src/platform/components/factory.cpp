/*
 * Keeps a table from class name to creator and makes components from it. Registering and creating
 * both enter the built-in classes first, and both trim and lower-case the name, so they reach the
 * same entry.
 */
#include "platform/components/factory.h"

#include <QHash>

#include "platform/components/builtins.h"

namespace components {

Component::~Component() = default;

namespace {

QHash<QString, Creator>& creators()
{
    static QHash<QString, Creator> table;
    return table;
}

void ensureBuiltins()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations because registerClass calls this function again; set after
    // them, the calls would recurse without end.
    done = true;
    registerLoginComponents();
    registerSearchComponents();
}

}  // namespace

Creator registerClass(const QString& className, Creator creator)
{
    ensureBuiltins();
    const QString key = className.trimmed().toLower();
    // Read before the entry is overwritten or removed, so that the caller can register it again
    // later.
    Creator previous = creators().value(key);
    if (creator)
        creators().insert(key, std::move(creator));
    else
        creators().remove(key);
    return previous;
}

std::shared_ptr<Component> CreateObject(const QString& className)
{
    ensureBuiltins();
    const auto it = creators().constFind(className.trimmed().toLower());
    if (it == creators().constEnd() || !*it)
        throw db::Error(QString::fromLatin1(kCannotCreateObject), className, 429);
    std::shared_ptr<Component> object;
    try {
        object = (*it)();
    } catch (const db::Error&) {
        // The creator's own db::Error goes on unchanged; other standard exceptions become error
        // 429 with their text added.
        throw;
    } catch (const std::exception& e) {
        throw db::Error(QString::fromLatin1(kCannotCreateObject) + QStringLiteral(": ") + QString::fromUtf8(e.what()),
                        className, 429);
    }
    if (!object)
        throw db::Error(QString::fromLatin1(kCannotCreateObject), className, 429);
    return object;
}

}  // namespace components
