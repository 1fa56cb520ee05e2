// The calculation window offscreen: its two layouts and the "CS" button,
// captions in both languages, the distance-step keys and label clicks, and a
// run on a long trip driven by the window's slices: timers are served while
// it steps, F10 stops the track growing, F12 resumes, F11 steps, Cancel in a
// pause ends at once, and the window can go while a run is on.
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/file_io.h"
#include "routecalc/calc_window_layouts.h"
#include "routecalc/route_engine.h"
#include "routecalc/ui/frmberech.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace crv;

namespace {

class CalcWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        languageOffset = 0;
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("files")));
        setProgramFolder(home.path());
        writeLayouts(deliveredCalcLayouts());
        unitSettings.fuelUnit = QStringLiteral("t");
        unitSettings.distUnit = QStringLiteral("sm");
        unitSettings.speedUnit = QStringLiteral("kn");
        screenMapStyle.routeColor1 = 0x0000ff;
        screenMapStyle.routeColor2 = 0x00ff00;
        routeCalc().reset();
        calcSettings = CalcSettings{};
        calcSettings.distStep = 0.2f;
        calcSettings.specCons = 0.03f;
        calcSettings.forward = -1;
        calcSettings.fromWp = 1;
        calcSettings.toWp = 4;
        makeTrip(4);
    }
    void TearDown() override
    {
        window.reset();
        routeCalc().reset();
        calcRunning = 0;
        setProgramFolder(QString());
        QLocale::setDefault(QLocale::system());
    }
    void writeLayouts(const std::array<CalcWindowLayout, 2>& layouts)
    {
        writeFileSafely(QDir(home.path()).filePath(QStringLiteral("files/fBerSets.fil")), encodeCalcLayouts(layouts));
    }
    // Legs of about 3000 sm each.
    static void makeTrip(int n)
    {
        tripHeader = DocumentHeader{};
        tripHeader.count = int16_t(n);
        tripHeader.filePath = QStringLiteral("/trips/OCEAN.DAT");
        tripWaypoints.assign(size_t(n) + 1, TripWaypoint{});
        for (int i = 1; i <= n; ++i) {
            TripWaypoint& w = tripWaypoints[size_t(i)];
            w.name = QStringLiteral("P%1").arg(i);
            w.lon = float(-60 + 50 * (i - 1));
            w.lat = float(i % 2 == 0 ? 20 : -20);
            w.number = int16_t(i);
        }
    }
    frmberech& open()
    {
        window = std::make_unique<frmberech>();
        window->show();
        QApplication::setActiveWindow(window.get());
        return *window;
    }
    // Lets the event loop run for `ms` milliseconds.
    static void spin(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Lets the event loop run until `done` holds, at most 3 seconds (a busy
    // machine is slow).
    template <typename F>
    static bool spinUntil(F done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }
    QRect placeOf(const char* key) const { return window->element(QString::fromLatin1(key))->geometry(); }

    QTemporaryDir home;
    std::unique_ptr<frmberech> window;
};

}  // namespace

