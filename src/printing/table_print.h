// The table printout engine: a caller sets the dimensions, fills header,
// body and footer cells (texts, fonts, pictures, bars), column widths,
// alignments and merge marks, and calls DrawTable with a surface (a printer,
// a PDF file or a picture). The table is drawn page by page; NewPage is
// called between pages so that the owner starts a new sheet.
//
// Indexes start at 0. Writing with an index below 0 addresses every row or
// every column (see the setters); reading always reads one element. An index
// outside the table is failure 9, an invalid dimension failure 380, storage
// that cannot be had failure 7; a failing member changes nothing.
#pragma once

#include "printing/grid_bar.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace crv {

class OutputSurface;

// Fonts and pictures are held by reference: cells may share one object, and
// "the same font" means the same object. A null reference means none.
using FontRef = std::shared_ptr<QFont>;
using PictureRef = std::shared_ptr<QImage>;

class clsTablePrint {
public:
    // Raised between pages: the surface (the handler may put another one in),
    // whether the handler already placed the next page's top (CurrentY),
    // whether to stop, and the last body row drawn on the finished page.
    using NewPageHandler =
        std::function<void(OutputSurface*& objOutput, bool& TopMarginAlreadySet, bool& bCancel, int32_t lLastPrintedRow)>;
    NewPageHandler NewPage;

    clsTablePrint();

    bool PrintHeaderOnEveryPage() const { return printHeaderOnEveryPage_; }
    void setPrintHeaderOnEveryPage(bool v) { printHeaderOnEveryPage_ = v; }
    bool CenterMergedHeader() const { return centerMergedHeader_; }
    void setCenterMergedHeader(bool v) { centerMergedHeader_ = v; }
    float RowHeightMin() const { return rowHeightMin_; }
    void setRowHeightMin(float v) { rowHeightMin_ = v; }
    float HeaderRowHeightMin() const { return headerRowHeightMin_; }
    void setHeaderRowHeightMin(float v) { headerRowHeightMin_ = v; }
    float FooterRowHeightMin() const { return footerRowHeightMin_; }
    void setFooterRowHeightMin(float v) { footerRowHeightMin_ = v; }
    bool ResizeCellsToPicHeight() const { return resizeCellsToPicHeight_; }
    void setResizeCellsToPicHeight(bool v) { resizeCellsToPicHeight_ = v; }
    // How many body rows of the tallest row's height fit between the margins
    // of one page; bWithFooter omitted takes HasFooter. Failure 11 when the
    // rows have no height.
    double CalcNumRowsPerPage(OutputSurface& objOutput, bool bWithHeader, std::optional<bool> bWithFooter = {});
    PictureRef PictureMatrix(int32_t Row, int32_t Col) const;
    void setPictureMatrix(int32_t Row, int32_t Col, const PictureRef& picture);
    int32_t HeaderRows() const { return headerRows_; }
    void setHeaderRows(int32_t value);
    // Draws the table from body row lRowToStart (below 0 counts as 0) on page
    // number lStartPage.
    void DrawTable(OutputSurface& objOutput, int32_t lRowToStart, int32_t lStartPage);
    float CellXOffset() const { return cellXOffset_; }
    void setCellXOffset(float v) { cellXOffset_ = v; }
    float CellYOffset() const { return cellYOffset_; }
    void setCellYOffset(float v) { cellYOffset_ = v; }
    int16_t FooterLineThickness() const { return footerLineThickness_; }
    void setFooterLineThickness(int16_t v) { footerLineThickness_ = v; }
    int16_t HeaderLineThickness() const { return headerLineThickness_; }
    void setHeaderLineThickness(int16_t v) { headerLineThickness_ = v; }
    int16_t LineThickness() const { return lineThickness_; }
    void setLineThickness(int16_t v) { lineThickness_ = v; }
    float MarginLeft() const { return marginLeft_; }
    void setMarginLeft(float v) { marginLeft_ = v; }
    float MarginBottom() const { return marginBottom_; }
    void setMarginBottom(float v) { marginBottom_ = v; }
    float MarginTop() const { return marginTop_; }
    void setMarginTop(float v) { marginTop_ = v; }
    QString FooterText(int32_t Col) const;
    void setFooterText(int32_t Col, const QString& text);
    FontRef FooterFont(int32_t Col) const;
    void setFooterFont(int32_t Col, const FontRef& font);
    // Shapes the footer storage at the next write of Rows, Cols or HeaderRows.
    bool HasFooter() const { return hasFooter_; }
    void setHasFooter(bool v) { hasFooter_ = v; }
    // Text format bits of the column's cells: 0 left, 1 centre, 2 right,
    // 4 vertical centre, 8 bottom, 16 word break, 32 single line.
    int32_t ColAlignment(int32_t Col) const;
    void setColAlignment(int32_t Col, int32_t format);
    FontRef HeaderFont(int32_t Row, int32_t Col) const;
    void setHeaderFont(int32_t Row, int32_t Col, const FontRef& font);
    QString HeaderText(int32_t Row, int32_t Col) const;
    void setHeaderText(int32_t Row, int32_t Col, const QString& text);
    // The font of every body row of the column; reading gives row 0's.
    FontRef ColFont(int32_t Col) const;
    void setColFont(int32_t Col, const FontRef& font);
    bool MergeHeaderRow(int32_t Row) const;
    void setMergeHeaderRow(int32_t Row, bool v);
    bool MergeHeaderCol(int32_t Col) const;
    void setMergeHeaderCol(int32_t Col, bool v);
    bool MergeRow(int32_t Row) const;
    void setMergeRow(int32_t Row, bool v);
    bool MergeCol(int32_t Col) const;
    void setMergeCol(int32_t Col, bool v);
    QString TextMatrix(int32_t Row, int32_t Col) const;
    void setTextMatrix(int32_t Row, int32_t Col, const QString& text);
    // Bar of a body cell: start (1-9), end (11-19) as fractions of the cell
    // width (-1 = the border), colour 0x00BBGGRR (21-30, blank = green).
    // Both indexes below 0 write every cell, one alone is out of range.
    QString CellBalken(int32_t Row, int32_t Col) const;
    void setCellBalken(int32_t Row, int32_t Col, const QString& bar);
    // Further bars of a body cell, drawn over its bar in their order: a
    // calendar day's spans as its grid shows them, each from its start to
    // its end (fractions of the cell width) and from its top (a fraction of
    // the cell height, 0 the top edge) down to the bottom.
    const std::vector<GridBar>& CellSpans(int32_t Row, int32_t Col) const;
    void setCellSpans(int32_t Row, int32_t Col, std::vector<GridBar> spans);
    FontRef FontMatrix(int32_t Row, int32_t Col) const;
    void setFontMatrix(int32_t Row, int32_t Col, const FontRef& font);
    // Colour of a body cell's text, 0x00BBGGRR (black unless set), as the
    // grid it is printed from shows it; indexes below 0 as setTextMatrix.
    int32_t TextColor(int32_t Row, int32_t Col) const;
    void setTextColor(int32_t Row, int32_t Col, int32_t color);
    // Fill colour of the header cells, 0x00BBGGRR; negative: the standard
    // light blue, which DrawTable writes here when it starts.
    int32_t headerBackColor() const { return headerBackColor_; }
    void setheaderBackColor(int32_t v) { headerBackColor_ = v; }
    int32_t Rows() const { return rows_; }
    void setRows(int32_t value);
    int32_t Cols() const { return cols_; }
    void setCols(int32_t value);
    float ColWidth(int32_t Col) const;
    void setColWidth(int32_t Col, float width);

