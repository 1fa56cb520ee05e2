#include "core/ui/window_helpers.h"

#include "core/module1_helpers.h"

#include <QDesktopServices>
#include <QPrinterInfo>

namespace crv {

int16_t checkPrinter()
{
    return checkPrinterResult(!QPrinterInfo::defaultPrinter().isNull());
}

void shellOpen(const QString& target)
{
    QDesktopServices::openUrl(shellTargetUrl(target));
}

}  // namespace crv
