/*
 * Keeps a table from case-folded names to objects it does not own. The entries are QPointers,
 * which turn null when their object is destroyed, so a lookup gives nullptr and not a dangling
 * pointer even where nobody unregistered the name.
 */
#include "core/program_windows.h"

#include <QHash>
#include <QPointer>

namespace crv {

namespace {
QHash<QString, QPointer<QObject>>& registry()
{
    static QHash<QString, QPointer<QObject>> r;
    return r;
}

QString key(const QString& name) { return name.toCaseFolded(); }
}  // namespace

void registerProgramObject(const QString& name, QObject* object) { registry().insert(key(name), object); }

void unregisterProgramObject(const QString& name) { registry().remove(key(name)); }

void unregisterProgramObject(const QString& name, const QObject* object)
{
    const QString k = key(name);
    if (registry().value(k).data() == object)
        registry().remove(k);
}

QObject* programObject(const QString& name) { return registry().value(key(name)).data(); }

void clearProgramObjects() { registry().clear(); }

bool isFormLoaded(const QString& name) { return programObject(name) != nullptr; }

bool isFormLoaded(const QObject* window)
{
    // Entries of destroyed objects hold null, so a null window would match one of them in the
    // loop.
    if (!window)
        return false;
    for (const auto& p : std::as_const(registry()))
        if (p.data() == window)
            return true;
    return false;
}

}  // namespace crv
