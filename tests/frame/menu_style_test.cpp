// The menus' own look: the colours taken from the palette, the blends of the
// hot menu-bar entry and of the selected item, and the menu drawn with them
// (icon column, text area, gradient, check and option marks, shortcuts).
#include "frame_fixture.h"
#include "frame/menu_colours.h"
#include "frame/ui/menu_style.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

using namespace crv;

TEST(MenuColours, NamedColoursFollowThePalette)
{
    QPalette flat;
    flat.setColor(QPalette::Button, QColor(212, 208, 200));
    flat.setColor(QPalette::Base, QColor(212, 208, 200));
    flat.setColor(QPalette::Highlight, QColor(10, 36, 106));
    const MenuColours c = menuColours(flat);
    // Buttons and menus of one colour: blue selection on white items.
    EXPECT_EQ(menuColour(c, "Selected"), QColor(0, 0, 255));
    EXPECT_EQ(menuColour(c, "menubgreal"), QColor(Qt::white));
    EXPECT_EQ(menuColour(c, "MENUBG"), QColor(212, 208, 200));
    EXPECT_EQ(menuColour(c, "no such colour"), QColor(0, 0, 0));
    EXPECT_EQ(c.highlight, QColor(180, 177, 247));

    // Menus of another colour than buttons: the palette's own selection.
    QPalette classic = flat;
    classic.setColor(QPalette::Base, QColor(236, 233, 216));
    const MenuColours k = menuColours(classic);
    EXPECT_EQ(k.selected, QColor(10, 36, 106));
    EXPECT_EQ(k.menuBgReal, QColor(236, 233, 216));
    EXPECT_EQ(k.menuBg, QColor(212, 208, 200));
    // The older look takes the palette's colours whatever the faces.
    EXPECT_EQ(menuColours(flat, false).selected, QColor(10, 36, 106));
}

TEST(MenuColours, BlendsAndColumnMarks)
{
    struct Case {
        QColor start, end;
        int x, width;
        QColor expected;
    };
    const Case cases[] = {
        {QColor(0, 0, 255), QColor(255, 255, 255), 0, 100, QColor(76, 76, 255)},  // 30 % of the way
        {QColor(0, 0, 255), QColor(255, 255, 255), 100, 100, QColor(255, 255, 255)},
        {QColor(0, 0, 255), QColor(255, 255, 255), 50, 100, QColor(166, 166, 255)},  // 65 %: 165.75
        {QColor(100, 100, 100), QColor(200, 200, 200), 0, 0, QColor(200, 200, 200)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        EXPECT_EQ(menuGradientColour(k.start, k.end, k.x, k.width), k.expected);
    }
    EXPECT_EQ(menuDisabledSelection(QColor(128, 128, 240)), QColor(141, 141, 255));
    EXPECT_TRUE(startsMenuColumn("|Zweite Spalte"));
    EXPECT_EQ(shownMenuCaption("|Zweite Spalte"), QStringLiteral("Zweite Spalte"));
    EXPECT_EQ(shownMenuCaption("Eine"), QStringLiteral("Eine"));
}

namespace {

// A menu in the flat palette drawn with the style.
struct StyledMenu {
    MenuStyle style;
    QMenu menu;
    QAction* plain;
    QAction* checked;
    QAction* option;
    QAction* pictured;
    QAction* withKey;
    StyledMenu()
    {
        QPalette pal = menu.palette();
        pal.setColor(QPalette::Button, QColor(212, 208, 200));
        pal.setColor(QPalette::Base, QColor(212, 208, 200));
        pal.setColor(QPalette::WindowText, Qt::black);
        menu.setPalette(pal);
        menu.setStyle(&style);
        plain = menu.addAction(QStringLiteral("&Kartenart"));
        checked = menu.addAction(QStringLiteral("Gitternetz"));
        checked->setCheckable(true);
        checked->setChecked(true);
        auto* group = new QActionGroup(&menu);
        option = menu.addAction(QStringLiteral("Flach"));
        option->setCheckable(true);
        option->setChecked(true);
        group->addAction(option);
        menu.addSeparator();
        QPixmap red(16, 16);
        red.fill(Qt::red);
        pictured = menu.addAction(QIcon(red), QStringLiteral("Drucken"));
        withKey = menu.addAction(QStringLiteral("Speichern"));
        withKey->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        menu.adjustSize();
    }
    QImage shot() { return menu.grab().toImage(); }
    QRect rectOf(QAction* a) { return menu.actionGeometry(a); }
};

bool anyPixel(const QImage& img, const QRect& r, const std::function<bool(QColor)>& test)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (test(img.pixelColor(x, y)))
                return true;
    return false;
}

}  // namespace

