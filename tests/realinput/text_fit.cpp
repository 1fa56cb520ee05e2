#include "text_fit.h"

#include "caption_fit.h"
#include "grid_screen_look.h"
#include "grid_text_fit.h"
#include "real_input.h"
#include "screen_glyphs.h"
#include "printing/flex_grid.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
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

QString plain(QString text)
{
    text.remove(QLatin1Char('\r'));
    return text;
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

// ---------------------------------------------------------------- the screen

// Where a text a user reads stands: the widget, the room it has there (in
// the widget's pixels), its paragraphs and the fonts it is drawn in (a
// style may draw it in a font of its own, as bold frame titles).
struct ShownPlace {
    const QWidget* widget = nullptr;
    QString where;
    QRect room;
    std::vector<RunLine> paragraphs;
    std::vector<QFont> fonts;
    bool wrap = false;
    // The view that scrolls it into sight, where it is not the viewport it
    // stands in (a grid of frozen parts).
    const QAbstractScrollArea* scroller = nullptr;
};

std::vector<RunLine> plainParagraphs(const QString& text, const QFont& font)
{
    std::vector<RunLine> out;
    for (const QString& p : plain(text).split(QLatin1Char('\n')))
        out.push_back({TextRun{p, font}});
    return out;
}

// A document's paragraphs as it draws them: each block's fragments in
// their own fonts.
std::vector<RunLine> documentParagraphs(const QTextDocument& doc)
{
    std::vector<RunLine> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        RunLine line;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextFragment f = it.fragment(); f.isValid())
                line.push_back({f.text().replace(QChar::LineSeparator, QLatin1Char(' ')), f.charFormat().font()});
        out.push_back(line);
    }
    return out;
}

QString paragraphsText(const std::vector<RunLine>& paragraphs)
{
    QStringList lines;
    for (const RunLine& p : paragraphs) {
        QString l;
        for (const TextRun& r : p)
            l += r.text;
        lines << l;
    }
    return lines.join(QLatin1Char('\n')).trimmed();
}

// The texts of a view's items and headers in view.
void itemViewPlaces(const QAbstractItemView* v, std::vector<ShownPlace>& out)
{
    const QAbstractItemModel* m = v->model();
    if (!m)
        return;
    const QWidget* port = v->viewport();
    const QRect area = port->rect();
    const auto* table = qobject_cast<const QTableView*>(v);
    const auto* tree = qobject_cast<const QTreeView*>(v);
    std::vector<QModelIndex> shown;
    if (table) {
        int firstRow = std::max(0, table->rowAt(0)), lastRow = table->rowAt(area.height() - 1);
        if (lastRow < 0)
            lastRow = m->rowCount() - 1;
        int firstCol = std::max(0, table->columnAt(0)), lastCol = table->columnAt(area.width() - 1);
        if (lastCol < 0)
            lastCol = m->columnCount() - 1;
        for (int r = firstRow; r <= lastRow; ++r)
            for (int c = firstCol; c <= lastCol; ++c)
                if (!table->isRowHidden(r) && !table->isColumnHidden(c))
                    shown.push_back(m->index(r, c));
    } else {
        // A list or tree: from the item at its top down the rows in view.
        for (QModelIndex i = v->indexAt(QPoint(2, 2)); i.isValid();
             i = tree ? tree->indexBelow(i) : m->index(i.row() + 1, i.column(), i.parent())) {
            const QRect r = v->visualRect(i);
            if (r.top() > area.bottom())
                break;
            for (int c = 0; c < m->columnCount(i.parent()); ++c)
                if (!tree || !tree->isColumnHidden(c))
                    shown.push_back(i.siblingAtColumn(c));
            if (shown.size() > 4000)
                break;
        }
    }
    std::vector<QRect> done;
    const bool wrap = table ? table->wordWrap() : tree ? tree->wordWrap() : qobject_cast<const QListView*>(v) && static_cast<const QListView*>(v)->wordWrap();
    for (const QModelIndex& index : shown) {
        const QString text = plain(index.data(Qt::DisplayRole).toString());
        if (text.trimmed().isEmpty())
            continue;
        QRect cell = v->visualRect(index);
        if (cell.width() <= 2 || cell.height() <= 2 || !cell.intersects(area) ||
            std::find(done.begin(), done.end(), cell) != done.end())
            continue;
        done.push_back(cell);
        // Inside the grid lines at its right and lower edge.
        if (table && table->showGrid())
            cell.adjust(0, 0, -1, -1);
        QFont font = v->font();
        if (const QVariant f = index.data(Qt::FontRole); f.canConvert<QFont>())
            font = f.value<QFont>().resolve(v->font());
        ShownPlace p;
        p.widget = port;
        p.where = QStringLiteral("%1 cell (%2, %3) '%4'").arg(nameOfWidget(v)).arg(index.row()).arg(index.column()).arg(text);
        p.room = cell;
        p.paragraphs = plainParagraphs(text, font);
        p.wrap = wrap;
        out.push_back(p);
    }
}

