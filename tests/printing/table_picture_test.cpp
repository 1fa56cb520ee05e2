// The table printout drawn into a picture (15 twips a pixel): pixels at
// positions worked out by hand, rows taller than a page, and random tables.
#include "printing/output_surface.h"
#include "printing/table_print.h"

#include <QDir>
#include <gtest/gtest.h>

#include <random>

using namespace crv;

namespace {

// Three columns of 100 px from x = 10, a header row of 30 px from y = 10,
// body rows of 20 px below it (y = 40, 60, 80, ...).
constexpr int left = 10, top = 10, colW = 100, headH = 30, rowH = 20;
int colX(int c) { return left + c * colW; }
int rowY(int r) { return top + headH + r * rowH; }

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }
bool isBlack(const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }
bool isWhite(const QColor& c) { return c == QColor(Qt::white); }

// Whether the rectangle holds any dark (text) pixel.
bool hasInk(const QImage& img, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (at(img, x, y).lightness() < 128)
                return true;
    return false;
}

void layOut(clsTablePrint& t, int rows)
{
    t.setCols(3);
    t.setRows(rows);
    t.setColWidth(-1, colW * 15);
    t.setMarginLeft(left * 15);
    t.setMarginTop(top * 15);
    t.setHeaderRowHeightMin(headH * 15);
    t.setRowHeightMin(rowH * 15);
    auto font = std::make_shared<QFont>(QStringLiteral("Liberation Sans"));
    font->setPixelSize(11);
    t.setFontMatrix(-1, -1, font);
    t.setHeaderFont(-1, -1, font);
    t.setFooterFont(-1, font);
}

QImage white(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

}  // namespace

