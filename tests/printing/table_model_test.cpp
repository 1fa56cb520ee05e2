// The table printout's model: defaults, the writes that address every row
// or column, re-dimensioning and the failures that change nothing.
#include "core/failure.h"
#include "printing/table_print.h"

#include <gtest/gtest.h>

#include <functional>

using namespace crv;

namespace {

// Turns a thrown Failure into its number so that expectations can compare it, with 0 meaning that
// nothing was thrown. Only Failure is caught; any other exception leaves the helper and fails the
// test.
int failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Failure& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(TableModel, NewTableHasItsDefaults)
{
    clsTablePrint t;
    EXPECT_EQ(t.Cols(), 2);
    EXPECT_EQ(t.Rows(), 5);
    EXPECT_EQ(t.HeaderRows(), 1);
    EXPECT_TRUE(t.HasFooter());
    // -1 stands until a table is drawn; the page tests read standardHeaderColor here after a print
    // that set no colour.
    EXPECT_EQ(t.headerBackColor(), -1);
    EXPECT_EQ(t.LineThickness(), 1);
    EXPECT_EQ(t.HeaderLineThickness(), 1);
    EXPECT_EQ(t.FooterLineThickness(), 1);
    EXPECT_FALSE(t.PrintHeaderOnEveryPage());
    EXPECT_EQ(t.RowHeightMin(), 0);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(t.ColWidth(c), 15);
        EXPECT_EQ(t.ColAlignment(c), 0);
        EXPECT_EQ(t.FooterText(c), QString());
        EXPECT_EQ(t.FooterFont(c), nullptr);
        EXPECT_EQ(t.HeaderText(0, c), QString());
        // Rows counts body rows only. Header and footer texts have their own accessors and take no
        // index here.
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(t.TextMatrix(r, c), QString());
            EXPECT_EQ(t.FontMatrix(r, c), nullptr);
            EXPECT_EQ(t.PictureMatrix(r, c), nullptr);
        }
    }
}

TEST(TableModel, NegativeIndexesAddressRowsColumnsOrAll)
{
    clsTablePrint t;
    // The dimensions come first because a dimension write clears the contents.
    t.setCols(4);
    t.setRows(5);
    t.setTextMatrix(-1, 2, QStringLiteral("col"));
    // Written after the column, so the cell (3, 2) where both meet ends up as "row".
    t.setTextMatrix(3, -1, QStringLiteral("row"));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            // Row 3 is tested before column 2 to mirror the order of the two writes.
            const QString want = r == 3 ? QStringLiteral("row") : c == 2 ? QStringLiteral("col") : QString();
            EXPECT_EQ(t.TextMatrix(r, c), want) << r << "," << c;
        }
    t.setTextMatrix(-1, -1, QStringLiteral("all"));
    EXPECT_EQ(t.TextMatrix(4, 0), QStringLiteral("all"));

    // One font object shared by every cell it was written to.
    auto font = std::make_shared<QFont>();
    t.setColFont(3, font);
    // Comparing the raw pointers proves that the cells share one object; equal copies would not
    // pass.
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(t.FontMatrix(r, 3).get(), font.get());
    EXPECT_EQ(t.FontMatrix(0, 2), nullptr);
    EXPECT_EQ(t.ColFont(3).get(), font.get());

    t.setColWidth(-1, 700);
    // The single write follows the one for all columns, which would otherwise overwrite it.
    t.setColWidth(1, 900);
    EXPECT_EQ(t.ColWidth(0), 700);
    EXPECT_EQ(t.ColWidth(1), 900);
    t.setHeaderRows(2);
    // -1 stands for both header rows here, and only column 1 is written, so (0, 0) stays empty.
    t.setHeaderText(-1, 1, QStringLiteral("h"));
    EXPECT_EQ(t.HeaderText(1, 1), QStringLiteral("h"));
    EXPECT_EQ(t.HeaderText(0, 0), QString());
    t.setFooterText(-1, QStringLiteral("f"));
    EXPECT_EQ(t.FooterText(3), QStringLiteral("f"));
}