// A grid of the timetable's and the fuel table's kind: each cell as the
// grid shows it, through its frozen parts, a merged block once.
void flexGridPlaces(const crv::FlexGridView* v, std::vector<ShownPlace>& out)
{
    if (!v->gridModel())
        return;
    const crv::FlexGrid& g = v->gridModel()->grid();
    std::vector<QRect> done;
    // Inside its scroll bars: a cell standing partly beyond them is
    // scrolled into sight.
    const QRect port(v->viewport()->mapTo(v, QPoint(0, 0)), v->viewport()->size());
    const bool scrolls = v->horizontalScrollBar()->isVisible() || v->verticalScrollBar()->isVisible();
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const QString text = plain(g.text(r, c));
            const QRect cell = v->cellRect(r, c);
            if (text.trimmed().isEmpty() || cell.width() <= 2 || cell.height() <= 2 || !port.intersects(cell) ||
                (scrolls && !port.contains(cell.adjusted(0, 0, -1, -1))) ||
                std::find(done.begin(), done.end(), cell) != done.end())
                continue;
            done.push_back(cell);
            // A cell scrolled under a frozen part that stands over its own
            // (the top rows over the body, the left columns beside it) is
            // not to be seen there.
            const bool fixedRow = r < g.fixedRows(), fixedCol = c < g.fixedCols();
            bool under = false;
            for (int part = 0; part < 3; ++part) {
                const bool over = part == 2 ? !(fixedRow && fixedCol) : part == 0 ? !fixedRow : !fixedCol;
                const QTableView* frozen = v->frozenPart(part);
                if (over && frozen && frozen->isVisible() &&
                    QRect(frozen->mapTo(v, QPoint(0, 0)), frozen->size()).intersects(cell.adjusted(0, 0, -1, -1)))
                    under = true;
            }
            if (under)
                continue;
            QFont font = v->font();
            if (const QVariant f = v->model()->index(r, c).data(Qt::FontRole); f.canConvert<QFont>())
                font = f.value<QFont>().resolve(v->font());
            ShownPlace p;
            p.widget = v;
            p.where = QStringLiteral("%1 cell (%2, %3) '%4'").arg(nameOfWidget(v)).arg(r).arg(c).arg(text);
            // Inside the grid lines at its right and lower edge.
            p.room = cell.adjusted(0, 0, -1, -1);
            p.paragraphs = plainParagraphs(text.trimmed(), font);
            p.wrap = g.wordWrap;
            p.scroller = v;
            out.push_back(p);
        }
}

void headerPlaces(const QHeaderView* h, std::vector<ShownPlace>& out)
{
    const QAbstractItemModel* m = h->model();
    if (!m)
        return;
    const QWidget* port = h->viewport();
    for (int s = 0; s < h->count(); ++s) {
        if (h->isSectionHidden(s) || h->sectionSize(s) <= 2)
            continue;
        QString text = plain(m->headerData(s, h->orientation(), Qt::DisplayRole).toString()).trimmed();
        text.remove(QChar(0x2060));
        if (text.isEmpty())
            continue;
        const int at = h->sectionViewportPosition(s);
        QRect section = h->orientation() == Qt::Horizontal ? QRect(at, 0, h->sectionSize(s), port->height())
                                                           : QRect(0, at, port->width(), h->sectionSize(s));
        if (!section.intersects(port->rect()))
            continue;
        QFont font = h->font();
        if (const QVariant f = m->headerData(s, h->orientation(), Qt::FontRole); f.canConvert<QFont>())
            font = f.value<QFont>().resolve(h->font());
        ShownPlace p;
        p.widget = port;
        p.where = QStringLiteral("%1 header %2 '%3'").arg(nameOfWidget(h)).arg(s).arg(text);
        // Inside the section's borders.
        p.room = section.adjusted(1, 1, -1, -1);
        p.paragraphs = plainParagraphs(text, font);
        p.wrap = h->defaultAlignment() & Qt::TextWordWrap;
        out.push_back(p);
    }
}

