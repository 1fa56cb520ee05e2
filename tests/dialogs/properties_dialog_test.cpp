// The properties dialog: each layout's caption, controls and type preset,
// OK and its refusal, Cancel and the close box, Ports, Change and Units.
#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/message.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "dialogs/ui/FrmEig.h"
#include "dialog_fixture.h"
#include "dialog_test_folders.h"
#include "testsupport.h"
#include "trip/trip_properties.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Fixture for the properties dialog. A test copies one document's header into the global
// propertiesHeader, builds a FrmEig on it, presses buttons or keys, and reads the outcome back
// from that same global. The context member and the hooks stand in for the surrounding windows,
// while scripted answers stand in for message boxes and file dialogs. Because headers, waypoints
// and hooks are global, SetUp gives them known values before each test.
class PropertiesDialogTest : public crvtest::GermanDialogTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so this class's own state is set
        // up and removed inside it.
        GermanDialogTest::SetUp();
        crvtest::makeDialogProgramFolder(dir.path(), {{DefTxtEntry::TripFolder, "Trips"},
                                                      {DefTxtEntry::TimetableFolder, "Timetables"},
                                                      {DefTxtEntry::PortApproachFolder, "Approaches"},
                                                      {DefTxtEntry::PassageFolder, "Passages"}});
        QDir root(dir.path());
        crvtest::script().clear();
        tripHeader = DocumentHeader{};
        tripHeader.count = 4;
        tripHeader.filePath = root.filePath(QStringLiteral("Trips/nordsee.dat"));
        tripHeader.title = QStringLiteral("Nordsee");
        tripHeader.fuelUnit = QStringLiteral("t");
        tripHeader.speedUnit = QStringLiteral("kn");
        tripHeader.distUnit = QStringLiteral("sm");
        tripHeader.density = 0.9f;
        // Seven slots for a count of 4: the loop below fills 1 to 4, slot 0 is no waypoint, and 5
        // and 6 lie past the count, where a reader that ignores the count would run into blank
        // entries.
        tripWaypoints.assign(7, TripWaypoint{});
        // The blank entry at index 0 keeps the index equal to the waypoint number. The blanks
        // round Kiel and the sea waypoint Nord 1 are there for the Ports test, which expects
        // neither of them in its text.
        const char* names[] = {"", " Kiel ", "Nord 1", "Skagen", "Oslo"};
        const int16_t kinds[] = {0, DestinationPoint, SeaWaypoint, DestinationPoint, DestinationPoint};
        for (int i = 1; i <= 4; ++i) {
            tripWaypoints[size_t(i)].name = QString::fromUtf8(names[i]);
            tripWaypoints[size_t(i)].kind = kinds[i];
        }
        insertTripHeader = DocumentHeader{};
        timetableHeader = DocumentHeader{};
        context = {};
        // The lambda reads the member at each call, so a test can change context after SetUp, even
        // between two dialogs, without setting the hook again.
        propertiesDialogHooks().context = [this] { return context; };
        propertiesDialogHooks().unitsPage = {};
        propertiesDialogHooks().timetablePorts = {};
        // Both are program globals, and the Units test changes calcRunning; resetting them here
        // keeps one test's state out of the next.
        mapInsertMode = false;
        calcRunning = 0;
    }
    void TearDown() override
    {
        // The context hook holds this, and the Units test's hook holds a reference to a local
        // counter, so neither may outlive the test that set it.
        propertiesDialogHooks() = {};
        GermanDialogTest::TearDown();
    }

    QString path(const char* rel) const { return QDir(dir.path()).filePath(QLatin1String(rel)); }

    // QTemporaryDir removes its folder when destroyed, so each test works in a program folder of
    // its own.
    QTemporaryDir dir;
    PropertiesContext context;
};

// Tells whether the widget would show once its window does. isVisible() would be false for every
// control here, as the layout test builds its dialogs without showing them.
bool shown(QWidget* w)
{
    return w->isVisibleTo(w->window());
}

}  // namespace

