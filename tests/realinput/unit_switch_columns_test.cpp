// A units switch on a trip whose trip manager shows no columns (every
// width 0 in its file), made as a user makes it through the X server:
// Ctrl+E, Einheiten, km, Übernehmen, Umrechnen. The trip manager offers its
// column chooser once for the switch (the refresh for the new settings that
// follows the options' own does not offer it again), and once it is
// cancelled nothing stands in the way of the dialogs that are still open.
#include "options_steps.h"
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "dialogs/ui/FrmEig.h"
#include "dialogs/ui/frmCols.h"
#include "settings/options_rules.h"
#include "settings/ui/frmOption.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <memory>

using namespace crv;
using namespace crvtest;
using crvtest::options::switchDistanceUnit;

namespace {

class UnitSwitchColumnsTest : public RealInputTest {};

// Every column chooser that comes is counted and cancelled with its
// Abbrechen button, noting over which window it came.
struct UnitSwitchChooserWatch {
    int count = 0;
    QPointer<QWidget> last;
    QStringList over;   // the title of the window beneath each
};

void watchUnitSwitchChoosers(const std::shared_ptr<UnitSwitchChooserWatch>& watch)
{
    auto* timer = new QTimer(qApp);
    // Dropped by the test entry point when the test ends.
    timer->setObjectName(QStringLiteral("crvtest-modal-answer"));
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [watch] {
        auto* cols = qobject_cast<frmCols*>(QApplication::activeModalWidget());
        if (!cols || cols == watch->last || !cols->windowHandle() || !cols->windowHandle()->isExposed())
            return;
        watch->last = cols;
        ++watch->count;
        QWidget* beneath = cols->parentWidget() ? cols->parentWidget()->window() : nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != cols && w->isVisible() && w->isModal())
                beneath = w;
        watch->over << (beneath ? beneath->windowTitle() : QString());
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            screenShot().save(dir + QStringLiteral("/chooser_%1.png").arg(watch->over.size()));
        letRun(50);
        clickAt(cols->cmdAbbrechen, cols->cmdAbbrechen->rect().center());
    });
    timer->start();
}

}  // namespace

// The trip manager open beside the map while the distances are switched
// through Extras > Optionen and through the trip's properties (to km, and
// back to sm each): as the options close,
// it shows the trip in the new unit, its headings and its rates per
// distance converted, on the whole of its grid, not only where the options
// lay over it. The screen where the grid stands is compared with what the
// grid draws now.
TEST_F(UnitSwitchColumnsTest, TheOpenTripManagerShowsTheTripInTheNewUnit)
{
    const QString trip = userFile(QStringLiteral("UNITS.DAT"));
    writeTrip(trip, {{"Hamburg", -9.97f, 53.55f, DestinationPoint}, {"Helgoland", -7.9f, 54.2f}, {"Rotterdam", -4.1f, 51.95f, DestinationPoint}});
    startOnScreen(trip);
    // Each waypoint's rate per distance, as the trip stands in its unit
    // (the trip manager not yet loaded).
    for (int i = 1; i <= 3; ++i)
        tripWaypoints[size_t(i)].meRate = 0.5f;
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    frmTrpM* tm = nullptr;
    ASSERT_TRUE(waitUntil([&tm] {
        tm = programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip));
        return tm && tm->isVisible() && !QApplication::activeModalWidget();
    })) << "the trip manager is shown";
    QTableView* grid = tm->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    const auto heading = [grid](TripGridColumn c) { return grid->model()->headerData(int(c), Qt::Horizontal).toString(); };
    const auto cell = [grid](int row, TripGridColumn c) { return grid->model()->index(row - 1, int(c)).data().toString(); };

    // Both ways to the units: Extras > Optionen, and the trip's properties
    // (Ctrl+E) with their Einheiten button, closed with OK after.
    const struct Case {
        const char* name;
        bool fromProperties;
        int distanceButton;   // 0 km, 1 sm
        const char* unit;
    } cases[] = {{"Extras > Optionen, km", false, 0, "km"},
                 {"Extras > Optionen, sm", false, 1, "sm"},
                 {"Ctrl+E, Einheiten, km", true, 0, "km"},
                 {"Ctrl+E, Einheiten, sm", true, 1, "sm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString rateBefore = cell(2, TripGridColumn::MeRate);
        auto asked = std::make_shared<bool>(false);
        auto onOptions = [c, asked](QWidget* m) { switchDistanceUnit(static_cast<frmOption*>(m), c.distanceButton, asked); };
        if (c.fromProperties) {
            whenModal([](QWidget* w) { return qobject_cast<FrmEig*>(w) != nullptr; }, [onOptions, asked](QWidget* w) {
                auto* d = static_cast<FrmEig*>(w);
                whenModal([](QWidget* m) { return qobject_cast<frmOption*>(m) != nullptr; }, onOptions);
                clickAt(d->cmdE, d->cmdE->rect().center());
                waitUntil([d, asked] { return *asked && QApplication::activeModalWidget() == d; }, 20000);
                letRun(300);
                clickAt(d->cmdOK, d->cmdOK->rect().center());
            });
            pressKey(QStringLiteral("ctrl+e"));
        } else {
            whenModal([](QWidget* m) { return qobject_cast<frmOption*>(m) != nullptr; }, onOptions);
            chooseMenuItem(QStringLiteral("mnuExtraOpt"));
        }
        ASSERT_TRUE(waitUntil([asked] { return *asked && !QApplication::activeModalWidget(); }, 30000))
            << "the options asked whether to convert the trip";
        letRun(500);
        ASSERT_EQ(tripHeader.distUnit, QString::fromLatin1(c.unit));
        EXPECT_TRUE(heading(TripGridColumn::CumDist).contains(QString::fromLatin1(c.unit)))
            << "the distance's heading: " << heading(TripGridColumn::CumDist).toStdString();
        EXPECT_NE(cell(2, TripGridColumn::MeRate).toStdString(), rateBefore.toStdString()) << "the rate per distance converted";
        EXPECT_EQ(cell(2, TripGridColumn::MeRate).toStdString(),
                  tripGridCellText(tripWaypoints[2], 2, int(TripGridColumn::MeRate)).toStdString());
        // On the screen: the grid, its headings with it, as it draws now.
        const QImage drawn = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = screenShotOf(grid).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), shown.size());
        int differing = 0;
        QRect where;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != shown.pixel(x, y)) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
        EXPECT_EQ(differing, 0) << "the screen shows the grid otherwise than it draws now in " << differing
                                << " pixels, within (" << where.x() << "," << where.y() << " " << where.width() << "x"
                                << where.height() << ")";
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            screenShot().save(dir + QStringLiteral("/units_%1_%2.png").arg(c.fromProperties ? "properties" : "options", c.unit));
    }
}

