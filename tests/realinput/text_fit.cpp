#include "text_fit.h"

#include "caption_fit.h"
#include "grid_screen_look.h"
#include "grid_text_fit.h"
#include "real_input.h"
#include "printing/flex_grid.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <utility>

namespace crvtest {

namespace {

QString nameOfWidget(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The lines a text stands in when broken at its blanks to `width` pixels
// (no breaking where the width is 0 or less), as the widgets break them.
QStringList linesOf(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(width > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width > 0 ? width : 1e6);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

// A hyphen that marks where a word was broken over two lines, standing
// inside a line: "Time- Shift", "Zeit- vers."; not one that leaves out a
// word's end ("Ein- u. Ausfahrt").
bool breakHyphenInside(const QStringList& lines)
{
    static const QRegularExpression inside(QStringLiteral("\\w- +(?!u\\.|und\\b|oder\\b|bzw\\.|and\\b|or\\b)\\w"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return std::any_of(lines.begin(), lines.end(), [](const QString& l) { return inside.match(l.trimmed()).hasMatch(); });
}

// Whether a line of the text broken to `width` pixels ends other than at a
// blank, at a hyphen joining two words or at a soft hyphen inside a word: inside a unit ("(t/" over "h)")
// or before a single letter ("Reefer-" over "C").
bool brokenInsideAWord(const QString& text, const QFont& font, int width)
{
    if (width <= 0)
        return false;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        bool inside = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const int end = line.textStart() + line.textLength();
            if (end <= 0 || end >= paragraph.size() || paragraph.at(end - 1).isSpace())
                continue;
            // (a word joiner, which has no width, may stand before it)
            int before = end - 2;
            while (before >= 0 && paragraph.at(before) == QChar(0x2060))
                --before;
            const bool wordHyphen = before >= 0 && paragraph.at(end - 1) == QLatin1Char('-') &&
                                    paragraph.at(before).isLetter() && paragraph.at(end).isLetter() &&
                                    end + 1 < paragraph.size() && paragraph.at(end + 1).isLetter();
            // a soft hyphen, shown as a hyphen at the line's end
            const bool softHyphen = before >= 0 && paragraph.at(end - 1) == QChar(0x00AD) &&
                                    paragraph.at(before).isLetter() && paragraph.at(end).isLetter();
            if (!wordHyphen && !softHyphen)
                inside = true;
        }
        layout.endLayout();
        if (inside)
            return true;
    }
    return false;
}

// A word the text itself breaks over two lines with a hyphen it does not
// have ("Geschwind-" over "igkeit"): a line ending in a letter and a hyphen
// before a line starting with a small letter.
bool wordSplitOverLines(const QString& text)
{
    static const QRegularExpression split(QStringLiteral("\\p{L}-[ \\t]*\\r?\\n[ \\t]*\\p{Ll}"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return split.match(text).hasMatch();
}

QString textBeforeTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QString plain(QString text)
{
    text.remove(QLatin1Char('\r'));
    return text;
}

// The cells of a table as shown: each cell (a merged block once) whose
// text is wider than its column, or, where the view breaks lines, has
// more lines than the cell is high. Cells the view shows only in part at
// its edge are left out (scrolling brings them in).
void tableFaults(const QTableView* v, QStringList& out)
{
    const QAbstractItemModel* m = v->model();
    if (!m || !v->isVisible())
        return;
    const QRect port = v->viewport()->rect();
    const int padding = 2;
    std::vector<QRect> done;
    const int firstRow = std::max(0, v->rowAt(0));
    int lastRow = v->rowAt(port.height() - 1);
    if (lastRow < 0)
        lastRow = m->rowCount() - 1;
    for (int r = firstRow; r <= lastRow; ++r) {
        if (v->isRowHidden(r))
            continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (v->isColumnHidden(c) || v->columnWidth(c) <= 2)
                continue;
            const QModelIndex index = m->index(r, c);
            const QRect cell = v->visualRect(index);
            if (cell.width() <= 2 || cell.height() <= 2 || !port.contains(cell) ||
                std::find(done.begin(), done.end(), cell) != done.end())
                continue;
            done.push_back(cell);
            const QString text = plain(index.data(Qt::DisplayRole).toString());
            if (text.trimmed().isEmpty())
                continue;
            QFont font = v->font();
            if (const QVariant f = index.data(Qt::FontRole); f.canConvert<QFont>())
                font = f.value<QFont>();
            const QFontMetrics fm(font);
            const int room = cell.width() - 2 * padding;
            const QStringList lines = linesOf(text.trimmed(), font, v->wordWrap() ? room : 0);
            int widest = 0;
            for (const QString& l : lines)
                widest = std::max(widest, fm.horizontalAdvance(l.trimmed()));
            const int high = int(lines.size()) * fm.lineSpacing() - fm.leading();
            const QString where = QStringLiteral("%1 cell (%2, %3) '%4'").arg(nameOfWidget(v)).arg(r).arg(c).arg(text);
            // One line may stand in a row lower than the font's full line
            // (its glyphs fit); more lines must each have their room.
            if (widest > room)
                out << where + QStringLiteral(": needs %1 px, has %2").arg(widest).arg(room);
            else if (lines.size() > 1 && high > cell.height())
                out << where + QStringLiteral(": %1 lines need %2 px high, has %3").arg(lines.size()).arg(high).arg(cell.height());
            // A line the view does not break is shortened with "…" once it
            // is wider than the cell less the style's text margins: its
            // leading blanks take room too.
            if (!v->wordWrap() && lines.size() == 1 && widest <= room) {
                const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
                const qreal drawn = QFontMetricsF(font).horizontalAdvance(textBeforeTrailingBlanks(text));
                if (drawn > cell.width() - 2 * margin)
                    out << where + QStringLiteral(": needs %1 px, has %2").arg(drawn).arg(cell.width() - 2 * margin);
            }
            if (breakHyphenInside(lines))
                out << where + QStringLiteral(": a break hyphen inside a line");
        }
    }
}

// A grid of the timetable's and the fuel table's kind: each cell (a merged
// block whole) as grid_text_fit.h measures it, and no break hyphen inside
// a line of it.
void flexGridFaults(crv::FlexGridView* v, QStringList& out)
{
    if (!v->isVisible() || !v->gridModel())
        return;
    const crv::FlexGrid& g = v->gridModel()->grid();
    for (const QString& line : cutTextLines(cutTexts(*v, g)))
        out << nameOfWidget(v) + QStringLiteral(" cell ") + line;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const QRect cell = v->cellRect(r, c);
            const QString text = plain(g.text(r, c)).trimmed();
            if (cell.width() <= 2 || text.isEmpty())
                continue;
            QFont font = v->font();
            if (const QVariant f = v->model()->index(r, c).data(Qt::FontRole); f.canConvert<QFont>())
                font = f.value<QFont>();
            const int room = g.wordWrap ? cell.width() - 2 * gridCellPadding : 0;
            const QString where = QStringLiteral("%1 cell (%2, %3) '%4'").arg(nameOfWidget(v)).arg(r).arg(c).arg(text);
            if (breakHyphenInside(linesOf(text, font, room)))
                out << where + QStringLiteral(": a break hyphen inside a line");
            // A header breaks over lines at its blanks and the hyphens of
            // its own words only.
            if (r < g.fixedRows() && (wordSplitOverLines(text) || brokenInsideAWord(text, font, room)))
                out << where + QStringLiteral(": a line broken inside a word");
        }
}

bool insideFlexGrid(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const crv::FlexGridView*>(p))
            return true;
    return false;
}

// A part of the trip manager's table (its frozen Name column, its
// headers), which the table's own check judges on the screen.
bool insideTripGrid(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const crv::TripGridView*>(p))
            return true;
    return false;
}

// A table's own column headers that break their texts over lines: each
// broken at its blanks only, as the header breaks it in its margins.
void wrappingHeaderFaults(const QHeaderView* h, QStringList& out)
{
    const QAbstractItemModel* m = h->model();
    if (!m || !h->isVisible() || !(h->defaultAlignment() & Qt::TextWordWrap))
        return;
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) <= 2)
            continue;
        const QString text = plain(m->headerData(c, h->orientation(), Qt::DisplayRole).toString());
        if (brokenInsideAWord(text, h->font(), h->sectionSize(c) - 2 * margin))
            out << QStringLiteral("%1 header %2 '%3': a line broken inside a word").arg(nameOfWidget(h)).arg(c).arg(text);
    }
}

