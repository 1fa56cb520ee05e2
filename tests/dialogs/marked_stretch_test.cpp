// Saving marked waypoints as a trip, port approach or passage: the analysis
// of the marks, the questions, the proposals, the file written and read
// back, and every cancel leaving marks and disk alone.
#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/message.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "dialogs/marked_stretch.h"
#include "dialog_fixture.h"
#include "dialog_test_folders.h"
#include "testsupport.h"
#include "trip/document_lock.h"
#include "trip/trip_file_io.h"
#include "trip/trip_properties.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// One waypoint of a test trip; its position in the list becomes its number, counted from 1.
struct Marked {
    int16_t kind;
    bool marked;
};

// Fills a header and waypoint list in the program's layout, where waypoints count from 1. Three
// entries give six records: index 0 unused, the waypoints at 1 to 3, and two spare ones behind
// them.
void fillTrip(DocumentHeader& h, std::vector<TripWaypoint>& w, const std::vector<Marked>& wps)
{
    h = DocumentHeader{};
    h.count = int16_t(wps.size());
    h.title = QStringLiteral("Nordsee");
    // The leading "EA" is a type code, so a test can tell whether the save drops it from the
    // description and which code it writes instead.
    h.description = QStringLiteral("EA Kiel bis Oslo");
    h.fuelUnit = QStringLiteral("t");
    h.speedUnit = QStringLiteral("kn");
    h.distUnit = QStringLiteral("sm");
    h.density = 0.85f;
    // assign replaces the old records, so marks and names of an earlier case in the same test
    // cannot survive into the next one.
    w.assign(wps.size() + 3, TripWaypoint{});
    for (size_t i = 0; i < wps.size(); ++i) {
        TripWaypoint& p = w[i + 1];
        p.number = int16_t(i + 1);
        p.kind = wps[i].kind;
        p.selected = wps[i].marked;
        // Port names carry a blank on both sides on purpose: a port at position 3 is named " Port
        // 3 ", while the save has to propose the trimmed title "Port 3".
        p.name = (p.kind == DestinationPoint ? QStringLiteral(" Port %1 ") : QStringLiteral("WP %1")).arg(i + 1);
        // Each waypoint gets its own position, number 3 for example -12 and 55, so a waypoint read
        // back from a file shows which one of the trip it was.
        p.lon = -10.0f - float(i);
        p.lat = 54.0f + 0.5f * float(i);
        p.speed = 12;
    }
}

// Returns the marked positions in ascending order, counted from 1. Taken before and after a save,
// the two lists show whether the marks were kept or cleared.
std::vector<int> markedOf(const DocumentHeader& h, const std::vector<TripWaypoint>& w)
{
    std::vector<int> m;
    for (int i = 1; i <= h.count; ++i)
        if (w[size_t(i)].selected)
            m.push_back(i);
    return m;
}

constexpr int16_t kPort = DestinationPoint;
constexpr int16_t kSea = SeaWaypoint;

// Fixture that gives each test a program folder in a temporary directory and hooks that record
// instead of opening windows. The scripted answers feed the message boxes and the file dialog,
// while the properties dialog is replaced by the editProperties hook, which does not use the
// script.
class MarkedStretchTest : public crvtest::GermanDialogTest {
protected:
    void SetUp() override
    {
        GermanDialogTest::SetUp();
        crvtest::makeDialogProgramFolder(dir.path(), {{DefTxtEntry::TripFolder, "Trips"},
                                                      {DefTxtEntry::PortApproachFolder, "Approaches"},
                                                      {DefTxtEntry::PassageFolder, "Passages"},
                                                      {DefTxtEntry::OtherRouteFolder, "Routes"}});
        // This flag and the script outlive a single test, so both are reset here; the tests expect
        // the flag to be false again after saveMarkedStretch returns.
        tripBufferInUse = false;
        crvtest::script().clear();
        hooks.editProperties = [this] {
            // The copy is taken before propertiesAnswer runs, so shownBlock holds what the save
            // proposed and not what the test typed in.
            shownBlock = propertiesHeader;
            ++propertiesShown;
            // A cancelled dialog is reported through the title: the hook returns nothing, and the
            // save recognises propertiesCancelledTitle in the shared block.
            if (!propertiesAnswer)
                propertiesHeader.title = propertiesCancelledTitle;
            else
                propertiesAnswer(propertiesHeader);
        };
        hooks.nothingMarked = [this] { ++nothingMarked; };
        hooks.marksChanged = [this] { ++marksChanged; };
        hooks.routeFileWritten = [this] { ++routeFiles; };
    }
    void TearDown() override
    {
        // Locks are kept outside the fixture, so those a test took are released before the next
        // test runs and before the temporary folder goes away with the fixture.
        releaseAllDocumentLocks();
        GermanDialogTest::TearDown();
    }

