// The calculation window as a user sees it, through the X server: its
// layouts switched with the "CS" button, painted whole and kept where the
// user put the window, its caption and position number during a run that
// inserts a warning point, and its position written as the program's other
// windows write one.
#include "calc_run_fixture.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/ui/MDI1.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>

using namespace crv;
using namespace crvtest;

namespace {

class CalcWindowMouseTest : public CalcRunFixture {};

}  // namespace

// The window's pixels on the screen where they differ from the window
// painted afresh: empty when the screen shows the whole window as it is.
static QRegion unpaintedParts(QWidget& w)
{
    const QImage shown = screenShotOf(&w).convertToFormat(QImage::Format_RGB32);
    const QImage painted = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRegion differs;
    if (shown.size() != painted.size())
        return QRegion(w.rect());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != painted.pixel(x, y))
                differs += QRect(x, y, 1, 1);
    return differs;
}

static std::string namesUnder(QWidget& w, const QRegion& r)
{
    std::string names;
    for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && r.intersects(c->geometry()))
            names += c->objectName().toStdString() + " ";
    return names;
}

// "CS" switches to the small layout and back with the pointer: after each
// click the screen shows the whole window as it paints itself, the fuel
// stock and the colour button included (they used to keep what lay behind
// them, the map, until the window was covered).
TEST_F(CalcWindowMouseTest, EachLayoutSwitchShowsTheWholeWindow)
{
    const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
    writeTrip(path, {{"West", 60.f, 40.f}, {"Ost", 10.f, 40.f}, {"Nord", 10.f, 50.f}});
    startOnScreen(path);
    frmberech& calc = prepareRun();
    ASSERT_TRUE(calc.firstLayout());
    EXPECT_TRUE(unpaintedParts(calc).isEmpty());
    const QSize full = calc.size();
    QLabel* cs = calc.label(QStringLiteral("lblChange"));
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(testing::Message() << "CS clicked " << i << " times");
        clickAt(cs, cs->rect().center());
        ASSERT_TRUE(waitUntil([&] { return calc.firstLayout() == (i % 2 == 0); }));
        waitUntil([&] { return (calc.size() == full) == (i % 2 == 0); });
        EXPECT_EQ(calc.size() == full, i % 2 == 0);
        const QRegion wrong = unpaintedParts(calc);
        EXPECT_TRUE(wrong.isEmpty()) << "not painted: " << namesUnder(calc, wrong) << "(" << wrong.boundingRect().x()
                                     << ", " << wrong.boundingRect().y() << ", " << wrong.boundingRect().width()
                                     << " x " << wrong.boundingRect().height() << ")";
    }
}