TEST(MenuStyle, DrawsTheIconColumnTheTextAreaAndTheSelection)
{
    StyledMenu m;
    QImage img = m.shot();
    const QRect plain = m.rectOf(m.plain);
    ASSERT_TRUE(plain.isValid());
    // Icon column in the button face, the text area white.
    EXPECT_EQ(img.pixelColor(plain.left() + 1, plain.top() + 1), QColor(212, 208, 200));
    EXPECT_EQ(img.pixelColor(plain.left() + MenuStyle::iconColumn + 2, plain.top() + 1), QColor(Qt::white));
    // The item is tall enough for a 16-pixel picture and 6 pixels more.
    EXPECT_GE(m.rectOf(m.pictured).height(), 22);

    // The selected item: blue gradient from 30 % at the left to white.
    m.menu.setActiveAction(m.plain);
    img = m.shot();
    const QColor left = img.pixelColor(plain.left() + 1, plain.center().y());
    const QColor right = img.pixelColor(plain.right() - 1, plain.center().y());
    EXPECT_NEAR(left.red(), 77, 2);
    EXPECT_EQ(left.blue(), 255);
    EXPECT_GT(right.red(), 245);
    EXPECT_EQ(img.pixelColor(plain.topLeft()), QColor(0, 0, 255));  // framed with the start colour
}

TEST(MenuStyle, MarksPicturesAndShortcutsSitInTheirColumns)
{
    StyledMenu m;
    const QImage img = m.shot();
    auto dark = [](QColor c) { return c.lightness() < 90; };
    auto inIconColumn = [&](QAction* a) {
        const QRect r = m.rectOf(a);
        return QRect(r.left() + 2, r.top() + 2, 16, r.height() - 4);
    };
    // The check mark and the option mark are drawn; an unchecked plain item
    // has an empty column.
    EXPECT_TRUE(anyPixel(img, inIconColumn(m.checked), dark));
    EXPECT_TRUE(anyPixel(img, inIconColumn(m.option), dark));
    EXPECT_FALSE(anyPixel(img, inIconColumn(m.plain), dark));
    // The picture stands in the icon column.
    EXPECT_TRUE(anyPixel(img, inIconColumn(m.pictured), [](QColor c) { return c == QColor(Qt::red); }));
    // The caption starts at x 26, the shortcut ends 10 pixels before the edge.
    const QRect k = m.rectOf(m.withKey);
    EXPECT_FALSE(anyPixel(img, QRect(k.left() + MenuStyle::iconColumn, k.top() + 2, 5, k.height() - 4), dark));
    EXPECT_TRUE(anyPixel(img, QRect(k.left() + 26, k.top() + 2, 8, k.height() - 4), dark));
    EXPECT_TRUE(anyPixel(img, QRect(k.right() - 20, k.top() + 2, 10, k.height() - 4), dark));
    EXPECT_FALSE(anyPixel(img, QRect(k.right() - 8, k.top() + 2, 8, k.height() - 4), dark));
}

TEST(MenuStyle, CaptionsWithoutShortcutsFitTheirItems)
{
    QMenu menu;
    MenuStyle style;
    menu.setStyle(&style);
    QAction* wide = menu.addAction(QStringLiteral("Alle Wegpunkt (Revier)"));
    menu.addAction(QStringLiteral("Alle Wegpunkte"));
    QAction* disabled = menu.addAction(QStringLiteral("Alle Mittagspositionen und mehr"));
    disabled->setEnabled(false);
    menu.adjustSize();
    const QFontMetrics fm(menu.font());
    for (QAction* a : {wide, disabled}) {
        SCOPED_TRACE(a->text().toStdString());
        // The caption's room: from its start to the right margin.
        const int room = menu.actionGeometry(a).width() - MenuStyle::textLeft - MenuStyle::shortcutRight;
        EXPECT_GE(room, fm.horizontalAdvance(a->text()));
    }
}

