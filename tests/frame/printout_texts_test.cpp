// Every printout of the program, made through its own print commands into
// PDF files, in German and in English, on landscape and portrait pages, for
// a trip and a timetable with long names as users give them: the captions,
// titles, descriptions, names and the file name stand whole, none runs off
// the page, under a ruled line or over another text.
#include "printout_fixture.h"
#include "fuel_view_fixture.h"
#include "modal_answer.h"
#include "testsupport.h"

#include "core/def_txt.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "frame/frame_task.h"
#include "frame/ui/fuel_window_wiring.h"
#include "frame/ui/timetable_window_wiring.h"
#include "fuel/ui/frmFuelC.h"
#include "printing/flex_grid_model.h"
#include "settings/printer_file.h"
#include "settings/ui/frmOption.h"
#include "timetable/timetable_windows.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

const QString tripTitle = QStringLiteral("Nordeuropa-Rundreise mit Zwischenstopps in allen Containerhäfen der Nord- und Ostsee");
const QString tripDescription = QStringLiteral("Sommerfahrplan 2027 der Reederei - Fassung für die Agenturen und Lotsen");
const QString tripFileName = QStringLiteral("Nordeuropa Rundreise Sommer 2027.DAT");
const char* const waypointNames[] = {"Bremerhaven Containerterminal Wilhelm Kaisen", "Rotterdam Maasvlakte Euromax Terminal",
                                     "Verkehrstrennungsgebiet Terschelling-German Bight", "Antwerpen Deurganckdok Noord",
                                     "Southampton Western Docks Berth 201", "Saint-Pierre-et-Miquelon Ankerplatz"};
const char* const portNames[] = {"Bremerhaven Containerterminal", "Rotterdam Maasvlakte Euromax",
                                 "Antwerpen Deurganckdok", "Southampton Western Docks", "Saint-Pierre-et-Miquelon"};

QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList words(const QString& text) { return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts); }

// Whether the words of `text` stand one after the other among the page's
// words as pdftotext lays them out: a text cut at its cell's edge ends
// early, and one running under the next cell has that cell's words in it.
bool standsWhole(const QStringList& page, const QString& text)
{
    const QStringList wanted = words(text);
    if (wanted.isEmpty())
        return true;
    for (qsizetype i = 0; i + wanted.size() <= page.size(); ++i) {
        if (page.mid(i, wanted.size()) == wanted)
            return true;
    }
    return false;
}

struct PdfWord {
    QString text;
    QRectF box;   // points from the page's top left
};

struct PdfPage {
    QString layout;   // pdftotext -layout
    QList<PdfWord> words;
    QSizeF size;
};