void tabFaults(const QTabBar* t, QStringList& out)
{
    if (!t->isVisible())
        return;
    const int space = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
    for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i))
            continue;
        QString text = t->tabText(i);
        text.remove(QLatin1Char('&'));
        const int needed = t->fontMetrics().horizontalAdvance(text) + space;
        if (needed > t->tabRect(i).width())
            out << QStringLiteral("%1 tab '%2': needs %3 px, has %4").arg(nameOfWidget(t), text).arg(needed).arg(t->tabRect(i).width());
    }
}

// A text box the user reads (a message's): all its lines in view, or a
// scroll bar to bring them in.
void textBoxFaults(const QTextEdit* e, QStringList& out)
{
    if (!e->isVisible() || !e->isReadOnly() || e->toPlainText().trimmed().isEmpty())
        return;
    const QSizeF doc = e->document()->size();
    const QSize port = e->viewport()->size();
    const QString where = QStringLiteral("%1 '%2'").arg(nameOfWidget(e), e->toPlainText().simplified().left(60));
    if (doc.height() > port.height() + 1 && !e->verticalScrollBar()->isVisible())
        out << where + QStringLiteral(": its lines need %1 px high, the box shows %2").arg(int(doc.height())).arg(port.height());
    if (e->document()->idealWidth() > port.width() + 1 && !e->horizontalScrollBar()->isVisible())
        out << where + QStringLiteral(": needs %1 px, has %2").arg(int(e->document()->idealWidth())).arg(port.width());
}

