// Screenshots of the calendar view in the grid view, in German and English:
// bars over midnight, Sundays, a date-line day and week 53. Runs only when
// CRV_SHOT_DIR names a folder for the pictures.
#include "core/module1.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "timetable/timetable_graphic_view.h"
#include "timetable/timetable_grid.h"
#include "timetable/timetable_print.h"

#include <QPrinter>
#include <QProcess>

#include <QDir>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

// The test compares no pixels: it asserts only that the window gets exposed and that the print
// functions return true, so the pictures have to be judged by eye.
TEST(TimetableCalendarShot, CalendarWithBarsSundaysDateLineAndWeek53)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    // Six ports from Wednesday 23 December 2020 into January 2021.
    DocumentHeader h;
    h.count = 6;
    // Seven elements for six ports, because the loop below fills the records from index 1.
    std::vector<ScheduleLeg> legs(7);
    const double start = dateSerial(2020, 12, 23) + timeSerial(14, 0, 0);
    // stays[i - 1] is the stay in days before port i's departure; the leading 0 is never read,
    // since port 1 departs at the start itself.
    const double stays[] = {0, 0.4, 1.3, 0.25, 2.6, 0.5};
    double t = start;
    for (int i = 1; i <= 6; ++i) {
        ScheduleLeg& l = legs[size_t(i)];
        l.portName = QStringLiteral("Port %1").arg(i);
        l.legDist = float(300 + 40 * i);
        if (i > 1)
            t += stays[i - 1];
        // The last port gets a name and a distance but no departure, so its date fields keep their
        // defaults.
        if (i == 6)
            break;
        l.depYear = int16_t(dateYear(t)), l.depMonth = int16_t(dateMonth(t)), l.depDay = int16_t(dateDay(t));
        l.depHour = int16_t(dateHour(t)), l.depMinute = int16_t(dateMinute(t));
        l.meanSpeed = 13.5f;
        // Every passage takes 1.7 days, and record i keeps its own departure with the arrival that
        // ends that passage. Port 1 departs on 23 December at 14:00 and the arrival is on 25
        // December at about 06:48; 0.4 days later, at about 16:24, port 2 departs.
        t += 1.7;
        l.arrYear = int16_t(dateYear(t)), l.arrMonth = int16_t(dateMonth(t)), l.arrDay = int16_t(dateDay(t));
        l.arrHour = int16_t(dateHour(t)), l.arrMinute = int16_t(dateMinute(t));
    }
    legs[3].dateLineDist = -250;
    // 30 December at about 07:12 must fall inside leg 3, which runs from 28 December, about 16:24,
    // to 30 December, about 09:12. Changing the stays or the passage time moves that window.
    legs[3].dateLineTime = dateSerial(2020, 12, 30) + 0.3;
    // The offset doubles as the language flag: 0 gives German, 3000 English. Offset and locale are
    // both set before the grid is built, so each pass builds its own.
    for (int lang : {0, 3000}) {
        languageOffset = lang;
        QLocale::setDefault(lang ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 : QLocale(QLocale::German, QLocale::Germany));
        FlexGridModel model;
        model.setGrid(buildGraphicView(h, legs, true).grid);
        FlexGridView view;
        view.setGridModel(&model);
        view.resize(1250, 260);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.grab().save(QDir(dir).filePath(lang ? QStringLiteral("timetable_calendar_en.png")
                                                 : QStringLiteral("timetable_calendar_de.png")));
    }
    // The printouts of the three views, first pages as pictures.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The loop ends with the English offset, so it is put back for the German printouts.
    languageOffset = 0;
    timetableHeader = h;
    timetableHeader.title = QStringLiteral("Weihnachtsreise");
    timetableHeader.description = QStringLiteral("2020/2021");
    timetableLegs = legs;
    TimetableGridState state;
    setDefaultColumnWidths(TimetableView::Table);
    setDefaultColumnWidths(TimetableView::DayList);
    TimetablePrintArgs args;
    args.title = timetableHeader.title;
    args.description = timetableHeader.description;
    // The initialisers build the grids on the spot, so the global header, legs and column widths
    // have to be set before this array.
    struct Shot {
        const char* name;
        TimetableView view;
        FlexGrid grid;
        bool landscape;
    } shots[] = {
        {"timetable_print_table", TimetableView::Table, buildTableView(state), true},
        {"timetable_print_daylist", TimetableView::DayList, buildDayListView(state), false},
        {"timetable_print_calendar", TimetableView::Graphic, buildGraphicView(h, legs, true).grid, true},
    };
    for (const Shot& shot : shots) {
        const QString pdf = QDir(dir).filePath(QString::fromLatin1(shot.name) + QStringLiteral(".pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(shot.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (shot.view == TimetableView::Graphic)
            EXPECT_TRUE(printGraphicView(printer, shot.grid, args));
        else
            EXPECT_TRUE(printTableView(printer, shot.grid, shot.view, args));
        // With -singlefile, pdftoppm writes just the first page and adds no page number, so the
        // picture shares the PDF's base name. The exit code is not looked at, so the test result
        // does not depend on the tool.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-png"),
                                                      QStringLiteral("-singlefile"), pdf,
                                                      QDir(dir).filePath(QString::fromLatin1(shot.name))});
    }
    // The default locale is process-wide and would otherwise stay German for tests that run later.
    QLocale::setDefault(QLocale::c());
}