TEST(TablePicture, FillsBarsOutlinesTextsAndMerges)
{
    clsTablePrint t;
    layOut(t, 5);
    t.setHasFooter(false);
    t.setRows(5);
    layOut(t, 5);
    t.setHeaderText(0, 0, QStringLiteral("No"));
    t.setTextMatrix(0, 1, QStringLiteral("SO"));  // the Sunday column, any case
    t.setCellBalken(1, 2, QStringLiteral("-1        0.5       255"));  // left half red
    t.setCellBalken(2, 2, QStringLiteral("0.5       3         999999999"));  // clamped, green
    t.setTextMatrix(3, 0, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    t.setMergeRow(4, true);
    t.setTextMatrix(4, -1, QStringLiteral("same"));
    QImage img = white(400, 200);
    {
        OutputSurface out(img);
        t.DrawTable(out, 0, 1);
    }
    img.save(QDir::temp().filePath(QStringLiteral("crv_table_picture.png")));

    // Header fill (light blue 191/234/247) and its outline.
    EXPECT_EQ(at(img, colX(1) - 5, top + headH - 4), QColor(191, 234, 247));
    EXPECT_TRUE(isBlack(at(img, left, top + 15)));
    EXPECT_TRUE(isBlack(at(img, colX(1), top + 15)));
    EXPECT_TRUE(hasInk(img, QRect(left + 1, top + 1, 40, headH - 2)));
    // The Sunday column is light red in every body row.
    for (int r = 0; r < 4; ++r)  // row 4 is one cell merged across, drawn as its last column
        EXPECT_EQ(at(img, colX(2) - 4, rowY(r) + 10), QColor(255, 192, 192)) << r;
    EXPECT_TRUE(isWhite(at(img, colX(1) - 4, rowY(1) + 10)));
    // Half a bar: the left half red, the right half white.
    EXPECT_EQ(at(img, colX(2) + 25, rowY(1) + 10), QColor(255, 0, 0));
    EXPECT_TRUE(isWhite(at(img, colX(2) + 75, rowY(1) + 10)));
    // A bar past its cell stops at the cell's border; an unreadable colour is green.
    EXPECT_EQ(at(img, colX(2) + 75, rowY(2) + 10), QColor(0, 255, 0));
    EXPECT_TRUE(isWhite(at(img, colX(3) + 5, rowY(2) + 10)));
    EXPECT_TRUE(isWhite(at(img, colX(2) + 25, rowY(2) + 10)));
    // A text too wide is cut inside its cell: the next cell stays clean.
    EXPECT_TRUE(hasInk(img, QRect(colX(0) + 2, rowY(3) + 2, 90, rowH - 4)));
    EXPECT_FALSE(hasInk(img, QRect(colX(1) + 2, rowY(3) + 2, 96, rowH - 4)));
    // A merged row: no border between its cells, one text.
    EXPECT_TRUE(isWhite(at(img, colX(1), rowY(4) + 10)));
    EXPECT_TRUE(isBlack(at(img, colX(1), rowY(3) + 10)));
    EXPECT_TRUE(hasInk(img, QRect(colX(0) + 2, rowY(4) + 2, 60, rowH - 4)));
    EXPECT_FALSE(hasInk(img, QRect(colX(1) + 4, rowY(4) + 3, 90, rowH - 6)));
}

TEST(TablePicture, AHeaderTextAsWideAsItsCellIsDrawnWhole)
{
    clsTablePrint t;
    layOut(t, 1);
    QImage probe = white(10, 10);
    double width = 0;
    {
        OutputSurface out(probe);
        out.setFont(*t.HeaderFont(0, 0));
        width = out.textWidthPx(QStringLiteral("Exactly"));
    }
    // The column as wide as the text (whole pixels).
    t.setColWidth(0, float(std::ceil(width) * 15));
    t.setHeaderText(0, 0, QStringLiteral("Exactly"));
    QImage img = white(400, 200);
    {
        OutputSurface out(img);
        t.DrawTable(out, 0, 1);
    }
    EXPECT_TRUE(hasInk(img, QRect(left + 1, top + 2, int(std::ceil(width)) - 2, headH - 4)));
}

TEST(TablePicture, PicturesAreDrawnUncutIntoTheirCellOnly)
{
    clsTablePrint t;
    layOut(t, 2);
    auto big = std::make_shared<QImage>(300, 300, QImage::Format_RGB32);
    big->fill(QColor(0, 0, 200));
    t.setPictureMatrix(0, 1, big);
    t.setPictureMatrix(1, 0, std::make_shared<QImage>());  // an empty picture draws nothing
    QImage img = white(400, 200);
    {
        OutputSurface out(img);
        t.DrawTable(out, 0, 1);
    }
    EXPECT_EQ(at(img, colX(1) + 50, rowY(0) + 10), QColor(0, 0, 200));
    EXPECT_TRUE(isWhite(at(img, colX(1) + 50, rowY(1) + 10)));  // cut at the row's height
    EXPECT_TRUE(isWhite(at(img, colX(2) + 50, rowY(0) + 10)));  // and at the column's width
}

TEST(TablePicture, ARowTallerThanThePageTakesAPageOfItsOwn)
{
    clsTablePrint t;
    layOut(t, 3);
    t.setTextMatrix(1, 0, QString(40, QLatin1Char('\n')));  // far taller than the picture
    QImage img = white(400, 200);
    std::vector<int32_t> calls;
    {
        OutputSurface out(img);
        t.NewPage = [&](OutputSurface*&, bool&, bool& cancel, int32_t last) {
            calls.push_back(last);
            cancel = calls.size() > 10;
        };
        t.DrawTable(out, 0, 1);
    }
    // Row 0 on page 1, row 1 alone (clipped) on page 2, row 2 and the footer on page 3.
    EXPECT_EQ(calls, (std::vector<int32_t>{0, 1}));
}

TEST(TablePicture, AnyTableCanBeDrawn)
{
    std::mt19937 random(2314);
    auto font = std::make_shared<QFont>();
    auto tiny = std::make_shared<QFont>();
    tiny->setPointSizeF(0.5);
    auto picture = std::make_shared<QImage>(int(random() % 50) + 1, 30, QImage::Format_ARGB32);
    picture->fill(Qt::darkGreen);
    for (int round = 0; round < 60; ++round) {
        clsTablePrint t;
        t.setHasFooter(random() % 2);
        t.setHeaderRows(int(random() % 3) + 1);
        t.setCols(int(random() % 6) + 1);
        t.setRows(int(random() % 30));
        t.setPrintHeaderOnEveryPage(random() % 2);
        t.setCellXOffset(float(random() % 100));
        t.setCellYOffset(float(random() % 100));
        t.setRowHeightMin(float(random() % 600));
        t.setMarginTop(float(random() % 600));
        t.setMarginBottom(float(random() % 600));
        t.setResizeCellsToPicHeight(random() % 2);
        t.setLineThickness(int16_t(random() % 4));
        for (int c = 0; c < t.Cols(); ++c) {
            t.setColWidth(c, float(random() % 3000));
            t.setColAlignment(c, int32_t(random() % 64));
            t.setMergeCol(c, random() % 2);
            t.setMergeHeaderCol(c, random() % 2);
            for (int r = 0; r < t.Rows(); ++r) {
                const char* texts[] = {"a", "A", "So", "", "line\r\nbreak", "x\ty\rz\n", "long long long text"};
                t.setTextMatrix(r, c, QString::fromLatin1(texts[random() % 7]));
                if (random() % 4 == 0)
                    t.setCellBalken(r, c, QString::fromLatin1(random() % 2 ? "-1        -1        255" : "garbled!"));
                if (random() % 5 == 0)
                    t.setFontMatrix(r, c, random() % 2 ? font : tiny);
                if (random() % 7 == 0)
                    t.setPictureMatrix(r, c, picture);
            }
            for (int h = 0; h < t.HeaderRows(); ++h)
                t.setHeaderText(h, c, random() % 2 ? QStringLiteral("H") : QStringLiteral("Head"));
        }
        for (int r = 0; r < t.Rows(); ++r)
            t.setMergeRow(r, random() % 2);
        QImage img = white(int(random() % 300) + 20, int(random() % 300) + 20);
        int pages = 0;
        OutputSurface out(img);
        t.NewPage = [&](OutputSurface*&, bool&, bool& cancel, int32_t) { cancel = ++pages > 200; };
        t.DrawTable(out, int32_t(random() % 40) - 5, 1);
        EXPECT_LE(pages, t.Rows() + 1) << round;
    }
}

TEST(TablePicture, EqualHeaderTextsMergeDownAndAcross)
{
    clsTablePrint t;
    t.setHeaderRows(4);
    layOut(t, 1);
    t.setMergeHeaderCol(0, true);
    const char* texts[4] = {"A", "a", "B", "B"};
    for (int h = 0; h < 4; ++h)
        t.setHeaderText(h, 0, QString::fromLatin1(texts[h]));
    t.setMergeHeaderRow(3, true);
    t.setHeaderText(3, 1, QStringLiteral("wide"));
    t.setHeaderText(3, 2, QStringLiteral("wide"));
    QImage img = white(400, 200);
    {
        OutputSurface out(img);
        t.DrawTable(out, 0, 1);
    }
    const QColor blue(191, 234, 247);
    // Column 0: one box over header rows 0-1, one over rows 2-3.
    EXPECT_EQ(at(img, left + 50, top + headH), blue);
    EXPECT_TRUE(isBlack(at(img, left + 50, top + 2 * headH)));
    EXPECT_EQ(at(img, left + 50, top + 3 * headH), blue);
    // Column 1 unmerged: a line under every header row.
    EXPECT_TRUE(isBlack(at(img, colX(1) + 50, top + headH)));
    // Row 3: columns 1 and 2 one box, no border between them.
    EXPECT_EQ(at(img, colX(2), top + 3 * headH + 15), blue);
    EXPECT_TRUE(isBlack(at(img, colX(2), top + 2 * headH + 15)));
}
