// Screenshots of the calendar view in the grid view, in German and English:
// bars over midnight, Sundays, a date-line day and week 53. Runs only when
// CRV_SHOT_DIR names a folder for the pictures.
#include "core/module1.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/timetable_graphic_view.h"

#include <QDir>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

TEST(TimetableCalendarShot, CalendarWithBarsSundaysDateLineAndWeek53)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    // Six ports from Wednesday 23 December 2020 into January 2021.
    DocumentHeader h;
    h.count = 6;
    std::vector<ScheduleLeg> legs(7);
    const double start = dateSerial(2020, 12, 23) + timeSerial(14, 0, 0);
    const double stays[] = {0, 0.4, 1.3, 0.25, 2.6, 0.5};
    double t = start;
    for (int i = 1; i <= 6; ++i) {
        ScheduleLeg& l = legs[size_t(i)];
        l.portName = QStringLiteral("Port %1").arg(i);
        l.legDist = float(300 + 40 * i);
        if (i > 1)
            t += stays[i - 1];
        if (i == 6)
            break;
        l.depYear = int16_t(dateYear(t)), l.depMonth = int16_t(dateMonth(t)), l.depDay = int16_t(dateDay(t));
        l.depHour = int16_t(dateHour(t)), l.depMinute = int16_t(dateMinute(t));
        l.meanSpeed = 13.5f;
        t += 1.7;
        l.arrYear = int16_t(dateYear(t)), l.arrMonth = int16_t(dateMonth(t)), l.arrDay = int16_t(dateDay(t));
        l.arrHour = int16_t(dateHour(t)), l.arrMinute = int16_t(dateMinute(t));
    }
    legs[3].dateLineDist = -250;
    legs[3].dateLineTime = dateSerial(2020, 12, 30) + 0.3;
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
    languageOffset = 0;
    QLocale::setDefault(QLocale::c());
}
