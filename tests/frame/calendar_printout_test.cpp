// The timetable's calendar printed through the program's print command into
// a PDF file on portrait sheets: each strip takes day after day until the
// sheet is full, so a voyage of five weeks needs no more sheets than the
// page width asks for and none of them is left half empty.
#include "printout_fixture.h"
#include "testsupport.h"

#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "frame/ui/timetable_window_wiring.h"
#include "printing/flex_grid.h"
#include "printing/output_surface.h"
#include "timetable/timetable_graphic_view.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/frmFpM.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

using namespace crv;

namespace {

class CalendarPrintout : public crvtest::PrintoutTest {};

// Six ports from Monday 1 March 2027 to Sunday 4 April: five calendar weeks.
void installFiveWeekVoyage()
{
    const int ports = 6;
    std::vector<ScheduleLeg> legs(size_t(ports) + 1);
    double t = dateSerial(2027, 3, 1) + timeSerial(10, 0, 0);
    for (int k = 1; k <= ports; ++k) {
        ScheduleLeg& l = legs[size_t(k)];
        l.portName = QStringLiteral("Hafen %1").arg(k);
        l.legDist = k > 1 ? 1800.0f : 0.0f;
        if (k == ports)
            break;
        setLegDeparture(l, t);
        l.meanSpeed = 14.0f;
        l.sailHours = 120.0f;
        t += 5.0;
        setLegArrival(l, k == ports - 1 ? dateSerial(2027, 4, 4) + timeSerial(12, 0, 0) : t);
        t += 1.5;
    }
    timetableLegs = legs;
    timetableHeader = DocumentHeader{};
    timetableHeader.count = int16_t(ports);
    timetableHeader.title = QStringLiteral("Mittelmeer");
    timetableHeader.description = QStringLiteral("Frühjahr 2027");
}

// The number of day columns on each page of the PDF: the weekday names of
// the calendar's second header row, word by word as pdftotext reads them.
std::vector<int> daysPerPage(const QString& pdf)
{
    QStringList names;
    for (int k = 0; k < 7; ++k)
        names << resText(2347 + k);
    std::vector<int> days;
    for (const QString& page : crvtest::pdfText(pdf).split(QLatin1Char('\f'))) {
        if (page.trimmed().isEmpty())
            continue;
        int n = 0;
        for (const QString& word : page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            n += names.contains(word);
        days.push_back(n);
    }
    return days;
}

}  // namespace

TEST_F(CalendarPrintout, StripsFillTheSheetDayByDay)
{
    installFiveWeekVoyage();
    ASSERT_NE(showTimetableWindow(*frame), nullptr);
    frame->runMenuItem(QStringLiteral("mnuFpViewGraf"));
    const FlexGrid& g = timetableWindow()->model().grid();
    const int days = g.cols() - graphicFixedCols;
    ASSERT_EQ(days, 35);

    // What a portrait sheet holds: beside the five fixed columns on the
    // first strip, beside port, arrival and departure on the others, each
    // as wide as the window shows it, within the margins of 600 twips.
    QPrinter sheet(QPrinter::HighResolution);
    sheet.setOutputFormat(QPrinter::PdfFormat);
    sheet.setOutputFileName(homeFile("measure.pdf"));
    sheet.setPageOrientation(QPageLayout::Portrait);
    const double room = OutputSurface(sheet).scaleWidth() - 1200;
    double fixedFirst = 0, fixedLater = 0;
    for (int c = 0; c < graphicFixedCols; ++c) {
        fixedFirst += g.colWidth(c);
        if (c < 3)
            fixedLater += g.colWidth(c);
    }
    const double day = g.colWidth(graphicFixedCols);
    std::vector<int> expected;
    for (int left = days; left > 0;) {
        const int fits = int(std::floor((expected.empty() ? room - fixedFirst : room - fixedLater) / day + 1e-9));
        ASSERT_GT(fits, 0);
        expected.push_back(std::min(fits, left));
        left -= expected.back();
    }
    ASSERT_GT(expected.front(), 7) << "a sheet that holds more than one week beside the fixed columns";

    const QString pdf = homeFile("calendar.pdf");
    printToPdf(pdf, false, [&] { frame->runMenuItem(QStringLiteral("mnuFPprint")); });
    EXPECT_EQ(daysPerPage(pdf), expected);

    // The first sheet as a picture, for looking at: CRV_SHOT_DIR=<folder>.
    if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty()) {
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                      pdf, shots + QStringLiteral("/calendar_printout")});
    }
}
