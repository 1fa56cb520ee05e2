// The program's windows and menu items by name ("MDI1", "main", "litmap",
// "frmDB", "frmTrpM", "insertTripManager", "frmInfo", "mnuViewLitmap", ...).
// A window registers itself when it is created and is forgotten when it is
// destroyed, so the shared helpers can ask whether a window is loaded and
// reach it without holding pointers of their own.
#pragma once

#include <QObject>
#include <QString>

namespace crv {

// Names of the windows and menu items the shared helpers use.
namespace WindowName {
inline const QString mainFrame = QStringLiteral("MDI1");
inline const QString map = QStringLiteral("main");
inline const QString smallMap = QStringLiteral("litmap");
inline const QString database = QStringLiteral("frmDB");
inline const QString tripManager = QStringLiteral("frmTrpM");
inline const QString insertTripManager = QStringLiteral("insertTripManager");
inline const QString info = QStringLiteral("frmInfo");
inline const QString viewSmallMapItem = QStringLiteral("mnuViewLitmap");
inline const QString viewInfoItem = QStringLiteral("mnuViewInfo");
}  // namespace WindowName

// Registers an object under a name (compared ignoring case); a later
// registration under the same name replaces the earlier one.
void registerProgramObject(const QString& name, QObject* object);
void unregisterProgramObject(const QString& name);
// The same, only where `name` still names `object`: a window deleted after
// another of its kind came up under its name leaves the new one registered.
void unregisterProgramObject(const QString& name, const QObject* object);
// The object registered under name, or nullptr (also once it was destroyed).
QObject* programObject(const QString& name);
template <class T>
T* programObjectAs(const QString& name)
{
    return qobject_cast<T*>(programObject(name));
}
// Forgets every registration.
void clearProgramObjects();

// True when a window of that name is loaded. Never creates a window.
bool isFormLoaded(const QString& name);
// True when the object is one of the registered (loaded) windows.
bool isFormLoaded(const QObject* window);

}  // namespace crv