// The window dragged by its title bar to a place of the user's choice,
// then switched to the other layout with "CS": it stays where it was put,
// and moves only as far as its new size would reach past the frame's right
// or bottom edge. Each click used to throw it to the frame's top left
// corner.
TEST_F(CalcWindowMouseTest, TheLayoutSwitchKeepsTheWindowWhereTheUserPutIt)
{
    const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
    writeTrip(path, {{"West", 60.f, 40.f}, {"Ost", 10.f, 40.f}, {"Nord", 10.f, 50.f}});
    startOnScreen(path);
    // The info window and the small map, docked at the right edge, are
    // put away, so that nothing covers the window there.
    for (const char* item : {"mnuViewInfo", "mnuViewLitmap"}) {
        chooseMenuItem(QString::fromLatin1(item));
        ASSERT_FALSE(frame->action(QString::fromLatin1(item))->isChecked()) << item;
    }
    frmberech& calc = prepareRun();
    QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmberech"));
    ASSERT_NE(sw, nullptr);
    QLabel* cs = calc.label(QStringLiteral("lblChange"));
    const QSize area = frame->mdiArea()->viewport()->size();
    auto clickCs = [&] {
        const bool first = calc.firstLayout();
        clickAt(cs, cs->rect().center());
        ASSERT_TRUE(waitUntil([&] { return calc.firstLayout() != first; }));
        letRun(200);
    };
    // The outer sizes of both layouts, the full one shown first.
    ASSERT_TRUE(calc.firstLayout());
    const QSize full = sw->size();
    clickCs();
    const QSize compact = sw->size();
    ASSERT_LT(compact.width(), full.width());
    ASSERT_LT(compact.height(), full.height());

    // Where the compact window is dragged to before "CS" brings the full
    // layout; where the full one then stands.
    const struct {
        const char* name;
        QPoint compactAt;
        QPoint fullAt;
    } cases[] = {
        {"in the middle", QPoint(300, 200), QPoint(300, 200)},
        {"near the right edge", QPoint(area.width() - compact.width() - 4, 150),
         QPoint(area.width() - full.width(), 150)},
        {"near the bottom edge", QPoint(250, area.height() - compact.height() - 4),
         QPoint(250, area.height() - full.height())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(calc.firstLayout());
        dragByTitle(sw, c.compactAt);
        ASSERT_EQ(sw->pos(), c.compactAt) << "dragged to " << sw->pos().x() << ", " << sw->pos().y();
        clickCs();
        EXPECT_EQ(sw->size(), full);
        EXPECT_EQ(sw->pos(), c.fullAt) << "stands at " << sw->pos().x() << ", " << sw->pos().y();
        // Back to the compact layout: smaller, it keeps the full one's place.
        clickCs();
        EXPECT_EQ(sw->size(), compact);
        EXPECT_EQ(sw->pos(), c.fullAt) << "stands at " << sw->pos().x() << ", " << sw->pos().y();
    }
}

// A run that inserts its warning point (and its dead point) into the trip:
// from the pause at the point on, the caption counts the point in the run's
// range and "Pos." names the point, where the rest of the leg starts; after
// Fortfahren and at the run's end both still count it. Once with the point
// on the last leg, once with both points on middle legs.
TEST_F(CalcWindowMouseTest, TheCaptionAndPositionCountTheInsertedPoints)
{
    // 50 legs of 2 degrees along 40 degrees north; the fuel on board runs
    // below its limit (300 of 1000 t) after `share` of the way.
    const double tripSm = 50 * 2 * 60 * std::cos(40 * M_PI / 180);
    const struct Case {
        const char* name;
        double share;
        // At each pause: the kind and place of the new point, the caption's
        // last waypoint, and "Pos.".
        std::vector<std::array<int, 3>> pauses;
        int lastWp;
        int lastPos;
    } cases[] = {
        {"the warning point on the last leg", 0.99, {{3, 51, 52}}, 52, 51},
        {"the warning and the dead point on middle legs", 0.5, {{3, 26, 52}, {4, 38, 53}}, 53, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOnScreen(writeCoastTrip());
        // The settings as the user types them; the step small enough that
        // the run stops close to the limit.
        const QString rate = QString::number(std::round(700 / (tripSm * c.share) * 1000) / 1000);
        frmberech& calc = prepareRun([rate](frmBerechnOpt& d) {
            typeFuelLimit(d, QStringLiteral("1000"), QStringLiteral("300"), rate, QStringLiteral("1"));
        });
        ASSERT_EQ(calc.windowTitle().toStdString(), "ATLANTIK.DAT (1-51)");
        QLabel* pos = calc.label(QStringLiteral("lblanz"));
        for (const auto& [kind, at, lastWp] : c.pauses) {
            SCOPED_TRACE(testing::Message() << "the point of kind " << kind << " at " << at);
            clickAt(calc.cmdStart(), calc.cmdStart()->rect().center());
            ASSERT_TRUE(waitUntil([&] { return !calc.stepping(); }, 60000));
            ASSERT_TRUE(calc.runActive()) << "the run pauses at the point";
            ASSERT_EQ(tripWaypoints[size_t(at)].kind, kind);
            EXPECT_EQ(calc.windowTitle().toStdString(), "ATLANTIK.DAT (1-" + std::to_string(lastWp) + ")");
            EXPECT_EQ(pos->text().toStdString(), std::to_string(at));
        }
        clickAt(calc.cmdStart(), calc.cmdStart()->rect().center());
        const std::string caption = "ATLANTIK.DAT (1-" + std::to_string(c.lastWp) + ")";
        EXPECT_EQ(calc.windowTitle().toStdString(), caption) << "after Fortfahren";
        ASSERT_TRUE(waitUntil([&] { return !calc.runActive(); }, 60000));
        EXPECT_EQ(tripHeader.count, c.lastWp);
        EXPECT_EQ(calc.windowTitle().toStdString(), caption) << "at the end";
        EXPECT_EQ(pos->text().toStdString(), std::to_string(c.lastPos)) << "at the end";
        // The next start finds a trip without changes to save.
        tripHeader.modified = false;
        delete frame.data();
        letRun(50);
    }
}

// What of the window's texts does not fit its place: a label whose text is
// wider than the label (for a wrapped caption: a word wider than it, or more
// lines than it is high), or two elements on each other. Elements the layout
// puts beyond the window's edge are not shown and not looked at.
static std::string misfits(frmberech& calc)
{
    std::string out;
    std::vector<QWidget*> shown;
    for (QWidget* c : calc.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && calc.rect().intersects(c->geometry()))
            shown.push_back(c);
    for (QWidget* c : shown) {
        const std::string name = c->objectName().toStdString();
        if (!calc.rect().contains(c->geometry()))
            out += name + " runs past the window's edge; ";
        auto* l = qobject_cast<QLabel*>(c);
        if (!l || l->text().isEmpty())
            continue;
        const QFontMetrics fm = l->fontMetrics();
        const int room = l->contentsRect().width() - 2 * std::max(l->margin(), 0);
        if (l->wordWrap()) {
            int lines = 0;
            for (const QString& line : l->text().split(QLatin1Char('\n')))
                for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    ++lines;
                    if (fm.horizontalAdvance(word) > room)
                        out += name + " \"" + word.toStdString() + "\" cut; ";
                }
            if (lines * fm.lineSpacing() > l->contentsRect().height() + 2)
                out += name + " too low for " + std::to_string(lines) + " lines; ";
        } else if (fm.horizontalAdvance(l->text()) > room) {
            out += name + " \"" + l->text().toStdString() + "\" cut (" + std::to_string(fm.horizontalAdvance(l->text()))
                 + " of " + std::to_string(room) + "); ";
        }
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                out += shown[i]->objectName().toStdString() + " on " + shown[j]->objectName().toStdString() + "; ";
    return out;
}

// Both layouts in both languages, after a run whose figures run to five
// places, in a maximised and in a narrow main window: every caption and
// every figure fits its place, none on another. The compact layout cut
// "Breite:" and ran "Länge:" into its value. Pictures for a person to look
// at go to CRV_SHOT_DIR when it is set.
TEST_F(CalcWindowMouseTest, EveryCaptionAndFigureFitsItsPlaceInBothLayouts)
{
    const char* shots = getenv("CRV_SHOT_DIR");
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "a narrow main window" : "the main window maximised");
        // Three legs of some 9400 miles across the oceans.
        const QString path = userFile(QStringLiteral("OZEAN.DAT"));
        writeTrip(path, {{"West", 170.f, -10.f}, {"Ost", -10.f, 10.f}, {"West", 170.f, -10.f}, {"Ost", -10.f, 10.f}});
        if (narrow)
            startOnScreen(path, QSize(900, 600));
        else
            startMaximised(path);
        frmberech& calc = prepareRun([](frmBerechnOpt& d) {
            typeFuelLimit(d, QStringLiteral("90000"), QStringLiteral("10"), QStringLiteral("2.75"), QStringLiteral("5"));
            if (d.chkStopL->isChecked())
                clickAt(d.chkStopL, QPoint(8, d.chkStopL->height() / 2));
        });
        press(calc.cmdStart());
        ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }, 60000));
        // The run went to its end (a Start that started nothing would leave
        // empty figures, which fit anywhere): some 28 000 sm.
        ASSERT_EQ(calc.cmdStart()->text().toStdString(), resText(1311).toStdString()) << "the run went to its end";
        const QString total = calc.label(QStringLiteral("lblGD2sm"))->text();
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d{5}[.,]\\d sm$")).match(total).hasMatch())
            << total.toStdString();
        for (const bool english : {false, true}) {
            if (english)
                switchLanguage();
            for (int layout = 0; layout < 2; ++layout) {
                SCOPED_TRACE(testing::Message() << (english ? "English" : "German") << ", layout " << layout + 1);
                if (calc.firstLayout() != (layout == 0)) {
                    QLabel* cs = calc.label(QStringLiteral("lblChange"));
                    clickAt(cs, cs->rect().center());
                    ASSERT_TRUE(waitUntil([&] { return calc.firstLayout() == (layout == 0); }));
                    letRun(200);
                }
                EXPECT_EQ(misfits(calc), "");
                if (shots)
                    screenShotOf(frame->subWindowOf(QStringLiteral("frmberech"))).save(QStringLiteral("%1/calc_%2_%3_%4.png")
                                          .arg(QString::fromLocal8Bit(shots), narrow ? QStringLiteral("narrow") : QStringLiteral("wide"),
                                               english ? QStringLiteral("en") : QStringLiteral("de"))
                                          .arg(layout + 1));
            }
        }
        tripHeader.modified = false;
        delete frame.data();
        letRun(50);
    }
}