    QString folder(const char* name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }
    QStringList filesIn(const char* name) const { return QDir(folder(name)).entryList(QDir::Files); }
    // Counts message boxes only. The file dialog is recorded in the same call list under another
    // kind and must not be taken for a question.
    int answeredQuestions() const
    {
        int n = 0;
        for (const auto& c : crvtest::script().calls())
            n += c.kind == ScriptedInteraction::Kind::Message;
        return n;
    }

    QTemporaryDir dir;
    StretchSaveHooks hooks;
    // The default accepts the proposals unchanged. A test puts in its own function to edit the
    // block, or nullptr to cancel the dialog.
    std::function<void(DocumentHeader&)> propertiesAnswer = [](DocumentHeader&) {};
    DocumentHeader shownBlock;
    int propertiesShown = 0, nothingMarked = 0, marksChanged = 0, routeFiles = 0;
};

}  // namespace

TEST(RouteTypeCodes, TheFirstTwoCharactersTrimmedNameAType)
{
    // Two characters are cut off first and then trimmed, and case does not matter: "A  Kiel" gives
    // "A", " C" gives "C", and "ea" counts as "EA".
    for (const char* yes : {"E", "e  Text", "A  Kiel", "EA Kiel", "ea", "R  x", "P", " C", "B "})
        EXPECT_TRUE(isDbTypeCode(QString::fromUtf8(yes))) << yes;
    // "Elbe" fails because its first two characters are "El", and "  E" fails because the cut
    // leaves two blanks, so the letter behind them is never reached.
    for (const char* no : {"", "F  Text", "Elbe", "AB", "X", "  E"})
        EXPECT_FALSE(isDbTypeCode(QString::fromUtf8(no))) << no;
}

