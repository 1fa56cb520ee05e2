// A canal leg (Port Said to Suez, all of it estuary at the trip's 14 kn)
// timed in the leg wizard as a user times it: by speed, from its arrival,
// in its river and sea parts, again after another way, and moved to other
// dates by the shift window. The timetable's table, its printout and its
// workbook show the leg's sea and estuary speeds as its parts ran at them:
// their distances at them take the running time shown beside them.
#include "options_steps.h"
#include "printout_page_check.h"
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/timetable_state.h"
#include "core/ui/frmAbf.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "printing/flex_grid.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "testsupport.h"
#include "timetable/timetable_file.h"
#include "timetable/ui/frmFP.h"
#include "timetable/ui/frmFpM.h"
#include "timetable/ui/frmFpVers.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QLineEdit>

#include <QComboBox>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// Port Said, Suez, Jeddah: the canal leg as the timetable's build gives it
// from a trip with 14 kn on its fairway waypoints (not yet timed), the Red
// Sea leg timed from its arrival at 15 kn.
TimetableFileContent canalTimetable(float canalDist = 86)
{
    TimetableFileContent c;
    c.header.count = 3;
    c.header.title = QStringLiteral("Suez");
    c.legs.assign(4, ScheduleLeg{});
    const char* names[] = {"", "Port Said", "Suez", "Jeddah"};
    for (int i = 1; i <= 3; ++i) {
        c.legs[size_t(i)].portName = QString::fromLatin1(names[i]);
        c.legs[size_t(i)].portNumber = int16_t(i);
        c.legs[size_t(i)].timeShift = 2;
    }
    ScheduleLeg& canal = c.legs[1];
    setLegDeparture(canal, dateSerial(2027, 3, 1) + timeSerial(8, 0, 0));
    canal.meanSpeed = canal.tripSpeed = canal.riverSpeed = 14;
    c.legs[2].legDist = canalDist;
    c.legs[2].seaDist = 0;
    ScheduleLeg& redSea = c.legs[2];
    setLegDeparture(redSea, dateSerial(2027, 3, 3) + timeSerial(8, 0, 0));
    setLegArrival(redSea, dateSerial(2027, 3, 5) + timeSerial(8, 0, 0));
    redSea.meanSpeed = redSea.seaSpeed = redSea.tripSpeed = 13.5f;
    redSea.sailHours = 48;
    redSea.calculated = -1;
    redSea.arrivalMode = -1;
    c.legs[3].legDist = c.legs[3].seaDist = 648;
    return c;
}

// The line of a text that holds the port's name.
QString lineOf(const QString& text, const QString& port)
{
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(port))
            return line.simplified();
    return {};
}

// The printed row of a port by its number, its lines on the pages of the
// table's slices joined (each slice repeats the number, not the name).
QString printedRow(const QString& text, int number)
{
    const QString start = QString::number(number) + QLatin1Char(' ');
    QStringList found;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\n\f]"))))
        if (line.simplified().startsWith(start))
            found << line.simplified();
    return found.join(QLatin1Char(' '));
}

class LegPartSpeedsTest : public SampleTimetableTest {
protected:
    // The program started maximised on the trip of the canal leg, Port Said
    // to Suez.
    void startWithCanalTrip()
    {
        const QString trip = userFile(QStringLiteral("SUEZ.DAT"));
        writeTrip(trip, {{"Port Said", -32.3f, 31.27f}, {"Suez", -32.55f, 29.95f}});
        startMaximised(trip);
    }

    // Fahrplan > Fahrplan bearbeiten: the wizard on the canal leg, `steps`
    // taken in it, then Fertig (its report that the trip does not fit the
    // timetable closed with its button).
    void timeCanalLeg(const std::function<void(frmFP*)>& steps)
    {
        auto done = std::make_shared<bool>(false);
        whenModal([](QWidget* w) { return qobject_cast<frmFP*>(w) != nullptr; },
                  [steps, done](QWidget* w) {
                      auto* d = static_cast<frmFP*>(w);
                      steps(d);
                      whenModal([](QWidget* m) { return qobject_cast<frmAbf*>(m) != nullptr; },
                                [](QWidget* m) {
                                    QPushButton* ok = static_cast<frmAbf*>(m)->cmdF[0];
                                    clickAt(ok, ok->rect().center());
                                },
                                20000);
                      clickAt(d->cmdF, d->cmdF->rect().center());
                      waitUntil([d] { return !d->isVisible(); });
                      *done = true;
                  });
        chooseMenuItem(QStringLiteral("mnuFPbearb"));
        ASSERT_TRUE(waitUntil([done] { return *done && modalTitle().isEmpty(); }));
        letRun(300);
    }

