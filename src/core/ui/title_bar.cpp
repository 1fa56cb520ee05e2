#include "core/ui/title_bar.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

namespace crv {

int titleBarWidth(const QString& title)
{
    // The bar's bold font is taken as a tenth wider than the program's, its
    // icon and three buttons each as wide as it is high.
    QFont f = QGuiApplication::font();
    f.setBold(true);
    const QFontMetrics metrics(f);
    const int button = metrics.height() + 10;
    return metrics.horizontalAdvance(title) * 11 / 10 + 4 * button + 24;
}

}  // namespace crv