TEST(MarkAnalysis, ThePortsPlaceGivesTheType)
{
    // Input and expected analysis of one case; ports is the number of marked destination points,
    // and gaps tells whether unmarked waypoints lie between marked ones.
    struct Case {
        const char* what;
        std::vector<Marked> trip;
        QString code;
        int ports;
        bool gaps;
    };
    // Marks behind the port give A, marks before it give E, and marks on both sides give EA. In
    // "two runs" the marked waypoint 1 lies before the port at 3 although 2 is unmarked, so the
    // code is EA with gaps set. Without a port the proposal falls back to E.
    const Case cases[] = {
        {"starts at the port: outbound", {{kPort, true}, {kSea, true}, {kSea, true}, {kPort, false}}, "A", 1, false},
        {"ends at the port: inbound", {{kSea, false}, {kSea, true}, {kPort, true}, {kSea, false}}, "E", 1, false},
        {"the port is the trip's last", {{kSea, true}, {kSea, true}, {kPort, true}}, "E", 1, false},
        {"runs through the port", {{kSea, true}, {kPort, true}, {kSea, true}}, "EA", 1, false},
        {"no port", {{kSea, true}, {kSea, true}, {kPort, false}}, "E", 0, false},
        {"two runs", {{kSea, true}, {kSea, false}, {kPort, true}, {kSea, true}}, "EA", 1, true},
        {"several ports", {{kPort, true}, {kSea, true}, {kPort, true}}, "A", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentHeader h;
        std::vector<TripWaypoint> w;
        fillTrip(h, w, c.trip);
        const MarkAnalysis a = analyseMarks(h, w);
        EXPECT_EQ(a.proposedCode, c.code);
        EXPECT_EQ(a.markedPorts, c.ports);
        EXPECT_EQ(a.gaps, c.gaps);
    }
}

TEST(RouteFileNames, CharactersNoFileNameTakesBecomeUnderscores)
{
    // A slash kept in the name would turn "Kiel" into a folder, so the title's characters are
    // replaced before the extension is added.
    EXPECT_EQ(routeFileNameFrom(QStringLiteral("Kiel/Oslo")), QStringLiteral("Kiel_Oslo.dat"));
    EXPECT_EQ(routeFileNameFrom(QStringLiteral(" Kiel-EA ")), QStringLiteral("Kiel-EA.dat"));
    EXPECT_EQ(routeFileNameFrom(QStringLiteral("a\\b:c*d?e\"f<g>h|i")), QStringLiteral("a_b_c_d_e_f_g_h_i.dat"));
    // An extension that is already there is kept in its own case. Text behind a dot counts as one,
    // so "St. Petersburg" gets no ".dat", while "Elbe." has nothing behind its dot and ends up
    // with two dots.
    EXPECT_EQ(routeFileNameFrom(QStringLiteral("Elbe.DAT")), QStringLiteral("Elbe.DAT"));
    EXPECT_EQ(routeFileNameFrom(QStringLiteral("St. Petersburg")), QStringLiteral("St. Petersburg"));
    EXPECT_EQ(routeFileNameFrom(QStringLiteral("Elbe.")), QStringLiteral("Elbe..dat"));
    // A blank title gives an empty name, not a bare ".dat".
    EXPECT_EQ(routeFileNameFrom(QStringLiteral("   ")), QString());
}

TEST_F(MarkedStretchTest, NothingMarkedOpensNoDialog)
{
    fillTrip(tripHeader, tripWaypoints, {{kPort, false}, {kSea, false}});
    // The save returns before any dialog: the hook reports the missing marks, and no answer is
    // scripted because none may be asked for.
    EXPECT_FALSE(saveMarkedStretch(StretchSaveMode::Trip, false, hooks));
    EXPECT_EQ(nothingMarked, 1);
    EXPECT_EQ(propertiesShown, 0);
    EXPECT_TRUE(crvtest::script().calls().empty());
    EXPECT_FALSE(tripBufferInUse);
}

TEST_F(MarkedStretchTest, APortApproachIsWrittenAndReadsBack)
{
    // The trip holds a lock of its own, which the save must not touch.
    fillTrip(tripHeader, tripWaypoints, {{kSea, false}, {kSea, true}, {kPort, true}, {kSea, true}, {kSea, false}});
    const QString tripFile = folder("Trips") + QStringLiteral("/nordsee.dat");
    // Creates an empty file so that there is something on disk to lock; the temporary QFile closes
    // it again at the end of the statement.
    QFile(tripFile).open(QIODevice::WriteOnly);
    tripHeader.filePath = tripFile;
    tripHeader.lockFileNo = lockDocumentFile(tripFile);
    const uint8_t tripLock = tripHeader.lockFileNo;
    // The block's last use left other units and a stale lock number.
    propertiesHeader.fuelUnit = QStringLiteral("m3");
    propertiesHeader.distUnit = QStringLiteral("km");
    // The stale number equals the trip's own lock. If the save released whatever number it finds
    // in the block, the trip would lose its lock, which the checks further down would show.
    propertiesHeader.lockFileNo = tripLock;
    propertiesAnswer = [](DocumentHeader& h) {
        h.description = QStringLiteral("Kiel bis Oslo, mit Lotsen");
        // openMode carries the index of the type chosen in the dialog. Its meaning depends on the
        // save mode: 2 gives "EA" here but "C" for a passage.
        h.openMode = 2;
    };
    // The chosen path has no extension; the save must add ".dat" itself, as the path checked below
    // expects.
    const QString chosen = folder("Approaches") + QStringLiteral("/Port 3-EA");
    crvtest::script().push(chosen);

    ASSERT_TRUE(saveMarkedStretch(StretchSaveMode::PortApproach, false, hooks));
    EXPECT_EQ(answeredQuestions(), 0) << "one port, one run: no question";
    // What the dialog was shown.
    EXPECT_EQ(shownBlock.filePath, QStringLiteral("/F8/?P"));
    // On the way into the dialog linkedPath carries the proposed type code. In the saved file the
    // same field holds the folder of the approaches.
    EXPECT_EQ(shownBlock.linkedPath, QStringLiteral("EA"));
    EXPECT_EQ(shownBlock.title, QStringLiteral("Port 3"));
    EXPECT_EQ(shownBlock.description, QStringLiteral("Kiel bis Oslo")) << "the source's type code dropped";
    EXPECT_EQ(shownBlock.count, 3);
    // What the save dialog proposed.
    const auto& save = crvtest::script().calls().back();
    EXPECT_EQ(save.kind, ScriptedInteraction::Kind::SaveFile);
    // For a port approach the proposed name joins title and type code with a hyphen.
    EXPECT_EQ(save.fileRequest.fileName, QStringLiteral("Port 3-EA.dat"));
    EXPECT_EQ(save.fileRequest.directory, folder("Approaches") + QLatin1Char('/'));
    EXPECT_EQ(save.fileRequest.title, resText(2950));

    const QString written = chosen + QStringLiteral(".dat");
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_FALSE(isFileLockedByOther(written)) << "the new file is not kept locked";
    EXPECT_TRUE(isDocumentLockHeld(tripLock)) << "the trip keeps its own lock";
    EXPECT_EQ(tripHeader.lockFileNo, tripLock);
    DocumentHeader back;
    std::vector<TripWaypoint> wps;
    ASSERT_TRUE(LoadDat(written, back, wps, false, false, false));
    EXPECT_EQ(back.count, 3);
    EXPECT_EQ(back.title, QStringLiteral("Port 3"));
    // The trip file writes a comma of its title lines as ";".
    EXPECT_EQ(back.description, QStringLiteral("EA Kiel bis Oslo; mit Lotsen"));
    // Both sides are cleaned so that a trailing slash or a doubled separator does not count as a
    // difference.
    EXPECT_EQ(QDir::cleanPath(back.linkedPath), QDir::cleanPath(folder("Approaches")));
    EXPECT_EQ(back.fuelUnit, QStringLiteral("t")) << "the viewed trip's units, not the block's last use";
    EXPECT_EQ(back.distUnit, QStringLiteral("sm"));
    EXPECT_FLOAT_EQ(back.density, 0.85f);
    // The marks start at trip waypoint 2, so waypoint i of the file is waypoint i + 1 of the trip.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(wps[size_t(i)].name, tripWaypoints[size_t(i + 1)].name);
        EXPECT_FLOAT_EQ(wps[size_t(i)].lon, tripWaypoints[size_t(i + 1)].lon);
    }
    EXPECT_TRUE(markedOf(tripHeader, tripWaypoints).empty()) << "the saved waypoints lose their marks";
    EXPECT_EQ(marksChanged, 1);
    EXPECT_EQ(routeFiles, 1);
    EXPECT_FALSE(tripBufferInUse);
}