    // Fahrplan drucken into a file of that name; the pages' text.
    QString printedTimetable(const QString& name)
    {
        const QString pdf = userFile(name);
        static_cast<ScriptedInteraction&>(userInteraction()).push(ScriptedInteraction::PrintAnswer{pdf});
        chooseMenuItem(QStringLiteral("mnuFPprint"));
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(pdf) && !QApplication::activeModalWidget(); }));
        letRun(300);
        return pdfText(pdf);
    }
    // Fahrplan nach Excel into a file of that name; the first sheet's cells.
    QString exportedTimetable(const QString& name)
    {
        const QString sheet = userFile(name);
        static_cast<ScriptedInteraction&>(userInteraction()).push(sheet);
        chooseMenuItem(QStringLiteral("mnuFpToExcel"));
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(sheet) && !QApplication::activeModalWidget(); }));
        letRun(300);
        return workbookText(sheet);
    }

    // The wizard's river and sea parts switched on or off.
    static void inParts(frmFP* d, bool on)
    {
        if (on && !d->extended())
            clickAt(d->cmdErw, d->cmdErw->rect().center());
        if (d->chkRev->isChecked() != on)
            clickAt(d->chkRev, QPoint(8, d->chkRev->height() / 2));
        EXPECT_EQ(d->chkRev->isChecked(), on);
    }
    // Berechnen, until the leg runs `hours`.
    static void calculate(frmFP* d, double hours)
    {
        ASSERT_TRUE(waitUntil([d] { return d->cmdB->isEnabled(); }));
        clickAt(d->cmdB, d->cmdB->rect().center());
        ASSERT_TRUE(waitUntil([hours] {
            return timetableLegs[1].calculated != 0 && std::abs(timetableLegs[1].sailHours - hours) < 0.01;
        })) << "running " << timetableLegs[1].sailHours << " h";
    }
    static void bySpeed(frmFP* d, const QString& knots, double hours)
    {
        if (!d->optB[0]->isChecked())
            clickAt(d->optB[0], QPoint(8, d->optB[0]->height() / 2));
        if (!knots.isEmpty())
            typeOver(d->txtD[1], knots);
        calculate(d, hours);
    }
    // From the arrival at 20:00 on the day of the departure, 1 March 2027.
    static void byArrival(frmFP* d)
    {
        if (!d->optB[1]->isChecked())
            clickAt(d->optB[1], QPoint(8, d->optB[1]->height() / 2));
        const std::pair<int, const char*> fields[] = {{0, "01"}, {1, "03"}, {4, "2027"}, {2, "20"}, {3, "00"}};
        for (const auto& [i, text] : fields)
            typeOver(d->txtE[size_t(i)], QString::fromLatin1(text));
        calculate(d, 12);
    }

    // Fahrplan > Fahrplan verschieben from the arrival at Suez, two hours
    // later: the canal leg runs two hours longer.
    void shiftSuezArrival(frmFpM& window)
    {
        FlexGridView* grid = window.grid();
        const QRect cell = grid->visualRect(grid->model()->index(suezRow(window), 1));
        clickAt(grid->viewport(), cell.center());
        letRun(200);
        auto done = std::make_shared<bool>(false);
        whenModal([](QWidget* w) { return qobject_cast<frmFpVers*>(w) != nullptr; },
                  [done](QWidget* w) {
                      auto* d = static_cast<frmFpVers*>(w);
                      EXPECT_EQ(d->cmbPort->currentText().trimmed().right(4), QStringLiteral("Suez"));
                      for (QRadioButton* b : {d->optDirect[0], d->optStart[0]})
                          if (!b->isChecked())
                              clickAt(b, QPoint(8, b->height() / 2));
                      typeOver(d->txtS[0], QStringLiteral("0"));
                      typeOver(d->txtS[1], QStringLiteral("2"));
                      typeOver(d->txtS[2], QStringLiteral("0"));
                      clickAt(d->cmdOK, d->cmdOK->rect().center());
                      *done = true;
                  });
        const double before = timetableLegs[1].sailHours;
        chooseMenuItem(QStringLiteral("mnuFpVersch"));
        ASSERT_TRUE(waitUntil([done, before] {
            return *done && modalTitle().isEmpty() && std::abs(timetableLegs[1].sailHours - before - 2) < 0.01;
        })) << modalTitle().toStdString() << " running " << timetableLegs[1].sailHours << " h";
        letRun(300);
    }

    static int32_t rowOfPort(frmFpM& window, const QString& port)
    {
        const FlexGrid& g = window.grid()->gridModel()->grid();
        for (int32_t r = g.fixedRows(); r < g.rows(); ++r)
            if (g.text(r, 1) == port)
                return r;
        return -1;
    }
    static int32_t suezRow(frmFpM& window) { return rowOfPort(window, QStringLiteral("Suez")); }
};

}  // namespace

