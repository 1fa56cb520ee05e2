// Drawing a table page by page: measuring every cell once, choosing the rows
// of each page, the header (with its vertical and horizontal runs of equal
// texts), the body (runs, Sunday columns, bars, pictures) and the footer.
#include "core/failure.h"
#include "core/module1_helpers.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "printing/grid_bar.h"
#include "printing/output_surface.h"
#include "printing/table_print.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// Merging looks at the text alone, so neighbours with different fonts or colours still join, and
// so do neighbouring empty cells.
bool sameTextIgnoringCase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The pixel rectangle of a cell's text area (its border box is this widened
// by the inset on the left and the right).
struct TextRect {
    // right and bottom lie one past the last pixel. QRect built from two points includes both of
    // them, which is why the drawing calls subtract 1.
    int left = 0, top = 0, right = 0, bottom = 0;
};

}  // namespace

// One DrawTable or CalcNumRowsPerPage call.
class TablePainter {
public:
    TablePainter(clsTablePrint& table, OutputSurface& out) : t_(table), out_(&out) {}

    void draw(int32_t rowToStart, int32_t startPage);
    double rowsPerPage(bool withHeader, bool withFooter);

private:
    // Cells lie row by row. The index is not checked here, so callers must stay within rows_ and
    // cols_.
    const clsTablePrint::BodyCell& cell(int32_t r, int32_t c) const
    {
        return t_.s_.body[size_t(r) * size_t(t_.cols_) + size_t(c)];
    }
    const clsTablePrint::HeaderCell& header(int32_t h, int32_t c) const
    {
        return t_.s_.header[size_t(h) * size_t(t_.cols_) + size_t(c)];
    }
    // The footer vectors get their size when the storage is made with a footer. hasFooter_ alone
    // does not prove that they can be indexed by column, so this is asked before they are read.
    bool footerStored() const
    {
        return t_.s_.footerText.size() == size_t(t_.cols_) && t_.s_.footerFont.size() == size_t(t_.cols_);
    }
    void selectFont(const FontRef& font, bool sizeCheck = true);
    void fontSizeCheck();
    void measure();
    void measureMergedRow(int32_t r);
    void measureMergedHeaderRow(int32_t h);
    // The text of a cell of a row marked for merging, broken into lines
    // that fit its (merged) text area of areaPx in the current font.
    QString mergedRowText(const QString& text, int areaPx) const
    {
        return out_->wrapToWidthPx(text, areaPx - mergedTextLessPx);
    }
    // Pixels kept free beside body text. Wrapping here and the fit test in cellText() must use the
    // same number: an area of 100 px wraps at 95, and a line of 95 px then passes uncut.
    static constexpr int mergedTextLessPx = 5;
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    int32_t pxRound(double px) const { return int32_t(roundHalfEven(px)); }
    // An inch has 1440 twips, so 300 twips at 600 dpi are 125 px.
    double toPxY(double twips) const { return twips * out_->dpiY() / 1440.0; }
    void centreVertically(TextRect& rect, const QString& text);
    void cellText(TextRect rect, const QString& text, int32_t format, double widthLessPx, int32_t color = 0);
    void drawHeader(double pageTop);
    void drawBody(double pageTop, int32_t firstRow, int32_t lastRow);
    void drawBodyCell(int32_t r, int32_t c, const TextRect& rect, double x, double y);
    double drawFooter(double y);

    // Not const, because draw() stores the standard header colour in the table when none was
    // chosen.
    clsTablePrint& t_;
    OutputSurface* out_;
    // Address of the font last selected. It is compared and never followed, so it may also hold
    // the address of a plain QFont that belongs to no cell.
    const void* lastFont_ = nullptr;
    // Heights in twips, one for each body row. The vertical padding is missing until the end of
    // measure().
    std::vector<double> rowHeight_;
    double headerHeight_ = 0, footerHeight_ = 0;
    // Column widths in pixels, each rounded by itself. Box edges are sums of these, so that
    // header, body and footer columns line up.
    std::vector<int32_t> colPx_;
    int32_t marginLeftPx_ = 0, insetPx_ = 0;
    double tableRight_ = 0;
    // For each column, the header row where an open vertical run began, or -1. The last header row
    // closes any run, so the next page starts with -1 again.
    std::vector<int32_t> headerRunStart_;
    QString sunday_;
};

