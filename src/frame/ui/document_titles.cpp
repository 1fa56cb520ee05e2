#include "frame/ui/document_titles.h"

#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/vb_numbers.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// The style draws a title a few pixels inside its label's room, cutting
// what is wider than that.
constexpr int kTitleInset = 14;

// The font the title bar writes in: the sub-window's title font, counted
// bold as some styles write titles, so that the title fits either way.
QFont documentTitleFont(const QFont& titleBarFont)
{
    QFont f = titleBarFont;
    f.setBold(true);
    return f;
}

// How many pixels a title bar's label has for a title written in it.
int documentTitleRoom(const QRect& label) { return label.width() - kTitleInset; }

// The title bar's options as the sub-window gives them for its own
// width, the frame's border counted.
QStyleOptionTitleBar documentTitleBar(const QMdiSubWindow& sw, int width)
{
    QStyle* style = sw.style();
    QStyleOptionTitleBar bar;
    bar.initFrom(&sw);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sw.windowFlags();
    bar.titleBarState = uint(sw.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    bar.icon = sw.windowIcon();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &sw);
    bar.rect = QRect(border, border, width - 2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &sw));
    return bar;
}

// The form of a title too wide for `width` that keeps its end: a file's
// name with what follows it ("NORDSEE.DAT (1-122)") shortened before its
// ending, "...", the ending and the rest whole.
QString fitKeepingEnd(const QFontMetricsF& metrics, const QString& title, double width)
{
    if (metrics.horizontalAdvance(title) <= width)
        return title;
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    const QString tail = QStringLiteral("...") + (dot > 0 ? title.mid(dot) : title.right(std::min<qsizetype>(title.size(), 12)));
    qsizetype keep = 0;
    while (keep < title.size() && metrics.horizontalAdvance(title.left(keep + 1) + tail) <= width)
        ++keep;
    return keep > 0 ? title.left(keep) + tail : tail;
}

// A sub-window's title too wide for its bar written in a shortened form
// where the sub-window itself would cut off its end: a path with its file
// name whole (the document windows), or a file name and what follows it
// with the name shortened before its ending (the calculation's
// "file (from-to)").
class ShortTitleStyle : public QProxyStyle {
public:
    using Fit = QString (*)(const QFontMetricsF&, const QString&, double);
    explicit ShortTitleStyle(Fit fit) : fit_(fit) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
        const auto* sw = qobject_cast<const QMdiSubWindow*>(widget);
        if (control != CC_TitleBar || !bar || !sw || sw->windowTitle().isEmpty()) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionTitleBar shortened = *bar;
        const QRect label = subControlRect(CC_TitleBar, bar, SC_TitleBarLabel, widget);
        const QFontMetricsF metrics(documentTitleFont(painter->font()));
        shortened.text = fit_(metrics, sw->windowTitle(), documentTitleRoom(label));
        QProxyStyle::drawComplexControl(control, &shortened, painter, widget);
    }

private:
    Fit fit_;
};

QString fitPath(const QFontMetricsF& metrics, const QString& title, double width)
{
    return fitText(metrics, title, width, false);
}

// Gives `sw` the style `style` holds, made with `fit` at its first use and
// living as long as the program (one for all windows of its kind).
void useShortTitleStyle(QMdiSubWindow& sw, QPointer<QStyle>& style, ShortTitleStyle::Fit fit)
{
    if (!style) {
        style = new ShortTitleStyle(fit);
        style->setParent(qApp);
    }
    if (sw.style() != style)
        sw.setStyle(style);
}

}  // namespace

void keepToolTitleEnd(QMdiSubWindow& sw)
{
    static QPointer<QStyle> endStyle;
    useShortTitleStyle(sw, endStyle, fitKeepingEnd);
}

void keepDocumentTitleWhole(QMdiSubWindow& sw, bool titleIsPath)
{
    // A window not on the screen is left as it is until it shows (Qt's
    // window area places the windows shown later among those shown now);
    // a minimised one keeps its least until it is restored.
    if (!sw.isVisible() || sw.isMinimized())
        return;
    if (titleIsPath) {
        static QPointer<QStyle> pathStyle;
        useShortTitleStyle(sw, pathStyle, fitPath);
    }
    const QString title = sw.windowTitle();
    const QFontMetricsF metrics(documentTitleFont(QApplication::font("QMdiSubWindowTitleBar")));
    // The shortest whole form of a path: "...", its separator and its
    // file name, as the shortening writes it.
    double shortest = metrics.horizontalAdvance(title);
    if (titleIsPath) {
        const QString tail = trimBlanks(QStringLiteral("...") + pathSeparatorOf(title) + getFileName(title));
        shortest = std::min(shortest, metrics.horizontalAdvance(tail));
    }
    // The bar's buttons, picture and border beside the label, at the
    // window's width now (they do not change with it).
    const int width = std::max(sw.width(), 200);
    const QStyleOptionTitleBar bar = documentTitleBar(sw, width);
    const QRect label = sw.style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, &sw);
    const int beside = width - documentTitleRoom(label);
    const int needed = title.trimmed().isEmpty() ? 0 : beside + int(std::ceil(shortest)) + 2;
    const int least = std::max(sw.minimumSizeHint().width(), needed);
    if (sw.minimumWidth() != least)
        sw.setMinimumWidth(least);
}

QRect documentTitleTextRect(const QMdiSubWindow& sw)
{
    const QString title = sw.windowTitle();
    if (title.trimmed().isEmpty())
        return {};
    const QStyleOptionTitleBar bar = documentTitleBar(sw, sw.width());
    const QRect label = sw.style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, &sw);
    const QFontMetricsF metrics(documentTitleFont(QApplication::font("QMdiSubWindowTitleBar")));
    const int width = std::min(label.width(), int(std::ceil(metrics.horizontalAdvance(title))) + 2);
    return QRect(label.center().x() - width / 2, label.top(), width, label.height());
}

}  // namespace crv
