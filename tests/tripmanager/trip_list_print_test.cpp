// Printing the trip list: a trip of 300 waypoints printed into a PDF file and
// read back with pdftotext: the header lines on their pages, every shown row
// once and in order, the selection, hidden rows, rows kept whole on a page,
// mirrored pages on both sides of the sheet, a table scaled to the page,
// the orientation setting, Cancel, a printer that cannot be opened, and the
// trip's marks and the table left as they were.
#include "core/def_txt.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "testsupport.h"
#include "trip/trip_frame.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/trip_list_printout.h"
#include "tripmanager/ui/trip_print.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

using namespace crv;
using crvtest::script;
using PrintAnswer = ScriptedInteraction::PrintAnswer;

namespace {

// Every column at its usual width: the table is wider than a portrait page.
constexpr std::array<int16_t, tripGridColumnCount> allColumns = {
    384, 1956, 924, 876, 780, 708, 588, 588, 840, 588, 840, 840, 732, 624, 624, 492};

// A PDF point is 1/72 inch and an inch is 25.4 mm, so 5 mm are about 14.17 points.
constexpr double pointsPerMm = 72.0 / 25.4;

// A word of a PDF page and where it stands, in points from the top left.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};
// The words stand in the order pdftotext wrote them. find() returns the first exact match or null,
// and its pointer is good only while the page's list lives unchanged.
struct PdfPage {
    double width = 0, height = 0;
    QList<PdfWord> words;
    const PdfWord* find(const QString& text) const
    {
        for (const PdfWord& w : words) {
            if (w.text == text)
                return &w;
        }
        return nullptr;
    }
};

QList<PdfPage> pdfWords(const QString& pdf)
{
    QProcess reader;
    // With -bbox pdftotext writes each word with its box, and the last argument "-" sends the
    // result to standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A reader that is not installed, runs too long or fails gives an empty list. The callers
    // assert a number of pages first, so that shows as a failed test.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    // One pattern matches both tags: groups 1 and 2 are filled for a page, groups 3 to 7 for a
    // word. Matches come in document order, so a word belongs to the page appended last.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfPage> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // An empty first group means the word alternative matched.
        if (!m.captured(1).isEmpty()) {
            pages.append({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.isEmpty()) {
            QString text = m.captured(7);
            text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
            // The ampersand is decoded last. Done first, "&amp;lt;" would turn into "&lt;" and
            // then into "<", though the page shows "&lt;".
            text.replace(QLatin1String("&amp;"), QLatin1String("&"));
            pages.last().words.append({text, m.captured(3).toDouble(), m.captured(4).toDouble(),
                                       m.captured(5).toDouble(), m.captured(6).toDouble()});
        }
    }
    return pages;
}

// The pages of a printout as pdftotext lays them out.
QStringList pdfPages(const QString& pdf)
{
    QStringList pages = crvtest::pdfText(pdf).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed, so the split leaves an empty piece at the end.
    // Left in, it would count as a page and fail the checks made on each page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Three digits keep one name from being part of another: "Punkt-1" would also be found in
// "Punkt-10", but "Punkt-001" is not in "Punkt-010".
QString name(int i) { return QStringLiteral("Punkt-%1").arg(i, 3, 10, QLatin1Char('0')); }

// Records the status texts the print command shows.
class StatusFrame : public TripFrame {
public:
    QStringList texts;
    void setStatusText(const QString& text) override { texts << text; }
};

class TripListPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // ASSERT in SetUp keeps the test body from running without a folder to write to.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("files")));
        setProgramFolder(dir.path());
        // The settings file starts with empty entries in a folder of its own, so the stored
        // orientation is empty at the start of each test.
        std::vector<QString> entries(42);
        writeDefTxtFile(dir.filePath(QStringLiteral("files/DefTxt.fil")), entries);
        // The global pointer refers to a member of the fixture, so TearDown must clear it before
        // the fixture is destroyed.
        setTripFrame(&frame);
        script().clear();
        savedUnits = unitSettings;
        unitSettings.distUnit = QStringLiteral("sm");
        unitSettings.speedUnit = QStringLiteral("kn");
        unitSettings.fuelUnit = QStringLiteral("t");
        makeTrip(tripHeader, tripWaypoints, 300, QStringLiteral("Punkt"));
        insertTripHeader = DocumentHeader{};
        // A count of -1 means no trip. It keeps the insert trip out of the tests that print the
        // main one.
        insertTripHeader.count = -1;
        insertTripWaypoints.clear();
    }
    void TearDown() override
    {
        setTripFrame(nullptr);
        unitSettings = savedUnits;
        QLocale::setDefault(QLocale::system());
        tripHeader = DocumentHeader{};
        tripWaypoints.clear();
        insertTripHeader = DocumentHeader{};
        insertTripWaypoints.clear();
    }

    // A trip of `n` waypoints of every kind: every 10th a port whose stock
    // cell has a second line, every 25th hidden, every 3rd marked.
    static void makeTrip(DocumentHeader& header, std::vector<TripWaypoint>& waypoints, int n, const QString& stem)
    {
        header = DocumentHeader{};
        header.count = int16_t(n);
        header.title = QStringLiteral("Ostsee-Rundreise");
        header.description = QStringLiteral("Kiel Oslo Kiel mit Zwischenhalten");
        header.filePath = QStringLiteral("/daten/trips/ostsee.dat");
        waypoints.assign(size_t(n) + 1, TripWaypoint{});
        for (int i = 1; i <= n; ++i) {
            TripWaypoint& w = waypoints[size_t(i)];
            w.number = int16_t(i);
            // The kind runs through 0 to 6 in turn, so rows in different fonts and colours are
            // mixed on each page.
            w.kind = int16_t(i % 7);
            w.name = stem + QStringLiteral("-%1").arg(i, 3, 10, QLatin1Char('0'));
            w.lon = -10.0f + i * 0.05f;
            w.lat = 54.0f + i * 0.01f;
            w.cumDist = i * 12.5f;
            w.speed = 12;
            // The figures give the stock cell a second line of stock - 2 + 0.5: 1008.5 for
            // waypoint 10, 1018.5 for waypoint 20. As the stock grows with i, no two ports share
            // that value, and expectRows can look for it on a page.
            if (i % 10 == 0) {
                w.fuelStock = 1000.0f + i;
                w.portFuel = 2;
                w.bunker = 0.5f;
            }
            // The steps of 10, 25 and 3 overlap on purpose for the checks: 50 is a hidden port, 75
            // is hidden and marked.
            w.hidden = i % 25 == 0;
            w.selected = i % 3 == 0;
        }
    }

    QString pdf(const QString& name = QStringLiteral("liste.pdf")) const { return dir.filePath(name); }

    // A copy of the mark flags, taken before printing and compared afterwards, shows that the
    // selection left the records alone.
    static std::vector<bool> marks()
    {
        std::vector<bool> m;
        for (const TripWaypoint& w : tripWaypoints)
            m.push_back(w.selected);
        return m;
    }

    // Prints the main trip with the given dialog answer.
    void print(ScriptedInteraction::Answer answer, const std::array<int16_t, tripGridColumnCount>& widths = allColumns)
    {
        // The answer must be queued before printTrip runs, because the print dialog takes it from
        // the script while the call is under way.
        script().push(std::move(answer));
        printTrip(model, widths, QFont(QStringLiteral("Arial"), 8));
    }

    // Checks that exactly the waypoints `shown` appear, each once, in order,
    // and each port's second stock line on the page of its row.
    void expectRows(const QStringList& pages, const std::function<bool(int)>& shown) const
    {
        // The pages are joined into one text, so a position in it stands for the printed order
        // across page breaks.
        const QString all = pages.join(QLatin1Char('\f'));
        qsizetype last = -1;
        for (int i = 1; i <= tripHeader.count; ++i) {
            SCOPED_TRACE(name(i).toStdString());
            const qsizetype at = all.indexOf(name(i));
            // Rows that should not print are searched for as well, so a hidden or unmarked row
            // that slips in is found.
            if (!shown(i)) {
                EXPECT_EQ(at, -1);
                continue;
            }
            // ASSERT leaves only this helper, not the calling test. The checks below would make no
            // sense with a position of -1.
            ASSERT_NE(at, -1);
            EXPECT_EQ(all.indexOf(name(i), at + 1), -1) << "printed twice";
            EXPECT_GT(at, last) << "out of order";
            last = at;
            if (i % 10 == 0) {
                // The expected second line is taken from the model, so it has the locale's form
                // and need not be worked out again here.
                const QString stock = model.data(model.index(i - 1, int(TripGridColumn::FuelStock))).toString();
                const QString second = stock.section(QLatin1Char('\n'), 1);
                ASSERT_FALSE(second.isEmpty());
                // Since the name occurs once, one page holds it, and the second stock line must be
                // on that same page.
                for (const QString& page : pages) {
                    if (page.contains(name(i))) {
                        EXPECT_TRUE(page.contains(second)) << "row split across pages: " << second.toStdString();
                    }
                }
            }
        }
    }

    // The folder and the PDF files in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    UnitSettings savedUnits;
    StatusFrame frame;
    // The model is built before SetUp fills the trip. Tests that put in a shorter trip call
    // tripReset before they print.
    TripGridModel model{TripGridRole::MainTrip};
};

TEST_F(TripListPrintTest, WholeTripPrintsEveryShownRowOnceWithTheHeaderOnEveryPage)
{
    const auto before = marks();
    // The spy shows whether printing makes the table redraw, as setting and restoring marks
    // through it would.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // A bare file name as the answer accepts the dialog as it was preset, with no selection and no
    // choice of orientation.
    print(pdf());

    ASSERT_EQ(script().calls().size(), 1u);
    const auto& asked = script().calls()[0];
    EXPECT_EQ(asked.kind, ScriptedInteraction::Kind::Print);
    EXPECT_EQ(asked.title, QStringLiteral("Drucken (Trip-Manager) "));
    EXPECT_TRUE(asked.printRequest.offerSelection) << "waypoints are marked";
    EXPECT_FALSE(asked.printRequest.landscape);

    const QStringList pages = pdfPages(pdf());
    ASSERT_GE(pages.size(), 4) << "300 rows take several pages";
    // For looking at: CRV_SHOT_DIR=<folder> keeps the printout there.
    if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
        QFile::copy(pdf(), QDir(shots).filePath(QStringLiteral("trip_list.pdf")));
    const QString today = formatDate(dateFromDateTime(QDateTime::currentDateTime()), shortDateFormat);
    // Blanks are folded in the caption and in the page text, because the caption is padded and
    // pdftotext spreads columns with blanks of its own.
    const QString headerCell = model.headerTexts().value(int(TripGridColumn::Name)).simplified();
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("TRIP: Ostsee-Rundreise")));
        // The white space after the number keeps "Seite 1" from matching "Seite 10".
        EXPECT_TRUE(pages[p].contains(QRegularExpression(QStringLiteral("Seite %1\\s").arg(p + 1))));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Kiel Oslo Kiel mit Zwischenhalten")));
        EXPECT_TRUE(pages[p].simplified().contains(headerCell)) << "the header row repeats";
        EXPECT_EQ(pages[p].contains(QStringLiteral("/daten/trips/ostsee.dat")), p == 0);
        EXPECT_EQ(pages[p].contains(today), p == 0);
    }
    // Only blanks may stand between path and date, which proves that both are on one line.
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("/daten/trips/ostsee\\.dat +") + QRegularExpression::escape(today))));
    // Every row of a height prints, marked or not; hidden rows never.
    expectRows(pages, [](int i) { return i % 25 != 0; });

    EXPECT_EQ(marks(), before) << "the marks stay";
    EXPECT_EQ(changes.count(), 0) << "the table is not touched";
    // The empty text at the end clears the status once the printout is done.
    EXPECT_EQ(frame.texts, (QStringList{QStringLiteral("Druckvorgang läuft..."), QString()}));
    // The setting was empty, so a finished printout stores the orientation it used, "1" for
    // portrait.
    EXPECT_EQ(getDefTxt(DefTxtEntry::TripManagerOrientation), QStringLiteral("1"));
}

