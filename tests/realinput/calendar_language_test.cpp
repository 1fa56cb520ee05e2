// The calendar of the Extras menu speaks the program's language, German or
// English as switched on the status bar, whatever language the system
// speaks: its months' names over each month and the weekdays' names over
// the days' columns, the week beginning on Monday.
#include "realinput_fixture.h"

#include "timetable/ui/FrmCal.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QLocale>
#include <QTableView>
#include <QToolButton>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

// What one month of the calendar shows: the month it shows, the name over
// it and the names over its seven columns, a trailing point dropped.
struct MonthSeen {
    int month = 0;
    QString name;
    QStringList days;
};

// Reads the names from the widgets Qt builds inside the calendar, found by their object names. If
// one isn't found, its field stays empty and the test's comparison with the expected names fails,
// so a missing child can't pass unnoticed.
MonthSeen monthSeen(QCalendarWidget* cal)
{
    MonthSeen m;
    m.month = cal->monthShown();
    if (auto* b = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")))
        m.name = b->text();
    if (auto* view = cal->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")))
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            // Row 0 of the view's model holds the weekdays' names; the rows below it hold the
            // days.
            QString d = view->model()->index(0, c).data().toString();
            // A short name may come with a point, as "Mo." does; dropping it lets the same list
            // match either spelling.
            if (d.endsWith(QLatin1Char('.')))
                d.chop(1);
            // A column with no heading, such as one for week numbers, adds nothing, so the list
            // holds weekdays alone.
            if (!d.isEmpty())
                m.days << d;
        }
    return m;
}

class CalendarLanguageTest : public RealInputTest {};

}  // namespace

TEST_F(CalendarLanguageTest, MonthsAndWeekdaysAreNamedInTheProgramsLanguage)
{
    const QStringList german = {QStringLiteral("Januar"),   QStringLiteral("Februar"),  QStringLiteral("März"),
                                QStringLiteral("April"),    QStringLiteral("Mai"),      QStringLiteral("Juni"),
                                QStringLiteral("Juli"),     QStringLiteral("August"),   QStringLiteral("September"),
                                QStringLiteral("Oktober"),  QStringLiteral("November"), QStringLiteral("Dezember")};
    const QStringList english = {QStringLiteral("January"),   QStringLiteral("February"), QStringLiteral("March"),
                                 QStringLiteral("April"),     QStringLiteral("May"),      QStringLiteral("June"),
                                 QStringLiteral("July"),      QStringLiteral("August"),   QStringLiteral("September"),
                                 QStringLiteral("October"),   QStringLiteral("November"), QStringLiteral("December")};
    const QStringList germanDays = {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
                                    QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};
    const QStringList englishDays = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                                     QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                                     QStringLiteral("Sun")};
    // The system's language differs from the expected one in each case, so a name taken from the
    // system shows up as a mismatch. French is neither of the program's languages.
    const struct Case {
        const char* name;
        QLocale system;
        bool english;   // the program switched to English
    } cases[] = {
        {"German on an American system", QLocale(QLocale::English, QLocale::UnitedStates), false},
        {"English on a German system", QLocale(QLocale::German, QLocale::Germany), true},
        {"German on a French system", QLocale(QLocale::French, QLocale::France), false},
        {"English on a French system", QLocale(QLocale::French, QLocale::France), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default locale is process-wide and outlasts a case, so each case sets its own,
        // before the program starts.
        QLocale::setDefault(c.system);
        startOnScreen();
        // The program starts in German here, so only the English cases switch.
        if (c.english)
            switchLanguage();
        const QStringList& months = c.english ? english : german;
        const QStringList& days = c.english ? englishDays : germanDays;

        // Shared and captured by value, so that the handler still has valid targets if a failed
        // assertion leaves the test early.
        auto seen = std::make_shared<std::vector<MonthSeen>>();
        auto title = std::make_shared<QString>();
        // Set up before the menu item is chosen, because the handler has to be waiting when the
        // dialog opens.
        whenModal([](QWidget* w) { return qobject_cast<FrmCal*>(w) != nullptr; },
                  [seen, title](QWidget* w) {
                      auto* cal = static_cast<FrmCal*>(w);
                      *title = cal->windowTitle();
                      for (QCalendarWidget* m : cal->months)
                          seen->push_back(monthSeen(m));
                      // Clicked last: the months have to be read while the dialog is still open.
                      clickAt(cal->cmdOK, cal->cmdOK->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuExtraCal"));
        ASSERT_TRUE(waitUntil([&] { return !title->isEmpty() && modalTitle().isEmpty(); })) << "the calendar came and went";
        EXPECT_EQ(*title, c.english ? QStringLiteral("Calendar") : QStringLiteral("Kalender"));
        // Without this count an empty list would skip the loop below and pass.
        ASSERT_EQ(seen->size(), 6u) << "six months";
        for (const MonthSeen& m : *seen) {
            SCOPED_TRACE(m.month);
            // Guards the index below: month 12 reads months[11], and a 0 would read before the
            // list.
            ASSERT_TRUE(m.month >= 1 && m.month <= 12);
            EXPECT_EQ(m.name.toStdString(), months[m.month - 1].toStdString());
            // Joined in column order, so a week beginning on Sunday fails too, as "So Mo Di ..."
            // against "Mo Di Mi ...".
            EXPECT_EQ(m.days.join(QLatin1Char(' ')).toStdString(), days.join(QLatin1Char(' ')).toStdString());
        }
        // The main window goes before the next case starts the program again under another locale.
        delete frame.data();
        letRun(50);
    }
}