// Before, the canal leg showed "86 / 14,00" for its estuary beside 10:45.
TEST_F(LegPartSpeedsTest, LegTimedBySpeedShowsThatSpeedInTablePrintAndWorkbook)
{
    startWithCanalTrip();
    frmFpM& window = openTimetableFile(QStringLiteral("SUEZ.FPL"), canalTimetable());

    timeCanalLeg([](frmFP* d) {
        ASSERT_TRUE(d->optB[0]->isChecked()) << "the leg is timed by speed";
        ASSERT_FALSE(d->chkRev->isChecked()) << "without its river and sea parts";
        bySpeed(d, QStringLiteral("8"), 10.75);
    });
    ASSERT_FLOAT_EQ(timetableLegs[1].meanSpeed, 8.0f);
    ASSERT_NEAR(timetableLegs[1].sailHours, 10.75, 0.01);

    const QString eight = formatNumber(8, QStringLiteral("0.00"));
    const QString fourteen = formatNumber(14, QStringLiteral("0.00"));
    const QString redSea = formatNumber(13.5, QStringLiteral("0.00"));

    // The table: sea and estuary speeds of each port's row.
    const FlexGrid& g = window.grid()->gridModel()->grid();
    const auto rowOf = [&](const QString& port) {
        for (int32_t r = g.fixedRows(); r < g.rows(); ++r)
            if (g.text(r, 1) == port)
                return r;
        return -1;
    };
    const int32_t canalRow = rowOf(QStringLiteral("Port Said"));
    const int32_t redSeaRow = rowOf(QStringLiteral("Suez"));
    ASSERT_GE(canalRow, 0);
    ASSERT_GE(redSeaRow, 0);
    EXPECT_EQ(g.text(canalRow, 13).trimmed(), QStringLiteral("10:45"));
    EXPECT_EQ(g.text(canalRow, 7).trimmed(), eight);
    EXPECT_EQ(g.text(canalRow, 10).trimmed(), eight) << "sea speed";
    EXPECT_EQ(g.text(canalRow, 12).trimmed(), eight) << "estuary speed";
    EXPECT_EQ(g.text(redSeaRow, 10).trimmed(), redSea) << "the next leg keeps its sea speed";
    EXPECT_EQ(g.text(redSeaRow, 12).trimmed(), formatNumber(0, QStringLiteral("0.00")));

    // The printout (Fahrplan drucken).
    const QString pages = printedTimetable(QStringLiteral("suez.pdf"));
    const QString printedCanal = printedRow(pages, 1);
    ASSERT_FALSE(printedCanal.isEmpty());
    EXPECT_EQ(printedCanal.count(eight), 3) << printedCanal.toStdString();
    EXPECT_FALSE(printedCanal.contains(fourteen)) << printedCanal.toStdString();
    EXPECT_TRUE(printedRow(pages, 2).contains(redSea));

    // The workbook (Fahrplan nach Excel).
    const QString cells = exportedTimetable(QStringLiteral("suez.xlsx"));
    const QString exportedCanal = lineOf(cells, QStringLiteral("Port Said"));
    ASSERT_FALSE(exportedCanal.isEmpty()) << cells.toStdString();
    // Numbers, as the workbook keeps them: the mean, sea and estuary speeds
    // at 8 kn; 14 kn only as the trip's own speed.
    const QStringList values = exportedCanal.split(QLatin1Char(' '));
    EXPECT_EQ(values.filter(QRegularExpression(QStringLiteral("^8([.,]0+)?$"))).size(), 3) << exportedCanal.toStdString();
    EXPECT_EQ(values.filter(QRegularExpression(QStringLiteral("^14([.,]0+)?$"))).size(), 1) << exportedCanal.toStdString();
}