// Every page of the file, as pdftotext reads it: laid out, and word by word
// with the words' boxes.
QList<PdfPage> readPdf(const QString& pdf)
{
    QList<PdfPage> pages;
    const QStringList layouts = crvtest::pdfText(pdf).split(QLatin1Char('\f'));
    const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pageTag(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression wordTag(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QString& part : boxes.split(QStringLiteral("</page>"))) {
        const QRegularExpressionMatch head = pageTag.match(part);
        if (!head.hasMatch())
            continue;
        PdfPage page;
        page.size = QSizeF(head.captured(1).toDouble(), head.captured(2).toDouble());
        page.layout = layouts.value(pages.size());
        for (auto it = wordTag.globalMatch(part); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QString text = m.captured(5);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            page.words.push_back({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        pages.push_back(page);
    }
    return pages;
}

// Whether the word is on the page, whole or in pieces broken after a slash
// or a hyphen (where a caption wraps in its cell: "(t/" and "sm)"); a soft
// hyphen in the word is not printed where the word stands whole, and
// prints as a hyphen where the word breaks at it ("Zeit-" and "vers.").
bool wordOnPage(const PdfPage& page, const QString& word)
{
    const auto has = [&](const QString& piece) {
        return std::any_of(page.words.begin(), page.words.end(), [&](const PdfWord& w) { return w.text == piece; });
    };
    if (has(QString(word).remove(QChar(0x00AD))))
        return true;
    static const QRegularExpression breaks(QStringLiteral("(?<=[/-])"));
    const QStringList pieces = QString(word).replace(QChar(0x00AD), QLatin1Char('-')).split(breaks, Qt::SkipEmptyParts);
    return pieces.size() > 1 && std::all_of(pieces.begin(), pieces.end(), has);
}

// Pairs of words printed over each other (more than a hair's breadth).
QStringList overprinted(const QList<PdfWord>& words)
{
    QStringList pairs;
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const QRectF both = words[i].box.intersected(words[j].box);
            if (both.width() > 0.5 && both.height() > 0.5)
                pairs << words[i].text + QStringLiteral(" / ") + words[j].text;
        }
    return pairs;
}

// The words that a vertical ruled line runs through: the word's cell ends
// inside it, and what lies beyond the line is not printed (pdftotext reads
// a clipped word whole). A ruled line is a pixel column darker than its
// neighbours on either side over the whole height of the word's box; no
// letter is as tall as its box.
QStringList crossedByRuledLines(const QString& pdf, int pageNo, const PdfPage& page)
{
    constexpr double dpi = 300;
    const QString stem = QFileInfo(pdf).absoluteDir().filePath(QStringLiteral("ruled"));
    // (Uncompressed: a page at 300 dpi takes longer to pack into a PNG and
    // out again than to draw.)
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                     QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(pageNo),
                                     QStringLiteral("-l"), QString::number(pageNo), pdf, stem});
    const QImage picture = QImage(stem + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    QFile::remove(stem + QStringLiteral(".pgm"));
    QStringList crossed;
    if (picture.isNull()) {
        crossed << QStringLiteral("(no picture of page %1)").arg(pageNo);
        return crossed;
    }
    const double px = dpi / 72.0;
    const auto grey = [&](int x, int y) { return int(picture.constScanLine(y)[x]); };
    for (const PdfWord& w : page.words) {
        const int top = int(std::ceil(w.box.top() * px)) + 1, bottom = int(std::floor(w.box.bottom() * px)) - 1;
        const int from = int(std::ceil((w.box.left() + 0.5) * px)), to = int(std::floor((w.box.right() - 0.5) * px));
        if (top >= bottom || from < 3 || to >= picture.width() - 3 || bottom >= picture.height())
            continue;
        for (int x = from; x <= to; ++x) {
            bool line = true;
            for (int y = top; y <= bottom && line; ++y)
                line = grey(x, y) + 12 <= std::min(grey(x - 3, y), grey(x + 3, y));
            if (line) {
                crossed << w.text;
                break;
            }
        }
    }
    return crossed;
}

// The grid's texts of the rows given, each line of a text by itself, the
// empty ones left out.
QStringList gridTexts(const FlexGrid& g, std::initializer_list<int> rows, int fromCol = 0, int toCol = -1)
{
    QStringList texts;
    const int last = toCol < 0 ? g.cols() - 1 : std::min(toCol, g.cols() - 1);
    for (int r : rows)
        for (int c = fromCol; c <= last; ++c) {
            if (g.colHidden(c) || g.colWidth(c) <= 15)
                continue;
            for (const QString& line : g.text(r, c).split(QLatin1Char('\n')))
                if (!line.trimmed().isEmpty() && !texts.contains(line.trimmed()))
                    texts << line.trimmed();
        }
    return texts;
}

class PrintoutTexts : public crvtest::PrintoutTest {
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        // The trip, opened through the file menu.
        DocumentHeader h;
        h.count = 6;
        h.title = tripTitle;
        h.description = tripDescription;
        const float lon[] = {-8.5f, -4.0f, -4.5f, -4.3f, 1.4f, 56.2f};
        const float lat[] = {53.6f, 51.95f, 53.7f, 51.3f, 50.9f, 46.8f};
        std::vector<TripWaypoint> wps(7);
        for (int i = 1; i <= 6; ++i) {
            wps[size_t(i)].name = QString::fromUtf8(waypointNames[i - 1]);
            wps[size_t(i)].lon = lon[i - 1];
            wps[size_t(i)].lat = lat[i - 1];
            wps[size_t(i)].kind = i == 3 ? SeaWaypoint : DestinationPoint;
        }
        openSavedTrip(tripFileName, h, wps);
        if (HasFatalFailure())
            return;

        // The timetable of its ports with the fuel table, in their windows.
        crvtest::FuelVoyage v = crvtest::fuelVoyage(5);
        for (int k = 1; k <= 5; ++k) {
            const QString generic = v.legs[size_t(k)].portName;
            v.legs[size_t(k)].portName = QString::fromUtf8(portNames[k - 1]);
            for (FuelRow& r : v.rows)
                if (r.portName == generic)
                    r.portName = QString::fromUtf8(portNames[k - 1]);
        }
        crvtest::installFuelVoyage(v);
        timetableHeader.title = tripTitle;
        timetableHeader.description = tripDescription;
        ASSERT_NE(showTimetableWindow(*frame), nullptr);
        timetableWindows().showFuel();
        ASSERT_NE(loadedFuelWindow(), nullptr);
    }
    void TearDown() override
    {
        languageOffset = 0;
        PrintoutTest::TearDown();
    }

    void useLanguage(int offset)
    {
        languageOffset = offset;
        frame->taskCom(ApplyLanguage, 0);
        QApplication::processEvents();
    }

    // The printout that `command` makes, answered in the print dialog with
    // a PDF file in that orientation.
    QList<PdfPage> printed(const QString& name, bool landscape, const std::function<void()>& command)
    {
        const QString pdf = homeFile(name + QStringLiteral(".pdf"));
        printToPdf(pdf, landscape, command);
        // For looking at: CRV_SHOT_DIR=<folder> keeps the printouts there.
        if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty()) {
            QFile::remove(QDir(shots).filePath(name + QStringLiteral(".pdf")));
            QFile::copy(pdf, QDir(shots).filePath(name + QStringLiteral(".pdf")));
        }
        lastPdf = pdf;
        return readPdf(pdf);
    }

    QString lastPdf;
};