TEST_F(TripListPrintTest, SelectionPrintsOnlyTheMarkedRowsThatHaveAHeight)
{
    const auto before = marks();
    // Of the 300 rows 100 are marked, and 4 of these (75, 150, 225 and 300) are hidden, so 96 must
    // print.
    print(PrintAnswer{.pdfFile = pdf(), .selectionOnly = true});
    const QStringList pages = pdfPages(pdf());
    ASSERT_FALSE(pages.isEmpty());
    // Marked are every 3rd; every 25th is hidden (75, 150, ... are both).
    expectRows(pages, [](int i) { return i % 3 == 0 && i % 25 != 0; });
    // Pages are numbered from 1 without gaps by what is printed, not by where the rows stand in
    // the whole trip.
    for (int p = 0; p < pages.size(); ++p)
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Seite %1").arg(p + 1)));
    EXPECT_EQ(marks(), before);
}

TEST_F(TripListPrintTest, WithoutMarksTheSelectionIsNotOfferedAndEveryRowPrints)
{
    for (TripWaypoint& w : tripWaypoints)
        w.selected = false;
    // Even an answer that asks for the selection prints every row.
    print(PrintAnswer{.pdfFile = pdf(), .selectionOnly = true});
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_FALSE(script().calls()[0].printRequest.offerSelection);
    expectRows(pdfPages(pdf()), [](int i) { return i % 25 != 0; });
}