// Labels: a break hyphen inside a line as the label breaks its text, and
// a status panel no more than two lines high.
void labelFaults(const QLabel* l, QStringList& out)
{
    if (l->text().trimmed().isEmpty() || l->textFormat() == Qt::RichText)
        return;
    const QString text = plain(l->text());
    const QStringList lines = linesOf(text, l->font(), l->wordWrap() ? l->contentsRect().width() : 0);
    const QString where = QStringLiteral("%1 '%2'").arg(nameOfWidget(l), text);
    if (breakHyphenInside(lines))
        out << where + QStringLiteral(": a break hyphen inside a line");
    bool inStatusBar = false;
    for (const QWidget* p = l->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        inStatusBar = inStatusBar || qobject_cast<const QStatusBar*>(p) || p->objectName().startsWith(QLatin1String("stb"));
    if (inStatusBar && l->height() > 2 * l->fontMetrics().lineSpacing() + l->fontMetrics().height())
        out << where + QStringLiteral(": the status panel stands %1 px high, more than two lines").arg(l->height());
}

}  // namespace

QStringList unwholeTexts(const QWidget* window)
{
    QStringList out = clippedCaptions(window);
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto* grid = qobject_cast<crv::FlexGridView*>(const_cast<QWidget*>(w)))
            flexGridFaults(grid, out);
        else if (const auto* tg = qobject_cast<const crv::TripGridView*>(w)) {
            // Its headers and cells as the screen shows them.
            for (const QString& f : tripGridScreenFaults(tg, screenShot()))
                out << nameOfWidget(tg) + QLatin1Char(' ') + f;
        } else if (insideTripGrid(w))
            continue;
        else if (const auto* t = qobject_cast<const QTableView*>(w); t && !insideFlexGrid(t))
            tableFaults(t, out);
        else if (const auto* hv = qobject_cast<const QHeaderView*>(w))
            wrappingHeaderFaults(hv, out);
        else if (const auto* tb = qobject_cast<const QTabBar*>(w))
            tabFaults(tb, out);
        else if (const auto* e = qobject_cast<const QTextEdit*>(w))
            textBoxFaults(e, out);
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            labelFaults(l, out);
    }
    out.removeDuplicates();
    return out;
}

QString titleFault(const QWidget* w)
{
    const QString title = w->windowTitle().trimmed();
    if (title.isEmpty())
        return {};
    const QRect room = frameTitleRoom(w);
    if (room.isEmpty())
        return {};
    // The window manager's title font here, and a tenth to spare: a
    // user's desktop draws titles in a font of its own, often wider. Its
    // label keeps a few pixels clear at either end.
    QFont font(QStringLiteral("Sans"));
    font.setPointSize(8);
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(title) * 11 / 10 + 4;
    if (needed <= room.width())
        return {};
    return QStringLiteral("title '%1': needs %2 px, the title bar has %3 (the window %4 px wide)")
        .arg(title)
        .arg(needed)
        .arg(room.width())
        .arg(w->frameGeometry().width());
}

namespace {

// A paint engine that draws nothing and keeps the texts painted through
// it, in the font each was painted in: what a widget's paint event writes.
class TextKeepingEngine : public QPaintEngine {
public:
    TextKeepingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // A text is written left to right in runs of one script: a run
        // left of the last starts another text (a style may write a title
        // twice, its shadow first).
        if (texts.isEmpty() || at.x() <= lastX)
            texts << QString();
        texts.last() += item.text();
        lastX = at.x();
        font = item.font();
    }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
    QFont font;
    qreal lastX = 0;
};

