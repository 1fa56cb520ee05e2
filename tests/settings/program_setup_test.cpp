// Preparing the program folder: the installed data folder and the delivered
// settings are put in place once, and nothing of the user's is replaced.
#include "settings/program_setup.h"

#include "core/program_wide.h"
#include "core/strings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {
void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

TEST(ProgramSetup, FirstRunSeedsDataAndDeliveredSettingsThenLeavesThemAlone)
{
    QTemporaryDir installed, home;
    const QDir inst(installed.path());
    writeText(inst.filePath("wclR"), "coasts");
    writeText(inst.filePath("delivered/config.fil"), "delivered config");
    writeText(inst.filePath("delivered/conFuel.fil"), "delivered fuel");
    QDir().mkpath(inst.filePath("delivered/Trips"));

    ProgramSetupResult r = prepareProgramFolder(home.path(), installed.path());
    EXPECT_TRUE(r.problem().isEmpty()) << r.problem().toStdString();
    EXPECT_TRUE(r.firstRun);
    EXPECT_TRUE(programFolderFirstRun());
    const QDir h(home.path());
    EXPECT_EQ(readText(h.filePath("files/wclR")), "coasts");
    EXPECT_EQ(readText(h.filePath("config.fil")), "delivered config");
    EXPECT_EQ(readText(h.filePath("conFuel.fil")), "delivered fuel");
    EXPECT_TRUE(QFileInfo(h.filePath("Trips")).isDir());

    // The user's own settings and data are never replaced.
    writeText(h.filePath("config.fil"), "user config");
    writeText(h.filePath("files/wclR"), "user coasts");
    r = prepareProgramFolder(home.path(), installed.path());
    EXPECT_FALSE(r.firstRun);
    EXPECT_FALSE(programFolderFirstRun());
    EXPECT_EQ(readText(h.filePath("config.fil")), "user config");
    EXPECT_EQ(readText(h.filePath("files/wclR")), "user coasts");

    // A lost fuel file alone is not a first run and is not brought back over
    // settings the user has.
    QFile::remove(h.filePath("conFuel.fil"));
    r = prepareProgramFolder(home.path(), installed.path());
    EXPECT_FALSE(r.firstRun);
}

TEST(ProgramSetup, WithoutTemplateOrInstalledDataNothingHappens)
{
    QTemporaryDir home;
    const ProgramSetupResult r = prepareProgramFolder(home.path(), QString());
    EXPECT_FALSE(r.firstRun);
    EXPECT_TRUE(r.problem().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath("config.fil")));
}

// The program put back to its start state (as every test begins) has
// prepared nothing: a first run seen before does not make the next start,
// on a folder with settings of its own, a first start.
TEST(ProgramSetup, TheProgramsResetForgetsAFirstRun)
{
    QTemporaryDir installed, home;
    writeText(QDir(installed.path()).filePath("delivered/config.fil"), "delivered config");
    ASSERT_TRUE(prepareProgramFolder(home.path(), installed.path()).firstRun);
    ASSERT_TRUE(programFolderFirstRun());
    resetProgramWideState();
    EXPECT_FALSE(programFolderFirstRun());
}

// What could not be prepared is told in the language in use when the
// start-up tells it (once the settings have named the language), with the
// folder it concerns. It used to be English in the German program.
TEST(ProgramSetup, WhatCannotBePreparedIsToldInTheLanguageInUse)
{
    QTemporaryDir installed, base;
    writeText(QDir(installed.path()).filePath("wclR"), "coasts");
    // A file stands where the program folder belongs: no folder can be made in it.
    const QString home = QDir(base.path()).filePath("program");
    writeText(home, "not a folder");
    const ProgramSetupResult r = prepareProgramFolder(home, installed.path());
    EXPECT_FALSE(r.firstRun);
    const struct {
        int language;
        const char* starts;
    } cases[] = {{0, "Der Ordner "}, {3000, "Cannot create the folder "}};
    for (const auto& c : cases) {
        languageOffset = c.language;
        const QString told = r.problem();
        EXPECT_TRUE(told.startsWith(QString::fromUtf8(c.starts))) << told.toStdString();
        EXPECT_TRUE(told.contains(home)) << told.toStdString();
    }
    languageOffset = 0;
    EXPECT_EQ(readText(home), QByteArray("not a folder"));
}