TEST_F(TripListPrintTest, CancelPrintsNothingAndShowsNothing)
{
    const auto before = marks();
    // An empty answer stands for Cancel. No status text may appear, so the dialog has to come
    // before the first output.
    print(std::monostate{});
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(frame.texts.isEmpty());
    EXPECT_EQ(getDefTxt(DefTxtEntry::TripManagerOrientation), QString()) << "the setting is kept";
    EXPECT_EQ(marks(), before);
}

TEST_F(TripListPrintTest, OrientationComesFromTheSettingAndTheChoiceIsStored)
{
    struct Case {
        // `stored` is the setting before the dialog and `chosen` the user's choice, with nullopt
        // for leaving the preset. Only "2" presets landscape. An empty text, "0" and "x" all fall
        // back to portrait and are stored as "1".
        QString stored;
        std::optional<bool> chosen;
        bool presetLandscape;
        QString storedAfter;
    };
    const Case cases[] = {
        {QString(), std::nullopt, false, QStringLiteral("1")},
        {QStringLiteral("0"), std::nullopt, false, QStringLiteral("1")},
        {QStringLiteral("x"), std::nullopt, false, QStringLiteral("1")},
        {QStringLiteral("2"), std::nullopt, true, QStringLiteral("2")},
        {QStringLiteral("1"), true, false, QStringLiteral("2")},
        {QStringLiteral("2"), false, true, QStringLiteral("1")},
    };
    makeTrip(tripHeader, tripWaypoints, 20, QStringLiteral("Punkt"));
    // The trip was replaced by one of 20 rows behind the model's back, so the model must be told.
    model.tripReset();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + " -> " + c.storedAfter.toStdString());
        setDefTxt(DefTxtEntry::TripManagerOrientation, c.stored);
        // Dropping the calls of the previous case lets the check below expect exactly one.
        script().clear();
        // Each case writes its own file, so a printout that fails cannot be covered by the page of
        // an earlier case.
        const QString file = pdf(QStringLiteral("o%1.pdf").arg(++n));
        print(PrintAnswer{.pdfFile = file, .landscape = c.chosen});
        ASSERT_EQ(script().calls().size(), 1u);
        EXPECT_EQ(script().calls()[0].printRequest.landscape, c.presetLandscape);
        EXPECT_EQ(getDefTxt(DefTxtEntry::TripManagerOrientation), c.storedAfter);
        const auto pages = pdfWords(file);
        ASSERT_FALSE(pages.isEmpty());
        // The page itself is measured, so the stored choice and the paper must agree.
        EXPECT_EQ(pages[0].width > pages[0].height, c.storedAfter == QLatin1String("2"));
    }
}