TEST_F(PropertiesDialogTest, EachLayoutShowsItsControls)
{
    // One header to open the dialog with and what must come of it. typeIndex is compared only
    // where type is true; -1 means that no entry of the box is chosen.
    struct Case {
        const char* what;
        QString filePath;
        QString linkedPath;
        QString description;
        PropertiesLayout layout;
        QString caption;
        bool fileShown, linkShown, type, ports, units;
        int typeIndex;
        QString descriptionShown;
    };
    // The folder decides the layout of an edited document: these two lie in the folders SetUp
    // names for port approaches and passages.
    const QString approach = path("Approaches/Kiel-EA.dat");
    const QString passage = path("Passages/nok.dat");
    // These paths must be set before the table is built, since its rows copy them.
    timetableHeader.filePath = path("Timetables/nordsee.fpl");
    insertTripHeader.filePath = path("Trips/insert.dat");
    // A new document takes its type from linkedPath: "EA" gives entry 2, "F" entry 0. An edited
    // one takes it from the description's first letter, and the code is cut off only when two
    // blanks follow: "A  Kiel aus" gives entry 1 and shows "Kiel aus", while "A Tour" also gives 1
    // but stays whole. A letter that is no code for this layout, such as R on a port approach,
    // gives -1 and leaves the text alone.
    const Case cases[] = {
        {"stretch", QStringLiteral("/F4/?Unbekannt"), {}, QStringLiteral("d"), PropertiesLayout::StretchTrip,
         resText(1950), true, false, false, false, true, -1, QStringLiteral("d")},
        {"new port approach", QStringLiteral("/F8/?P"), QStringLiteral("EA"), {}, PropertiesLayout::PortApproach,
         resText(1987), false, false, true, false, false, 2, {}},
        {"new passage", QStringLiteral("/F8/?W"), QStringLiteral("F"), {}, PropertiesLayout::Passage, resText(1988),
         false, false, true, true, false, 0, {}},
        {"edited port approach", approach, {}, QStringLiteral("A  Kiel aus"), PropertiesLayout::PortApproach,
         resText(1950) + QStringLiteral("Titel"), false, false, true, false, false, 1, QStringLiteral("Kiel aus")},
        {"edited passage of no type", passage, {}, QStringLiteral("X  Kanal"), PropertiesLayout::Passage,
         resText(1950) + QStringLiteral("Titel"), false, false, true, true, false, -1, QStringLiteral("X  Kanal")},
        {"edited passage, short description", passage, {}, QStringLiteral("C  "), PropertiesLayout::Passage,
         resText(1950) + QStringLiteral("Titel"), false, false, true, true, false, 2, {}},
        // No type code before the text: shown whole.
        {"edited passage without a code", passage, {}, QStringLiteral("Nord-Ostsee-Kanal"), PropertiesLayout::Passage,
         resText(1950) + QStringLiteral("Titel"), false, false, true, true, false, -1,
         QStringLiteral("Nord-Ostsee-Kanal")},
        {"edited passage of one word", passage, {}, QStringLiteral("NOK"), PropertiesLayout::Passage,
         resText(1950) + QStringLiteral("Titel"), false, false, true, true, false, -1, QStringLiteral("NOK")},
        {"edited port approach, a code letter and text", approach, {}, QStringLiteral("A Tour"),
         PropertiesLayout::PortApproach, resText(1950) + QStringLiteral("Titel"), false, false, true, false, false, 1,
         QStringLiteral("A Tour")},
        {"edited port approach with a passage's code", approach, {}, QStringLiteral("R  Elbe"),
         PropertiesLayout::PortApproach, resText(1950) + QStringLiteral("Titel"), false, false, true, false, false, -1,
         QStringLiteral("R  Elbe")},
        {"trip", tripHeader.filePath, timetableHeader.filePath, {}, PropertiesLayout::Trip,
         resText(1950) + QStringLiteral("nordsee.dat"), true, true, false, true, true, -1, {}},
        {"unmatched", path("elsewhere.dat"), {}, {}, PropertiesLayout::Unmatched, resText(1950), true, true, false,
         false, false, -1, {}},
        {"new timetable", timetableHeader.filePath, {}, {}, PropertiesLayout::NewTimetable,
         resText(1950) + resText(1996), false, false, false, true, false, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh header for each row, since the dialog writes to this global itself, as the
        // stretch row shows.
        propertiesHeader = DocumentHeader{};
        propertiesHeader.count = 7;
        propertiesHeader.title = QStringLiteral("Titel");
        propertiesHeader.filePath = c.filePath;
        propertiesHeader.linkedPath = c.linkedPath;
        propertiesHeader.description = c.description;
        FrmEig d;
        EXPECT_EQ(d.layout(), c.layout);
        EXPECT_EQ(d.windowTitle(), c.caption);
        EXPECT_EQ(shown(d.lblFileN), c.fileShown);
        EXPECT_EQ(shown(d.lblConFil), c.linkShown);
        EXPECT_EQ(shown(d.cmdC), c.linkShown);
        EXPECT_EQ(shown(d.cmbType), c.type);
        EXPECT_EQ(shown(d.Label4), c.type);
        EXPECT_EQ(shown(d.cmdPorts), c.ports);
        EXPECT_EQ(shown(d.cmdE), c.units);
        EXPECT_EQ(d.lblAnz->text(), QStringLiteral("7"));
        if (c.type) {
            EXPECT_EQ(d.cmbType->currentIndex(), c.typeIndex);
        }
        EXPECT_EQ(d.txtBez2->text(), c.descriptionShown);
        // The header's title is "Titel", yet the box must hold the cancel marker: a path that fits
        // no open document or folder does not get its title offered for editing.
        if (c.layout == PropertiesLayout::Unmatched) {
            EXPECT_EQ(d.txtBez1->text(), propertiesCancelledTitle);
        }
        // The constructor strips the "/F4/?" prefix in the header itself, so "/F4/?Unbekannt" is
        // already "Unbekannt" before any button is pressed.
        if (c.layout == PropertiesLayout::StretchTrip) {
            EXPECT_EQ(propertiesHeader.filePath, QStringLiteral("Unbekannt")) << "the marker goes";
        }
    }
    {
        SCOPED_TRACE("the trip being inserted, the timetable in its window");
        // With these flags set, the same timetable path that gave NewTimetable in the table now
        // gives Timetable.
        context.insertTripManagerLoaded = true;
        context.timetableWindowLoaded = true;
        propertiesHeader = insertTripHeader;
        FrmEig a;
        EXPECT_EQ(a.layout(), PropertiesLayout::InsertTrip);
        // The constructor sets this global. The order of the three dialogs matters: "efd" from the
        // first must be cleared by the timetable's, which has no target, before the trip's sets
        // "trp".
        EXPECT_EQ(unitsPageTarget, QStringLiteral("efd"));
        propertiesHeader = timetableHeader;
        FrmEig b;
        EXPECT_EQ(b.layout(), PropertiesLayout::Timetable);
        EXPECT_EQ(b.Label2->text(), resText(1991));
        EXPECT_TRUE(unitsPageTarget.isEmpty());
        propertiesHeader = tripHeader;
        FrmEig t;
        EXPECT_EQ(unitsPageTarget, QStringLiteral("trp"));
    }
}

TEST_F(PropertiesDialogTest, OkTakesTheTextsAsTypedAndRefusesAnEmptyName)
{
    // Typed into either box, the locale's decimal separator is discarded;
    // every other character stays, the title untrimmed.
    const QString separatorBefore = decimalSep;
    // Both rows type the same two texts. With "," as separator "2,5 kn." becomes "25 kn." and
    // "1.5" stays; with "." it is "1.5" that becomes "15" while "2,5" keeps its comma.
    const struct {
        const char* separator;
        const char* title;
        const char* description;
    } typed[] = {
        {",", "  St. Petersburg 1.5 Tage ", "via Kiel 25 kn."},
        {".", "  St Petersburg, 15 Tage ", "via Kiel, 2,5 kn"},
    };
    for (const auto& t : typed) {
        SCOPED_TRACE(t.separator);
        decimalSep = QLatin1String(t.separator);
        propertiesHeader = tripHeader;
        FrmEig d;
        // The box opens with the trip's title, and the typed text would be added to it. The
        // description needs no clearing, as the trip has none.
        d.txtBez1->clear();
        // Sent key by key, because the separator is dropped as it is typed; setText would send no
        // key events.
        QTest::keyClicks(d.txtBez1, QStringLiteral("  St. Petersburg, 1.5 Tage "));
        QTest::keyClicks(d.txtBez2, QStringLiteral("via Kiel, 2,5 kn."));
        d.pressOk();
        EXPECT_EQ(propertiesHeader.title, QLatin1String(t.title));
        EXPECT_EQ(propertiesHeader.description, QLatin1String(t.description));
        EXPECT_TRUE(crvtest::script().calls().empty());
    }
    // The separator is global and is put back by hand. The loop uses only EXPECT checks, which do
    // not leave the test, so a failed one still gets here.
    decimalSep = separatorBefore;
    propertiesHeader = tripHeader;
    {
        propertiesHeader = DocumentHeader{};
        propertiesHeader.filePath = QStringLiteral("/F8/?P");
        propertiesHeader.linkedPath = QStringLiteral("A");
        FrmEig d;
        d.show();
        // The checks below on visibility and keyboard focus need a window that is really on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // Blanks alone count as no name, although a real title keeps its outer blanks, as the loop
        // above shows.
        d.txtBez1->setText(QStringLiteral("   "));
        // The answer has to be queued before OK is pressed, because the refusal's message takes it
        // during that call.
        crvtest::script().push(0);
        d.pressOk();
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_EQ(crvtest::script().calls()[0].request.text, QStringLiteral("Für Hafenstadt einen Namen eingeben!"));
        // A refusal leaves the dialog open with the focus in the name box, so the same dialog can
        // be corrected and accepted below.
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.txtBez1->hasFocus());
        d.txtBez1->setText(QStringLiteral("Kiel"));
        d.cmbType->setCurrentIndex(2);
        d.pressOk();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(propertiesHeader.title, QStringLiteral("Kiel"));
        // The chosen type comes back as a number in openMode: entry 2 of the box gives 2.0.
        EXPECT_FLOAT_EQ(propertiesHeader.openMode, 2.0f);
    }
}

