// The options dialog driven as a user would, offscreen with scripted
// answers under a decimal-comma locale: opening and OK without a change
// write the same settings bytes, the reset puts back what changed at once,
// the modes, colours and fonts, the printer profiles, the unit question and
// the standard settings.
#include "core/def_txt.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/rtf.h"
#include "core/settings_records.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "settings/config_file.h"
#include "settings/printer_file.h"
#include "settings/settings_files.h"
#include "settings/ui/frmOption.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace crv;
using crvtest::script;

namespace {

PrinterProfile profileNamed(const char* name, int id, uint32_t land)
{
    PrinterProfile p;
    p.name = QString::fromUtf8(name);
    p.style = defaultConfigSettings().printMapStyle;
    p.style.profileId = int16_t(id);
    p.style.landColor = land;
    return p;
}

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("files"));
        resetModule1();
        setProgramFolder(home.path());
        languageOffset = 0;
        takeSharedSettings(defaultConfigSettings());
        std::vector<QString> entries(42);
        entries[size_t(DefTxtEntry::WaypointName)] = QStringLiteral("WP");
        entries[size_t(DefTxtEntry::TripFolder)] = home.path() + QStringLiteral("/Trips");
        writeDefTxtFile(defTxtPath(), entries);
        writePrinterFile(printersPath(), {profileNamed("A3 Plotter", 0, 0x00FFFF), profileNamed("Laser", 1, 0xFF00FF)});
        printMapStyle = profileNamed("Laser", 1, 0xFF00FF).style;
        optionsDialogHooks() = {};
        optionsDialogHooks().saveSettings = [this] {
            ++saves;
            writeFileSafely(configPath(), configBytes());
        };
        script().clear();
    }
    void TearDown() override
    {
        optionsDialogHooks() = {};
        setProgramFolder(QString());
        QLocale::setDefault(QLocale::system());
        languageOffset = 0;
    }

    QString printersPath() const { return home.filePath(QStringLiteral("files/printers.fil")); }
    QString configPath() const { return home.filePath(QStringLiteral("config.fil")); }
    static QByteArray configBytes()
    {
        ConfigSettings s = defaultConfigSettings();
        putSharedSettings(s);
        return encodeConfig(s);
    }

    // Opens the dialog and runs `act` once it shows; the dialog must be gone
    // afterwards.
    void run(OptionsRequest& request, const std::function<void(frmOption&)>& act)
    {
        frmOption dialog(request);
        dialog.load();
        QTimer::singleShot(0, &dialog, [&] {
            // Focus changes reach the fields only in the active window.
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            act(dialog);
        });
        dialog.exec();
        EXPECT_FALSE(dialog.isVisible());
    }

    QTemporaryDir home;
    int saves = 0;
};

TEST_F(OptionsDialogTest, OkWithoutAChangeWritesTheSameSettingsInEveryMode)
{
    plotScale = 0.8f;
    screenMapStyle.lineWidth = 1.2345678f;
    const QByteArray before = configBytes();
    const QByteArray printers = readWholeFile(printersPath());
    for (OptionsOpenMode mode : {OptionsOpenMode::Full, OptionsOpenMode::Units, OptionsOpenMode::MapPrintSetup}) {
        SCOPED_TRACE(int(mode));
        OptionsRequest request;
        request.mode = mode;
        request.unitsOf = OptionsUnitsTarget::None;
        run(request, [](frmOption& d) {
            // The line width's field had the focus when OK was pressed.
            if (d.txtE[5]->isVisible())
                d.txtE[5]->setFocus();
            d.cmdUeber->click();
        });
        EXPECT_TRUE(request.applied);
        EXPECT_EQ(readWholeFile(configPath()), before);
        EXPECT_EQ(readWholeFile(printersPath()), printers);
    }
    EXPECT_EQ(saves, 3);
}

