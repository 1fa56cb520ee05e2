// The standard settings brought back over a trip whose units differ from
// them, as a user's hand does it through the X server: Extras > Optionen,
// Als Standard übernehmen while the distances are in sm; km, Übernehmen,
// Umrechnen; then Extras > Optionen, Standard, Ja, and the unit question
// answered each way a user can. Whatever the answer, the trip manager's
// headers name the units its figures are in, and the saved file holds the
// same units and figures: Abbrechen keeps the trip in km and shows km.
// And the standard saved, then the options left with Abbrechen: the
// program goes on in its trip's units.
#include "options_steps.h"
#include "realinput_fixture.h"

#include "core/program_windows.h"
#include "core/settings_state.h"
#include "settings/config_file.h"
#include "settings/options_apply.h"
#include "settings/options_rules.h"
#include "settings/ui/frmOption.h"
#include "ships/ship_file.h"
#include "trip/trip_text_format.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

using namespace crv;
using namespace crvtest;
using namespace crvtest::options;

namespace {

// How the unit question that follows the restored standard is answered.
enum class StandardUnitAnswer { Convert, Keep, Cancel, Closed };

struct StandardUnitsCase {
    const char* name;
    StandardUnitAnswer answer;
    const char* unit;        // the trip's distance unit afterwards
    const char* distance;    // waypoint 2's distance as the grid shows it
    const char* rate;        // and its main engine's consumption
};
void PrintTo(const StandardUnitsCase& c, std::ostream* os) { *os << c.name; }

// A figure as the grid shows it, with a point for the decimal separator of
// whichever locale it was written in.
std::string figureText(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.')).toStdString();
}

class StandardUnitsTest : public RealInputTest, public ::testing::WithParamInterface<StandardUnitsCase> {
protected:
    // A trip in t, kn and sm of two waypoints, 100 sm apart, the second
    // reached at 0.05 t/sm.
    void writeFiguredTrip(const QString& path)
    {
        DocumentHeader h;
        h.count = 2;
        h.title = QStringLiteral("Nordsee");
        h.fuelUnit = QStringLiteral("t");
        h.speedUnit = QStringLiteral("kn");
        h.distUnit = QStringLiteral("sm");
        h.density = 0.95f;
        const int widths[] = {384, 1956, 924, 876, 780, 708, 588, 588, 840, 588, 840, 840, 732, 624, 624, 492};
        for (size_t c = 0; c < std::size(widths); ++c)
            h.colWidths[c] = int16_t(widths[c]);
        std::vector<TripWaypoint> wps(3);
        wps[1].name = QStringLiteral("Hamburg");
        wps[1].lon = -9.97f;
        wps[1].lat = 53.55f;
        wps[1].kind = DestinationPoint;
        wps[2].name = QStringLiteral("Rotterdam");
        wps[2].lon = -4.1f;
        wps[2].lat = 51.95f;
        wps[2].kind = DestinationPoint;
        wps[2].cumDist = 100;
        wps[2].speed = 12;
        wps[2].meRate = 0.05f;
        wps[2].rateDist = 1;
        for (int i = 1; i <= 2; ++i)
            wps[size_t(i)].number = int16_t(i);
        const std::vector<ShipRecord> ships = readShipFile(QStringLiteral(CRV_DATA_FILES_DIR "/Ships.Fil"));
        ASSERT_FALSE(ships.empty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTripText(h, wps, CalcSettings{}, ships.front(), MapView{}));
    }