void TablePainter::fontSizeCheck()
{
    // A font sized in pixels reports no point size, so its size is worked out from the resolution.
    // At 600 dpi, 12 px are 1.44 pt and become 9 pt, while 50 px are 6 pt and stay.
    QFont f = out_->font();
    const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / out_->dpiY();
    if (pt < 2) {
        f.setPointSize(9);
        out_->setFont(f);
    }
}

void TablePainter::selectFont(const FontRef& font, bool sizeCheck)
{
    // Equality of the pointer skips both the font change and the size check. Fonts that look alike
    // but are separate objects are set again.
    if (font.get() == lastFont_)
        return;
    lastFont_ = font.get();
    // A null font leaves the surface's current font in use; the size check still runs on it.
    if (font)
        out_->setFont(*font);
    if (sizeCheck)
        fontSizeCheck();
}

void TablePainter::measure()
{
    const int32_t rows = t_.rows_, cols = t_.cols_;
    const double pad = 2.0 * t_.cellYOffset_;
    // Heights are compared without padding, which is added at the end. With a minimum of 300 and a
    // cellYOffset_ of 20, a row starts at 260: a text of 240 gives 300 in the end, a text of 280
    // gives 320.
    rowHeight_.assign(size_t(rows), t_.rowHeightMin_ - pad);
    headerHeight_ = t_.headerRowHeightMin_ - pad;
    footerHeight_ = t_.footerRowHeightMin_ - pad;
    colPx_.assign(size_t(cols), 0);
    headerRunStart_.assign(size_t(cols), -1);
    tableRight_ = t_.marginLeft_;
    for (int32_t c = 0; c < cols; ++c) {
        // Going down a column saves font changes where setColFont() gave the whole column one font
        // object.
        for (int32_t r = 0; r < rows; ++r) {
            const auto& bc = cell(r, c);
            selectFont(bc.font);
            rowHeight_[size_t(r)] = std::max(rowHeight_[size_t(r)], out_->textHeight(bc.text));
            if (t_.resizeCellsToPicHeight_ && bc.picture && !bc.picture->isNull())
                rowHeight_[size_t(r)] =
                    std::max(rowHeight_[size_t(r)], OutputSurface::pictureHeightTwips(*bc.picture));
        }
        for (int32_t h = 0; h < t_.headerRows_; ++h) {
            selectFont(header(h, c).font);
            headerHeight_ = std::max(headerHeight_, out_->textHeight(header(h, c).text));
        }
        if (t_.hasFooter_ && footerStored()) {
            selectFont(t_.s_.footerFont[size_t(c)]);
            footerHeight_ = std::max(footerHeight_, out_->textHeight(t_.s_.footerText[size_t(c)]));
        }
        tableRight_ += t_.s_.colWidth[size_t(c)];
        colPx_[size_t(c)] = out_->pxX(t_.s_.colWidth[size_t(c)]);
    }
    marginLeftPx_ = out_->pxX(t_.marginLeft_);
    insetPx_ = out_->pxX(t_.cellXOffset_);
    // Merged rows wait until the widths of all columns are known, since a run adds up several of
    // them. They come before the padding, because they too compare bare text heights.
    for (int32_t r = 0; r < rows; ++r) {
        if (t_.s_.mergeRow[size_t(r)])
            measureMergedRow(r);
    }
    for (int32_t h = 0; h < t_.headerRows_; ++h) {
        if (t_.s_.mergeHeaderRow[size_t(h)])
            measureMergedHeaderRow(h);
    }
    for (double& h : rowHeight_)
        h += pad;
    headerHeight_ += pad;
    if (footerHeight_ > 0)
        footerHeight_ += pad;
}