TEST_F(PropertiesDialogTest, CancelAndTheCloseBoxLeaveTheMarker)
{
    // Three ways out: 0 is the Cancel button, 1 the Escape key, 2 closing the window.
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        propertiesHeader = tripHeader;
        FrmEig d;
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.txtBez1->setText(QStringLiteral("anders"));
        if (how == 0)
            d.cmdAbbrechen->click();
        else if (how == 1)
            QTest::keyClick(d.txtBez1, Qt::Key_Escape);
        else
            d.close();
        // Cancelling is reported through the title: the marker replaces it, and the typed "anders"
        // is lost. Code that opens the dialog must compare the title with the marker before using
        // it.
        EXPECT_EQ(propertiesHeader.title, propertiesCancelledTitle);
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(PropertiesDialogTest, PortsFillTheDescriptionFromTheDocument)
{
    propertiesHeader = tripHeader;
    {
        FrmEig d;
        d.txtBez2->setText(QStringLiteral("alt"));
        d.pressPorts();
        // Only destination points count: waypoints 1, 3 and 4 are trimmed and joined with hyphens,
        // Nord 1 is skipped, and the old text is replaced, not added to.
        EXPECT_EQ(d.txtBez2->text(), QStringLiteral("Kiel-Skagen-Oslo"));
    }
    {
        SCOPED_TRACE("no port: emptied");
        // With no destination left the result is an empty text, which still overwrites "alt", and
        // the button stays usable.
        for (auto& w : tripWaypoints)
            w.kind = SeaWaypoint;
        FrmEig d;
        d.txtBez2->setText(QStringLiteral("alt"));
        d.pressPorts();
        EXPECT_TRUE(d.txtBez2->text().isEmpty());
        EXPECT_TRUE(d.cmdPorts->isEnabled());
    }
    {
        SCOPED_TRACE("a new passage disables the button");
        // Unlike the case before, there is no document to take ports from, so the press leaves the
        // text as it was and disables the button.
        propertiesHeader = DocumentHeader{};
        propertiesHeader.filePath = QStringLiteral("/F8/?W");
        FrmEig d;
        d.txtBez2->setText(QStringLiteral("alt"));
        d.pressPorts();
        EXPECT_FALSE(d.cmdPorts->isEnabled());
        EXPECT_EQ(d.txtBez2->text(), QStringLiteral("alt"));
    }
    {
        SCOPED_TRACE("the timetable's ports");
        timetableHeader.filePath = path("Timetables/a.fpl");
        propertiesHeader = timetableHeader;
        context.timetableWindowLoaded = true;
        // For the timetable in its window the names come from this hook instead of tripWaypoints,
        // and are trimmed and joined in the same way.
        propertiesDialogHooks().timetablePorts = [] { return QStringList{QStringLiteral(" Hamburg"), QStringLiteral("Riga ")}; };
        FrmEig d;
        d.pressPorts();
        EXPECT_EQ(d.txtBez2->text(), QStringLiteral("Hamburg-Riga"));
    }
}

TEST_F(PropertiesDialogTest, ChangeSetsTheAssociatedFile)
{
    timetableHeader.filePath = path("Timetables/nordsee.fpl");
    context.timetableWindowLoaded = true;
    struct Case {
        const char* what;
        // Answers are used up in order: first the button of the question, then the file dialog's
        // result, where std::monostate means it was cancelled.
        std::vector<ScriptedInteraction::Answer> answers;
        QString linked;
        bool modified;
        int questions, fileDialogs;
    };
    const QString chosen = path("Timetables/other.fpl");
    const Case cases[] = {
        {"Ja takes the open timetable", {0}, timetableHeader.filePath, true, 1, 0},
        {"Öffnen chooses a file", {1, chosen}, chosen, true, 1, 1},
        {"Öffnen, file dialog cancelled", {1, std::monostate{}}, QStringLiteral("old.fpl"), false, 1, 1},
        {"Abbrechen", {2}, QStringLiteral("old.fpl"), false, 1, 0},
        {"closed question", {-1}, QStringLiteral("old.fpl"), false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The script is shared, so calls recorded by the previous case would otherwise be counted
        // again below.
        crvtest::script().clear();
        for (const auto& a : c.answers)
            crvtest::script().push(a);
        propertiesHeader = tripHeader;
        // A path no answer can produce, so an unchanged link can be told from a newly set one.
        propertiesHeader.linkedPath = QStringLiteral("old.fpl");
        FrmEig d;
        d.pressChange();
        EXPECT_EQ(propertiesHeader.linkedPath, c.linked);
        EXPECT_EQ(propertiesHeader.modified, c.modified);
        int questions = 0, files = 0;
        for (const auto& call : crvtest::script().calls()) {
            // Each comparison adds 0 or 1, which counts the calls of either kind.
            questions += call.kind == ScriptedInteraction::Kind::Message;
            files += call.kind == ScriptedInteraction::Kind::OpenFile;
        }
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(files, c.fileDialogs);
        if (questions) {
            const MessageRequest& q = crvtest::script().calls()[0].request;
            EXPECT_EQ(q.caption1, resText(1318));
            // The value is the same whichever button the script answers with, so it belongs to the
            // request and not to the reply.
            EXPECT_EQ(q.result, 1);
            EXPECT_EQ(q.text, resText(2002) + resText(1347) + resText(2003) + resText(1347) + resText(2004) +
                                  resText(1348) + resText(2005));
        }
        if (c.modified) {
            // The whole path is kept in a property of the label, so it can be checked apart from
            // the text displayed.
            EXPECT_EQ(d.lblConFil->property("fullPath").toString(), c.linked);
        }
    }
    {
        SCOPED_TRACE("without the timetable window the file dialog comes at once");
        // With no open timetable to offer, the question is skipped: the single answer goes
        // straight to the file dialog, which starts in the timetable folder.
        context.timetableWindowLoaded = false;
        crvtest::script().clear();
        crvtest::script().push(chosen);
        propertiesHeader = tripHeader;
        FrmEig d;
        d.pressChange();
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_EQ(crvtest::script().calls()[0].kind, ScriptedInteraction::Kind::OpenFile);
        EXPECT_EQ(crvtest::script().calls()[0].fileRequest.directory, path("Timetables/"));
        EXPECT_EQ(propertiesHeader.linkedPath, chosen);
    }
}

TEST_F(PropertiesDialogTest, UnitsCopyTheDocumentsUnitsAfterTheOptionsPage)
{
    int pages = 0;
    // Plays the options page: it changes the trip's unit and the program's unit, as a user would
    // there.
    propertiesDialogHooks().unitsPage = [&] {
        ++pages;
        tripHeader.distUnit = QStringLiteral("km");
        unitSettings.distUnit = QStringLiteral("km");
    };
    unitSettings.distUnit = QStringLiteral("sm");
    propertiesHeader = tripHeader;
    // "nm" differs from both the old and the new unit, so "km" afterwards proves that the header
    // was filled again from tripHeader once the page had closed.
    propertiesHeader.distUnit = QStringLiteral("nm");
    {
        FrmEig d;
        d.pressUnits();
        EXPECT_EQ(pages, 1);
        EXPECT_EQ(propertiesHeader.distUnit, QStringLiteral("km"));
        EXPECT_FLOAT_EQ(propertiesHeader.density, 0.9f);
        EXPECT_EQ(unitSettings.distUnit, QStringLiteral("km"));
    }
    {
        SCOPED_TRACE("the trip being inserted keeps the program's units");
        // The hook is still set and writes "km" to unitSettings, yet "sm" must stand afterwards,
        // and the header must carry the inserted trip's own "nm", not the open trip's "km".
        unitSettings.distUnit = QStringLiteral("sm");
        insertTripHeader.filePath = path("Trips/insert.dat");
        insertTripHeader.distUnit = QStringLiteral("nm");
        context.insertTripManagerLoaded = true;
        propertiesHeader = insertTripHeader;
        FrmEig d;
        d.pressUnits();
        EXPECT_EQ(unitSettings.distUnit, QStringLiteral("sm"));
        EXPECT_EQ(propertiesHeader.distUnit, QStringLiteral("nm"));
    }
    {
        SCOPED_TRACE("disabled while a calculation runs");
        // Set before the dialog is built, because the button's state is checked straight after
        // construction.
        calcRunning = -1;
        propertiesHeader = tripHeader;
        FrmEig d;
        EXPECT_FALSE(d.cmdE->isEnabled());
        calcRunning = 0;
    }
}

TEST_F(PropertiesDialogTest, TheTitleKeysChangeItsCase)
{
    propertiesHeader = tripHeader;
    FrmEig d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.txtBez1->setText(QStringLiteral("von kIEL nach st. petersburg"));
    // Ctrl+Alt+comma capitalises each word and lowers the rest, so "kIEL" becomes "Kiel";
    // Ctrl+Alt+period turns all of it to capitals. Neither key may leave its own character in the
    // text.
    QTest::keyClick(d.txtBez1, Qt::Key_Comma, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(d.txtBez1->text(), QStringLiteral("Von Kiel Nach St. Petersburg"));
    QTest::keyClick(d.txtBez1, Qt::Key_Period, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(d.txtBez1->text(), QStringLiteral("VON KIEL NACH ST. PETERSBURG"));
}
