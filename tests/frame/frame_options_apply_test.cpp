// The options dialog's apply through the program's own menu: what it writes
// into the settings file and the small map's world picture.
#include "frame_fixture.h"

#include "core/def_txt.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "settings/config_file.h"
#include "settings/printer_file.h"
#include "settings/settings_files.h"
#include "settings/ui/frmOption.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <QTimer>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

// Runs `act` on the options dialog once the menu item has opened it.
void onOptionsDialog(const std::function<void(frmOption&)>& act)
{
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<frmOption*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
        // A dialog the action left open is closed, so that the test goes on.
        if (d->isVisible()) {
            ADD_FAILURE() << "the options dialog stayed open";
            d->cmdZurueck->click();
        }
    });
}

ConfigSettings readSettings(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    ConfigSettings s;
    decodeConfig(f.readAll(), s);
    return s;
}

// The settings files the options dialog reads besides the settings: the
// numbered texts and one printer profile.
void writeOptionsFiles(const QString& home)
{
    writeDefTxtFile(home + QStringLiteral("/files/DefTxt.fil"), std::vector<QString>(42));
    PrinterProfile laser;
    laser.name = QStringLiteral("Laser");
    laser.style = printMapStyle;
    writePrinterFile(home + QStringLiteral("/files/printers.fil"), {laser});
}

QColor colourOf(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

// "Große Symbole" and Apply: the settings file holds the large icons at
// once, not only after a normal exit; and the toolbar shows them.
TEST_F(FrameTest, TheApplyWritesTheChosenToolbarIconSize)
{
    MDI1& f = start();
    writeOptionsFiles(home.path());
    script().clear();
    for (const bool large : {true, false}) {
        SCOPED_TRACE(large ? "large" : "small");
        onOptionsDialog([large](frmOption& d) {
            d.chkTlbm->setChecked(large);
            d.cmdUeber->click();
        });
        f.runMenuItem(QStringLiteral("mnuExtraOpt"));
        EXPECT_EQ(readSettings(homeFile("config.fil")).toolbarIconSize.trimmed(),
                  large ? QStringLiteral("G") : QString());
        EXPECT_EQ(f.tags.largeToolbarImages, large);
    }
    EXPECT_EQ(script().unanswered(), 0);
}

// "Standard" restores a style whose sea, land and coast colours differ from
// the present ones: the small map's world picture is drawn anew in them and
// stored, so it shows them after a restart too.
TEST_F(FrameTest, RestoringTheStandardRenewsTheSmallMapsColours)
{
    MDI1& f = start();
    writeOptionsFiles(home.path());
    ConfigSettings standard;
    putSharedSettings(standard);
    standard.screenMapStyle.seaColor = 0x00C000;   // green sea
    standard.screenMapStyle.landColor = 0x0000C0;  // red land
    standard.screenMapStyle.coastColor = 0x000000;
    ASSERT_NE(standard.screenMapStyle.seaColor, screenMapStyle.seaColor);
    writeFileSafely(homeFile("TD_stnd.fil"), encodeConfig(standard));
    const QString picture = homeFile("files/litmap.bmp");
    const QImage before(picture);
    ASSERT_FALSE(before.isNull());

    script().clear();
    script().push(0);  // Ja: restore the standard
    onOptionsDialog([](frmOption& d) { d.Command1->click(); });
    f.runMenuItem(QStringLiteral("mnuExtraOpt"));

    EXPECT_EQ(screenMapStyle.seaColor, 0x00C000u);
    const QImage after(picture);
    ASSERT_FALSE(after.isNull());
    // The world picture without outlines is sea throughout.
    EXPECT_EQ(after.pixelColor(after.width() / 2, after.height() / 2), colourOf(0x00C000));
    EXPECT_NE(after.pixelColor(after.width() / 2, after.height() / 2),
              before.pixelColor(before.width() / 2, before.height() / 2));
    EXPECT_EQ(script().unanswered(), 0);
}

#include "core/module1_helpers.h"
#include "core/strings.h"

#include <QDir>
#include <QHeaderView>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

// "Speicherort für Dateien" as the program opens it, in either language: a
// folder that the column shown has room for stands whole, a longer one is
// shortened to that column's width, not to a narrower one.
TEST_F(FrameTest, TheFoldersStandWholeWhereTheirColumnHasRoom)
{
    MDI1& f = start();
    writeOptionsFiles(home.path());
    // The delivered folders, and one far too long for any column.
    std::vector<QString> texts(42);
    const char* const folders[] = {"Trips", "Timetables", "Pictures", "GPS", "Routes\\Port approaches",
                                   "Routes\\Passages", "Routes\\Other routes"};
    for (int i = 0; i < 7; ++i)
        texts[size_t(20 + i)] = QStringLiteral("$$(AppPathTD)$$\\") + QString::fromLatin1(folders[i]);
    texts[22] = QStringLiteral("$$(AppPathTD)$$\\") + QString(30, u'x') + QStringLiteral("\\") + QString(30, u'y') +
                QStringLiteral("\\") + QString(30, u'z') + QStringLiteral("\\Pictures");
    writeDefTxtFile(home.path() + QStringLiteral("/files/DefTxt.fil"), texts);
    const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
    for (int offset : {0, 3000}) {
        SCOPED_TRACE(offset);
        languageOffset = offset;
        int checked = 0;
        onOptionsDialog([&](frmOption& d) {
            // The user clicks the tab.
            QTabBar* bar = d.SSTab1->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(7).center());
            QApplication::processEvents();
            ASSERT_EQ(d.SSTab1->currentIndex(), 7);
            QTableWidget* grid = d.mfgVerz;
            const QFontMetricsF metrics(grid->font());
            const int margins =
                2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
            const double room = grid->columnWidth(1) - margins;
            EXPECT_GE(grid->horizontalHeader()->sectionPosition(1) + grid->columnWidth(1),
                      grid->viewport()->width() - 1);
            for (int row = 0; row < 7; ++row) {
                const QString full = grid->item(row, 1)->toolTip();
                const QString shown = grid->item(row, 1)->text();
                SCOPED_TRACE(full.toStdString());
                if (metrics.horizontalAdvance(full) <= room) {
                    EXPECT_EQ(shown, full);
                } else {
                    EXPECT_NE(shown, full);
                    EXPECT_LE(metrics.horizontalAdvance(shown), room);
                    // Shortened to the column, not to far less.
                    EXPECT_GT(metrics.horizontalAdvance(shown),
                              room - metrics.horizontalAdvance(QStringLiteral("xxxxx")));
                }
                ++checked;
            }
            if (!shots.isEmpty())
                d.grab().save(QDir(shots).filePath(QStringLiteral("options_folders_%1.png").arg(offset)));
            d.cmdZurueck->click();
        });
        f.runMenuItem(QStringLiteral("mnuExtraOpt"));
        EXPECT_EQ(checked, 7);
    }
    languageOffset = 0;
}