// The places of the texts a widget shows itself.
void widgetPlaces(const QWidget* w, std::vector<ShownPlace>& out)
{
    ShownPlace p;
    p.widget = w;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().trimmed().isEmpty())
            return;
        const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setHtml(l->text());
            p.paragraphs = documentParagraphs(doc);
        } else {
            p.paragraphs = plainParagraphs(l->buddy() ? withoutMnemonics(l->text()) : l->text(), l->font());
        }
        p.room = l->contentsRect();
        p.wrap = l->wordWrap();
    } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        const QString title = withoutMnemonics(g->title());
        if (title.trimmed().isEmpty())
            return;
        p.paragraphs = plainParagraphs(title, g->font());
        // Above its contents: the frame's title strip.
        p.room = QRect(0, 0, g->width(), std::max(g->contentsRect().top(), g->fontMetrics().height()));
        QFont bold = g->font();
        bold.setBold(true);
        p.fonts = {g->font(), bold};
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString text = withoutMnemonics(b->text());
        if (text.trimmed().isEmpty())
            return;
        if (const auto* tb = qobject_cast<const QToolButton*>(b); tb && tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull())
            return;
        p.paragraphs = plainParagraphs(text, b->font());
        p.room = b->rect();
        if (qobject_cast<const QPushButton*>(b)) {
            p.room = b->rect().adjusted(1, 1, -1, -1);
        } else if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
            // Beside its indicator.
            QStyleOptionButton option;
            option.initFrom(b);
            const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
            p.room = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, b);
        }
    } else if (const auto* t = qobject_cast<const QTabBar*>(w)) {
        for (int i = 0; i < t->count(); ++i) {
            const QString text = withoutMnemonics(t->tabText(i));
            // (tabs scrolled out of the bar come in by its arrows)
            if (!t->isTabVisible(i) || text.trimmed().isEmpty() || (t->usesScrollButtons() && !t->rect().contains(t->tabRect(i))))
                continue;
            ShownPlace tab;
            tab.widget = t;
            tab.where = QStringLiteral("%1 tab %2 '%3'").arg(nameOfWidget(t)).arg(i).arg(text);
            tab.room = t->tabRect(i);
            tab.paragraphs = plainParagraphs(text, t->font());
            out.push_back(tab);
        }
        return;
    } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->isEditable() || c->currentText().trimmed().isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.editable = false;
        p.paragraphs = plainParagraphs(c->currentText(), c->font());
        p.room = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
    } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (e->echoMode() != QLineEdit::Normal || e->displayText().trimmed().isEmpty())
            return;
        // A text typed longer than its box scrolls in it, as a user types;
        // a figure of a spin box and what a field only shows stand whole.
        const bool spin = qobject_cast<const QAbstractSpinBox*>(e->parentWidget()) != nullptr;
        const QRect inside = e->rect().adjusted(2, 2, -2, -2);
        if (!e->isReadOnly() && !spin && QFontMetrics(e->font()).horizontalAdvance(e->displayText()) > inside.width() - 4)
            return;
        p.paragraphs = plainParagraphs(e->displayText(), e->font());
        p.room = inside;
    } else if (const auto* te = qobject_cast<const QTextEdit*>(w)) {
        // A text the user reads (a message's), all of it in view.
        if (!te->isReadOnly() || te->verticalScrollBar()->isVisible() || te->toPlainText().trimmed().isEmpty())
            return;
        p.widget = te->viewport();
        p.paragraphs = documentParagraphs(*te->document());
        p.room = te->viewport()->rect();
        p.wrap = te->lineWrapMode() != QTextEdit::NoWrap;
    } else {
        return;
    }
    if (p.where.isEmpty())
        p.where = QStringLiteral("%1 '%2'").arg(nameOfWidget(w), paragraphsText(p.paragraphs).left(80));
    out.push_back(p);
}

// A line's column check: the cells of lines with as many cells (apart by
// tabs) start at one x, line by line.
void columnFaults(const ShownPlace& p, const TextOnScreen& found, QStringList& out)
{
    const std::vector<LineOnScreen>* first = nullptr;
    size_t firstLine = 0;
    for (size_t i = 0; i < found.cells.size(); ++i) {
        const std::vector<LineOnScreen>& cells = found.cells[i];
        if (cells.size() < 2) {
            first = nullptr;
            continue;
        }
        if (!first || first->size() != cells.size()) {
            first = &cells;
            firstLine = i;
            continue;
        }
        for (size_t c = 1; c < cells.size(); ++c)
            if (std::abs(cells[c].pen.x() - (*first)[c].pen.x()) > 1)
                out << QStringLiteral("%1: column %2 starts at x %3 in line %4, at %5 in line %6")
                           .arg(p.where)
                           .arg(c + 1)
                           .arg(cells[c].pen.x())
                           .arg(i + 1)
                           .arg((*first)[c].pen.x())
                           .arg(firstLine + 1);
    }
}