TEST_F(MarkedStretchTest, TheQuestionsComeOneAtATime)
{
    struct Case {
        const char* what;
        std::vector<Marked> trip;
        // Resource numbers of the expected questions, 0 for none. When both are set, question
        // comes first and noPortQuestion follows after a Ja.
        int question;   // the text asked first, 0 none
        int noPortQuestion;
    };
    // Several ports take precedence over gaps: the first case has both and asks 2952 alone. Gaps
    // and a missing port are independent, so the last case asks two questions in a row.
    const Case cases[] = {
        {"several ports and gaps: only the ports", {{kPort, true}, {kSea, false}, {kPort, true}}, 2952, 0},
        {"gaps and one port", {{kPort, true}, {kSea, false}, {kSea, true}}, 2954, 0},
        {"no port", {{kSea, true}, {kSea, true}}, 0, 2956},
        {"gaps and no port", {{kSea, true}, {kSea, false}, {kSea, true}}, 2954, 2956},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillTrip(tripHeader, tripWaypoints, c.trip);
        const auto before = markedOf(tripHeader, tripWaypoints);
        crvtest::script().clear();
        // Two answers are supplied although one question is expected: should the save go on after
        // a Nein, the second question would be answered and the count of 1 would fail.
        crvtest::script().pushAll({1, 1});   // Nein at the first question
        propertiesShown = 0;
        EXPECT_FALSE(saveMarkedStretch(StretchSaveMode::PortApproach, false, hooks));
        ASSERT_EQ(answeredQuestions(), 1);
        const auto& q = crvtest::script().calls()[0];
        // The first 20 characters are compared, enough to identify the text without depending on
        // what follows in it.
        EXPECT_TRUE(q.request.text.startsWith(resText(c.question ? c.question : c.noPortQuestion).left(20)));
        EXPECT_EQ(q.request.caption1, dialogButtonCaption(QStringLiteral("NN")));
        // The request's preset result is the index of the focused button, so pressing Enter
        // without reading refuses.
        EXPECT_EQ(q.request.result, 1) << "Nein is focused";
        EXPECT_EQ(propertiesShown, 0);
        EXPECT_EQ(markedOf(tripHeader, tripWaypoints), before);

        // Ja to each question goes on to the dialog (cancelled here).
        crvtest::script().clear();
        // The properties hook accepts by default, and no file path is among these answers, so the
        // save still ends without a file and returns false.
        crvtest::script().pushAll({0, 0});
        EXPECT_FALSE(saveMarkedStretch(StretchSaveMode::PortApproach, false, hooks));
        EXPECT_EQ(answeredQuestions(), (c.question ? 1 : 0) + (c.noPortQuestion ? 1 : 0));
        EXPECT_EQ(propertiesShown, 1);
        if (c.noPortQuestion) {
            EXPECT_EQ(shownBlock.linkedPath, QStringLiteral("E"));
        }
    }
    EXPECT_TRUE(filesIn("Approaches").isEmpty());
    EXPECT_FALSE(tripBufferInUse);
}