TEST_F(OptionsDialogTest, ModesShowTheirTabsAndTheMapPrintSetupIsAbandonedByTheReset)
{
    OptionsRequest request;
    request.mode = OptionsOpenMode::MapPrintSetup;
    run(request, [](frmOption& d) {
        for (int t = 0; t < 8; ++t)
            EXPECT_EQ(d.SSTab1->isTabVisible(t), t == 2) << t;
        EXPECT_FALSE(d.Command1->isVisible());
        EXPECT_EQ(d.cmdUeber->text(), resText(3631));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(request.printAbandoned);
    EXPECT_FALSE(request.applied);

    OptionsRequest full;
    full.startTab = 1;
    calcRunning = -1;
    run(full, [](frmOption& d) {
        EXPECT_EQ(d.SSTab1->currentIndex(), 1);
        EXPECT_FALSE(d.SSTab1->isTabVisible(4));
        d.close();
    });
    calcRunning = 0;
}

// Opened for a trip's units (the properties page's button), the dialog
// shows its units page; while a calculation runs, which keeps the units
// page away, the default texts.
TEST_F(OptionsDialogTest, TheUnitsModeOpensOnTheUnitsPage)
{
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "a calculation running" : "no calculation");
        calcRunning = running ? -1 : 0;
        OptionsRequest request;
        request.mode = OptionsOpenMode::Units;
        request.unitsOf = OptionsUnitsTarget::None;
        run(request, [running](frmOption& d) {
            const int page = int(running ? OptionsTab::DefaultTexts : OptionsTab::Units);
            EXPECT_EQ(d.SSTab1->currentIndex(), page);
            EXPECT_TRUE(d.SSTab1->currentWidget()->isVisible());
            d.cmdZurueck->click();
        });
    }
    calcRunning = 0;
}

// The caption of the computer's offset to UT names Greenwich Mean Time in
// both languages.
TEST_F(OptionsDialogTest, TheTimeShiftCaptionNamesGreenwichMeanTime)
{
    for (const int language : {0, 3000}) {
        SCOPED_TRACE(language);
        languageOffset = language;
        OptionsRequest request;
        run(request, [](frmOption& d) {
            const QString caption = d.Label1[0]->text();
            EXPECT_TRUE(caption.contains(QStringLiteral("GMT (Greenwich Mean Time)"))) << caption.toStdString();
            d.cmdZurueck->click();
        });
    }
}

TEST_F(OptionsDialogTest, TheResetPutsBackColoursFontsWidthsTheProfileAndTheLanguage)
{
    const MapStyle screen = screenMapStyle;
    const MapStyle print = printMapStyle;
    const MapView view = mapView;
    const QByteArray printers = readWholeFile(printersPath());
    OptionsRequest request;
    run(request, [](frmOption& d) {
        // Red for the sea, a font of 11.5 points, a narrower line.
        d.lstkartFarb[0]->setCurrentRow(1);
        script().pushAll({0x0000FF, FontChoice{QStringLiteral("Liberation Serif"), 11.5, true, false}});
        d.cmdKartFarb[0]->click();
        EXPECT_EQ(screenMapStyle.seaColor, 0x0000FFu);
        d.cmdSchr[0]->click();
        EXPECT_EQ(screenMapStyle.fontSize, 12);
        EXPECT_EQ(screenMapStyle.fontName, QStringLiteral("Liberation Serif"));
        d.txtE[5]->setText(QStringLiteral("3,5"));
        d.txtE[5]->setFocus();
        d.txtE[4]->setFocus();
        EXPECT_EQ(screenMapStyle.lineWidth, 3.5f);
        d.fraWPnames->setChecked(!d.fraWPnames->isChecked());
        // Another profile, its land colour changed and kept.
        d.SSTab1->setCurrentIndex(2);
        script().pushAll({0x123456});
        d.lstkartFarb[1]->setCurrentRow(6);
        d.cmdKartFarb[1]->click();
        script().push(0);  // keep the change in "Laser"
        d.cmbPrinter->setCurrentIndex(0);
        d.switchProfile(0);
        EXPECT_EQ(printMapStyle.profileId, 0);
        d.SSTab1->setCurrentIndex(5);
        d.show();
        d.OptLang[0]->click();
        EXPECT_EQ(languageOffset, 3000);
        d.cmdZurueck->click();
    });
    EXPECT_EQ(screenMapStyle, screen);
    EXPECT_EQ(printMapStyle, print);
    EXPECT_EQ(mapView, view);
    EXPECT_EQ(languageOffset, 0);
    EXPECT_EQ(readWholeFile(printersPath()), printers);
    EXPECT_EQ(saves, 0);
}

TEST_F(OptionsDialogTest, TheApplyStoresTheShownProfileAndWritesEveryProfile)
{
    OptionsRequest request;
    run(request, [](frmOption& d) {
        EXPECT_EQ(d.cmbPrinter->currentText(), QStringLiteral("Laser"));
        d.lstkartFarb[1]->setCurrentRow(0);
        script().push(0x00FF00);
        d.cmdKartFarb[1]->click();
        d.cmdUeber->click();
    });
    const std::vector<PrinterProfile> stored = readPrinterFile(printersPath());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, QStringLiteral("A3 Plotter"));
    EXPECT_EQ(stored[1].style.townColor, 0x00FF00u);
    EXPECT_EQ(printMapStyle.townColor, 0x00FF00u);
}