    // What the trip manager shows of waypoint 2 and over it.
    struct Shown {
        QString distHeader, rateHeader;
        std::string distance, rate;
    };
    static Shown shownBy(frmTrpM& tm)
    {
        QAbstractItemModel* m = tm.model();
        auto header = [m](TripGridColumn c) {
            return m->headerData(int(c), Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        };
        auto cell = [m](TripGridColumn c) {
            return figureText(m->data(m->index(1, int(c)), Qt::DisplayRole).toString());
        };
        return {header(TripGridColumn::CumDist), header(TripGridColumn::MeRate), cell(TripGridColumn::CumDist),
                cell(TripGridColumn::MeRate)};
    }
};

// The same trip and looks, without the unit question's answers.
class StandardUnitsSaveTest : public StandardUnitsTest {};

}  // namespace

TEST_P(StandardUnitsTest, TheTripManagerShowsTheUnitsItsFiguresAreIn)
{
    const StandardUnitsCase& c = GetParam();
    const QString trip = userFile(QStringLiteral("STANDARD.DAT"));
    writeFiguredTrip(trip);
    startOnScreen(trip);
    ASSERT_EQ(tripHeader.count, 2);
    ASSERT_EQ(unitSettings.distUnit, QStringLiteral("sm"));
    ASSERT_FALSE(QFile::exists(homeFile(QStringLiteral("TD_stnd.fil"))));
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    frmTrpM* tm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tm = programObjectAs<frmTrpM>(QStringLiteral("frmTrpM"))) && tm->isVisible(); }));
    ASSERT_EQ(shownBy(*tm).distance, "100.0");

    // The sm settings as the standard (on the first page); then km (on the
    // units page), Übernehmen, Umrechnen.
    options::saveStandardThenKm([this] { chooseMenuItem(QStringLiteral("mnuExtraOpt")); },
                                homeFile(QStringLiteral("TD_stnd.fil")));
    ASSERT_TRUE(QFile::exists(homeFile(QStringLiteral("TD_stnd.fil"))));
    ASSERT_EQ(tripHeader.distUnit, QStringLiteral("km"));
    ASSERT_TRUE(waitUntil([&] { return shownBy(*tm).distance == "185.2"; })) << shownBy(*tm).distance;

    // Standard, Ja, and the unit question answered.
    auto asked = std::make_shared<bool>(false);
    whenModal(isOptions, [c, asked](QWidget* w) {
        auto* o = static_cast<frmOption*>(w);
        whenModal(isMessage(restoreQuestionTitle), [c, asked](QWidget* restore) {
            whenModal(isMessage(unitQuestionTitle), [c, asked](QWidget* q) {
                *asked = true;
                auto* m = static_cast<frmAbf*>(q);
                switch (c.answer) {
                case StandardUnitAnswer::Convert: click(m->cmdF[0]); break;
                case StandardUnitAnswer::Keep: click(m->cmdF[1]); break;
                case StandardUnitAnswer::Cancel: click(m->cmdF[2]); break;
                case StandardUnitAnswer::Closed: pressKey(QStringLiteral("Escape")); break;
                }
            });
            click(static_cast<frmAbf*>(restore)->cmdF[0]);
        });
        click(o->Command1);
    });
    chooseMenuItem(QStringLiteral("mnuExtraOpt"));
    ASSERT_TRUE(waitUntil([asked] { return *asked && !QApplication::activeModalWidget(); }));
    letRun(300);

    const QString unit = QString::fromLatin1(c.unit);
    EXPECT_EQ(tripHeader.distUnit.toStdString(), c.unit);
    EXPECT_EQ(unitSettings.distUnit.toStdString(), c.unit) << "the units shown";
    const Shown shown = shownBy(*tm);
    EXPECT_TRUE(shown.distHeader.endsWith(QStringLiteral("(") + unit + QStringLiteral(")"))) << shown.distHeader.toStdString();
    EXPECT_TRUE(shown.rateHeader.endsWith(QStringLiteral("(t/") + unit + QStringLiteral(")"))) << shown.rateHeader.toStdString();
    EXPECT_EQ(shown.distance, c.distance);
    EXPECT_EQ(shown.rate, c.rate);
    if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
        screenShot().save(QDir(dir).filePath(QStringLiteral("standard_units_%1.png").arg(int(c.answer))));

    // The saved file holds what the screen shows.
    chooseMenuItem(QStringLiteral("mnuFileTrpsave"));
    ASSERT_TRUE(waitUntil([] { return !tripHeader.modified && !QApplication::activeModalWidget(); }));
    QFile file(trip);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ParsedTrip saved = parseTripText(file.readAll(), DocumentHeader{}, trip);
    EXPECT_EQ(saved.header.distUnit.toStdString(), c.unit);
    ASSERT_GE(saved.waypoints.size(), 3u);
    EXPECT_EQ(figureText(tripGridCellText(saved.waypoints[2], 2, int(TripGridColumn::CumDist))), c.distance);
    EXPECT_EQ(figureText(tripGridCellText(saved.waypoints[2], 2, int(TripGridColumn::MeRate))), c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StandardUnitsTest,
    ::testing::Values(StandardUnitsCase{"Umrechnen", StandardUnitAnswer::Convert, "sm", "100.0", "0.0500/1"},
                      StandardUnitsCase{"Beibehalten", StandardUnitAnswer::Keep, "sm", "185.2", "0.0270/1"},
                      StandardUnitsCase{"Abbrechen", StandardUnitAnswer::Cancel, "km", "185.2", "0.0270/1"},
                      // A question closed converts nothing the user did not
                      // ask for: it counts as Abbrechen.
                      StandardUnitsCase{"Closed", StandardUnitAnswer::Closed, "km", "185.2", "0.0270/1"}),
    [](const ::testing::TestParamInfo<StandardUnitsCase>& i) { return std::string(i.param.name); });