TEST_F(MarkedStretchTest, EveryCancelLeavesMarksAndDiskAlone)
{
    // One port and one unbroken run, so no question comes up and the cancels hit the dialogs
    // themselves.
    fillTrip(tripHeader, tripWaypoints, {{kPort, true}, {kSea, true}, {kSea, false}});
    const auto before = markedOf(tripHeader, tripWaypoints);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        crvtest::script().clear();
        if (step == 0) {
            // With the properties dialog cancelled the file dialog is never reached, which is why
            // this step scripts no answer.
            propertiesAnswer = nullptr;   // the properties dialog cancelled
        } else {
            propertiesAnswer = [](DocumentHeader&) {};
            // The file dialog is left in two ways: step 1 gives an answer without a value, step 2
            // an empty path. Both have to count as a cancel.
            crvtest::script().push(step == 1 ? ScriptedInteraction::Answer{} : ScriptedInteraction::Answer{QString()});
        }
        bool backupBlockedInside = false;
        hooks.editProperties = [&, inner = hooks.editProperties] {
            backupBlockedInside = tripBufferInUse;
            inner();
        };
        for (StretchSaveMode m : {StretchSaveMode::Trip, StretchSaveMode::Passage}) {
            // Each save uses up one scripted answer, so the second mode needs its own.
            if (step > 0 && m == StretchSaveMode::Passage)
                crvtest::script().push(step == 1 ? ScriptedInteraction::Answer{} : ScriptedInteraction::Answer{QString()});
            EXPECT_FALSE(saveMarkedStretch(m, false, hooks));
            EXPECT_TRUE(backupBlockedInside) << "the backup waits while the dialog is open";
            EXPECT_FALSE(tripBufferInUse);
        }
        EXPECT_EQ(markedOf(tripHeader, tripWaypoints), before);
    }
    for (const char* f : {"Trips", "Approaches", "Passages", "Routes"})
        EXPECT_TRUE(filesIn(f).isEmpty()) << f;
    EXPECT_EQ(marksChanged, 0);
}

TEST_F(MarkedStretchTest, AFailedWriteKeepsTheMarks)
{
    fillTrip(tripHeader, tripWaypoints, {{kSea, true}, {kSea, true}});
    // The target folder does not exist, so opening the file for writing fails. The answers are
    // taken in the order pushed: first the path, then the reply to the error report.
    crvtest::script().push(folder("Routes") + QStringLiteral("/missing/folder/x.dat"));
    crvtest::script().push(int(MsgBoxResult::Cancel));   // the error report
    EXPECT_FALSE(saveMarkedStretch(StretchSaveMode::Trip, false, hooks));
    // Marks are cleared after a successful write only, so the user can try again with another
    // path.
    EXPECT_EQ(markedOf(tripHeader, tripWaypoints), (std::vector<int>{1, 2}));
    EXPECT_EQ(marksChanged, 0);
    EXPECT_FALSE(tripBufferInUse);
}

