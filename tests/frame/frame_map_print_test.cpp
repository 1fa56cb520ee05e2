// The map print command of the main window: the print dialog titled "Karte
// drucken" with the map's stored orientation, the chosen orientation stored
// back, the page of the flat map and of the globe written as a PDF file, and
// a cancelled dialog that prints nothing.
#include "frame_fixture.h"

#include "core/def_txt.h"
#include "core/module1.h"
#include "core/strings.h"
#include "testsupport.h"

#include <QFile>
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

TEST_F(FrameTest, MapPrintAsksWithTheMapsOrientationAndWritesOnePage)
{
    MDI1& f = start();
    writeDefTxtFile(homeFile("files/DefTxt.fil"), std::vector<QString>(42));
    tripHeader.title = QStringLiteral("Ostseerunde");
    setDefTxt(DefTxtEntry::MapOrientation, QStringLiteral("1"));

    // Cancelled: nothing is printed, nothing is stored.
    script().clear();
    script().push(std::monostate{});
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
