// The globe's continuous rotation as a user starts and ends it: the program
// started on the delivered data with a delivered passage, the fast globe
// chosen from the map menu, "Rotieren..." chosen from it and the steps typed
// into the dialog, and the map kinds chosen with the pointer while the globe
// turns; what the window shows is read from the X server's screen.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

using namespace crv;
using namespace crvtest;

namespace {

class GlobeRotationTest : public RealInputTest {
protected:
    // The program on the delivered Kiel Canal passage, the flat map shown.
    void startOnPassage()
    {
        const QString trip = userFile(QStringLiteral("KIEL.DAT"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CRV_DATA_FILES_DIR "/delivered/Routes/Passages/Kiel Canal.dat"), trip));
        startOnScreen(trip);
        ASSERT_GT(tripHeader.count, 0);
    }

    // The map as the screen shows it.
    QImage mapOnScreen() const { return screenShotOf(&map()); }

    // The distinct pictures the screen shows of the map while the program
    // runs for `ms`: one for a map that stands still.
    std::vector<QImage> mapLooksFor(int ms) const
    {
        return screenLooksOf(&map(), [](const std::vector<QImage>& kinds) { return kinds.size() > 1; }, ms);
    }

    // The map once the screen shows it the same at two looks a moment
    // apart: the drawing under way has ended, however long a loaded
    // machine takes for it. A map that never stands still is returned as
    // last seen after a minute.
    QImage mapOnceStill() const
    {
        QImage last = mapOnScreen();
        QElapsedTimer t;
        t.start();
        for (;;) {
            letRun(150);
            QImage now = mapOnScreen();
            if (now == last || t.elapsed() > 60000)
                return now;
            last = std::move(now);
        }
    }

    // The distinct pictures the screen shows of the map, looked at until
    // `enough` holds for them (or a minute has gone): a slow machine may
    // draw few pictures a second.
    std::vector<QImage> mapLooksUntil(const std::function<bool(const std::vector<QImage>&)>& enough) const
    {
        return screenLooksOf(&map(), enough);
    }