// A row marked for merging shows each run of equal texts once across the
// run's columns, and whole: a text wider than its run takes as many lines
// as it needs, and the row grows to hold them.
void TablePainter::measureMergedRow(int32_t r)
{
    const int32_t cols = t_.cols_;
    int32_t runPx = 0;
    for (int32_t c = 0; c < cols; ++c) {
        const auto& bc = cell(r, c);
        runPx += colPx_[size_t(c)];
        // The run stays open while the next text matches; the last column closes it in any case.
        if (c < cols - 1 && sameTextIgnoringCase(bc.text, cell(r, c + 1).text))
            continue;
        // The font of the run's last cell counts, because drawBody() also draws a run when it
        // reaches that cell.
        selectFont(bc.font);
        // Two columns of 100 px with an inset of 4 leave 192 px of text area, and mergedRowText()
        // wraps at 187.
        const QString text = mergedRowText(bc.text, runPx - 2 * insetPx_);
        // A text that needed no wrapping was already measured in measure().
        if (text != bc.text)
            rowHeight_[size_t(r)] = std::max(rowHeight_[size_t(r)], out_->textHeight(text));
        runPx = 0;
    }
}

// A header row marked for merging likewise: a title over a strip narrower
// than the title takes as many lines as it needs, and the header rows grow
// to hold them (they all have one height).
void TablePainter::measureMergedHeaderRow(int32_t h)
{
    const int32_t cols = t_.cols_;
    int32_t runPx = 0;
    for (int32_t c = 0; c < cols; ++c) {
        const QString& text = header(h, c).text;
        runPx += colPx_[size_t(c)];
        if (c < cols - 1 && sameTextIgnoringCase(text, header(h, c + 1).text))
            continue;
        selectFont(header(h, c).font);
        // Unlike body text, header text may use the full area. drawHeader() matches this by
        // passing 0 as the width to keep free.
        const QString wrapped = out_->wrapToWidthPx(text, runPx - 2 * insetPx_);
        if (wrapped != text)
            headerHeight_ = std::max(headerHeight_, out_->textHeight(wrapped));
        runPx = 0;
    }
}

void clsTablePrint::DrawTable(OutputSurface& objOutput, int32_t lRowToStart, int32_t lStartPage)
{
    // Only a printer can be missing: a picture is always drawn on.
    if (objOutput.isPrinter() && checkPrinterResult(objOutput.ready()) != 0)
        return;
    // When the surface cannot begin, nothing has been measured or changed yet.
    if (!objOutput.begin())
        return;
    // A negative start row counts as row 0. A start row past the end still gives one page, with
    // the footer and, where due, the header, but no rows.
    TablePainter(*this, objOutput).draw(std::max(lRowToStart, 0), lStartPage);
}