TEST_F(MarkedStretchTest, ATripStretchProposesItsTitleAsASafeFileName)
{
    // The insert-from trip is saved from its own trip manager, in its units.
    fillTrip(tripHeader, tripWaypoints, {{kSea, true}, {kSea, true}});
    // The two trips have different marks, 1 and 2 against 2 and 3, and different units, so a save
    // that read the wrong one would be noticed.
    fillTrip(insertTripHeader, insertTripWaypoints, {{kSea, false}, {kPort, true}, {kSea, true}});
    insertTripHeader.title = QStringLiteral("Kiel/Oslo: über Skagen und die Nordsee bis an den Fjord");
    insertTripHeader.distUnit = QStringLiteral("km");
    crvtest::script().push(folder("Routes") + QStringLiteral("/stretch.dat"));
    // The second argument selects the insert-from trip as the source instead of the viewed one.
    ASSERT_TRUE(saveMarkedStretch(StretchSaveMode::Trip, true, hooks));
    EXPECT_EQ(shownBlock.filePath, QStringLiteral("/F4/?") + resText(1375));
    EXPECT_EQ(shownBlock.title, insertTripHeader.title);
    EXPECT_EQ(shownBlock.count, 2);
    const auto& save = crvtest::script().calls().back();
    // The slash and the colon become underscores, and the name is cut to 40 characters before
    // ".dat" is added, here after the "b" of "bis". The title shown in the dialog stays uncut.
    EXPECT_EQ(save.fileRequest.fileName, QStringLiteral("Kiel_Oslo_ über Skagen und die Nordsee b.dat"));
    EXPECT_EQ(routeFiles, 0) << "a plain trip is no route of the database";
    EXPECT_TRUE(markedOf(insertTripHeader, insertTripWaypoints).empty());
    EXPECT_EQ(markedOf(tripHeader, tripWaypoints), (std::vector<int>{1, 2})) << "the other trip's marks stay";
    DocumentHeader back;
    std::vector<TripWaypoint> wps;
    ASSERT_TRUE(LoadDat(folder("Routes") + QStringLiteral("/stretch.dat"), back, wps, false, false, false));
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.distUnit, QStringLiteral("km"));
    // The first marked waypoint of the insert-from trip is number 2, which becomes number 1 of the
    // new file.
    EXPECT_EQ(wps[1].name, insertTripWaypoints[2].name);
}

TEST_F(MarkedStretchTest, APassageWithoutAChosenTypeKeepsTheProposedPrefix)
{
    fillTrip(tripHeader, tripWaypoints, {{kSea, true}, {kSea, true}});
    propertiesAnswer = [](DocumentHeader& h) {
        h.title = QStringLiteral("Nord-Ostsee-Kanal");
        h.description = QStringLiteral("Brunsbüttel - Kiel");
        // -1 means that no type was chosen in the dialog.
        h.openMode = -1;
    };
    // The path is the single answer supplied: a passage without a port is normal, so the question
    // a port approach would ask here does not come.
    crvtest::script().push(folder("Passages") + QStringLiteral("/nok.dat"));
    ASSERT_TRUE(saveMarkedStretch(StretchSaveMode::Passage, false, hooks));
    EXPECT_EQ(shownBlock.filePath, QStringLiteral("/F8/?W"));
    EXPECT_EQ(shownBlock.linkedPath, QStringLiteral("F"));
    EXPECT_EQ(crvtest::script().calls().back().fileRequest.fileName, QStringLiteral("Nord-Ostsee-Kanal.dat"));
    DocumentHeader back;
    std::vector<TripWaypoint> wps;
    ASSERT_TRUE(LoadDat(folder("Passages") + QStringLiteral("/nok.dat"), back, wps, false, false, false));
    // The proposed "F" is put directly before the text, without padding, whereas a chosen type is
    // padded to three characters.
    EXPECT_EQ(back.description, QStringLiteral("FBrunsbüttel - Kiel"));

    // With a type chosen, its padded prefix.
    tripWaypoints[1].selected = tripWaypoints[2].selected = true;
    propertiesAnswer = [](DocumentHeader& h) {
        h.title = QStringLiteral("Nord-Ostsee-Kanal");
        h.description = QStringLiteral("Brunsbüttel - Kiel");
        h.openMode = 2;
    };
    crvtest::script().push(folder("Passages") + QStringLiteral("/nok2.dat"));
    ASSERT_TRUE(saveMarkedStretch(StretchSaveMode::Passage, false, hooks));
    ASSERT_TRUE(LoadDat(folder("Passages") + QStringLiteral("/nok2.dat"), back, wps, false, false, false));
    EXPECT_EQ(back.description, QStringLiteral("C  Brunsbüttel - Kiel"));
}