TEST_F(OptionsDialogTest, ProfilesAreCreatedRenamedAndDeletedInTheWorkingCopyOnly)
{
    const QByteArray printers = readWholeFile(printersPath());
    OptionsRequest request;
    run(request, [](frmOption& d) {
        // "Laser" renamed to a taken name is refused, then to "LASER".
        script().pushAll({QStringLiteral("a3 plotter "), int(MsgBoxResult::Ok), QStringLiteral("LASER")});
        d.cmdBa[0]->click();
        EXPECT_EQ(d.cmbPrinter->currentText(), QStringLiteral("LASER"));
        // A new profile under a free identifier, selected at once.
        script().push(QStringLiteral("Inkjet"));
        d.cmdBa[2]->click();
        EXPECT_EQ(d.cmbPrinter->currentText(), QStringLiteral("Inkjet"));
        EXPECT_EQ(printMapStyle.profileId, 2);
        EXPECT_EQ(d.cmbPrinter->count(), 3);
        // Deleting selects the first entry without asking about changes.
        script().push(0);
        d.cmdBa[1]->click();
        EXPECT_EQ(d.cmbPrinter->count(), 2);
        EXPECT_EQ(d.cmbPrinter->currentText(), QStringLiteral("A3 Plotter"));
        d.cmdZurueck->click();
    });
    EXPECT_EQ(readWholeFile(printersPath()), printers);
}