TEST_F(TripListPrintTest, BothSidesMirrorTheEvenPages)
{
    print(PrintAnswer{.pdfFile = pdf(), .duplex = true});
    const auto pages = pdfWords(pdf());
    ASSERT_GE(pages.size(), 3);
    // A missing word is reported and replaced by an empty one, so the test goes on instead of
    // reading through a null pointer.
    auto at = [&](int page, const QString& word) {
        const PdfWord* w = pages[page].find(word);
        EXPECT_NE(w, nullptr) << word.toStdString() << " on page " << page + 1;
        return w ? *w : PdfWord{};
    };
    // On the back of a sheet the margins change places, 10 mm left and 15 mm right. Everything on
    // even pages therefore moves left by 5 mm, and page 3 stands like page 1 again.
    const double shift = 5 * pointsPerMm;   // left margin 15 mm, right 10 mm
    const PdfWord title1 = at(0, QStringLiteral("TRIP:")), title2 = at(1, QStringLiteral("TRIP:")),
                  title3 = at(2, QStringLiteral("TRIP:"));
    EXPECT_NEAR(title2.xMin, title1.xMin - shift, 0.5);
    EXPECT_NEAR(title3.xMin, title1.xMin, 0.5);
    // The page number ends at the right margin: 10 mm, on the back 15 mm.
    EXPECT_NEAR(at(1, QStringLiteral("Seite")).xMin, at(0, QStringLiteral("Seite")).xMin - shift, 0.5);
    EXPECT_NEAR(at(2, QStringLiteral("Seite")).xMin, at(0, QStringLiteral("Seite")).xMin, 0.5);
}