std::vector<RunLine> inFont(std::vector<RunLine> paragraphs, const QFont& font)
{
    for (RunLine& l : paragraphs)
        for (TextRun& r : l)
            r.font = font;
    return paragraphs;
}

// Each text found whole in its room on the screen, in the font it is set
// in, its columns at one x; texts other windows cover and texts a
// scrolled view shows in part are not judged.
void screenFaults(const QWidget* window, const QImage& screen, QStringList& out)
{
    std::vector<ShownPlace> places;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // (the widget itself too, where it is not a window: a list)
    if (!window->isWindow())
        widgets.prepend(const_cast<QWidget*>(window));
    for (const QWidget* w : widgets) {
        if (!w->isVisible() || insideTripGrid(w) || insideFlexGrid(w) || w->window() != window->window())
            continue;
        if (const auto* fv = qobject_cast<const crv::FlexGridView*>(w)) {
            flexGridPlaces(fv, places);
        } else if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
            if (!qobject_cast<const QHeaderView*>(v))
                itemViewPlaces(v, places);
            else
                headerPlaces(static_cast<const QHeaderView*>(v), places);
        } else {
            widgetPlaces(w, places);
        }
    }
    if (places.empty())
        return;
    const std::vector<QRect> covered = coveredOnScreen(window);
    const QRect screenRect = screen.rect();
    for (const ShownPlace& p : places) {
        const QRect room(p.widget->mapToGlobal(p.room.topLeft()), p.room.size());
        // What its ancestors and the screen let be seen of it. A text a
        // scrolled view shows in part is brought in by its scroll bars.
        QRect seen = room.intersected(screenRect);
        bool scrolled = false;
        for (const QWidget* a = p.widget; a; a = a->isWindow() ? nullptr : a->parentWidget()) {
            const QRect r(a->mapToGlobal(QPoint(0, 0)), a->size());
            if (const auto* area = qobject_cast<const QAbstractScrollArea*>(a->parentWidget());
                area && area->viewport() == a && !r.contains(seen)) {
                // (a header scrolls with its view)
                const auto* view = qobject_cast<const QHeaderView*>(area)
                                       ? qobject_cast<const QAbstractScrollArea*>(area->parentWidget())
                                       : nullptr;
                for (const QAbstractScrollArea* s : {area, view})
                    scrolled = scrolled || (s && (s->horizontalScrollBar()->isVisible() || s->verticalScrollBar()->isVisible()));
            }
            seen = seen.intersected(r);
        }
        if (p.scroller && seen != room)
            scrolled = scrolled || p.scroller->horizontalScrollBar()->isVisible() || p.scroller->verticalScrollBar()->isVisible();
        if (seen.width() <= 2 || seen.height() <= 2 || scrolled)
            continue;
        if (std::any_of(covered.begin(), covered.end(), [&](const QRect& c) { return c.intersects(seen); }))
            continue;
        const ScreenInk ink(screen, seen);
        const int dpi = p.widget->logicalDpiY();
        TextOnScreen found;
        QFont used;
        const std::vector<QFont> fonts = p.fonts.empty() ? std::vector<QFont>{QFont()} : p.fonts;
        for (const QFont& f : fonts) {
            found = findTextOnScreen(ink, p.fonts.empty() ? p.paragraphs : inFont(p.paragraphs, f), dpi, p.wrap);
            used = p.fonts.empty() ? p.paragraphs.front().front().font : f;
            if (found.missing.isEmpty())
                break;
        }
        if (found.missing.isEmpty()) {
            columnFaults(p, found, out);
            continue;
        }
        out << QStringLiteral("%1: '%2' is not to be seen whole in %3 in its room (%4, %5, %6 x %7 on the screen%8)")
                   .arg(p.where, found.missing, fontName(used))
                   .arg(room.x())
                   .arg(room.y())
                   .arg(room.width())
                   .arg(room.height())
                   .arg(seen != room ? QStringLiteral(", %1 x %2 of it seen").arg(seen.width()).arg(seen.height()) : QString());
    }
}

}  // namespace