    // The most body, header and footer cells one table may hold.
    static constexpr int64_t maxCells = 4'000'000;
    // The standard header colour and the Sunday column's colour (0x00BBGGRR).
    static constexpr int32_t standardHeaderColor = 16247487;
    static constexpr int32_t sundayColor = 12632319;
    static constexpr int32_t defaultBarColor = 65280;

private:
    struct BodyCell {
        QString text;
        QString bar;
        FontRef font;
        PictureRef picture;
        std::vector<GridBar> spans;
        int32_t textColor = 0;
    };
    struct HeaderCell {
        QString text;
        FontRef font;
    };
    struct Storage {
        std::vector<BodyCell> body;
        std::vector<HeaderCell> header;
        std::vector<int32_t> colAlignment;
        std::vector<float> colWidth;
        std::vector<char> mergeCol, mergeHeaderCol, mergeRow, mergeHeaderRow;
        std::vector<QString> footerText;
        std::vector<FontRef> footerFont;
    };
    // Re-creates every storage for the given dimensions (the re-dimension
    // rule); the settings stay. Throws before anything changes.
    void redimStorage(int32_t rows, int32_t cols, int32_t headerRows);
    template <typename T, typename V>
    static void fillArray(std::vector<T>& storage, const V& value);
    static Storage makeStorage(int32_t rows, int32_t cols, int32_t headerRows, bool withFooter);

    BodyCell& bodyCell(int32_t row, int32_t col);
    const BodyCell& bodyCell(int32_t row, int32_t col) const;
    const HeaderCell& headerCell(int32_t row, int32_t col) const;
    // The cells an all-rule write addresses (body or header), checked first.
    template <typename Cell, typename F>
    void writeAll(std::vector<Cell>& cells, int32_t rowCount, int32_t Row, int32_t Col, F&& set);
    void checkCol(int32_t col, size_t size) const;
    template <typename T, typename V>
    void writeColumns(std::vector<T>& storage, int32_t Col, const V& value);

    friend class TablePainter;

    int32_t rows_ = 5;
    int32_t cols_ = 2;
    int32_t headerRows_ = 1;
    bool printHeaderOnEveryPage_ = false;
    bool centerMergedHeader_ = false;
    float rowHeightMin_ = 0;
    float headerRowHeightMin_ = 0;
    float footerRowHeightMin_ = 0;
    bool resizeCellsToPicHeight_ = false;
    bool hasFooter_ = true;
    float marginTop_ = 0, marginBottom_ = 0, marginLeft_ = 0;
    int16_t lineThickness_ = 1, headerLineThickness_ = 1, footerLineThickness_ = 1;
    float cellYOffset_ = 0, cellXOffset_ = 0;
    int32_t headerBackColor_ = -1;
    Storage s_;
};

// The parts of a bar description as drawn: start and end fractions (-1 = the
// border; others clamped to 0..1) and the colour (0x00BBGGRR; a blank or
// unreadable colour gives green).
struct CellBar {
    double start = 0;
    double end = 0;
    int32_t color = clsTablePrint::defaultBarColor;
};
CellBar parseCellBar(const QString& bar);

}  // namespace crv
