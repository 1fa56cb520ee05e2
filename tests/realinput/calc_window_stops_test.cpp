// The calculation window where a run stops and after it, as a user meets it
// through the X server, judged by what the screen shows: Enter on its
// focused Abbrechen and Schließen buttons, its figures at a warning point
// reached in the run's first step, its caption and position after a
// cancelled run's warning point was reset, and the pulsing warning marker
// once the trip under a waiting run was closed.
#include "calc_voyage_fixture.h"
#include "painted_text_look.h"
#include "pdf_page.h"

#include "core/module1.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"

#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class CalcWindowStopsTest : public CalcVoyageFixture {
protected:
    QMdiSubWindow* calcFrame() const { return frame->subWindowOf(QStringLiteral("frmberech")); }

    // The window's texts as the screen shows them: once the screen shows
    // the window (title bar and all) as it paints itself, its painting is
    // read back as a page; `in` gives the words painted inside an element
    // of the window, `title` those of its title bar.
    struct Look {
        PdfPage page;
        QMdiSubWindow* sw = nullptr;
        bool onScreen = false;
        QString wordsIn(const QRect& r) const
        {
            QStringList words;
            for (const PdfWord& w : page.words)
                if (r.contains(w.box.center().toPoint()))
                    words << w.text;
            return words.join(QLatin1Char(' '));
        }
        QString in(const QWidget* element) const
        {
            return wordsIn(QRect(element->mapTo(sw, QPoint(0, 0)), element->size()));
        }
        QString title() const
        {
            const QPoint inner = sw->widget()->mapTo(sw, QPoint(0, 0));
            return wordsIn(QRect(0, 0, sw->width(), inner.y()));
        }
    };

    Look look()
    {
        Look l;
        l.sw = calcFrame();
        EXPECT_TRUE(l.sw && l.sw->isVisible()) << "the calculation window";
        if (!l.sw)
            return l;
        // The screen shows the window as it paints itself (where it paints:
        // not the rounded corners of its title bar).
        l.onScreen = waitUntil([&l] { return sameAsPainted(screenShotOf(l.sw), l.sw->grab().toImage()); }, 20000);
        EXPECT_TRUE(l.onScreen) << "the screen shows the calculation window as it paints itself";
        l.page = paintedWidgetPage(l.sw, QDir(userFolder.path()).filePath(QStringLiteral("calc.pdf")));
        EXPECT_FALSE(l.page.words.empty()) << "no words read from the window";
        return l;
    }

    static bool sameAsPainted(const QImage& shown, const QImage& painted)
    {
        const QImage a = shown.convertToFormat(QImage::Format_RGB32);
        const QImage b = painted.convertToFormat(QImage::Format_ARGB32);
        if (a.size() != b.size())
            return false;
        // The rounded corners of the title bar show what lies behind.
        const QRect corners[] = {QRect(0, 0, 8, 6), QRect(a.width() - 8, 0, 8, 6)};
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!corners[0].contains(x, y) && !corners[1].contains(x, y)
                    && (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                    return false;
        return true;
    }

    // Pure yellow pixels (the warning marker's fill) on the screen within
    // 12 pixels of a point of the map.
    static int yellowNear(const QImage& mapShot, QPoint at)
    {
        int n = 0;
        for (int y = at.y() - 12; y <= at.y() + 12; ++y)
            for (int x = at.x() - 12; x <= at.x() + 12; ++x)
                if (mapShot.rect().contains(x, y)) {
                    const QRgb p = mapShot.pixel(x, y);
                    n += qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) < 40;
                }
        return n;
    }
};

// A number of the text read from the window: its first figure ("11.978"
// of "11.978° W"), NaN where there is none.
double firstNumber(const QString& text)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("-?\\d+[.,]\\d+|-?\\d+")).match(text);
    if (!m.hasMatch())
        return std::nan("");
    QString t = m.captured(0);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

}  // namespace

// Tab brings the focus onto Abbrechen, and Enter presses it: the button
// then reads "Schließen"; Enter on the focused Schließen puts the window
// away, and the map shows where it stood. Enter used to go on to the map
// and leave both buttons as they were (Space pressed them).
TEST_F(CalcWindowStopsTest, EnterPressesTheFocusedAbbrechenAndSchliessen)
{
    startOnVoyage();
    frmberech& calc = prepareRun();
    QPushButton* cancel = calc.cmdAbbrechen();
    ASSERT_TRUE(waitUntil([&calc] { return calc.cmdStart()->hasFocus(); }, 10000)) << "Start has the focus";
    for (int i = 0; i < 6 && !cancel->hasFocus(); ++i)
        pressKey(QStringLiteral("Tab"));
    ASSERT_TRUE(cancel->hasFocus()) << "Tab reaches Abbrechen";
    EXPECT_EQ(look().in(cancel).toStdString(), "Abbrechen");

    pressKey(QStringLiteral("Return"));
    letRun(200);
    EXPECT_EQ(look().in(cancel).toStdString(), "Schließen") << "Enter pressed Abbrechen";

    // Schließen, still focused: the window goes, the map shows there.
    QMdiSubWindow* sw = calcFrame();
    const QRect where(sw->pos(), sw->size());
    ASSERT_TRUE(cancel->hasFocus());
    pressKey(QStringLiteral("Return"));
    crv::main& m = map();
    const QRect onMap(m.mapFrom(frame->mdiArea()->viewport(), where.topLeft()), where.size());
    const bool mapShown = waitUntil([&] {
        const QImage shown = screenShotOf(QRect(m.mapToGlobal(onMap.topLeft()), onMap.size()));
        const QImage painted = m.grab(onMap).toImage();
        return shown.convertToFormat(QImage::Format_RGB32) == painted.convertToFormat(QImage::Format_RGB32);
    }, 10000);
    EXPECT_TRUE(mapShown) << "the map shows where the window stood";
}