QStringList unwholeTexts(const QWidget* window)
{
    // The screen once what the program was asked to show is drawn (the
    // program runs meanwhile: the window may be gone by then).
    const QPointer<QWidget> guard(const_cast<QWidget*>(window));
    const QImage screen = screenShot();
    if (!guard)
        return {QStringLiteral("the window was gone before it could be looked at on the screen")};
    QStringList out = clippedCaptions(window);
    if (!window->isVisible())
        out << QStringLiteral("the window was closed before it could be looked at on the screen");
    else if (screen.isNull())
        out << QStringLiteral("no screenshot to look at");
    else {
        QStringList onScreen;
        screenFaults(window, screen, onScreen);
        // What the screen showed for a moment (a window closing over it, a
        // part not yet drawn again) is not a fault: a text not whole is
        // not whole in two more looks either.
        for (int look = 0; look < 2 && !onScreen.isEmpty(); ++look) {
            letRun(200);
            const QImage again = screenShot();
            if (!guard || !window->isVisible() || again.isNull())
                break;
            QStringList still;
            screenFaults(window, again, still);
            onScreen.erase(std::remove_if(onScreen.begin(), onScreen.end(), [&](const QString& f) { return !still.contains(f); }),
                           onScreen.end());
        }
        if (!guard)
            return {QStringLiteral("the window was gone before it could be looked at on the screen")};
        out << onScreen;
    }
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto* grid = qobject_cast<crv::FlexGridView*>(const_cast<QWidget*>(w)))
            flexGridFaults(grid, out);
        else if (const auto* tg = qobject_cast<const crv::TripGridView*>(w)) {
            // Its headers and cells as the screen shows them.
            for (const QString& f : tripGridScreenFaults(tg, screen))
                out << nameOfWidget(tg) + QLatin1Char(' ') + f;
        } else if (insideTripGrid(w))
            continue;
        else if (const auto* hv = qobject_cast<const QHeaderView*>(w))
            wrappingHeaderFaults(hv, out);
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

// Whether `shown` is `title` shortened before the ending of the file it
// names: a beginning of it, "...", and the ending (from its last point on)
// with what follows it whole ("WELTREISE....DAT (1-122)").
bool endKeptWhole(const QString& title, const QString& shown)
{
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QString tail = QStringLiteral("...") + title.mid(dot);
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
    if (shown.size() == 1 && (shown[0] == title || pathShortenedWhole(title, shown[0]) || endKeptWhole(title, shown[0])))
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
    // A window is looked at once it first painted itself and is on the
    // screen (a look inside its paint would find nothing drawn yet), from
    // the event loop, before a test's answer can close it.
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && std::find(looked_.begin(), looked_.end(), w) == looked_.end() &&
            std::find(paintedPending_.begin(), paintedPending_.end(), w) == paintedPending_.end() &&
            std::find(judging_.begin(), judging_.end(), w) == judging_.end()) {
            paintedPending_.emplace_back(w);
            QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(w)] {
                const QPointer<TextFitWatch> self(this);
                paintedPending_.erase(std::remove(paintedPending_.begin(), paintedPending_.end(), window), paintedPending_.end());
                if (!window || std::find(looked_.begin(), looked_.end(), window) != looked_.end())
                    return;
                waitUntil([window] { return !window || !window->isVisible() || viewableOnServer(window); }, 5000);
                if (self && window && window->isVisible() &&
                    std::find(judging_.begin(), judging_.end(), window) == judging_.end())
                    lookAt(window);
            });
        }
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
    // A window the program's modal window stands over (a message its own
    // steps raised while it waited for the screen) is looked at once it is
    // uncovered: the screen shows the message's pixels there, not its own.
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && modal != w && modal->isVisible() && modal->frameGeometry().intersects(w->frameGeometry()))
        return;
    const QPointer<QWidget> guard(w);
    judging_.emplace_back(w);
    const QStringList faults = unwholeTexts(w);
    judging_.erase(std::remove(judging_.begin(), judging_.end(), guard), judging_.end());
    // The program ran while the screen was taken: a test's answer may have
    // looked at the window meanwhile (and closed it), or it closed itself.
    if (!guard || !w->isVisible() || std::find(looked_.begin(), looked_.end(), w) != looked_.end())
        return;
    looked_.emplace_back(w);
    const QString title = w->windowTitle().trimmed().isEmpty() ? nameOfWidget(w) : w->windowTitle().trimmed();
    seen_ << title;
    for (const QString& f : faults)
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