TEST_F(CalcWindowTest, TwoClicksOnCSReturnToTheFirstLayout)
{
    frmberech& w = open();
    EXPECT_TRUE(w.firstLayout());
    const QRect full = placeOf("cmdStart");
    const QSize fullSize = w.size();
    QLabel* cs = w.label(QStringLiteral("lblChange"));
    EXPECT_EQ(cs->palette().color(QPalette::Window), QColor(139, 204, 134));
    QTest::mouseClick(cs, Qt::LeftButton);
    EXPECT_FALSE(w.firstLayout());
    EXPECT_EQ(cs->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_NE(placeOf("cmdStart"), full);
    const QSize compact = w.size();
    EXPECT_LT(compact.width(), fullSize.width() - 50);
    QTest::mouseClick(cs, Qt::LeftButton);
    EXPECT_TRUE(w.firstLayout());
    EXPECT_EQ(placeOf("cmdStart"), full);
    EXPECT_GT(w.width(), compact.width() + 50);
}

TEST_F(CalcWindowTest, ABrokenFileLeavesTheWindowAsItIs)
{
    struct Case {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"missing", QByteArray()},
        {"short", encodeCalcLayouts(deliveredCalcLayouts()).left(3000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmberech& w = open();
        const QRect start = placeOf("cmdStart");
        const QSize size = w.size();
        const QString path = QDir(home.path()).filePath(QStringLiteral("files/fBerSets.fil"));
        QFile::remove(path);
        if (!c.data.isEmpty())
            writeFileSafely(path, c.data);
        w.toggleLayout();
        EXPECT_EQ(placeOf("cmdStart"), start);
        EXPECT_EQ(w.size(), size);
        EXPECT_GE(w.width(), 100);
        writeLayouts(deliveredCalcLayouts());
    }
}

// A layout larger than the frame keeps its size and starts at the frame's
// left and top edges; only one larger than the screen is cut to the screen.
TEST_F(CalcWindowTest, ALayoutLargerThanTheFrameKeepsItsSizeAtTheLeftEdge)
{
    auto layouts = deliveredCalcLayouts();
    layouts[1].windowWidth = 200000;   // the compact layout far wider than any screen
    writeLayouts(layouts);
    frmberech& w = open();
    const QSize full = w.size();
    ASSERT_TRUE(w.firstLayout());
    w.hooks.frameArea = [full] { return QSize(full.width() - 100, full.height() - 40); };
    w.setGeometry(QRect(QPoint(300, 100), w.size()));
    QLabel* cs = w.label(QStringLiteral("lblChange"));
    QTest::mouseClick(cs, Qt::LeftButton);   // the compact layout
    ASSERT_NE(w.screen(), nullptr);
    EXPECT_EQ(w.width(), w.screen()->availableGeometry().width());
    EXPECT_EQ(w.geometry().x(), 0);
    QTest::mouseClick(cs, Qt::LeftButton);   // the full layout again
    EXPECT_EQ(w.size(), full);
    EXPECT_EQ(w.geometry().topLeft(), QPoint(0, 0));
}

TEST_F(CalcWindowTest, CaptionsFollowTheLanguage)
{
    frmberech& w = open();
    for (int offset : {3000, 0}) {
        SCOPED_TRACE(offset);
        languageOffset = offset;
        w.frmKeyDown(-87, 0);
        EXPECT_EQ(w.cmdAbbrechen()->text(), resText(1300));
        EXPECT_EQ(w.label(QStringLiteral("Label10"))->text(), resText(1548));
        EXPECT_EQ(w.label(QStringLiteral("Label15"))->text(), resText(1558));
        EXPECT_EQ(w.label(QStringLiteral("lblChange"))->toolTip(), resText(1563));
        EXPECT_EQ(w.cmdFarbstr()->toolTip(), resText(1578));
    }
}

TEST_F(CalcWindowTest, DistanceStepKeysAndLabelClicks)
{
    frmberech& w = open();
    QLabel* dsm = w.label(QStringLiteral("lblDsm"));
    struct Case {
        float from;
        int key;
        float to;
    } cases[] = {{0.07f, 36, 0.08f}, {0.95f, 36, 1}, {100, 36, 100}, {0.1f, 35, 0.09f}, {2, 35, 1}, {0.01f, 35, 0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 1000 + c.key);
        calcSettings.distStep = c.from;
        w.frmKeyDown(c.key, 0);
        EXPECT_FLOAT_EQ(calcSettings.distStep, c.to);
        EXPECT_TRUE(dsm->text().endsWith(QStringLiteral(" sm")));
    }
    calcSettings.distStep = 0.5f;
    QTest::mouseClick(dsm, Qt::LeftButton);
    EXPECT_FLOAT_EQ(calcSettings.distStep, 0.6f);
    QTest::mouseClick(dsm, Qt::RightButton);
    EXPECT_FLOAT_EQ(calcSettings.distStep, 0.5f);
    QTest::mouseClick(dsm, Qt::MiddleButton);
    EXPECT_FLOAT_EQ(calcSettings.distStep, 0.5f);
    EXPECT_TRUE(dsm->text().endsWith(QStringLiteral("5 sm"))) << dsm->text().toStdString();
}

// The distance step is written in the user's number format, as the
// window's other figures are: it used to read "0.2 sm" under a German locale.
TEST_F(CalcWindowTest, TheDistanceStepTakesTheLocalesSeparator)
{
    const struct {
        QLocale::Language language;
        float step;
        int key;   // 0 as the window opens, 36 Home, 35 End
        const char* shown;
    } cases[] = {{QLocale::German, 0.2f, 0, " 0,2 sm"},  {QLocale::German, 0.2f, 36, " 0,3 sm"},
                 {QLocale::German, 0.1f, 35, " 0,09 sm"}, {QLocale::German, 12, 0, " 12 sm"},
                 {QLocale::English, 0.2f, 36, " 0.3 sm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " key " + std::to_string(c.key));
        QLocale::setDefault(QLocale(c.language));
        calcSettings.distStep = c.step;
        frmberech& w = open();
        if (c.key)
            w.frmKeyDown(c.key, 0);
        EXPECT_EQ(w.label(QStringLiteral("lblDsm"))->text().toStdString(), c.shown);
        window.reset();
    }
}

TEST_F(CalcWindowTest, TheKeyFSwapsTheTrackColour)
{
    frmberech& w = open();
    EXPECT_EQ(routeCalc().trackColor, screenMapStyle.routeColor1);
    w.frmKeyDown(70, 0);
    EXPECT_EQ(routeCalc().trackColor, screenMapStyle.routeColor2);
    QTest::mouseClick(w.cmdFarbstr(), Qt::LeftButton);
    EXPECT_EQ(routeCalc().trackColor, screenMapStyle.routeColor1);
    // Other keys go on to the map.
    std::vector<int> mapKeys;
    w.hooks.mapKey = [&mapKeys](bool, int key, int) { mapKeys.push_back(key); };
    w.frmKeyDown(113, 0);
    EXPECT_EQ(mapKeys, std::vector<int>{113});
}

TEST_F(CalcWindowTest, ARunStepsInSlicesAndAnswersItsButtonsAndKeys)
{
    // 39 legs of some 3000 sm at a thousandth of a mile: 10^8 steps, seconds
    // of stepping however quick the machine, so that each look below meets
    // the run still on (the 3 legs of the other cases took under a second).
    makeTrip(40);
    calcSettings.toWp = 40;
    calcSettings.distStep = 0.001f;
    frmberech& w = open();
    ASSERT_TRUE(w.cmdStart()->isEnabled());
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);

    w.startCalculation();
    ASSERT_TRUE(w.runActive());
    EXPECT_EQ(calcRunning, -1);
    EXPECT_FALSE(w.cmdStart()->isEnabled());
    EXPECT_TRUE(spinUntil([&] { return ticks >= 5; }));
    EXPECT_TRUE(w.runActive());            // timers are served while it steps
    EXPECT_TRUE(spinUntil([] { return calcTrackCount > 0; }));

    w.frmKeyDown(121, 0);                  // F10
    spin(60);
    const auto paused = calcTrackCount;
    spin(100);
    EXPECT_EQ(calcTrackCount, paused);     // the track stops growing
    EXPECT_TRUE(w.cmdStart()->isEnabled());
    EXPECT_FALSE(w.cmdPause()->isEnabled());

    w.frmKeyDown(123, 0);                  // F12 resumes
    EXPECT_TRUE(spinUntil([&] { return calcTrackCount > paused; }));

    w.frmKeyDown(122, 0);                  // F11: stop mode, one step at a time
    EXPECT_EQ(calcSettings.stopMode, -1);
    EXPECT_TRUE(spinUntil([&] { return w.cmdStart()->isEnabled(); }));   // it paused itself
    EXPECT_TRUE(w.runActive());
    spin(30);
    const double covered = routeCalc().figures().coveredSm;
    w.frmKeyDown(123, 0);                  // one more step
    EXPECT_TRUE(spinUntil([&] { return w.cmdStart()->isEnabled(); }));
    spin(30);
    EXPECT_NEAR(routeCalc().figures().coveredSm - covered, 0.001, 1e-4);

    // Cancel in a pause ends the run at once.
    ASSERT_TRUE(w.cmdStart()->isEnabled());
    QTest::mouseClick(w.cmdAbbrechen(), Qt::LeftButton);
    EXPECT_FALSE(w.runActive());
    EXPECT_EQ(calcRunning, 0);
    EXPECT_EQ(w.cmdStart()->text(), resText(1311));
    EXPECT_EQ(w.cmdAbbrechen()->text(), resText(1310));
    EXPECT_FALSE(w.stepping());
    calcSettings.stopMode = 0;
}

TEST_F(CalcWindowTest, ARunToItsEndAndTheWindowGoingMidRun)
{
    calcSettings.distStep = 5;
    frmberech& w = open();
    w.startCalculation();
    for (int i = 0; i < 200 && w.runActive(); ++i)
        spin(10);
    EXPECT_FALSE(w.runActive());
    EXPECT_EQ(w.cmdStart()->text(), resText(1311));
    EXPECT_TRUE(w.label(QStringLiteral("lblGD2sm"))->text().endsWith(QStringLiteral(" sm")));

    // "Neu Starten", then the window closed by its close box and destroyed.
    calcSettings.distStep = 0.001f;
    w.startCalculation();
    ASSERT_TRUE(w.runActive());
    spin(30);
    bool hidden = false;
    w.hooks.hideWindow = [&hidden] { hidden = true; };
    w.close();
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(w.runActive());
    w.startCalculation();
    ASSERT_TRUE(w.runActive());
    window.reset();
    EXPECT_EQ(calcRunning, 0);
    spin(20);
}

TEST_F(CalcWindowTest, FewerThanTwoWaypointsStartNothing)
{
    makeTrip(1);
    frmberech& w = open();
    EXPECT_FALSE(w.cmdStart()->isEnabled());
    EXPECT_TRUE(w.windowTitle().endsWith(resText(1591)));
    w.cmdStart()->setEnabled(true);
    w.startCalculation();
    EXPECT_FALSE(w.runActive());
    EXPECT_FALSE(w.cmdStart()->isEnabled());
    EXPECT_FALSE(w.cmdPause()->isEnabled());
    EXPECT_EQ(w.cmdAbbrechen()->text(), resText(1310));
}

// Pictures of the window for a person to look at (CRV_SHOT_DIR): both
// layouts in German and English, and mid-run with the stock below its limit.
TEST_F(CalcWindowTest, Screenshots)
{
    const char* dir = getenv("CRV_SHOT_DIR");
    if (!dir)
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    const QString out = QString::fromLocal8Bit(dir);
    calcSettings.fuelCalc = -1;
    calcSettings.limitMonitoring = -1;
    calcSettings.fuelStock = 330;
    calcSettings.stockLimit = 250;
    calcSettings.specCons = 0.03f;
    calcSettings.distStep = 0.5f;
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        frmberech& w = open();
        const QString lang = offset ? QStringLiteral("en") : QStringLiteral("de");
        w.grab().save(QStringLiteral("%1/calc_window_full_%2.png").arg(out, lang));
        w.toggleLayout();
        w.grab().save(QStringLiteral("%1/calc_window_compact_%2.png").arg(out, lang));
        w.toggleLayout();
        w.startCalculation();
        for (int i = 0; i < 300 && w.runActive() && routeCalc().figures().stockState == StockState::Normal; ++i)
            spin(5);
        w.pauseCalculation();
        spin(20);
        w.grab().save(QStringLiteral("%1/calc_window_run_%2.png").arg(out, lang));
        w.cancelCalculation();
        window.reset();
        routeCalc().reset();
    }
    languageOffset = 0;
}