TEST_F(TripListPrintTest, OneSidedPagesKeepTheirMargins)
{
    print(pdf());
    const auto pages = pdfWords(pdf());
    ASSERT_GE(pages.size(), 2);
    // Without duplex the second page must not move, so the shift checked above comes from the
    // duplex choice alone.
    EXPECT_NEAR(pages[1].find(QStringLiteral("TRIP:"))->xMin, pages[0].find(QStringLiteral("TRIP:"))->xMin, 0.5);
}

// The last caption, written broken for its narrow column ("Zeit- vers.",
// "Time- Shift"), breaks there with its hyphen at the usual width and reads
// as one word on one line in a column wide enough for it.
TEST_F(TripListPrintTest, ACaptionsBrokenWordReadsWholeWhereTheColumnHoldsIt)
{
    // The widths are in twips, 1440 to the inch: 492 is about a third of an inch, 1400 nearly a
    // whole one. In German the joined word has no hyphen, in English it keeps one.
    const struct {
        int language;
        int16_t width;
        const char *whole, *first, *rest;
        bool joined;
    } cases[] = {
        {0, 492, "Zeitvers.", "Zeit-", "vers.", false},
        {0, 1400, "Zeitvers.", "Zeit-", "vers.", true},
        {3000, 492, "Time-Shift", "Time-", "Shift", false},
        {3000, 1400, "Time-Shift", "Time-", "Shift", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.whole) + " at " + std::to_string(c.width));
        // The language is a global, so it is put back to 0 after the loop.
        languageOffset = c.language;
        auto widths = allColumns;
        widths[size_t(TripGridColumn::TimeShift)] = c.width;
        print(pdf(), widths);
        const QList<PdfPage> pages = pdfWords(pdf());
        ASSERT_FALSE(pages.isEmpty());
        const PdfPage& page = pages.first();
        const PdfWord* whole = page.find(QString::fromUtf8(c.whole));
        const PdfWord* first = page.find(QString::fromUtf8(c.first));
        const PdfWord* rest = page.find(QString::fromUtf8(c.rest));
        if (c.joined) {
            EXPECT_TRUE(whole) << "one word on one line";
            EXPECT_FALSE(first) << "no hyphen left inside the line";
        } else {
            EXPECT_FALSE(whole);
            ASSERT_TRUE(first && rest);
            // Positions grow downwards, so the rest must begin where the first part ends or lower.
            // Half a point allows for rounding in the boxes.
            EXPECT_GE(rest->yMin, first->yMax - 0.5) << "the rest stands on the line below";
        }
        // All cases use the same file name; without this a failed printout would be judged by the
        // previous case's page.
        QFile::remove(pdf());
    }
    languageOffset = 0;
}