void TablePainter::draw(int32_t rowToStart, int32_t startPage)
{
    const QFont savedFont = out_->font();
    // No cell's font has this address, so the first selectFont() call is certain to act instead of
    // taking its font as already set.
    lastFont_ = &savedFont;
    out_->setCurrentY(t_.marginTop_);
    measure();
    if (t_.headerBackColor_ < 0)
        t_.headerBackColor_ = clsTablePrint::standardHeaderColor;
    sunday_ = resText(2353);

    const int32_t rows = t_.rows_;
    int32_t pageNo = startPage;
    // The last row done so far; the next page begins with the row after it.
    int32_t lastRow = rowToStart - 1;
    bool pageSkipped = false;
    for (;;) {
        // Measured from the current position, because a page may begin below the top margin, under
        // something already printed there.
        double room = out_->scaleHeight() - out_->currentY() - t_.marginBottom_;
        double y = out_->currentY();
        // A page too short for the next row is left empty, but only when the
        // row fits on an empty page: a taller row takes the next page (and
        // any page takes at least one row), clipped at the bottom margin.
        const double emptyPage = out_->scaleHeight() - t_.marginTop_ - t_.marginBottom_;
        // With a scale height of 10000, margins of 500 and a current position of 8000, 1500 are
        // left. A row of 2000 waits for the next page, as an empty page holds 9000; a row of 9500
        // is drawn here and clipped. pageSkipped forbids two skips in a row, which could otherwise
        // go on without end if new pages kept starting too low.
        const bool skip = lastRow + 1 < rows && room < rowHeight_[size_t(lastRow + 1)] &&
                          rowHeight_[size_t(lastRow + 1)] <= emptyPage && !pageSkipped;
        if (!skip) {
            // This is the page number, not the first page of this call. A start page other than 1
            // gets a header only when it is printed on every page.
            const bool withHeader = t_.printHeaderOnEveryPage_ || pageNo == 1;
            if (withHeader)
                room -= headerHeight_ * t_.headerRows_;
            const int32_t firstRow = lastRow + 1;
            double sum = 0;
            int32_t i = firstRow;
            for (; i < rows; ++i) {
                sum += rowHeight_[size_t(i)];
                // A row that fills the room exactly still fits. With a room of 1000 and rows of
                // 400, two rows are taken and sum goes back to 800.
                if (sum > room) {
                    sum -= rowHeight_[size_t(i)];
                    break;
                }
            }
            lastRow = i - 1;
            bool clip = false;
            // No row fitted, so lastRow stands before firstRow. Taking one row regardless
            // guarantees progress; without it the loop would ask for new pages forever.
            if (lastRow < firstRow && firstRow < rows) {
                lastRow = firstRow;
                sum = rowHeight_[size_t(firstRow)];
                clip = true;
            }
            // The footer goes with the last row: when it does not fit below
            // it, the last rows move to the next page with it.
            const bool withFooter = t_.hasFooter_ && footerStored();
            if (withFooter && lastRow >= rows - 1 && firstRow < rows) {
                // With a room of 1000, three last rows of 300 and a footer of 250, 1150 is too
                // much; one row is given up and 850 fits. lastRow then lies before the table's
                // end, so the footer is not drawn on this page. The first row stays in any case,
                // so that the page advances.
                while (lastRow > firstRow && sum + footerHeight_ > room) {
                    sum -= rowHeight_[size_t(lastRow)];
                    --lastRow;
                }
                if (sum + footerHeight_ > room)
                    clip = true;
            }
            const double pageTop = out_->currentY();
            y = pageTop;
            // Set before anything is drawn and lifted after the footer, so that neither a forced
            // row nor the footer runs into the bottom margin.
            if (clip)
                out_->setClipBottom(out_->pxY(out_->scaleHeight() - t_.marginBottom_));
            if (withHeader) {
                drawHeader(pageTop);
                y += headerHeight_ * t_.headerRows_;
            }
            drawBody(y, firstRow, lastRow);
            for (int32_t r = firstRow; r <= lastRow; ++r)
                y += rowHeight_[size_t(r)];
            if (lastRow >= rows - 1 && withFooter)
                y = drawFooter(y);
            if (clip)
                out_->setClipBottom(std::nullopt);
        }
        pageSkipped = skip;
        // NewPage finds the position below what was drawn, or the old one after a skipped page.
        // After the last page, whatever is printed next on this surface can go on from here.
        out_->setCurrentY(y);
        if (lastRow >= rows - 1)
            break;
        bool topSet = false, cancel = false;
        OutputSurface* next = out_;
        if (t_.NewPage)
            t_.NewPage(next, topSet, cancel, lastRow);
        // Leaving the loop here still restores the font below; rows after lastRow stay unprinted.
        if (cancel || !next)
            break;
        if (next != out_) {
            // The surface left behind gets its font back before out_ changes. The sizes are not
            // measured again, so the new surface must have the resolution of the first one.
            out_->setFont(savedFont);
            out_ = next;
            if (!out_->begin())
                return;
            // The new surface has not been given any cell's font. Without this reset, selectFont()
            // could take the last one as already set and the text would come out in the wrong
            // font.
            lastFont_ = &savedFont;
        }
        // When the handler chose a position itself, for example below a page title, it is kept.
        if (!topSet)
            out_->setCurrentY(t_.marginTop_);
        ++pageNo;
    }
    out_->setFont(savedFont);
}