// km chosen on the units page, Als Standard übernehmen on the first page,
// then Abbrechen: the standard file holds km, as chosen, and the program
// goes on in the sm its trip's figures are in, its settings file with it.
// The trip manager used to name km over the trip's unconverted sm after
// that Abbrechen, as the save had taken km into the program's settings.
TEST_F(StandardUnitsSaveTest, AbbrechenAfterSavingTheStandardKeepsTheTripsUnitsShown)
{
    const QString trip = userFile(QStringLiteral("STANDARD.DAT"));
    writeFiguredTrip(trip);
    startOnScreen(trip);
    ASSERT_EQ(unitSettings.distUnit, QStringLiteral("sm"));
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    frmTrpM* tm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tm = programObjectAs<frmTrpM>(QStringLiteral("frmTrpM"))) && tm->isVisible(); }));
    const QString standardFile = homeFile(QStringLiteral("TD_stnd.fil"));
    ASSERT_FALSE(QFile::exists(standardFile));
    auto cancelled = std::make_shared<bool>(false);
    whenModal(isOptions, [standardFile, cancelled](QWidget* w) {
        auto* o = static_cast<frmOption*>(w);
        toPage(o, OptionsTab::Units);
        QRadioButton* km = o->optD[0];
        clickAt(km, QPoint(8, km->height() / 2));
        toPage(o, OptionsTab::General);
        click(o->cmdStnd);
        waitUntil([standardFile] { return QFile::exists(standardFile); });
        click(o->cmdZurueck);
        *cancelled = true;
    });
    chooseMenuItem(QStringLiteral("mnuExtraOpt"));
    ASSERT_TRUE(waitUntil([cancelled] { return *cancelled && !QApplication::activeModalWidget(); }));
    letRun(300);
    const StandardRead standard = readStandardHead(standardFile);
    ASSERT_TRUE(standard.head.has_value());
    EXPECT_EQ(standard.head->unitSettings.distUnit, QStringLiteral("km")) << "the standard saved";
    const Shown shown = shownBy(*tm);
    EXPECT_TRUE(shown.distHeader.endsWith(QStringLiteral("(sm)"))) << shown.distHeader.toStdString();
    EXPECT_EQ(shown.distance, "100.0");
    EXPECT_EQ(tripHeader.distUnit, QStringLiteral("sm"));
    // The program's settings file, read back, holds the units it shows.
    QFile configFile(homeFile(QStringLiteral("config.fil")));
    ASSERT_TRUE(configFile.open(QIODevice::ReadOnly));
    ConfigSettings config;
    ASSERT_TRUE(decodeConfig(configFile.readAll(), config).complete());
    EXPECT_EQ(config.unitSettings.distUnit, QStringLiteral("sm")) << "the settings file";
}
