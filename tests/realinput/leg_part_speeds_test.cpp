// A canal leg (Port Said to Suez, all of it estuary at the trip's 14 kn)
// timed by speed in the leg wizard at 8 kn, as a user times it: typed into
// the speed box, Berechnen, Fertig. The timetable's table, its printout and
// its workbook show the leg's sea and estuary speeds as the 8 kn its running
// time was computed at, not the trip's 14 kn; the next leg, computed from
// its arrival, keeps its own.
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

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QLineEdit>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class LegPartSpeedsTest : public SampleTimetableTest {};

// Port Said, Suez, Jeddah: the canal leg as the timetable's build gives it
// from a trip with 14 kn on its fairway waypoints (not yet timed), the Red
// Sea leg timed from its arrival at 15 kn.
TimetableFileContent canalTimetable()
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
    c.legs[2].legDist = 86;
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

// The cells of the first sheet of a workbook, as openpyxl reads them, one
// line per row, cells separated by tabs.
QString workbookText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import openpyxl,sys\n"
                            "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                            "for r in ws.iter_rows(values_only=True):\n"
                            "  print('\\t'.join('' if v is None else str(v) for v in r))\n"),
             path});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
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

}  // namespace

// Before, the canal leg showed "86 / 14,00" for its estuary beside 10:45.
TEST_F(LegPartSpeedsTest, LegTimedBySpeedShowsThatSpeedInTablePrintAndWorkbook)
{
    const QString trip = userFile(QStringLiteral("SUEZ.DAT"));
    writeTrip(trip, {{"Port Said", -32.3f, 31.27f}, {"Suez", -32.55f, 29.95f}});
    startMaximised(trip);
    frmFpM& window = openTimetableFile(QStringLiteral("SUEZ.FPL"), canalTimetable());

    auto timed = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmFP*>(w) != nullptr; },
              [timed](QWidget* w) {
                  auto* d = static_cast<frmFP*>(w);
                  ASSERT_TRUE(d->optB[0]->isChecked()) << "the leg is timed by speed";
                  ASSERT_FALSE(d->chkRev->isChecked()) << "without its river and sea parts";
                  typeOver(d->txtD[1], QStringLiteral("8"));
                  ASSERT_TRUE(waitUntil([d] { return d->cmdB->isEnabled(); }));
                  clickAt(d->cmdB, d->cmdB->rect().center());
                  ASSERT_TRUE(waitUntil([] { return timetableLegs[1].calculated != 0; }));
                  *timed = true;
                  // Fertig takes the speeds into the trip, which does not
                  // fit the timetable: its report is closed with its button.
                  whenModal([](QWidget* m) { return qobject_cast<frmAbf*>(m) != nullptr; },
                            [](QWidget* m) {
                                QPushButton* ok = static_cast<frmAbf*>(m)->cmdF[0];
                                clickAt(ok, ok->rect().center());
                            },
                            20000);
                  clickAt(d->cmdF, d->cmdF->rect().center());
                  waitUntil([d] { return !d->isVisible(); });
              });
    chooseMenuItem(QStringLiteral("mnuFPbearb"));
    ASSERT_TRUE(waitUntil([timed] { return *timed && modalTitle().isEmpty(); }));
    letRun(300);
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
    const QString pdf = userFile(QStringLiteral("suez.pdf"));
    static_cast<ScriptedInteraction&>(userInteraction()).push(ScriptedInteraction::PrintAnswer{pdf});
    chooseMenuItem(QStringLiteral("mnuFPprint"));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(pdf) && !QApplication::activeModalWidget(); }));
    letRun(300);
    const QString printedCanal = printedRow(pdfText(pdf), 1);
    ASSERT_FALSE(printedCanal.isEmpty());
    EXPECT_EQ(printedCanal.count(eight), 3) << printedCanal.toStdString();
    EXPECT_FALSE(printedCanal.contains(fourteen)) << printedCanal.toStdString();
    EXPECT_TRUE(printedRow(pdfText(pdf), 2).contains(redSea));

    // The workbook (Fahrplan nach Excel).
    const QString sheet = userFile(QStringLiteral("suez.xlsx"));
    static_cast<ScriptedInteraction&>(userInteraction()).push(sheet);
    chooseMenuItem(QStringLiteral("mnuFpToExcel"));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(sheet) && !QApplication::activeModalWidget(); }));
    letRun(300);
    const QString cells = workbookText(sheet);
    const QString exportedCanal = lineOf(cells, QStringLiteral("Port Said"));
    ASSERT_FALSE(exportedCanal.isEmpty()) << cells.toStdString();
    // Numbers, as the workbook keeps them: the mean, sea and estuary speeds
    // at 8 kn; 14 kn only as the trip's own speed.
    const QStringList values = exportedCanal.split(QLatin1Char(' '));
    EXPECT_EQ(values.filter(QRegularExpression(QStringLiteral("^8([.,]0+)?$"))).size(), 3) << exportedCanal.toStdString();
    EXPECT_EQ(values.filter(QRegularExpression(QStringLiteral("^14([.,]0+)?$"))).size(), 1) << exportedCanal.toStdString();
}