// A surface of a widget's size and resolution that keeps what is written
// on it (TextKeepingEngine).
class TextKeepingSurface : public QPaintDevice {
public:
    explicit TextKeepingSurface(const QWidget* like) : like_(like) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TextKeepingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return like_->width();
        case PdmHeight: return like_->height();
        case PdmWidthMM: return like_->widthMM();
        case PdmHeightMM: return like_->heightMM();
        case PdmNumColors: return like_->colorCount();
        case PdmDepth: return like_->depth();
        case PdmDpiX: return like_->logicalDpiX();
        case PdmDpiY: return like_->logicalDpiY();
        case PdmPhysicalDpiX: return like_->physicalDpiX();
        case PdmPhysicalDpiY: return like_->physicalDpiY();
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    const QWidget* like_;
};

// Whether `shown` is the path `title` shortened as a path is: a beginning
// of it, "..." and the separator, then the file name whole.
bool pathShortenedWhole(const QString& title, const QString& shown)
{
    const qsizetype cut = std::max(title.lastIndexOf(QLatin1Char('/')), title.lastIndexOf(QLatin1Char('\\')));
    if (cut < 0)
        return false;
    const QString tail = QStringLiteral("...") + title.mid(cut);
    return shown.endsWith(tail) && title.startsWith(shown.left(shown.size() - tail.size()));
}

}  // namespace

QString subWindowTitleFault(const QMdiSubWindow* sw)
{
    const QString title = sw->windowTitle();
    if (title.trimmed().isEmpty() || sw->isMaximized() || sw->isMinimized())
        return {};
    // What the sub-window writes in its title bar when it paints itself,
    // the window inside it left out: the title as the user reads it, after
    // the sub-window and its style have cut what they find no room for.
    TextKeepingSurface surface(sw);
    const QRegion bar(0, 0, sw->width(), std::max(1, sw->contentsMargins().top()));
    const_cast<QMdiSubWindow*>(sw)->render(&surface, QPoint(), bar, QWidget::DrawWindowBackground);
    QStringList shown = surface.engine.texts;
    shown.removeDuplicates();
    if (shown.size() == 1 && (shown[0] == title || pathShortenedWhole(title, shown[0])))
        return {};
    return QStringLiteral("title '%1' reads '%2' (it needs %3 px, the window is %4 px wide)")
        .arg(title, shown.join(QStringLiteral("' and '")))
        .arg(QFontMetrics(surface.engine.font).horizontalAdvance(title))
        .arg(sw->width());
}

// ---------------------------------------------------------------- the watch

TextFitWatch::TextFitWatch() { qApp->installEventFilter(this); }

TextFitWatch::~TextFitWatch() { qApp->removeEventFilter(this); }

bool TextFitWatch::eventFilter(QObject* watched, QEvent* event)
{
    // A window is looked at as it first paints itself: laid out, on the
    // screen, before a test's answer can close it.
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow())
            lookAt(w);
    }
    return false;
}

void TextFitWatch::lookAt(QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop ||
        w->findChild<QMdiArea*>())
        return;
    if (std::find(looked_.begin(), looked_.end(), w) != looked_.end())
        return;
    looked_.emplace_back(w);
    const QString title = w->windowTitle().trimmed().isEmpty() ? nameOfWidget(w) : w->windowTitle().trimmed();
    seen_ << title;
    for (const QString& f : unwholeTexts(w))
        faults_ << title + QStringLiteral(": ") + f;
    // Its title bar once the window manager has framed it (seen()).
    titlesPending_.emplace_back(w);
}

// The title bar as the window manager draws it.
void TextFitWatch::lookAtTitle(QWidget* w)
{
    if (frameTitleRoom(w).isEmpty() && !w->windowTitle().trimmed().isEmpty())
        faults_ << w->windowTitle().trimmed() + QStringLiteral(": no title bar found over it");
    else if (const QString t = titleFault(w); !t.isEmpty())
        faults_ << w->windowTitle().trimmed() + QStringLiteral(": ") + t;
}

QStringList TextFitWatch::seen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            lookAt(w);
    for (const QPointer<QWidget>& w : std::exchange(titlesPending_, {}))
        if (w && w->isVisible())
            lookAtTitle(w);
    return std::exchange(seen_, {});
}

QStringList TextFitWatch::faults() { return std::exchange(faults_, {}); }

}  // namespace crvtest