TEST(TableModel, BarsAreWrittenToOneCellOrToAll)
{
    clsTablePrint t;
    t.setCellBalken(-1, -1, QStringLiteral("-1        -1        255"));
    EXPECT_EQ(t.CellBalken(4, 1), QStringLiteral("-1        -1        255"));
    // Bars take -1 only for both indexes together. A mixed pair, which setTextMatrix accepts as a
    // whole column, fails here and leaves the earlier bars in place.
    EXPECT_EQ(failureOf([&] { t.setCellBalken(-1, 1, QString()); }), FailureNo::SubscriptOutOfRange);
    EXPECT_EQ(t.CellBalken(0, 1), QStringLiteral("-1        -1        255"));
    t.setCellBalken(-1, -1, QString());
    EXPECT_EQ(t.CellBalken(0, 1), QString());
}

TEST(TableModel, RedimensionResetsContentsAndKeepsSettings)
{
    clsTablePrint t;
    t.setTextMatrix(-1, -1, QStringLiteral("x"));
    t.setColWidth(-1, 1000);
    t.setColAlignment(-1, 2);
    t.setMergeCol(1, true);
    t.setMergeRow(2, true);
    t.setCellBalken(0, 0, QStringLiteral("0"));
    t.setPictureMatrix(1, 1, std::make_shared<QImage>(4, 4, QImage::Format_RGB32));
    t.setMarginTop(720);
    t.setLineThickness(3);
    t.setCellXOffset(50);
    t.setRowHeightMin(300);
    t.setPrintHeaderOnEveryPage(true);

    // One dimension write puts everything stored per cell, row or column back to its default, even
    // for columns that existed before. Margins, line thickness, offsets and the other table-wide
    // settings survive.
    t.setCols(3);
    EXPECT_EQ(t.TextMatrix(0, 0), QString());
    EXPECT_EQ(t.ColWidth(2), 15);
    EXPECT_EQ(t.ColAlignment(0), 0);
    EXPECT_FALSE(t.MergeCol(1));
    EXPECT_FALSE(t.MergeRow(2));
    EXPECT_EQ(t.CellBalken(0, 0), QString());
    EXPECT_EQ(t.PictureMatrix(1, 1), nullptr);
    EXPECT_EQ(t.MarginTop(), 720);
    EXPECT_EQ(t.LineThickness(), 3);
    EXPECT_EQ(t.CellXOffset(), 50);
    EXPECT_EQ(t.RowHeightMin(), 300);
    EXPECT_TRUE(t.PrintHeaderOnEveryPage());

    // No body rows: no cells and no row marks, columns as usual.
    t.setRows(0);
    EXPECT_EQ(failureOf([&] { t.TextMatrix(0, 0); }), FailureNo::SubscriptOutOfRange);
    EXPECT_EQ(failureOf([&] { t.MergeRow(0); }), FailureNo::SubscriptOutOfRange);
    EXPECT_EQ(t.ColWidth(2), 15);
    EXPECT_EQ(t.HeaderText(0, 2), QString());
}

TEST(TableModel, FooterStorageFollowsHasFooterAtTheNextRedimension)
{
    clsTablePrint t;
    // This only changes the flag. The footer cells are dropped or created by the next setRows or
    // setCols.
    t.setHasFooter(false);
    EXPECT_EQ(t.FooterText(0), QString());  // still there until the next dimension write
    t.setRows(10);
    EXPECT_EQ(failureOf([&] { t.FooterText(0); }), FailureNo::SubscriptOutOfRange);
    // -1 runs over the footer cells that exist, so with none it does nothing, whereas an explicit
    // index fails.
    EXPECT_EQ(failureOf([&] { t.setFooterText(-1, QStringLiteral("x")); }), 0);  // nothing to fill
    t.setHasFooter(true);
    EXPECT_EQ(failureOf([&] { t.FooterFont(1); }), FailureNo::SubscriptOutOfRange);
    // The table already has 2 columns: writing the same count still rebuilds the storage, which
    // brings the footer back.
    t.setCols(2);
    EXPECT_EQ(t.FooterText(1), QString());
}