TEST_F(OptionsDialogTest, TheUnitQuestionSettlesTheTripsUnits)
{
    unitSettings.distUnit = QStringLiteral("sm");
    unitSettings.speedUnit = QStringLiteral("kn");
    unitSettings.fuelUnit = QStringLiteral("t");
    unitSettings.density = 0.9f;
    auto openTrip = [] {
        tripHeader = DocumentHeader{};
        tripHeader.count = 2;
        tripHeader.filePath = QStringLiteral("/trips/North.dat");
        tripHeader.distUnit = QStringLiteral("SM");  // the case does not count
        tripHeader.speedUnit = QStringLiteral("kn");
        tripHeader.fuelUnit = QStringLiteral("t");
        tripHeader.density = 0.9f;
        tripWaypoints.assign(3, TripWaypoint{});
        tripWaypoints[2].cumDist = 100;
    };
    const struct {
        int answer;   // -1 the question closed
        QString dist;
        float cumDist;
        bool modified;
    } cases[] = {
        {0, QStringLiteral("km"), 185.2f, true},
        {1, QStringLiteral("km"), 100.0f, true},
        {2, QStringLiteral("SM"), 100.0f, false},
        {-1, QStringLiteral("SM"), 100.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        openTrip();
        unitSettings.distUnit = QStringLiteral("sm");
        OptionsRequest request;
        request.unitsOf = OptionsUnitsTarget::Trip;
        run(request, [&](frmOption& d) {
            d.optD[0]->click();
            EXPECT_TRUE(d.optBV[1]->text().endsWith(resText(2737)));
            script().push(c.answer);
            d.cmdUeber->click();
        });
        EXPECT_EQ(tripHeader.distUnit, c.dist);
        // Distances are converted from the stored values.
        EXPECT_NEAR(tripWaypoints[2].cumDist, c.cumDist, 0.15);
        EXPECT_EQ(tripHeader.modified, c.modified);
        EXPECT_EQ(unitSettings.distUnit, c.modified ? QStringLiteral("km") : QStringLiteral("sm"));
    }
    // The same units: no question at all.
    openTrip();
    unitSettings.distUnit = QStringLiteral("sm");
    script().clear();
    OptionsRequest request;
    run(request, [](frmOption& d) { d.cmdUeber->click(); });
    EXPECT_TRUE(script().calls().empty());
}

TEST_F(OptionsDialogTest, ARestoreTakesTheFirstNineItemsOfTheStandardFileAllOrNone)
{
    const QString standard = home.filePath(QStringLiteral("TD_stnd.fil"));
    ConfigSettings s = defaultConfigSettings();
    s.unitSettings.distUnit = QStringLiteral("km");
    s.portDatabaseMode = 0;
    s.mapView.fastScroll = -1;
    writeFileSafely(standard, encodeConfig(s).left(40));  // cut inside the style
    OptionsRequest request;
    run(request, [](frmOption& d) {
        script().pushAll({0, 0});  // Ja to the question, OK to the message
        d.Command1->click();
        EXPECT_TRUE(d.isVisible());
        d.cmdZurueck->click();
    });
    EXPECT_EQ(unitSettings.distUnit, defaultConfigSettings().unitSettings.distUnit);

    writeFileSafely(standard, encodeConfig(s));
    OptionsRequest again;
    again.unitsOf = OptionsUnitsTarget::None;
    run(again, [](frmOption& d) {
        script().push(0);
        d.Command1->click();
    });
    EXPECT_TRUE(again.applied);
    EXPECT_EQ(unitSettings.distUnit, QStringLiteral("km"));
    EXPECT_EQ(portDatabaseMode, 0);
    EXPECT_EQ(mapView.fastScroll, -1);
}

// The profile messages are rich text: a printer name with an ampersand,
// braces or a backslash comes out as it is written.
TEST_F(OptionsDialogTest, ProfileMessagesShowNamesAsWritten)
{
    // The plain text of the latest question.
    const auto last = [] {
        const auto& calls = script().calls();
        return calls.empty() ? QString() : rtfToPlainText(getRtfFrame(-1) + calls.back().prompt + getRtfFrame(0));
    };
    const QString odd = QStringLiteral("Nord & S\u00fcd {A3}\\x");
    // The second profile repeats the first one's number: it is renumbered
    // and named in the notice.
    RecordWriter w;
    w.int16(2);
    for (const PrinterProfile& p : {profileNamed("Laser", 1, 0xFF00FF), PrinterProfile{odd, profileNamed("", 1, 0).style}}) {
        w.fixedText(p.name, printerNameWidth);
        writeMapStyle(w, p.style);
    }
    writeFileSafely(printersPath(), w.data());
    OptionsRequest request;
    run(request, [&](frmOption& d) {
        ASSERT_EQ(script().calls().size(), 1u);
        EXPECT_TRUE(last().contains(odd)) << last().toStdString();
        // A new profile under a taken name: the name in the question.
        script().pushAll({odd, 0});
        d.cmdBa[2]->click();
        EXPECT_TRUE(last().contains(odd)) << last().toStdString();
        const auto select = [&d](const QString& name) {
            const int entry = d.cmbPrinter->findText(name);
            d.cmbPrinter->setCurrentIndex(entry);
            d.switchProfile(entry);
        };
        // A changed profile left for another: its name in the question.
        select(odd);
        d.lstkartFarb[1]->setCurrentRow(0);
        script().pushAll({0x00FF00, 1});
        d.cmdKartFarb[1]->click();
        const size_t before = script().calls().size();
        select(QStringLiteral("Laser"));
        ASSERT_EQ(script().calls().size(), before + 1);
        EXPECT_TRUE(last().contains(odd)) << last().toStdString();
        // Deleting: its name in the question.
        select(odd);
        script().push(1);
        d.cmdBa[1]->click();
        EXPECT_TRUE(last().contains(odd)) << last().toStdString();
        EXPECT_EQ(d.cmbPrinter->count(), 2);
        d.cmdZurueck->click();
    });
}

TEST_F(OptionsDialogTest, FieldsRefuseOutOfRangeValuesUntilCorrected)
{
    OptionsRequest request;
    const float before = mapView.systemUtcOffset;
    run(request, [before](frmOption& d) {
        d.SSTab1->setCurrentIndex(5);
        d.show();
        d.txtLZV->setFocus();
        d.txtLZV->selectAll();
        QTest::keyClicks(d.txtLZV, QStringLiteral("-14x"));
        EXPECT_EQ(d.txtLZV->text(), QStringLiteral("-14"));
        script().push(int(MsgBoxResult::Cancel));
        d.cmdUeber->setFocus();
        EXPECT_EQ(mapView.systemUtcOffset, before);
        EXPECT_EQ(d.txtLZV->text(), optionsNumberText(before));
        d.txtLZV->setText(QStringLiteral("14"));
        d.txtLZV->setFocus();
        d.cmdZurueck->setFocus();
        EXPECT_EQ(mapView.systemUtcOffset, 14.0f);
        d.cmdZurueck->click();
    });
    EXPECT_EQ(mapView.systemUtcOffset, before);
}

// Text that arrives without a key (the context menu's paste, the middle
// mouse button, a drop) passes the field's filter as typing does, and a
// value that cannot be read is named before the focus goes back.
TEST_F(OptionsDialogTest, EveryWayIntoANumberFieldIsFilteredAndAnUnreadableValueIsNamed)
{
    OptionsRequest request;
    run(request, [](frmOption& d) {
        QLineEdit* box = d.txtE[5];  // the screen map's line width
        box->setFocus();
        box->selectAll();
        const QString before = box->text();
        // A paste the filter would thin out is refused whole; one it takes
        // as it is goes in.
        QApplication::clipboard()->setText(QStringLiteral("x1y"));
        EXPECT_TRUE(crvtest::pasteThroughContextMenu(*box));
        EXPECT_EQ(box->text(), before);
        box->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("1"));
        EXPECT_TRUE(crvtest::pasteThroughContextMenu(*box));
        EXPECT_EQ(box->text(), QStringLiteral("1"));

        // Dropped at the end: a second separator or letters keep the drop out,
        // a figure of digits is taken.
        box->setText(QStringLiteral("2,5"));
        const QPoint end = box->rect().bottomRight() - QPoint(2, 2);
        for (const char* dropped : {",7a", "7"}) {
            QMimeData mime;
            mime.setText(QString::fromLatin1(dropped));
            QDragEnterEvent enter(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDropEvent drop(QPointF(end), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
        }
        EXPECT_EQ(box->text(), QStringLiteral("2,57"));

        if (QApplication::clipboard()->supportsSelection()) {
            box->setText(QStringLiteral("3"));
            QApplication::clipboard()->setText(QStringLiteral("4q"), QClipboard::Selection);
            QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, end);
            EXPECT_EQ(box->text().remove(QLatin1Char('4')), QStringLiteral("3"));
        }

        // A lone separator is no number: leaving the field names it.
        box->setText(QStringLiteral(","));
        box->setFocus();
        script().push(int(MsgBoxResult::Retry));
        d.cmdUeber->setFocus();
        EXPECT_EQ(script().calls().size(), 1u);
        if (!script().calls().empty()) {
            EXPECT_EQ(script().calls()[0].kind, ScriptedInteraction::Kind::MessageBox);
            EXPECT_TRUE(script().calls()[0].prompt.contains(QStringLiteral("\u201e,\u201c"))) << script().calls()[0].prompt.toStdString();
            EXPECT_EQ(script().calls()[0].title, resText(3800));
        }
        // Cancel puts the stored value back.
        box->setFocus();
        script().push(int(MsgBoxResult::Cancel));
        d.cmdUeber->setFocus();
        EXPECT_EQ(box->text(), optionsNumberText(screenMapStyle.lineWidth));
        d.cmdZurueck->click();
    });
}

// The question before the standard is written over names the day of the
// standard file as a short date, without the time.
TEST_F(OptionsDialogTest, TheSaveAsStandardQuestionShowsTheShortDate)
{
    const QString standard = home.filePath(QStringLiteral("TD_stnd.fil"));
    writeFileSafely(standard, configBytes());
    const QDateTime saved(QDate(2024, 3, 5), QTime(7, 8, 9));
    {
        QFile f(standard);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(saved, QFileDevice::FileModificationTime));
    }
    const QByteArray before = readWholeFile(standard);
    OptionsRequest request;
    run(request, [](frmOption& d) {
        script().push(1);  // Nein
        d.cmdStnd->click();
        EXPECT_EQ(script().calls().size(), 1u);
        const QString asked = script().calls().empty() ? QString() : script().calls()[0].request.text;
        EXPECT_TRUE(asked.contains(resText(2751) + QStringLiteral("05.03.2024") + resText(2752)))
            << asked.toStdString();
        EXPECT_FALSE(asked.contains(QStringLiteral("07:08"))) << asked.toStdString();
        d.cmdZurueck->click();
    });
    EXPECT_EQ(readWholeFile(standard), before);
    EXPECT_EQ(saves, 0);
}

}  // namespace

// Pictures of every tab in both languages and of the two other modes, for
// looking at (written only when CRV_SHOT_DIR names a folder).
TEST_F(OptionsDialogTest, Screenshots)
{
    const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    for (int language : {0, 3000}) {
        languageOffset = language;
        for (OptionsOpenMode mode : {OptionsOpenMode::Full, OptionsOpenMode::Units, OptionsOpenMode::MapPrintSetup}) {
            OptionsRequest request;
            request.mode = mode;
            run(request, [&](frmOption& d) {
                for (int t = 0; t < 8; ++t) {
                    if (!d.SSTab1->isTabVisible(t))
                        continue;
                    d.SSTab1->setCurrentIndex(t);
                    QApplication::processEvents();
                    d.grab().save(QDir(shots).filePath(
                        QStringLiteral("options_%1_m%2_t%3.png").arg(language ? "en" : "de").arg(int(mode)).arg(t)));
                }
                d.cmdZurueck->click();
            });
        }
    }
}