// The fuel on board 0.2 t above its limit, half a tonne burnt a mile: the
// run stops on its warning point after its first step of 1 sm. The window shows the point's place,
// the course and the mile run, as figured by hand for the first leg from
// 12° W to 10° W along 40° N: 11.978° W, 40.000° N, a course of 89.371°.
// It used to read 0.000° W, 0.000° N and a course of 0.000°.
TEST_F(CalcWindowStopsTest, AStopInTheFirstStepShowsWhereItStopped)
{
    startOnScreen(writeCoastTrip());
    frmberech& calc = prepareRun([](frmBerechnOpt& d) {
        typeFuelLimit(d, QStringLiteral("300.2"), QStringLiteral("300"), QStringLiteral("0.5"), QStringLiteral("1"));
    });
    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return calc.runActive() && !calc.stepping(); }, 60000)) << "the run waits";
    ASSERT_EQ(tripHeader.count, 52) << "the warning point went in";
    const Look l = look();
    const QString lon = l.in(calc.label(QStringLiteral("lblLänge")));
    const QString lat = l.in(calc.label(QStringLiteral("lblBreite")));
    const QString cog = l.in(calc.label(QStringLiteral("lblStartW")));
    const QString legRun = l.in(calc.label(QStringLiteral("lblTD2sm")));
    const QString runTotal = l.in(calc.label(QStringLiteral("lblGD2sm")));
    // 1 sm east of 12° W on the parallel of 40° N: 1 / (60 cos 40°) of a
    // degree; the great circle's first course to 10° W, 89.357°, grown on
    // that way by the longitude gone times sin 40°: 89.371°.
    EXPECT_NEAR(firstNumber(lon), 12.0 - 1.0 / (60 * std::cos(40 * M_PI / 180)), 0.0015) << lon.toStdString();
    EXPECT_TRUE(lon.endsWith(QLatin1Char('W'))) << lon.toStdString();
    EXPECT_NEAR(firstNumber(lat), 40.0, 0.0015) << lat.toStdString();
    EXPECT_TRUE(lat.endsWith(QLatin1Char('N'))) << lat.toStdString();
    EXPECT_NEAR(firstNumber(cog), 89.357 + 1.0 / (60 * std::cos(40 * M_PI / 180)) * std::sin(40 * M_PI / 180), 0.002) << cog.toStdString();
    EXPECT_NEAR(firstNumber(legRun), 1.0, 0.05) << legRun.toStdString();
    EXPECT_NEAR(firstNumber(runTotal), 1.0, 0.05) << runTotal.toStdString();
    press(calc.cmdAbbrechen());
    EXPECT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
    tripHeader.modified = false;
}

// The voyage's run stops on its warning point between Djibouti and
// Salalah (its row 5 of 7), is cancelled, and Berechnen > Warn-Positionen
// zurücksetzen takes the point out again: the window's caption names the
// trip's 6 rows and "Pos." the leg's own start, Djibouti (row 4). It used
// to keep "(1-7)" and 5.
TEST_F(CalcWindowStopsTest, AfterTheResetOfACancelledRunsPointsTheWindowShowsTheTripAsItIs)
{
    startOnVoyage();
    frmberech& calc = runToTheWarningPoint();
    ASSERT_TRUE(calc.runActive());
    {
        const Look l = look();
        EXPECT_TRUE(l.title().contains(QStringLiteral("(1-7)"))) << l.title().toStdString();
        EXPECT_EQ(l.in(calc.label(QStringLiteral("lblanz"))).toStdString(), "5");
    }
    press(calc.cmdAbbrechen());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
    ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuBerechResetWarnP"))) << "offered";
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == 6; })) << "the point went";
    letRun(200);
    const Look l = look();
    EXPECT_TRUE(l.title().contains(QStringLiteral("(1-6)"))) << l.title().toStdString();
    EXPECT_EQ(l.in(calc.label(QStringLiteral("lblanz"))).toStdString(), "4");
    tripHeader.modified = false;
}

// The run waits at its warning point, whose marker pulses on the map;
// Datei > Trip schließen, the changed trip not saved: the marker is gone
// from the empty map, in every look over a second and a half. It used to
// go on pulsing there.
TEST_F(CalcWindowStopsTest, ClosingTheTripUnderAWaitingRunTakesItsWarningMarkerAway)
{
    startOnVoyage();
    frmberech& calc = runToTheWarningPoint();
    ASSERT_TRUE(calc.runActive());
    const GeoPoint point{tripWaypoints[5].lon, tripWaypoints[5].lat};
    crv::main& m = map();
    const auto markerSeen = [&](const std::vector<QImage>& looks) {
        const QPoint at = mapPixel(float(point.lon), float(point.lat));
        int most = 0;
        for (const QImage& shot : looks)
            most = std::max(most, yellowNear(shot, at));
        return most;
    };
    const auto lookLong = [](const std::vector<QImage>& looks) { return looks.size() >= 12; };
    ASSERT_GT(markerSeen(screenLooksOf(&m, lookLong, 1500)), 0) << "the marker pulses at the point";

    answerMessage(1);
    ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnufileClose")));
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == -1 && modalTitle().isEmpty(); }));
    letRun(300);
    EXPECT_EQ(markerSeen(screenLooksOf(&m, lookLong, 1500)), 0) << "the marker is gone";
}