// A printout: how it is chosen and printed, the texts every page shows whole
// and the texts that stand whole somewhere in it.
struct Printout {
    const char* name;
    std::function<void(MDI1&)> print;
    std::function<QStringList()> onEveryPage;
    std::function<QStringList()> somewhere;
    bool ruled = false;       // cells clipped by their ruled lines
    bool mapHeader = false;   // only the header line is text
    // Captions that wrap inside their cells: each of their words is on
    // every page (whole, where the ruled lines are looked at too).
    std::function<QStringList()> wrappedCaptions = [] { return QStringList{}; };
};

void printTimetableView(MDI1& f, const char* view)
{
    if (QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmFpM")))
        f.mdiArea()->setActiveSubWindow(sw);
    f.runMenuItem(QString::fromLatin1(view));
    f.runMenuItem(QStringLiteral("mnuFPprint"));
}

void printFuelView(MDI1& f, const char* view)
{
    if (QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmFuelC")))
        f.mdiArea()->setActiveSubWindow(sw);
    f.runMenuItem(QString::fromLatin1(view));
    f.toolbarButton(8)->trigger();
}

// The captions of the columns the trip manager shows.
QStringList tripListCaptions()
{
    QStringList captions;
    auto* tm = qobject_cast<frmTrpM*>(programObject(QStringLiteral("frmTrpM")));
    if (!tm)
        return {QStringLiteral("(no trip manager)")};
    for (int c = 0; c < tripGridColumnCount; ++c)
        if (tm->columnWidthTwips(c) > 15)
            captions << tm->model()->headerData(c, Qt::Horizontal).toString();
    return captions;
}

QStringList timetableHeading() { return {resText(2325) + tripTitle, tripDescription}; }

QStringList ports()
{
    QStringList names;
    for (const char* n : portNames)
        names << QString::fromUtf8(n);
    return names;
}

const FlexGrid& timetableGrid() { return timetableWindow()->model().grid(); }
const FlexGrid& fuelGrid() { return loadedFuelWindow()->model()->grid(); }

}  // namespace

TEST_F(PrintoutTexts, EveryPrintoutShowsItsTextsWhole)
{
    const std::vector<Printout> printouts = {
        {"timetable table", [](MDI1& f) { printTimetableView(f, "mnuFpViewTab"); }, timetableHeading,
         [] { return gridTexts(timetableGrid(), {0}) + ports(); }},
        {"timetable day list", [](MDI1& f) { printTimetableView(f, "mnuFpViewTabS"); }, timetableHeading,
         [] { return gridTexts(timetableGrid(), {2}) + ports(); }},
        {"timetable calendar", [](MDI1& f) { printTimetableView(f, "mnuFpViewGraf"); }, timetableHeading,
         [] { return gridTexts(timetableGrid(), {0}) + ports(); }},
        {"fuel table", [](MDI1& f) { printFuelView(f, "pkViewTab"); }, timetableHeading,
         [] { return gridTexts(fuelGrid(), {0, 1}) + ports(); }},
        {"fuel chart", [](MDI1& f) { printFuelView(f, "pkViewGraf"); }, timetableHeading,
         [] { return gridTexts(fuelGrid(), {0, 1}, 0, 4) + ports(); }},
        {"trip list",
         [](MDI1& f) {
             f.runMenuItem(QStringLiteral("mnuViewTm"));
             if (QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmTrpM")))
                 f.mdiArea()->setActiveSubWindow(sw);
             f.runMenuItem(QStringLiteral("mnuFilePrint"));
         },
         [] { return QStringList{resText(2940) + tripTitle, tripDescription}; },
         [] {
             QStringList texts;
             for (const char* n : waypointNames)
                 texts << QString::fromUtf8(n);
             return texts;
         },
         true, false, tripListCaptions},
        {"flat map",
         [](MDI1& f) {
             f.runMenuItem(QStringLiteral("mKF"));
             crvtest::answerNextModal<frmOption>([](frmOption& d) { QTest::mouseClick(d.cmdUeber, Qt::LeftButton); });
             f.runMenuItem(QStringLiteral("mnuKartPrint"));
         },
         [] { return QStringList{tripTitle, tripDescription, tripFileName}; }, [] { return QStringList{}; }, false, true},
        {"globe",
         [](MDI1& f) {
             f.runMenuItem(QStringLiteral("mnuKartEarth"));
             crvtest::answerNextModal<frmOption>([](frmOption& d) { QTest::mouseClick(d.cmdUeber, Qt::LeftButton); });
             f.runMenuItem(QStringLiteral("mnuKartPrint"));
         },
         [] { return QStringList{tripTitle, tripDescription, tripFileName}; }, [] { return QStringList{}; }, false, true},
    };

    for (const int language : {0, 3000}) {
        useLanguage(language);
        for (const bool landscape : {true, false}) {
            for (const Printout& p : printouts) {
                const QString name = QStringLiteral("%1 %2 %3")
                                         .arg(QString::fromLatin1(p.name), language ? QStringLiteral("en") : QStringLiteral("de"),
                                              landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
                SCOPED_TRACE(name.toStdString());
                const QList<PdfPage> pages = printed(name, landscape, [&] { p.print(*frame); });
                ASSERT_FALSE(pages.isEmpty());
                QStringList all;
                for (int i = 0; i < pages.size(); ++i) {
                    SCOPED_TRACE(QStringLiteral("page %1").arg(i + 1).toStdString());
                    const PdfPage& page = pages[i];
                    const QStringList pageWords = words(page.layout);
                    all += pageWords;
                    for (const QString& text : p.onEveryPage())
                        EXPECT_TRUE(standsWhole(pageWords, text)) << text.toStdString() << "\n" << page.layout.toStdString();
                    for (const QString& caption : p.wrappedCaptions())
                        for (const QString& word : words(caption))
                            EXPECT_TRUE(wordOnPage(page, word)) << word.toStdString() << " of " << caption.toStdString();
                    QList<PdfWord> checked = page.words;
                    if (p.mapHeader) {
                        // Of a map page the header line: the words beside the title's first.
                        const double line = page.words.isEmpty() ? 0 : page.words.front().box.center().y();
                        checked.clear();
                        for (const PdfWord& w : page.words)
                            if (std::abs(w.box.center().y() - line) < 3)
                                checked << w;
                    }
                    for (const PdfWord& w : checked)
                        EXPECT_LE(w.box.right(), page.size.width()) << w.text.toStdString() << " runs off the page";
                    const QStringList over = overprinted(checked);
                    EXPECT_TRUE(over.isEmpty()) << over.join(QStringLiteral(", ")).toStdString();
                    if (p.ruled) {
                        const QStringList crossed = crossedByRuledLines(lastPdf, i + 1, page);
                        EXPECT_TRUE(crossed.isEmpty()) << "cut by their cell: " << crossed.join(QStringLiteral(", ")).toStdString();
                    }
                }
                for (const QString& text : p.somewhere())
                    EXPECT_TRUE(standsWhole(all, text)) << text.toStdString();
            }
        }
    }
}