TEST_F(UnitSwitchColumnsTest, TheColumnChooserComesOnceForAUnitsSwitch)
{
    const QString trip = userFile(QStringLiteral("NOCOLUMNS.DAT"));
    writeTrip(trip, {{"Hamburg", -9.97f, 53.55f, DestinationPoint}, {"Rotterdam", -4.1f, 51.95f, DestinationPoint}});
    {
        // No column of the trip manager is wide enough to be seen.
        QFile file(trip);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        const QByteArray widths("384,1956,924,876,780,708,588,588,840,588,840,840,732,624,624,492");
        ASSERT_TRUE(text.contains(widths));
        text.replace(widths, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    startOnScreen(trip);
    auto watch = std::make_shared<UnitSwitchChooserWatch>();
    watchUnitSwitchChoosers(watch);

    // The trip manager opened offers the chooser as it loads; cancelled.
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    ASSERT_TRUE(waitUntil([watch] { return watch->count == 1 && !QApplication::activeModalWidget(); }));
    letRun(300);
    ASSERT_EQ(watch->count, 1);
    watch->count = 0;
    watch->over.clear();

    // The two ways to the units: the trip's properties (Ctrl+E) and their
    // Einheiten button, and Extras > Optionen with its Einheiten page; each
    // switches the distances, to km and back to sm.
    const struct Case {
        const char* name;
        bool fromProperties;
        int distanceButton;   // 0 km, 1 sm
        const char* unit;
    } cases[] = {
        {"Ctrl+E, Einheiten, km", true, 0, "km"},
        {"Extras > Optionen, Einheiten, sm", false, 1, "sm"},
        {"Extras > Optionen, Einheiten, km", false, 0, "km"},
        {"Ctrl+E, Einheiten, sm", true, 1, "sm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        watch->count = 0;
        watch->over.clear();
        auto asked = std::make_shared<bool>(false);
        auto options = std::make_shared<bool>(false);
        auto propertiesBack = std::make_shared<bool>(false);
        auto onOptions = [c, asked, options](QWidget* m) {
            *options = true;
            switchDistanceUnit(static_cast<frmOption*>(m), c.distanceButton, asked);
        };
        if (c.fromProperties) {
            whenModal([](QWidget* w) { return qobject_cast<FrmEig*>(w) != nullptr; },
                      [onOptions, asked, propertiesBack](QWidget* w) {
                          auto* d = static_cast<FrmEig*>(w);
                          whenModal([](QWidget* m) { return qobject_cast<frmOption*>(m) != nullptr; }, onOptions);
                          clickAt(d->cmdE, d->cmdE->rect().center());
                          // Back on the properties page, nothing in front of it: OK.
                          *propertiesBack = waitUntil([d, asked] {
                              return *asked && QApplication::activeModalWidget() == d;
                          }, 20000);
                          letRun(300);
                          clickAt(d->cmdOK, d->cmdOK->rect().center());
                      });
            pressKey(QStringLiteral("ctrl+e"));
        } else {
            whenModal([](QWidget* m) { return qobject_cast<frmOption*>(m) != nullptr; }, onOptions);
            chooseMenuItem(QStringLiteral("mnuExtraOpt"));
        }
        ASSERT_TRUE(waitUntil([asked] { return *asked && !QApplication::activeModalWidget(); }, 30000))
            << "options " << *options << ", choosers " << watch->count;
        // Whatever follows the switch comes now.
        letRun(1000);
        EXPECT_FALSE(QApplication::activeModalWidget());
        if (c.fromProperties) {
            EXPECT_TRUE(*propertiesBack) << "the properties page is in front again once the options closed";
        }
        EXPECT_EQ(watch->count, 1) << "over: " << watch->over.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(tripHeader.distUnit, QString::fromLatin1(c.unit));
    }
}