void TablePainter::centreVertically(TextRect& rect, const QString& text)
{
    const int h = out_->measureTextHeightPx(text);
    // In an area 100 px high a text of 40 px moves down by 30. A text that is too high moves up
    // instead: 60 px in 40 gives -10, so it overhangs equally above and below.
    rect.top += (rect.bottom - rect.top - h) / 2;
}

void TablePainter::cellText(TextRect rect, const QString& text, int32_t format, double widthLessPx, int32_t color)
{
    // Checked again because selectFont() skips its own check when the font has not changed. rect
    // is a copy, so centring it does not disturb the caller's running rectangle.
    fontSizeCheck();
    centreVertically(rect, text);
    const double area = rect.right - rect.left;
    // A text that fits (also exactly) is drawn whole; its width, measured
    // once, settles both. Only a text that does not fit is cut.
    const double whole = out_->textWidthPx(text);
    const QString cut = whole <= area - widthLessPx ? text : out_->cutToWidthPx(text, area - widthLessPx);
    // An equal length means that nothing was cut, which saves a second measurement.
    const double width = cut.size() == text.size() ? whole : out_->textWidthPx(cut);
    // A cut text that is still wider than the area is left out, so it cannot run into the next
    // cell.
    if (!cut.isEmpty() && area - width >= 0)
        out_->drawText(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)), format, cut, color);
}

void TablePainter::drawHeader(double pageTop)
{
    const int32_t cols = t_.cols_;
    out_->painter().setPen(QPen(Qt::black, std::max<int>(1, t_.headerLineThickness_)));
    for (int32_t h = 0; h < t_.headerRows_; ++h) {
        TextRect rect;
        rect.left = marginLeftPx_ + insetPx_;
        // Starts two insets left of rect.left, so that adding the column width gives the right
        // edge of the text. With a margin of 100, an inset of 4 and a column of 50, left is 104
        // and right becomes 146, and the box runs from 100 to 150.
        rect.right = marginLeftPx_ - insetPx_;
        bool rowEnds = false;
        for (int32_t c = 0; c < cols; ++c) {
            const QString& text = header(h, c).text;
            bool cellEnds = true;
            // A cell whose text goes on in the header row below is not drawn yet. Just the first
            // row of such a run is remembered, and the run is drawn as one box at its last row.
            if (t_.s_.mergeHeaderCol[size_t(c)] && h < t_.headerRows_ - 1 &&
                sameTextIgnoringCase(text, header(h + 1, c).text)) {
                cellEnds = false;
                if (headerRunStart_[size_t(c)] == -1)
                    headerRunStart_[size_t(c)] = h;
            } else if (!t_.s_.mergeHeaderCol[size_t(c)]) {
                headerRunStart_[size_t(c)] = -1;
            }
            rect.right += colPx_[size_t(c)];
            const bool differsFromNext = c < cols - 1 && !sameTextIgnoringCase(text, header(h, c + 1).text);
            if (cellEnds) {
                const int32_t runStart = headerRunStart_[size_t(c)];
                if (runStart == -1) {
                    rect.top = out_->pxY(pageTop + headerHeight_ * h);
                    rect.bottom = pxRound(rect.top + toPxY(headerHeight_));
                } else {
                    // For a run over header rows 0 and 1, h is 1 and runStart is 0: the box starts
                    // at row 0 and is two rows high.
                    rect.top = out_->pxY(pageTop + headerHeight_ * runStart);
                    rect.bottom = pxRound(rect.top + toPxY(headerHeight_ * (h - runStart + 1)));
                    headerRunStart_[size_t(c)] = -1;
                }
                selectFont(header(h, c).font);
                // In a merged row a cell stays open while the next column has the same text; the
                // last column closes it.
                rowEnds = !(t_.s_.mergeHeaderRow[size_t(h)] && c < cols - 1 && !differsFromNext);
                if (rowEnds) {
                    const int x1 = rect.left - insetPx_, x2 = rect.right + insetPx_;
                    // Fill, frame and text go in this order, so that the fill does not cover the
                    // other two.
                    out_->fillBox(x1, rect.top, x2, rect.bottom, t_.headerBackColor_);
                    out_->outlineBox(x1, rect.top, x2, rect.bottom, t_.headerLineThickness_);
                    // A column no wider than its two insets gets a box but no text.
                    if (rect.right > rect.left) {
                        // Wrapped to the run's width as in measureMergedHeaderRow(), so the lines
                        // fit the height reserved there.
                        const QString shown = t_.s_.mergeHeaderRow[size_t(h)]
                                                  ? out_->wrapToWidthPx(text, rect.right - rect.left)
                                                  : text;
                        cellText(rect, shown, t_.s_.colAlignment[size_t(c)], 0);
                    }
                }
            }
            // Otherwise left stays at the start of the run while right grows. Two merged columns
            // of 50 px starting at 104 reach 196, which gives one box from 100 to 200.
            if (rowEnds || differsFromNext)
                rect.left = rect.right + 2 * insetPx_;
        }
    }
}