// The window's longitude and latitude after runs across the date line, both
// ways, and at a warning point past it south of the equator, in both
// layouts: 0 to 180 degrees with E or W, the latitude with N or S, as the
// map writes a position, and fitting their places. A run to Yokohama used
// to end on "Länge: 220.400°" with no letter.
TEST_F(CalcWindowMouseTest, ThePositionReadsAsTheProgramsOtherPositionTexts)
{
    const struct Case {
        const char* name;
        std::vector<TripPoint> trip;
        bool atWarningPoint;
        const char* lon;   // the window's texts at the end (the German and
        const char* lat;   // English ones alike)
    } cases[] = {
        {"Oakland to Yokohama", {{"Oakland", 122.42f, 37.8f}, {"Yokohama", -139.6f, 35.45f}}, false,
         "139.600\u00B0 E", "35.450\u00B0 N"},
        {"Yokohama to Oakland", {{"Yokohama", -139.6f, 35.45f}, {"Oakland", 122.42f, 37.8f}}, false,
         "122.420\u00B0 W", "37.800\u00B0 N"},
        {"to Auckland, at the warning point past the date line",
         {{"Pazifik", 175.f, 0.f}, {"Auckland", -174.76f, -36.85f}}, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = userFile(QStringLiteral("PAZIFIK.DAT"));
        writeTrip(path, c.trip);
        startOnScreen(path);
        frmberech* calc = nullptr;
        if (c.atWarningPoint) {
            // 1000 t on board fall to their limit of 300 t at 0.7 of the way.
            calc = &prepareRun([](frmBerechnOpt& d) {
                typeFuelLimit(d, QStringLiteral("1000"), QStringLiteral("300"), QStringLiteral("0.438"), QStringLiteral("1"));
            });
        } else {
            calc = &prepareRun();
        }
        press(calc->cmdStart());
        ASSERT_TRUE(waitUntil([calc] { return !calc->stepping(); }, 60000));
        QString lon = QString::fromUtf8(c.lon ? c.lon : "");
        QString lat = QString::fromUtf8(c.lat ? c.lat : "");
        if (c.atWarningPoint) {
            ASSERT_TRUE(calc->runActive()) << "the run waits at its warning point";
            ASSERT_EQ(tripHeader.count, 3);
            const TripWaypoint& w = tripWaypoints[2];
            ASSERT_EQ(w.kind, WarningPoint);
            ASSERT_LT(w.lon, -170.f) << "past the date line";
            // The window shows the run's last figure step before it, on
            // the same side of the earth.
            const QString lonNow = calc->label(QStringLiteral("lblLänge"))->text();
            const QString latNow = calc->label(QStringLiteral("lblBreite"))->text();
            const QRegularExpression east(QStringLiteral("^17\\d[.,]\\d{3}\u00B0 E$"));
            const QRegularExpression south(QStringLiteral("^2\\d[.,]\\d{3}\u00B0 S$"));
            EXPECT_TRUE(east.match(lonNow).hasMatch()) << lonNow.toStdString();
            EXPECT_TRUE(south.match(latNow).hasMatch()) << latNow.toStdString();
            lon = lonNow;
            lat = latNow;
        } else {
            ASSERT_FALSE(calc->runActive());
            lon.replace(QLatin1Char('.'), QLocale().decimalPoint());
            lat.replace(QLatin1Char('.'), QLocale().decimalPoint());
        }
        for (const bool english : {false, true}) {
            if (english)
                switchLanguage();
            for (int layout = 0; layout < 2; ++layout) {
                SCOPED_TRACE(testing::Message() << (english ? "English" : "German") << ", layout " << layout + 1);
                if (calc->firstLayout() != (layout == 0)) {
                    QLabel* cs = calc->label(QStringLiteral("lblChange"));
                    clickAt(cs, cs->rect().center());
                    ASSERT_TRUE(waitUntil([&] { return calc->firstLayout() == (layout == 0); }));
                    letRun(200);
                }
                EXPECT_EQ(calc->label(QStringLiteral("lblLänge"))->text().toStdString(), lon.toStdString());
                EXPECT_EQ(calc->label(QStringLiteral("lblBreite"))->text().toStdString(), lat.toStdString());
                EXPECT_EQ(misfits(*calc), "");
                if (const char* shots = getenv("CRV_SHOT_DIR"))
                    screenShotOf(frame->subWindowOf(QStringLiteral("frmberech")))
                        .save(QStringLiteral("%1/calc_position_%2_%3_%4.png")
                                  .arg(QString::fromLocal8Bit(shots))
                                  .arg(&c - cases)
                                  .arg(english ? QStringLiteral("en") : QStringLiteral("de"))
                                  .arg(layout + 1));
            }
        }
        if (calc->runActive()) {
            press(calc->cmdAbbrechen());
            EXPECT_TRUE(waitUntil([calc] { return !calc->runActive(); }));
        }
        tripHeader.modified = false;
        delete frame.data();
        letRun(50);
    }
}
