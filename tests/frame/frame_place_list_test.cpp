// The fixed place list at start-up: loaded from \files\sln when it is
// there; a missing list is reported and the start-up goes on.
#include "testsupport.h"

#include "core/error_report.h"
#include "core/program_folder.h"
#include "core/scripted_interaction.h"
#include "core/record_codec.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/frmSplash.h"
#include "placedb/place_list_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

TEST(StartupPlaceList, MissingListIsReportedAndStartUpGoesOn)
{
    QTemporaryDir home;
    setProgramFolder(home.path());
    resetPlaceList();
    crvtest::script().push(ErrorReportResult::Cancel);
    StartupResult r = startProgram(QString(), nullptr);
    ASSERT_NE(r.frame, nullptr);
    delete r.frame;
    int reports = 0;
    for (const auto& call : crvtest::script().calls())
        reports += call.kind == ScriptedInteraction::Kind::MessageBox && call.prompt.contains(QStringLiteral("SL"));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(listPlaceCount, 0);
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("Temporary"))).exists());
    setProgramFolder({});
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

    StartupResult r = startProgram(QString(), nullptr);
    ASSERT_NE(r.frame, nullptr);
    delete r.frame;
    EXPECT_EQ(listPlaceCount, 2);
    ASSERT_EQ(listPlaces.size(), 3u);
    EXPECT_EQ(listPlaces[2].city, QStringLiteral("Kiel"));
    for (const auto& call : crvtest::script().calls())
        EXPECT_FALSE(call.prompt.contains(QStringLiteral("SL"))) << call.prompt.toStdString();
    resetPlaceList();
    setProgramFolder({});
}