void TablePainter::drawBody(double pageTop, int32_t firstRow, int32_t lastRow)
{
    if (firstRow > lastRow)
        return;
    const int32_t cols = t_.cols_;
    // The left edge of the open horizontal run in each row of this page, or -1. The body is drawn
    // column by column, so runs in several rows can be open at once.
    std::vector<int32_t> rowRunLeft(size_t(lastRow - firstRow + 1), -1);
    TextRect rect;
    rect.left = marginLeftPx_ + insetPx_;
    double x = t_.marginLeft_;
    for (int32_t c = 0; c < cols; ++c) {
        rect.top = out_->pxY(pageTop);
        double y = pageTop;
        rect.right = rect.left + colPx_[size_t(c)] - 2 * insetPx_;
        rect.bottom = rect.top;
        for (int32_t r = firstRow; r <= lastRow; ++r) {
            const auto& bc = cell(r, c);
            selectFont(bc.font);
            // Heights are rounded one by one and added up, so the bottom of a row is exactly the
            // top of the next, in the same place in all columns.
            rect.bottom += pxRound(toPxY(rowHeight_[size_t(r)]));
            // A vertical run ends at the last row of the page at the latest. If it goes on
            // overleaf, the next page starts it anew and shows its text again.
            const bool cellEnds =
                !(t_.s_.mergeCol[size_t(c)] && r < lastRow && sameTextIgnoringCase(bc.text, cell(r + 1, c).text));
            if (cellEnds) {
                int32_t& runLeft = rowRunLeft[size_t(r - firstRow)];
                bool rowCellEnds = true;
                // Horizontal runs are looked for just at the row where the vertical run ends. The
                // left edge is stored once, at the run's first column, and the last column closes
                // the run.
                if (t_.s_.mergeRow[size_t(r)] && c < cols - 1 && sameTextIgnoringCase(bc.text, cell(r, c + 1).text)) {
                    if (runLeft == -1)
                        runLeft = rect.left;
                    rowCellEnds = false;
                } else if (!t_.s_.mergeRow[size_t(r)]) {
                    runLeft = -1;
                }
                if (rowCellEnds) {
                    // The copy takes its top from the vertical run and its left from the
                    // horizontal one, so a block merged both ways becomes one box.
                    TextRect drawn = rect;
                    if (runLeft != -1)
                        drawn.left = runLeft;
                    drawBodyCell(r, c, drawn, x, y);
                    runLeft = -1;
                }
                // While a vertical run is open this is not reached, so rect.top stays at the run's
                // first row and the box grows downwards.
                rect.top = rect.bottom;
            }
            y += rowHeight_[size_t(r)];
        }
        rect.left = rect.right + 2 * insetPx_;
        x += t_.s_.colWidth[size_t(c)];
    }
}

