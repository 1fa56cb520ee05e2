// The fixed place list at start-up: loaded from \files\sln when it is
// there; a missing list is reported, Retry reads it again and Cancel ends
// the program.
#include "testsupport.h"

#include "core/error_report.h"
#include "core/program_folder.h"
#include "core/scripted_interaction.h"
#include "core/program_windows.h"
#include "core/record_codec.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/frmSplash.h"
#include "placedb/place_list_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {
// The temporary program folder's random name may itself hold "SL"; the
// step's report is told apart by its own text, not by the path it names.
QString withoutFolder(QString prompt, const QString& folder)
{
    // Both spellings are removed, since a prompt may give the folder with forward slashes or with
    // the platform's own separators.
    prompt.remove(folder);
    prompt.remove(QDir::toNativeSeparators(folder));
    return prompt;
}
}  // namespace

TEST(StartupPlaceList, MissingListIsReportedAndCancelEndsTheProgram)
{
    // The answers are replies pushed in order, one for each report the start-up raises. After
    // Retry the list is still missing, so a second report comes and takes the Cancel.
    struct Case {
        const char* name;
        std::vector<int> answers;
        int reports;
    };
    const Case cases[] = {
        {"cancel", {ErrorReportResult::Cancel}, 1},
        {"retry, then cancel", {ErrorReportResult::Retry, ErrorReportResult::Cancel}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        setProgramFolder(home.path());
        // The list is global state, so it is emptied first; a list left by another test could
        // otherwise spoil the count of 0 expected below.
        resetPlaceList();
        crvtest::script().clear();
        for (int a : c.answers)
            crvtest::script().push(a);
        const StartupResult r = startProgram(StartupOptions{});
        EXPECT_EQ(r.frame, nullptr);
        EXPECT_NE(r.exitCode, 0);
        int reports = 0;
        // A call counts only if it is a message box and its text still holds "SL" once the folder
        // is gone; each match adds 1.
        for (const auto& call : crvtest::script().calls())
            reports += call.kind == ScriptedInteraction::Kind::MessageBox
                       && withoutFolder(call.prompt, home.path()).contains(QStringLiteral("SL"));
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(listPlaceCount, 0);
        EXPECT_FALSE(isFormLoaded(QStringLiteral("MDI1")));
        // The program folder is unset while the temporary directory still exists, before its
        // destructor removes it at the end of the round.
        setProgramFolder({});
    }
}

TEST(StartupPlaceList, ListIsLoadedFromTheDataFolder)
{
    QTemporaryDir home;
    setProgramFolder(home.path());
    resetPlaceList();
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("files")));
    PlaceListRecord hamburg;
    hamburg.city = QStringLiteral("Hamburg");
    hamburg.typeCode = QStringLiteral("FH");
    PlaceListRecord kiel = hamburg;
    kiel.city = QStringLiteral("Kiel");
    RecordWriter w;
    writePlaceList(w, {hamburg, kiel});
    QFile f(home.filePath(QStringLiteral("files/sln")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(w.data());
    f.close();

    StartupResult r = startProgram(StartupOptions{});
    ASSERT_NE(r.frame, nullptr);
    // The frame goes before the checks, so they also show that the loaded list outlives it.
    delete r.frame;
    EXPECT_EQ(listPlaceCount, 2);
    // Places count from 1 and element 0 is a spare, so two records give a vector of three with
    // Kiel at index 2.
    ASSERT_EQ(listPlaces.size(), 3u);
    EXPECT_EQ(listPlaces[2].city, QStringLiteral("Kiel"));
    for (const auto& call : crvtest::script().calls())
        EXPECT_FALSE(withoutFolder(call.prompt, home.path()).contains(QStringLiteral("SL")))
            << call.prompt.toStdString();
    resetPlaceList();
    setProgramFolder({});
}