#include "core/scripted_interaction.h"
#include "core/interaction.h"

// Trips whose figures a change of units cannot carry (the files that showed
// it, kept under tests/data/reader-faults), opened with Datei > Öffnen and
// their units changed in the options with "Umrechnen": the conversion is
// refused with a message that names the value, and the trip, its units and
// the units shown stay as they were. The value used to stay as it was in
// the new unit, and the way back converted it (3E+38 t through kg came back
// as 3.0E+35 t).
TEST_F(FrameTest, AFigureTheNewUnitsCannotHoldIsRefusedAndTheTripStays)
{
    const struct Case {
        const char* file;
        std::function<QRadioButton*(frmOption&)> unit;
        const char* named;
    } cases[] = {
        {"units_fuel_3e38.trp", [](frmOption& d) { return d.optBV[0]; }, "kg"},
        {"units_dist_3e38.trp", [](frmOption& d) { return d.optD[0]; }, "km"},
        {"units_density_1e-45.trp", [](frmOption& d) { return d.optBV[3]; }, "m3"},
        {"units_ratedist_1e-39.trp", [](frmOption& d) { return d.optBV[4]; }, "l/nm"},
        // 8.4E-45 t at a density of 4 (the stock of the
        // calculation, then a waypoint's stock) went into m3 as 2.8E-45 and
        // came back as 1.12E-44 t: too few digits below the normal floats.
        // The files were copied from the review's collection of reader
        // faults, as the four above.
        {"units_subnormal_stock_density4.trp", [](frmOption& d) { return d.optBV[3]; }, "m3"},
        {"units_subnormal_waypoint_density4.trp", [](frmOption& d) { return d.optBV[3]; }, "m3"},
        // 1E-45 t per 0.03 sm went into kg as 4.670948E-41 kg per 1 sm,
        // which could not go back into t (from the same collection).
        {"units_rate_per_0.03_kg_not_back.trp", [](frmOption& d) { return d.optBV[0]; }, "kg/sm"},
    };
    MDI1& f = start();
    writeOptionsFiles(home.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = homeFile(QString::fromLatin1(c.file));
        const QByteArray bytes = crvtest::readerFaultFile(QString::fromLatin1(c.file));
        ASSERT_FALSE(bytes.isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        script().clear();
        script().push(path);
        f.action(QStringLiteral("mnuFileTrpOpen"))->trigger();
        ASSERT_EQ(tripHeader.filePath, path);
        ASSERT_GT(tripHeader.count, 0);
        const std::vector<TripWaypoint> waypoints = tripWaypoints;
        const DocumentHeader header = tripHeader;
        const CalcSettings settings = calcSettings;
        const UnitSettings shown = unitSettings;

        script().clear();
        script().push(0);                          // "Umrechnen"
        script().push(int(MsgBoxResult::Ok));      // the refusal read
        onOptionsDialog([&c](frmOption& d) {
            c.unit(d)->setChecked(true);
            d.cmdUeber->click();
        });
        f.runMenuItem(QStringLiteral("mnuExtraOpt"));
        const auto& calls = script().calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].kind, ScriptedInteraction::Kind::MessageBox);
        EXPECT_TRUE(calls[1].prompt.contains(QStringLiteral("lässt sich nicht in ") + QString::fromLatin1(c.named) +
                                             QStringLiteral(" umrechnen")))
            << calls[1].prompt.toStdString();
        EXPECT_TRUE(tripWaypoints == waypoints);
        EXPECT_TRUE(calcSettings == settings);
        EXPECT_EQ(tripHeader.fuelUnit, header.fuelUnit);
        EXPECT_EQ(tripHeader.distUnit, header.distUnit);
        EXPECT_EQ(tripHeader.density, header.density);
        EXPECT_EQ(unitSettings.fuelUnit, shown.fuelUnit);
        EXPECT_EQ(unitSettings.distUnit, shown.distUnit);
        EXPECT_EQ(unitSettings.density, shown.density);
        tripHeader.modified = false;
    }
}