void TablePainter::drawBodyCell(int32_t r, int32_t c, const TextRect& rect, double x, double y)
{
    const auto& bc = cell(r, c);
    const float colWidth = t_.s_.colWidth[size_t(c)];
    // The layers follow in the order picture, Sunday colour, bar, spans, frame and text, so that
    // the frame and the text end up above the fills.
    if (bc.picture && !bc.picture->isNull()) {
        const QImage& pic = *bc.picture;
        double w = OutputSurface::pictureWidthTwips(pic), hp = OutputSurface::pictureHeightTwips(pic);
        w = std::min(w, double(colWidth) - 2.0 * t_.cellXOffset_);
        // Half the free height. For a picture of 800 in a cell of 600, d is -100: the height
        // shrinks to 600 and d becomes 0, so the picture fills the cell exactly.
        double d = (out_->pxToTwipsY(rect.bottom - rect.top) - hp) / 2;
        if (d < 0) {
            hp += 2 * d;
            d = 0;
        }
        double left = out_->pxToTwipsX(rect.left);
        // The two lowest bits of the alignment place the picture: 2 puts it right, 1 in the
        // centre, anything else left.
        switch (t_.s_.colAlignment[size_t(c)] & 3) {
        case 2: left = x + colWidth - t_.cellXOffset_ - w; break;
        case 1: left = x + (colWidth - w) / 2; break;
        default: break;
        }
        out_->paintPicture(pic, left, y + d, w, hp);
    }
    const int x1 = rect.left - insetPx_, x2 = rect.right + insetPx_;
    // The column's text in row 0 decides for all its rows, also on pages where row 0 is not
    // printed. A horizontal run goes by its last column.
    if (t_.rows_ > 0 && sameTextIgnoringCase(cell(0, c).text, sunday_))
        out_->fillBox(x1, rect.top, x2, rect.bottom, clsTablePrint::sundayColor);
    if (!bc.bar.isEmpty()) {
        const CellBar bar = parseCellBar(bc.bar);
        const double width = x2 - x1;
        // -1 stands for the cell's own edge. In a box from 100 to 300, a start of 0.25 and an end
        // of -1 fill from 150 to 300. A bar whose end is not right of its start is not drawn.
        const double from = bar.start == -1.0 ? x1 : x1 + width * bar.start;
        const double to = bar.end == -1.0 ? x2 : x1 + width * bar.end;
        if (to > from)
            out_->fillBox(pxRound(from), rect.top, pxRound(to), rect.bottom, bar.color);
    }
    for (const GridBar& span : bc.spans) {
        const double width = x2 - x1;
        const int from = pxRound(x1 + width * std::clamp(span.start, 0.0, 1.0));
        const int to = pxRound(x1 + width * std::clamp(span.end, 0.0, 1.0));
        // A span reaches from this fraction of the height down to the bottom: 0.5 in a cell 40 px
        // high fills the lower 20 px. Where spans overlap, later ones are drawn over earlier ones.
        const int top = pxRound(rect.top + (rect.bottom - rect.top) * std::clamp(span.top, 0.0, 1.0));
        if (to > from && rect.bottom > top)
            out_->fillBox(from, top, to, rect.bottom, span.color);
    }
    out_->outlineBox(x1, rect.top, x2, rect.bottom, t_.lineThickness_);
    if (rect.left < rect.right) {
        // Wraps to the run's width as in measureMergedRow(), so the row is high enough for these
        // lines.
        const QString text = t_.s_.mergeRow[size_t(r)] ? mergedRowText(bc.text, rect.right - rect.left) : bc.text;
        cellText(rect, text, t_.s_.colAlignment[size_t(c)], mergedTextLessPx, bc.textColor);
    }
}