// A caption whose last glyph reaches beyond its advance (an italic "f") is
// drawn whole: nothing of it is cut at the caption's room.
TEST(MenuStyle, CaptionInkBeyondItsAdvanceIsNotCut)
{
    QMenu menu;
    MenuStyle style;
    menu.setStyle(&style);
    QFont font = menu.font();
    font.setItalic(true);
    font.setPointSize(16);
    menu.setFont(font);
    QPalette pal = menu.palette();
    pal.setColor(QPalette::Button, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    menu.setPalette(pal);
    QAction* a = menu.addAction(QStringLiteral("&Tarif"));
    menu.adjustSize();
    const QFontMetrics fm(font);
    const QRect ink = fm.boundingRect(QStringLiteral("Tarif"));
    ASSERT_GT(ink.right() + 1, fm.horizontalAdvance(QStringLiteral("Tarif")));  // the font overhangs
    const QImage img = menu.grab().toImage();
    const QRect r = menu.actionGeometry(a);
    int right = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                right = std::max(right, x);
    // The ink's right edge as drawn freely, give or take the rasterizer.
    EXPECT_GE(right, r.left() + MenuStyle::textLeft + ink.right() - 1);
    EXPECT_LT(right, r.right() - 2);  // and it stays inside the item
}

TEST(MenuStyle, DisabledPictureIsAGreyedCopyOfThePicture)
{
    // A picture with a transparent margin, a red field and a black and a
    // white spot in it, once enabled and once disabled.
    QImage pic(16, 16, QImage::Format_ARGB32);
    pic.fill(Qt::transparent);
    {
        QPainter p(&pic);
        p.fillRect(3, 3, 10, 10, Qt::red);
        p.fillRect(4, 4, 3, 3, Qt::black);
        p.fillRect(9, 9, 3, 3, Qt::white);
    }
    StyledMenu m;
    QAction* on = m.menu.addAction(QIcon(QPixmap::fromImage(pic)), QStringLiteral("Drucken"));
    QAction* off = m.menu.addAction(QIcon(QPixmap::fromImage(pic)), QStringLiteral("Drucken"));
    off->setEnabled(false);
    m.menu.adjustSize();
    const QImage img = m.shot();
    auto at = [&](QAction* a, int x, int y) {
        const QRect r = m.rectOf(a);
        return img.pixelColor(r.left() + 2 + x, r.top() + (r.height() - 16) / 2 + y);
    };
    ASSERT_EQ(at(on, 5, 5), QColor(Qt::black));
    ASSERT_EQ(at(on, 7, 7), QColor(Qt::red));
    const QColor column(212, 208, 200);

    // The margin stays the column's colour: no block around the picture.
    EXPECT_EQ(at(off, 1, 1), column);
    EXPECT_EQ(at(off, 14, 8), column);
    struct Spot {
        const char* name;
        int x, y;
    };
    const Spot spots[] = {{"black", 5, 5}, {"red", 7, 7}, {"white", 10, 10}};
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.name);
        const QColor c = at(off, s.x, s.y);
        // Grey: no colour left beyond the column's own slight tint.
        EXPECT_LE(std::abs(c.red() - c.blue()), 12) << c.name().toStdString();
        // Faded: nearer the column's colour than the picture itself.
        EXPECT_LT(std::abs(c.lightness() - column.lightness()),
                  std::max(8, std::abs(at(on, s.x, s.y).lightness() - column.lightness())));
    }
    // The picture's shapes are still there: dark stays darker than light,
    // and the field stands out from the margin.
    EXPECT_LT(at(off, 5, 5).lightness() + 40, at(off, 10, 10).lightness());
    EXPECT_NE(at(off, 7, 7), column);
}

TEST(MenuStyle, ColumnMarkIsNotShown)
{
    MenuStyle style;
    QMenu menu;
    menu.setStyle(&style);
    QAction* a = menu.addAction(QStringLiteral("|W"));
    QAction* b = menu.addAction(QStringLiteral("W"));
    menu.adjustSize();
    const QImage img = menu.grab().toImage();
    auto ink = [&](QAction* x) {
        const QRect r = menu.actionGeometry(x);
        int n = 0;
        for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
            for (int px = r.left() + MenuStyle::iconColumn; px < r.right(); ++px)
                n += img.pixelColor(px, y).lightness() < 100;
        return n;
    };
    EXPECT_EQ(ink(a), ink(b));
}

using crvtest::FrameTest;

TEST_F(FrameTest, MainWindowMenusUseTheMenuStyle)
{
    crv::MDI1& f = start();
    EXPECT_NE(qobject_cast<MenuStyle*>(f.menuBar()->style()), nullptr);
    for (const char* name : {"mnuFile", "mnuView", "mnuViewGeon", "pk", "pKbearbSel"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(f.menu(QString::fromLatin1(name)), nullptr);
        EXPECT_NE(qobject_cast<MenuStyle*>(f.menu(QString::fromLatin1(name))->style()), nullptr);
    }
}
