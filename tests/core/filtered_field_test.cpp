// A filtered line edit: only the part of an edit that arrived is filtered,
// whichever way it came (the context menu's paste, a drop, undo, keys).
#include "core/ui/filtered_field.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Digits and one point; what stays beside the arriving text counts.
QString digitsAndOnePoint(const QString& remaining, const QString& arriving)
{
    QString out;
    for (const QChar c : arriving)
        if (c.isDigit() || (c == QLatin1Char('.') && !remaining.contains(c) && !out.contains(c)))
            out += c;
    return out;
}

}  // namespace

TEST(FilteredField, OnlyTheArrivedStretchIsFiltered)
{
    const struct {
        const char* before;
        const char* after;
        const char* text;
        int cursor;
    } cases[] = {
        {"12", "1x2", "12", 1},          // a letter typed in the middle
        {"1.5", "1.5a.7", "1.5", 3},     // a paste the field would shorten is refused whole
        {"1.5", "1.5.7", "1.5", 3},      // a second point pasted at the end
        {"12", "1-22", "12", 1},         // a pasted "-2" does not stand as 2
        {"", "1e5", "", 0},              // nor "1e5" as 15
        {"", " 25\n", "25", 2},          // blanks around a paste are left out
        {"1.5", "9", "9", 1},            // all replaced
        {"abc", "ab", "ab", 2},          // a deletion keeps what was there
        {"", "x1y", "", 0},
        {"1.", "1..", "1.", 2},          // the same character again
        {"", "", "", 0},
    };
    for (const auto& c : cases) {
        const FilteredEdit e =
            filterEdit(QString::fromLatin1(c.before), QString::fromLatin1(c.after), digitsAndOnePoint);
        EXPECT_EQ(e.text, QString::fromLatin1(c.text)) << c.before << " -> " << c.after;
        EXPECT_EQ(e.cursor, c.cursor) << c.before << " -> " << c.after;
    }
}

TEST(FilteredField, PasteDropAndTypingAreFilteredButTheProgramsTextIsNot)
{
    QLineEdit box;
    box.setText(QStringLiteral("no filter yet"));
    filterEveryInput(&box, digitsAndOnePoint);
    box.setText(QStringLiteral("4.5"));  // the program's own text stays
    box.show();
    box.setFocus();
    box.end(false);

    QApplication::clipboard()->setText(QStringLiteral("x1.y2"));
    ASSERT_TRUE(crvtest::pasteThroughContextMenu(box));
    EXPECT_EQ(box.text(), QStringLiteral("4.5")) << "a paste the field would shorten is refused whole";
    QApplication::clipboard()->setText(QStringLiteral("12"));
    box.end(false);
    ASSERT_TRUE(crvtest::pasteThroughContextMenu(box));
    EXPECT_EQ(box.text(), QStringLiteral("4.512"));
    EXPECT_EQ(box.cursorPosition(), 5);

    const QPoint at(2, box.height() / 2);
    for (const char* dropped : {"a9", "9"}) {
        QMimeData mime;
        mime.setText(QString::fromLatin1(dropped));
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &drop);
    }
    EXPECT_EQ(box.text(), QStringLiteral("94.512")) << "the drop of \"a9\" is refused, the drop of \"9\" taken";

    QTest::keyClicks(&box, QStringLiteral("z3"));
    EXPECT_TRUE(box.text().contains(QLatin1Char('3')));
    EXPECT_FALSE(box.text().contains(QLatin1Char('z')));
    EXPECT_EQ(keepDigits({}, QStringLiteral("1a 2-3,4")), QStringLiteral("1234"));
}

// Where the box had its selection or cursor decides where the edit was,
// and an arrival the filter refuses leaves the box as it was.
TEST(FilteredField, TheEditStandsWhereTheBoxHadItsSelection)
{
    const struct {
        const char* before;
        const char* after;
        int from, to, cursorAfter;
        const char* text;
        bool refused;
    } cases[] = {
        {"7", "7 17", 0, 0, 3, "7", true},       // "7 1" pasted in front of "7": no "717"
        {"7", "717", 0, 0, 2, "717", false},     // "71" pasted in front of "7"
        {"123", "12a", 1, 3, 3, "123", true},    // "2a" pasted over "23": no "12"
        {"123", "1a", 1, 3, 2, "123", true},     // a letter typed over "23" keeps them
        {"1.5", ".", 0, 3, 1, ".", false},       // a point over a selection that holds the point
        {"12.5", "1.5", 1, 3, 2, "1.5", false},  // over "2." of "12.5"
        {"12", "1", 2, 2, 1, "1", false},        // Backspace
        {"12", "1x2", -1, -1, -1, "12", true},   // nothing told: the texts decide
    };
    for (const auto& c : cases) {
        const FilteredEdit e = filterEdit(QString::fromLatin1(c.before), QString::fromLatin1(c.after), digitsAndOnePoint,
                                          {c.from, c.to, c.cursorAfter});
        EXPECT_EQ(e.text, QString::fromLatin1(c.text)) << c.before << " -> " << c.after;
        EXPECT_EQ(e.refused, c.refused) << c.before << " -> " << c.after;
    }
}

TEST(FilteredField, ARefusedKeyOrPasteLeavesTextSelectionAndCursor)
{
    QLineEdit box;
    filterEveryInput(&box, keepDigits);
    box.show();
    box.setFocus();
    const auto selectTwoThree = [&box] {
        box.setText(QStringLiteral("123"));
        box.setSelection(3, -2);  // "23", the cursor at its start
    };
    const auto unchanged = [&box](const char* what) {
        EXPECT_EQ(box.text(), QStringLiteral("123")) << what;
        EXPECT_EQ(box.selectedText(), QStringLiteral("23")) << what;
        EXPECT_EQ(box.cursorPosition(), 1) << what;
    };
    selectTwoThree();
    QTest::keyClick(&box, Qt::Key_A, Qt::NoModifier);
    unchanged("a letter typed");
    selectTwoThree();
    QKeyEvent arabicThree(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x0663)));
    QApplication::sendEvent(&box, &arabicThree);
    unchanged("an Arabic-Indic digit typed");
    selectTwoThree();
    QApplication::clipboard()->setText(QStringLiteral("2a"));
    box.paste();
    unchanged("\"2a\" pasted");
    selectTwoThree();
    QTest::keyClick(&box, Qt::Key_9, Qt::NoModifier);
    EXPECT_EQ(box.text(), QStringLiteral("19"));

    box.setText(QStringLiteral("7"));
    box.setCursorPosition(0);
    QApplication::clipboard()->setText(QStringLiteral("7 1"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("7")) << "\"7 1\" pasted in front of \"7\"";
    EXPECT_EQ(box.cursorPosition(), 0);
}