double TablePainter::drawFooter(double y)
{
    out_->outlineBoxTwips(t_.marginLeft_, y, tableRight_, y + footerHeight_, t_.footerLineThickness_);
    TextRect rect;
    const int footerTop = out_->pxY(y);
    rect.bottom = pxRound(footerTop + toPxY(footerHeight_));
    rect.left = marginLeftPx_ + insetPx_;
    double x = t_.marginLeft_;
    for (int32_t c = 0; c < t_.cols_; ++c) {
        selectFont(t_.s_.footerFont[size_t(c)], false);
        rect.right = rect.left + colPx_[size_t(c)] - 2 * insetPx_;
        // Set anew for each column, because centreVertically() moves it down for the text of the
        // column before.
        rect.top = footerTop;
        const QString& text = t_.s_.footerText[size_t(c)];
        centreVertically(rect, text);
        const QString cut = out_->cutToWidthPx(text, rect.right - rect.left);
        if (!cut.isEmpty())
            out_->drawText(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                           t_.s_.colAlignment[size_t(c)], cut);
        rect.left = rect.right + 2 * insetPx_;
        // A divider goes at the left edge of each column but the first, whose left edge is already
        // part of the outline.
        if (c > 0)
            out_->lineTwips(x, y, x, y + footerHeight_, t_.footerLineThickness_);
        x += t_.s_.colWidth[size_t(c)];
    }
    return y + footerHeight_;
}

double TablePainter::rowsPerPage(bool withHeader, bool withFooter)
{
    const double pad = 2.0 * t_.cellYOffset_;
    // One height stands for all rows, the greatest found. Merged rows are not wrapped here, so
    // draw() may place a different number of rows on a page.
    double row = t_.rowHeightMin_ - pad, head = t_.headerRowHeightMin_ - pad, foot = t_.footerRowHeightMin_ - pad;
    lastFont_ = nullptr;
    const auto select = [this](const FontRef& f) {
        if (f.get() != lastFont_) {
            lastFont_ = f.get();
            if (f)
                out_->setFont(*f);
        }
    };
    for (int32_t c = 0; c < t_.cols_; ++c) {
        for (int32_t r = 0; r < t_.rows_; ++r) {
            select(cell(r, c).font);
            row = std::max(row, out_->textHeight(cell(r, c).text));
            if (t_.resizeCellsToPicHeight_ && cell(r, c).picture && !cell(r, c).picture->isNull())
                row = std::max(row, OutputSurface::pictureHeightTwips(*cell(r, c).picture));
        }
        for (int32_t h = 0; h < t_.headerRows_; ++h) {
            select(header(h, c).font);
            head = std::max(head, out_->textHeight(header(h, c).text));
        }
        if (t_.hasFooter_ && footerStored()) {
            select(t_.s_.footerFont[size_t(c)]);
            foot = std::max(foot, out_->textHeight(t_.s_.footerText[size_t(c)]));
        }
    }
    row += pad;
    head += pad;
    if (foot > 0)
        foot += pad;
    double usable = out_->scaleHeight() - t_.marginBottom_ - t_.marginTop_;
    if (withHeader)
        usable -= head * t_.headerRows_;
    if (withFooter)
        usable -= foot;
    // Written as a negation so that NaN is caught as well as zero and negative heights.
    if (!(row > 0))
        throw Failure(FailureNo::DivisionByZero, QStringLiteral("Division by zero: the rows have no height"));
    // With a height of 15000, margins of 500, two header rows of 400, a footer of 300 and rows of
    // 300, 12900 remain and 43 rows fit. The result can be zero or negative when header and footer
    // use up the page; draw() would still place one row.
    return std::floor(usable / row);
}

double clsTablePrint::CalcNumRowsPerPage(OutputSurface& objOutput, bool bWithHeader, std::optional<bool> bWithFooter)
{
    // Without an explicit choice, the table's own footer setting counts.
    return TablePainter(*this, objOutput).rowsPerPage(bWithHeader, bWithFooter.value_or(hasFooter_));
}

}  // namespace crv