TEST(TableModel, BadWritesFailAndChangeNothing)
{
    clsTablePrint t;
    t.setTextMatrix(0, 0, QStringLiteral("kept"));
    struct Case {
        const char* what;
        std::function<void()> write;
        int failure;
    };
    // The table is 5 rows by 2 columns with 1 header row, so row 5, column 2 and header row 1 are
    // the first indexes out of range. All cases share this table, so each also relies on the
    // earlier ones having changed nothing. The last case asks for 1048576 x 5 = 5242880 cells.
    const Case cases[] = {
        {"HeaderRows 0", [&] { t.setHeaderRows(0); }, FailureNo::InvalidPropertyValue},
        {"Cols 0", [&] { t.setCols(0); }, FailureNo::InvalidPropertyValue},
        {"Rows -1", [&] { t.setRows(-1); }, FailureNo::InvalidPropertyValue},
        {"text row past the end", [&] { t.setTextMatrix(5, 0, QStringLiteral("x")); }, FailureNo::SubscriptOutOfRange},
        {"all rows of a column past the end", [&] { t.setTextMatrix(-1, 2, QStringLiteral("x")); },
         FailureNo::SubscriptOutOfRange},
        {"header row past the end", [&] { t.setHeaderText(1, -1, QStringLiteral("x")); }, FailureNo::SubscriptOutOfRange},
        {"column width past the end", [&] { t.setColWidth(2, 1); }, FailureNo::SubscriptOutOfRange},
        {"merge mark of a negative row", [&] { t.setMergeRow(-1, true); }, FailureNo::SubscriptOutOfRange},
        {"reading a negative column", [&] { t.ColWidth(-1); }, FailureNo::SubscriptOutOfRange},
        {"cells past any storage", [&] { t.setRows(2'000'000'000); }, FailureNo::OutOfMemory},
        {"a product past any storage", [&] { t.setCols(1 << 20); }, FailureNo::OutOfMemory},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(c.write), c.failure) << c.what;
        EXPECT_EQ(t.Rows(), 5) << c.what;
        EXPECT_EQ(t.Cols(), 2) << c.what;
        EXPECT_EQ(t.HeaderRows(), 1) << c.what;
        // A successful re-dimension would have cleared this text, so it shows that a refused one
        // stops before touching the storage.
        EXPECT_EQ(t.TextMatrix(0, 0), QStringLiteral("kept")) << c.what;
    }
    t.setRows(0);  // 0 body rows are fine
    EXPECT_EQ(t.Rows(), 0);
}

TEST(TableModel, BarDescriptionsAreReadLeniently)
{
    struct Case {
        const char* bar;
        double start, end;
        int32_t color;
    };
    // The fields sit at fixed places: characters 1-10 hold the start, 11-20 the end, and the
    // colour begins at 21. Start and end are read as far as they look like a number, so ".5x"
    // gives 0.5, while "12abc" is no colour at all. Exactly -1 is kept as it is; other values are
    // clamped to 0 to 1, and a missing one gives 0.
    const Case cases[] = {
        {"-1        -1        255", -1, -1, 255},
        {"-1        0.5       ", -1, 0.5, clsTablePrint::defaultBarColor},
        {"0.25      -1        16711680", 0.25, -1, 16711680},
        {"  .5x     1.7       12abc", 0.5, 1, clsTablePrint::defaultBarColor},   // end clamped, colour unreadable
        {"-3        -1.5      -7", 0, 0, clsTablePrint::defaultBarColor},     // below 0: the left border
        {"", 0, 0, clsTablePrint::defaultBarColor},
        {"0.1", 0.1, 0, clsTablePrint::defaultBarColor},
        {"abc       def                255", 0, 0, clsTablePrint::defaultBarColor},  // 21-29 blank
    };
    for (const auto& c : cases) {
        const CellBar b = parseCellBar(QString::fromLatin1(c.bar));
        EXPECT_DOUBLE_EQ(b.start, c.start) << c.bar;
        EXPECT_DOUBLE_EQ(b.end, c.end) << c.bar;
        EXPECT_EQ(b.color, c.color) << c.bar;
    }
}
