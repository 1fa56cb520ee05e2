// The map print command of the main window: the print dialog titled "Karte
// drucken" with the map's stored orientation, the chosen orientation stored
// back, the page of the flat map and of the globe written as a PDF file, and
// a cancelled dialog that prints nothing.
#include "frame_fixture.h"

#include "core/def_txt.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "settings/printer_file.h"
#include "settings/ui/frmOption.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

QString pdfInfo(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

namespace {

// Answers the map printout's set-up, the options dialog on its printer page
// alone: "Drucken" goes on to the print dialog, Cancel abandons the printout.
void answerPrintSetup(bool print)
{
    QTimer::singleShot(0, [print] {
        auto* setup = qobject_cast<frmOption*>(QApplication::activeModalWidget());
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->SSTab1->currentIndex(), 2);
        (print ? setup->cmdUeber : setup->cmdZurueck)->click();
    });
}

}  // namespace

TEST_F(FrameTest, MapPrintAsksWithTheMapsOrientationAndWritesOnePage)
{
    MDI1& f = start();
    writeDefTxtFile(homeFile("files/DefTxt.fil"), std::vector<QString>(42));
    PrinterProfile laser;
    laser.name = QStringLiteral("Laser");
    laser.style = printMapStyle;
    writePrinterFile(homeFile("files/printers.fil"), {laser});

    // The set-up abandoned: no print dialog, nothing printed.
    script().clear();
    answerPrintSetup(false);
    f.runMenuItem(QStringLiteral("mnuKartPrint"));
    EXPECT_TRUE(script().calls().empty());
    tripHeader.title = QStringLiteral("Ostseerunde");
    setDefTxt(DefTxtEntry::MapOrientation, QStringLiteral("1"));

    // Cancelled: nothing is printed, nothing is stored.
    script().clear();
    script().push(std::monostate{});
    answerPrintSetup(true);
    f.runMenuItem(QStringLiteral("mnuKartPrint"));
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].printRequest.title, resText(1480));
    EXPECT_FALSE(script().calls()[0].printRequest.landscape);
    EXPECT_EQ(getDefTxt(DefTxtEntry::MapOrientation).trimmed(), QStringLiteral("1"));

    for (const char* kind : {"mKF", "mnuKartEarth"}) {
        SCOPED_TRACE(kind);
        f.runMenuItem(QString::fromLatin1(kind));
        const QString pdf = homeFile(QStringLiteral("%1.pdf").arg(QString::fromLatin1(kind)));
        ScriptedInteraction::PrintAnswer answer;
        answer.pdfFile = pdf;
        answer.landscape = true;
        script().clear();
        script().push(answer);
        answerPrintSetup(true);
        f.runMenuItem(QStringLiteral("mnuKartPrint"));
        ASSERT_EQ(script().calls().size(), 1u) << "no error report";
        EXPECT_EQ(getDefTxt(DefTxtEntry::MapOrientation).trimmed(), QStringLiteral("2"));
        const QString info = pdfInfo(pdf);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
        ASSERT_TRUE(size.hasMatch());
        EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape";
        if (QLabel* panel = f.statusPanel(1)) {
            EXPECT_TRUE(panel->text().isEmpty());
        }
    }
    tripHeader = DocumentHeader{};
    tripHeader.count = -1;
}