    // "Rotieren..." chosen from the map menu; the X step typed into the
    // dialog ("Rotations-Winkel X-Achse"), the others left as offered, OK.
    void rotateWithXStep(const QString& step)
    {
        whenModal([](QWidget* w) { return qobject_cast<frmWpEing*>(w) != nullptr; },
                  [step](QWidget* w) {
                      auto* d = static_cast<frmWpEing*>(w);
                      clickAt(d->txtL, d->txtL->rect().center());
                      pressKey(QStringLiteral("ctrl+a"));
                      for (QChar c : step)
                          pressKey(QString(c));
                      clickAt(d->cmdOk, d->cmdOk->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuKartRotat"));
        ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
    }

    static QString rotatingNote() { return resText(3141); }
};

}  // namespace

// "Rotieren..." with an X step of 120 degrees turns the fast globe on the
// screen and notes it in the status bar; the same item again stops it, and
// so does choosing a map kind: the window then shows the map of that kind,
// standing still, and the note is gone. The flat map is the one the trip
// showed before the globe. A rotation used to go on behind the flat map,
// drawing its globe over it.
TEST_F(GlobeRotationTest, TheGlobeTurnsOnTheScreenUntilItIsStoppedOrAMapKindIsChosen)
{
    startOnPassage();
    MDI1& f = *frame;
    const QImage flatBefore = mapOnceStill();
    const struct {
        const char* name;
        const char* stop;   // the item that ends the rotation
        const char* globe;  // the globe turned before
        const char* ticked; // the map kind ticked afterwards
        bool flat;          // the map the stop leaves is flat
    } cases[] = {
        {"Rotieren... again", "mnuKartRotat", "mnuKartEarth", "mnuKartEarth", false},
        {"the flat map", "mKF", "mnuKartEarth", "mKF", true},
        {"the slow globe", "mnuKartEarthSlow", "mnuKartEarth", "mnuKartEarthSlow", false},
        {"the fast globe after the slow one", "mnuKartEarth", "mnuKartEarthSlow", "mnuKartEarth", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooseMenuItem(QString::fromLatin1(c.globe));
        ASSERT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe is shown";
        const QImage still = mapOnceStill();
        rotateWithXStep(QStringLiteral("120"));
        EXPECT_EQ(map().rotationSteps()[0], 120.f);
        ASSERT_TRUE(waitUntil([this] { return statusText(1).startsWith(rotatingNote()); }))
            << "the status bar notes the rotation: " << statusText(1).toStdString();
        const auto turned = [&still](const std::vector<QImage>& kinds) {
            return kinds.size() >= 2 && std::any_of(kinds.begin(), kinds.end(), [&](const QImage& i) { return i != still; });
        };
        const float angleBefore = mapView.globeAngleX;
        const std::vector<QImage> turning = mapLooksUntil(turned);
        EXPECT_GE(turning.size(), 2u) << "the globe turns on the screen; its angle went from " << angleBefore << " to "
                                      << mapView.globeAngleX << ", turning " << map().globeRotating();
        EXPECT_TRUE(turned(turning)) << "the screen shows the turned globe";

        chooseMenuItem(QString::fromLatin1(c.stop));
        ASSERT_TRUE(waitUntil([&] { return (flatMapView != 0) == c.flat; }));
        EXPECT_TRUE(waitUntil([this] { return !map().globeRotating(); })) << "the rotation has ended";
        EXPECT_FALSE(statusText(1).startsWith(rotatingNote())) << statusText(1).toStdString();
        EXPECT_TRUE(f.action(QString::fromLatin1(c.ticked))->isChecked());
        // Once the map kind is drawn, nothing moves on the screen.
        mapOnceStill();
        const std::vector<QImage> after = mapLooksFor(750);
        ASSERT_EQ(after.size(), 1u) << "the map stands still";
        if (c.flat)
            EXPECT_EQ(after.back(), flatBefore) << "the flat map of the trip, no globe over it";
        else
            EXPECT_NE(after.back(), flatBefore);
    }
    // The flat map stays flat: the key of the rotation does nothing there.
    chooseMenuItem(QStringLiteral("mKF"));
    ASSERT_TRUE(waitUntil([] { return flatMapView != 0; }));
    mapOnceStill();
    clickAt(&map(), QPoint(map().width() - 60, 60));
    pressKey(QStringLiteral("r"));
    letRun(500);
    EXPECT_TRUE(modalTitle().isEmpty()) << modalTitle().toStdString();
    EXPECT_FALSE(map().globeRotating());
    mapOnceStill();
    EXPECT_EQ(mapLooksFor(600).size(), 1u);
}

// A machine that takes long for each step of the rotation (a slow or busy
// one) still shows the globe turning: each step drawn is shown, and the
// rotation ends when asked. Here each step takes longer than the gaps
// between the looks at the screen.
TEST_F(GlobeRotationTest, TheGlobeTurnsOnTheScreenHoweverLongEachStepTakes)
{
    startOnPassage();
    const auto step = map().hooks.stepGlobeRotation;
    ASSERT_TRUE(step);
    map().hooks.stepGlobeRotation = [step] {
        // The drawing of a loaded machine, a quarter of a second a step.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
        step();
        std::this_thread::sleep_until(end);
    };
    const struct {
        const char* name;
        const char* globe;
    } cases[] = {
        {"the fast globe", "mnuKartEarth"},
        {"the slow globe", "mnuKartEarthSlow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooseMenuItem(QString::fromLatin1(c.globe));
        ASSERT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe is shown";
        const QImage still = mapOnceStill();
        rotateWithXStep(QStringLiteral("120"));
        ASSERT_TRUE(map().globeRotating());
        // A step of 120 degrees turns the globe through three orientations:
        // the screen shows it turned, and as it stood once it has come
        // round. (A look taken while the program hands the server a picture
        // may show parts of two; the looks go on until both were seen.)
        const auto cameRound = [&still](const std::vector<QImage>& kinds) {
            return std::find(kinds.begin(), kinds.end(), still) != kinds.end() &&
                   std::any_of(kinds.begin(), kinds.end(), [&](const QImage& i) { return i != still; });
        };
        const std::vector<QImage> turning = mapLooksUntil(cameRound);
        EXPECT_TRUE(cameRound(turning)) << "the globe turns on the screen and comes round; " << turning.size()
                                        << " pictures seen, its angle is " << mapView.globeAngleX;

        chooseMenuItem(QStringLiteral("mnuKartRotat"));
        EXPECT_TRUE(waitUntil([this] { return !map().globeRotating(); })) << "the rotation has ended";
        mapOnceStill();
        EXPECT_EQ(mapLooksFor(750).size(), 1u) << "the map stands still";
    }
}
