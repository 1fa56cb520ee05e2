// Printing into a PDF file on a new account, whose home has no documents
// folder: the map print command proposes a file in a folder that exists
// (the trip's, else the home folder), and a PDF file in a folder that does
// not exist gets an error report that says so and names the folder, not a
// printer that is not available.
#include "printout_fixture.h"
#include "modal_answer.h"
#include "testsupport.h"

#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "settings/ui/frmOption.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace crv;
using crvtest::script;

namespace {

class PrintFilePlace : public crvtest::PrintoutTest {
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        ASSERT_TRUE(newHome.isValid());
        // The start-up's environment comes back after the test.
        qputenv("HOME", QFile::encodeName(newHome.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(newHome.filePath(QStringLiteral(".config"))));
        ASSERT_FALSE(QFileInfo::exists(newHome.filePath(QStringLiteral("Documents"))));
    }

    // The map print command up to its print dialog, answered by `answer`.
    void printMap(const ScriptedInteraction::Answer& answer)
    {
        script().clear();
        script().push(answer);
        crvtest::answerNextModal<frmOption>([](frmOption& d) { QTest::mouseClick(d.cmdUeber, Qt::LeftButton); });
        frame->runMenuItem(QStringLiteral("mnuKartPrint"));
        QApplication::processEvents();
    }

    // The PDF file the print dialog proposed.
    QString proposed() const
    {
        for (const auto& call : script().calls())
            if (call.kind == ScriptedInteraction::Kind::Print)
                return call.printRequest.pdfPath;
        return {};
    }

    QTemporaryDir newHome;
};

}  // namespace

TEST_F(PrintFilePlace, TheMapPrintProposesAFolderThatExists)
{
    // No trip: the home folder.
    printMap(std::monostate{});
    ASSERT_FALSE(proposed().isEmpty());
    EXPECT_EQ(QFileInfo(proposed()).absolutePath().toStdString(), QFileInfo(newHome.path()).absoluteFilePath().toStdString());

    // A trip opened from its folder: beside it.
    const QString trips = homeFile("Reisen");
    ASSERT_TRUE(QDir().mkpath(trips));
    DocumentHeader h;
    h.title = QStringLiteral("Ostsee");
    h.count = 2;
    std::vector<TripWaypoint> wps(3);
    wps[1].name = QStringLiteral("Kiel");
    wps[1].lon = -10.15f;
    wps[1].lat = 54.33f;
    wps[2].name = QStringLiteral("Rostock");
    wps[2].lon = -12.1f;
    wps[2].lat = 54.18f;
    openSavedTrip(QStringLiteral("Reisen/Ostsee.DAT"), h, wps);
    printMap(std::monostate{});
    EXPECT_EQ(QFileInfo(proposed()).absolutePath().toStdString(), QFileInfo(trips).absoluteFilePath().toStdString());
}

TEST_F(PrintFilePlace, APdfFileInAMissingFolderIsReportedAsSuch)
{
    const QString missing = newHome.filePath(QStringLiteral("Documents"));
    ScriptedInteraction::PrintAnswer answer;
    answer.pdfFile = missing + QStringLiteral("/Karte.pdf");
    printMap(answer);
    QString report;
    for (const auto& call : script().calls())
        if (call.kind == ScriptedInteraction::Kind::MessageBox || call.kind == ScriptedInteraction::Kind::Message)
            report += call.prompt + call.request.text;
    EXPECT_TRUE(report.contains(QStringLiteral("Pfad nicht gefunden: ") + missing)) << report.toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));
}
