#include "core/ui/window_helpers.h"

#include "core/module1_helpers.h"
#include "core/program_windows.h"

#include <QAction>
#include <QDesktopServices>
#include <QPrinterInfo>
#include <QWidget>

namespace crv {

namespace {

QWidget* window(const QString& name) { return programObjectAs<QWidget>(name); }

void setState(const QString& name, bool enabled, Qt::CursorShape cursor)
{
    if (QWidget* w = window(name)) {
        w->setEnabled(enabled);
        w->setCursor(cursor);
    }
}

bool ticked(const QString& itemName)
{
    const QAction* item = programObjectAs<QAction>(itemName);
    return item && item->isChecked();
}

}  // namespace

void setBusy(bool on)
{
    if (QWidget* frame = window(WindowName::mainFrame))
        frame->setCursor(on ? Qt::WaitCursor : Qt::ArrowCursor);
    if (on) {
        for (const QString& name : {WindowName::map, WindowName::smallMap, WindowName::database,
                                    WindowName::tripManager, WindowName::insertTripManager})
            setState(name, false, Qt::WaitCursor);
    } else {
        setState(WindowName::map, true, Qt::CrossCursor);
        setState(WindowName::smallMap, true, Qt::CrossCursor);
        for (const QString& name : {WindowName::database, WindowName::tripManager, WindowName::insertTripManager})
            setState(name, true, Qt::ArrowCursor);
    }
}

void setToolWindows(int windowState)
{
    QWidget* smallMap = window(WindowName::smallMap);
    QWidget* info = window(WindowName::info);
    if (windowState == 2) {
        if (smallMap && smallMap->isVisible())
            smallMap->hide();
        if (info && info->isVisible())
            info->hide();
        return;
    }
    if (smallMap)
        smallMap->setVisible(ticked(WindowName::viewSmallMapItem));
    if (info)
        info->setVisible(ticked(WindowName::viewInfoItem));
}

int16_t checkPrinter()
{
    return checkPrinterResult(!QPrinterInfo::defaultPrinter().isNull());
}

void shellOpen(const QString& target)
{
    QDesktopServices::openUrl(shellTargetUrl(target));
}

}  // namespace crv
