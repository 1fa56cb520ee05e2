// Printing into a PDF file on a new account, whose home has no documents
// folder: the map print command proposes a file in a folder that exists
// (the trip's, else the home folder), and each printout into a PDF file in
// a folder that does not exist gets an error report that says so and names
// the folder.
#include "printout_fixture.h"
#include "fuel_view_fixture.h"
#include "modal_answer.h"
#include "testsupport.h"

#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "frame/ui/fuel_window_wiring.h"
#include "frame/ui/timetable_window_wiring.h"
#include "fuel/ui/frmFuelC.h"
#include "settings/ui/frmOption.h"
#include "timetable/timetable_windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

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

    // A trip of two ports, opened from the folder "Reisen" of the program's
    // home.
    void openOstsee()
    {
        ASSERT_TRUE(QDir().mkpath(homeFile("Reisen")));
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
    openOstsee();
    printMap(std::monostate{});
    EXPECT_EQ(QFileInfo(proposed()).absolutePath().toStdString(), QFileInfo(homeFile("Reisen")).absoluteFilePath().toStdString());
}

// Each printout into a PDF file in a folder that does not exist: the error
// report says the path is not found and names the folder (the map and the
// timetable reported an unavailable printer, the trip list an access error,
// the fuel table nothing at all), and nothing is written.
TEST_F(PrintFilePlace, APdfFileInAMissingFolderIsReportedAsSuch)
{
    openOstsee();
    crvtest::installFuelVoyage(crvtest::fuelVoyage(3));
    ASSERT_NE(showTimetableWindow(*frame), nullptr);
    timetableWindows().showFuel();
    ASSERT_NE(loadedFuelWindow(), nullptr);
    const auto toFront = [this](const char* window) {
        if (QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(window)))
            frame->mdiArea()->setActiveSubWindow(sw);
        QApplication::processEvents();
    };
    const struct {
        const char* printout;
        std::function<void()> print;
    } printouts[] = {
        {"map",
         [&] {
             toFront("main");
             crvtest::answerNextModal<frmOption>([](frmOption& d) { QTest::mouseClick(d.cmdUeber, Qt::LeftButton); });
             frame->runMenuItem(QStringLiteral("mnuKartPrint"));
         }},
        {"trip list",
         [&] {
             toFront("main");
             frame->runMenuItem(QStringLiteral("mnuFilePrint"));
         }},
        {"timetable",
         [&] {
             toFront("frmFpM");
             frame->runMenuItem(QStringLiteral("mnuFPprint"));
         }},
        {"fuel table",
         [&] {
             toFront("frmFuelC");
             frame->toolbarButton(8)->trigger();
         }},
    };
    const QString missing = newHome.filePath(QStringLiteral("Documents"));
    for (const auto& p : printouts) {
        SCOPED_TRACE(p.printout);
        script().clear();
        ScriptedInteraction::PrintAnswer answer;
        answer.pdfFile = missing + QStringLiteral("/Ausdruck.pdf");
        script().push(answer);
        p.print();
        QApplication::processEvents();
        bool asked = false;
        QString report;
        for (const auto& call : script().calls()) {
            asked = asked || call.kind == ScriptedInteraction::Kind::Print;
            if (call.kind == ScriptedInteraction::Kind::MessageBox || call.kind == ScriptedInteraction::Kind::Message)
                report += call.prompt + call.request.text;
        }
        ASSERT_TRUE(asked) << "no print dialog";
        EXPECT_TRUE(report.contains(QStringLiteral("Pfad nicht gefunden: ") + missing)) << report.toStdString();
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
}