TEST_F(TripListPrintTest, AWideTableIsScaledIntoTheMargins)
{
    struct Case {
        const char* what;
        std::array<int16_t, tripGridColumnCount> widths;
    };
    // The usual columns add up to 12384 twips, about 218 mm. With the wide name column it is
    // 40428, about 713 mm, so the scale has to shrink much further.
    std::array<int16_t, tripGridColumnCount> wide = allColumns;
    wide[size_t(TripGridColumn::Name)] = 30000;
    const Case cases[] = {{"usual widths", allColumns}, {"a name column of 30000 twips", wide}};
    makeTrip(tripHeader, tripWaypoints, 40, QStringLiteral("Punkt"));
    model.tripReset();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = pdf(QStringLiteral("w%1.pdf").arg(++n));
        print(file, c.widths);
        const auto pages = pdfWords(file);
        ASSERT_FALSE(pages.isEmpty());
        const PdfPage& page = pages[0];
        const PdfWord* title = page.find(QStringLiteral("TRIP:"));
        const PdfWord* seite = page.find(QStringLiteral("Seite"));
        ASSERT_TRUE(title && seite);
        // The title line starts at the left margin, so its edge serves as the measure for all
        // other words.
        const double left = title->xMin;
        double rightmost = 0;
        for (const PdfWord& w : page.words) {
            EXPECT_GE(w.xMin, left - 0.5) << w.text.toStdString();
            rightmost = std::max(rightmost, w.xMax);
        }
        // "1" also stands in the number column, so the page number is picked by its height on the
        // page: within one point of the word "Seite".
        const PdfWord* one = nullptr;
        for (const PdfWord& w : page.words) {
            if (w.text == QLatin1String("1") && std::abs(w.yMin - seite->yMin) < 1)
                one = &w;
        }
        ASSERT_TRUE(one);   // "Seite 1" ends at the right margin
        EXPECT_LE(rightmost, one->xMax + 0.5) << "nothing beyond the right margin";
        // The time-shift column, the last, is still on the page.
        EXPECT_TRUE(crvtest::pdfText(file).contains(name(40)));
    }
}

TEST_F(TripListPrintTest, TheInsertFromInstancePrintsItsOwnTrip)
{
    // With 12 waypoints none is hidden. The main trip from SetUp still holds its 300, so a
    // printout of the wrong one would show "Punkt-001".
    makeTrip(insertTripHeader, insertTripWaypoints, 12, QStringLiteral("Quelle"));
    insertTripHeader.title = QStringLiteral("Einfügequelle");
    TripGridModel insertModel(TripGridRole::InsertFromTrip);
    script().push(pdf());
    printTrip(insertModel, allColumns, QFont(QStringLiteral("Arial"), 8));
    ASSERT_EQ(script().calls().size(), 1u);
    // The dialog's title names the window the print command came from, so it differs between the
    // two models.
    EXPECT_EQ(script().calls()[0].title, QStringLiteral("Drucken (Einfügen aus) "));
    const QString text = crvtest::pdfText(pdf());
    EXPECT_TRUE(text.contains(QStringLiteral("TRIP: Einfügequelle")));
    EXPECT_TRUE(text.contains(QStringLiteral("Quelle-012")));
    EXPECT_FALSE(text.contains(QStringLiteral("Punkt-001"))) << "not the main trip";
}

TEST_F(TripListPrintTest, APrinterThatCannotBeOpenedIsReportedAndNothingIsLeft)
{
    const auto before = marks();
    // The folder "fehlt" is never created, so the file cannot be opened for writing.
    const QString file = dir.filePath(QStringLiteral("fehlt/liste.pdf"));
    print(file);
    // The first call is the print dialog, the second the message that follows the failure.
    ASSERT_EQ(script().calls().size(), 2u);
    EXPECT_EQ(script().calls()[1].kind, ScriptedInteraction::Kind::MessageBox);
    EXPECT_TRUE(script().calls()[1].prompt.contains(QStringLiteral("Drucken"))) << script().calls()[1].prompt.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    // With no status text at all the index would be -1 and value() would return "?", so the check
    // also fails if printing never showed a status.
    EXPECT_EQ(frame.texts.value(frame.texts.size() - 1, QStringLiteral("?")), QString()) << "the status text is cleared";
    EXPECT_EQ(marks(), before);
}

TEST_F(TripListPrintTest, TitleAndDescriptionMayBeEmpty)
{
    makeTrip(tripHeader, tripWaypoints, 5, QStringLiteral("Punkt"));
    // makeTrip fills these texts, so they are cleared after it.
    tripHeader.title.clear();
    tripHeader.description.clear();
    tripHeader.filePath.clear();
    model.tripReset();
    print(pdf());
    const QStringList lines = crvtest::pdfText(pdf()).split(QLatin1Char('\n'));
    ASSERT_FALSE(lines.isEmpty());
    // The label and the page number must still share the first line when there is no title to
    // stand between them.
    EXPECT_TRUE(lines[0].trimmed().startsWith(QStringLiteral("TRIP:")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Seite 1")));
    EXPECT_TRUE(crvtest::pdfText(pdf()).contains(name(5)));
}

}  // namespace