// The sea and estuary speeds a row shows, as the table's, the printout's and
// the workbook's cells give them, agree with the row's distances and running
// time: the parts' times at them add up to it.
static void expectPartsTakeTheRunningTime(const QStringList& cells, const std::string& where)
{
    ASSERT_GE(cells.size(), 14) << where;
    const auto number = [&](int c) { return QLocale().toDouble(cells[c].trimmed()); };
    const QStringList hm = cells[13].trimmed().split(QLatin1Char(':'));
    ASSERT_EQ(hm.size(), 2) << where << ": " << cells[13].toStdString();
    const double shownHours = hm[0].toInt() + hm[1].toInt() / 60.0;
    double hours = 0;
    for (const auto& [dist, speed] : {std::pair{9, 10}, std::pair{11, 12}}) {
        if (number(dist) > 0) {
            ASSERT_GT(number(speed), 0) << where;
            hours += number(dist) / number(speed);
        }
    }
    EXPECT_NEAR(hours, shownHours, 0.05) << where << ": " << cells.join(QLatin1Char('|')).toStdString();
}

namespace {

// A way of timing the canal leg in the wizard, and what follows it: the
// running time the table shows and the sea and estuary speeds that go with it.
struct TimingWay {
    const char* name;
    std::function<void(frmFP*)> steps;
    enum { Nothing, Shifted, InKm } then;
    const char* time;
    double sea, river;
};

// Each way from a program start of its own, so that each stays short on a
// busy machine.
class EveryWayOfTimingTheLeg : public LegPartSpeedsTest, public ::testing::WithParamInterface<int> {
public:
    static const std::vector<TimingWay>& ways()
    {
        static const std::vector<TimingWay> list = {
            {"BySpeed", [](frmFP* d) { bySpeed(d, QStringLiteral("8"), 12.25); }, TimingWay::Nothing, "12:15", 8, 8},
            {"FromItsArrival", [](frmFP* d) { byArrival(d); }, TimingWay::Nothing, "12:00", 8.166, 8.166},
            {"FromItsArrivalInItsParts",
             [](frmFP* d) {
                 inParts(d, true);
                 byArrival(d);
             },
             TimingWay::Nothing, "12:00", 8.166, 8.166},
            {"BySpeedInItsParts",
             [](frmFP* d) {
                 inParts(d, true);
                 bySpeed(d, QString(), 7);
             },
             TimingWay::Nothing, "7:00", 0, 14},
            {"BySpeedThenAgainFromItsArrival",
             [](frmFP* d) {
                 bySpeed(d, QStringLiteral("8"), 12.25);
                 byArrival(d);
             },
             TimingWay::Nothing, "12:00", 8.166, 8.166},
            {"InItsPartsThenMovedTwoHoursLater",
             [](frmFP* d) {
                 inParts(d, true);
                 bySpeed(d, QString(), 7);
             },
             TimingWay::Shifted, "9:00", 10.88, 10.88},
            {"FromItsArrivalThenTheDistancesInKm", [](frmFP* d) { byArrival(d); }, TimingWay::InKm, "12:00", 8.166, 8.166},
        };
        return list;
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Way, EveryWayOfTimingTheLeg, ::testing::Range(0, int(EveryWayOfTimingTheLeg::ways().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(EveryWayOfTimingTheLeg::ways()[size_t(info.param)].name);
                         });

// Every way the canal leg (98 sm, all estuary, planned at 14 kn; from 08:00)
// is timed in the wizard, and moved by the shift window: the table, the
// printout and the workbook, in German and in English, show sea and estuary
// speeds whose parts take the running time shown. Timed from its arrival at
// 20:00 it used to read "See 0 / 0.00, Revier 98 / 14.00" beside 12:00 (at
// 14 kn the 98 sm take 7:00); moved two hours later after it was timed in
// its parts, it kept the 14 kn of the 7:00 beside 9:00.
TEST_P(EveryWayOfTimingTheLeg, ShowsPartSpeedsThatTakeItsRunningTime)
{
    startWithCanalTrip();
    const TimingWay& c = ways()[size_t(GetParam())];
    const int k = GetParam();
    frmFpM& window = openTimetableFile(QStringLiteral("CANAL%1.FPL").arg(k), canalTimetable(98));
    timeCanalLeg(c.steps);
    if (c.then == TimingWay::Shifted)
        shiftSuezArrival(window);
    if (c.then == TimingWay::InKm) {
        // Extras > Optionen, km, Übernehmen, the trip converted.
        auto asked = std::make_shared<bool>(false);
        whenModal(options::isOptions,
                  [asked](QWidget* w) { options::switchDistanceUnit(static_cast<frmOption*>(w), 0, asked); });
        chooseMenuItem(QStringLiteral("mnuExtraOpt"));
        ASSERT_TRUE(waitUntil([asked] { return *asked && modalTitle().isEmpty(); }));
        ASSERT_EQ(unitSettings.distUnit, QStringLiteral("km"));
        letRun(300);
    }
    const QString sea = formatNumber(c.sea, QStringLiteral("0.00"));
    const QString river = formatNumber(c.river, QStringLiteral("0.00"));
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        if (english)
            switchLanguage();
        const QString tag = QStringLiteral("%1%2").arg(k).arg(english ? "en" : "de");
        // The table.
        const FlexGrid& g = window.grid()->gridModel()->grid();
        const int32_t row = rowOfPort(window, QStringLiteral("Port Said"));
        ASSERT_GE(row, 0);
        QStringList cells;
        for (int col = 0; col < 15; ++col)
            cells << g.text(row, col);
        EXPECT_EQ(cells[13].trimmed().toStdString(), c.time);
        EXPECT_EQ(cells[10].trimmed().toStdString(), sea.toStdString()) << "sea speed";
        EXPECT_EQ(cells[12].trimmed().toStdString(), river.toStdString()) << "estuary speed";
        expectPartsTakeTheRunningTime(cells, "the table");

        // The printout: the row's speeds as the table shows them, and
        // no other.
        const QString printed = printedRow(printedTimetable(QStringLiteral("canal%1.pdf").arg(tag)), 1);
        ASSERT_FALSE(printed.isEmpty());
        const QRegularExpression speed(QStringLiteral("(?<![\\d.,])\\d+[.,]\\d\\d(?![\\d.,])"));
        QStringList shownSpeeds, printedSpeeds;
        for (int col : {7, 10, 12})
            shownSpeeds << cells[col].trimmed();
        for (auto m = speed.globalMatch(printed); m.hasNext();)
            printedSpeeds << m.next().captured();
        shownSpeeds.sort();
        printedSpeeds.sort();
        EXPECT_EQ(printedSpeeds.join(QLatin1Char(' ')).toStdString(), shownSpeeds.join(QLatin1Char(' ')).toStdString())
            << printed.toStdString();

        // The workbook: its cells of the row as numbers.
        const QString sheet = exportedTimetable(QStringLiteral("canal%1.xlsx").arg(tag));
        QStringList exported;
        for (const QString& line : sheet.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("Port Said")))
                exported = line.split(QLatin1Char('\t'));
        ASSERT_GE(exported.size(), 14) << sheet.toStdString();
        EXPECT_NEAR(exported[10].toDouble(), c.sea, 0.006) << exported.join(QLatin1Char('|')).toStdString();
        EXPECT_NEAR(exported[12].toDouble(), c.river, 0.006) << exported.join(QLatin1Char('|')).toStdString();
    }
}
