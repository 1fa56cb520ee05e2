// Every text of the timetable window whole at the default column widths: each
// view (table, day list, calendar) in German and English, under a German and
// the C locale, each cell's text measured with the grid's font against the
// room its column (or merged block) gives it.
#include "timetable/ui/frmFpM.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/vb_dates.h"
#include "grid_text_fit.h"
#include "testsupport.h"
#include "printing/ui/flex_grid_view.h"

#include <QApplication>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace crv;

namespace {

void setInstant(ScheduleLeg& l, bool departure, int y, int m, int d, int h, int min)
{
    if (departure) {
        l.depYear = int16_t(y), l.depMonth = int16_t(m), l.depDay = int16_t(d);
        l.depHour = int16_t(h), l.depMinute = int16_t(min);
    } else {
        l.arrYear = int16_t(y), l.arrMonth = int16_t(m), l.arrDay = int16_t(d);
        l.arrHour = int16_t(h), l.arrMinute = int16_t(min);
    }
}

// A voyage from Hamburg east to Balboa across the Pacific, with the widest
// dates each locale writes (Wednesdays, two-digit days, long month names),
// stays over midnight (two-line day rows), a date-line band, a leg not
// calculated yet, UT and LT instants, river parts and long figures.
void wideVoyage()
{
    struct Port {
        const char* name;
        float shift;
        float dist;
    };
    const Port ports[] = {{"Hamburg", 1, 0},      {"Rotterdam", 1, 372},   {"Port Said", 2, 3318},
                          {"Singapore", 8, 5023}, {"Yokohama", 9, 2889},   {"Honolulu", -10, 3394},
                          {"Balboa", -5, 4688}};
    // Per leg: departure and arrival as year, month, day, hour, minute.
    const int times[][2][5] = {{{2026, 9, 30, 23, 59}, {2026, 10, 7, 1, 45}},
                               {{2026, 10, 8, 22, 58}, {2026, 10, 21, 23, 59}},
                               {{2026, 10, 28, 23, 59}, {2026, 11, 18, 18, 0}},
                               {{2026, 11, 25, 23, 45}, {2026, 12, 9, 8, 0}},
                               {{2026, 12, 16, 23, 59}, {2026, 12, 23, 20, 30}},
                               {{2026, 12, 23, 23, 59}, {2026, 12, 30, 10, 15}}};
    const int n = int(std::size(ports));
    timetableHeader = DocumentHeader{};
    timetableHeader.count = int16_t(n);
    timetableHeader.title = QStringLiteral("Hamburg - Balboa");
    timetableHeader.description = QStringLiteral("Round the world");
    timetableHeader.filePath = QStringLiteral("/data/Timetables/World.FPL");
    timetableLegs.assign(size_t(n + 1), ScheduleLeg{});
    for (int i = 1; i <= n; ++i) {
        ScheduleLeg& l = timetableLegs[size_t(i)];
        l.portName = QString::fromLatin1(ports[i - 1].name);
        l.portNumber = int16_t(i);
        l.timeShift = ports[i - 1].shift;
        l.option = i % 2 ? QStringLiteral("ca.") : QStringLiteral("R  ");
        l.calculated = i < n - 1 ? -1 : 0;
        l.legDist = ports[i - 1].dist;
        l.seaDist = ports[i - 1].dist * 0.9f;
        if (i == n)
            break;
        const int(&t)[2][5] = times[i - 1];
        setInstant(l, true, t[0][0], t[0][1], t[0][2], t[0][3], t[0][4]);
        setInstant(l, false, t[1][0], t[1][1], t[1][2], t[1][3], t[1][4]);
        l.depUT = int16_t(i % 2 ? 0 : -1);
        l.arrUT = int16_t(i % 3 ? 0 : -1);
        l.meanSpeed = 18.25f;
        l.tripSpeed = 18.25f;
        l.seaSpeed = 19.75f;
        l.riverSpeed = 10.5f;
        l.sailHours = 369.133f;
        l.depWait = 12.5f;
        l.arrWait = 10.25f;
    }
    timetableLegs[5].dateLineDist = 1234;
    timetableLegs[5].dateLineTime = dateSerial(2026, 12, 16) + timeSerial(23, 59, 0);
}

class TimetableTextFitTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        delete w;
        languageOffset = 0;
        QLocale::setDefault(QLocale::c());
        resetSettingsState();
    }
    frmFpM& open()
    {
        FrmFpMHooks h;
        h.view = [this] { return view; };
        h.setView = [this](TimetableView v) { view = v; };
        w = new frmFpM(std::move(h));
        w->resize(1200, 500);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_TRUE(w->load());
        QApplication::processEvents();
        return *w;
    }

    TimetableView view = TimetableView::Table;
    QPointer<frmFpM> w;
};

}  // namespace

TEST_F(TimetableTextFitTest, EveryTextIsWholeAtTheDefaultWidths)
{
    const struct {
        const char* code;
        const char* name;
    } views[] = {{"T", "table"}, {"S", "day list"}, {"gr", "calendar"}};
    const QLocale locales[] = {QLocale(QLocale::German, QLocale::Germany), QLocale::c()};
    for (int language : {0, 3000}) {
        for (const QLocale& locale : locales) {
            for (const auto& v : views) {
                const QString where = QStringLiteral("%1, language %2, locale %3")
                                          .arg(QString::fromLatin1(v.name))
                                          .arg(language)
                                          .arg(locale.name());
                SCOPED_TRACE(where.toStdString());
                languageOffset = language;
                crvtest::useLocaleFormats(locale);
                wideVoyage();
                timetableHeader.colWidths.fill(0);
                frmFpM& f = open();
                f.tabRefrR(-1, QString::fromLatin1(v.code));
                QApplication::processEvents();
                const FlexGrid& g = f.model().grid();
                for (const QString& line : crvtest::cutTextLines(crvtest::cutTexts(*f.grid(), g)))
                    ADD_FAILURE() << line.toStdString();
                delete w;
            }
        }
    }
}

// The day list's title and description rows run across the whole table: a
// text longer than the table is wide breaks into lines and the row grows to
// show them all, also after a column was narrowed; a short one keeps the
// standard height. The description used to be cut at the table's width.
TEST_F(TimetableTextFitTest, ALongTitleOrDescriptionBreaksIntoLinesOverTheDayList)
{
    crvtest::useLocaleFormats(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char* title;
        const char* description;
        bool tallTitle, tallDescription;
    } cases[] = {
        {"Sommer", "Round the world", false, false},
        {"Sommer",
         "Cross-channel ferry service from Dover to Calais and back, then on from off Beachy Head to the Isle of "
         "Wight, Portland Bill and Start Point, calling at Plymouth before the long leg west",
         false, true},
        {"Einmal um die Welt: Hamburg, Rotterdam, Port Said, Singapore, Yokohama, Honolulu und Balboa", "", true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        wideVoyage();
        timetableHeader.title = QString::fromLatin1(c.title);
        timetableHeader.description = QString::fromLatin1(c.description);
        timetableHeader.colWidths.fill(0);
        frmFpM& f = open();
        f.tabRefrR(-1, QStringLiteral("S"));
        QApplication::processEvents();
        const FlexGrid& g = f.model().grid();
        for (const QString& line : crvtest::cutTextLines(crvtest::cutTexts(*f.grid(), g)))
            ADD_FAILURE() << line.toStdString();
        const int standard = f.grid()->rowHeight(2);
        EXPECT_EQ(f.grid()->rowHeight(0) > standard, c.tallTitle);
        EXPECT_EQ(f.grid()->rowHeight(1) > standard, c.tallDescription);
        EXPECT_EQ(f.grid()->fixedHeight(), f.grid()->frozenPart(0)->height())
            << "the frozen header rows show whole";

        // The user narrows the port column: the rows take the lines they need now.
        const int narrow = 1200;
        f.grid()->setColumnWidth(2, twipsToPixels(narrow));
        f.grid()->frozenPart(0)->setColumnWidth(2, twipsToPixels(narrow));
        f.model().edit().setColWidth(2, narrow);
        emit f.grid()->columnResized(2, narrow);
        QApplication::processEvents();
        for (const QString& line : crvtest::cutTextLines(crvtest::cutTexts(*f.grid(), g)))
            ADD_FAILURE() << "narrowed: " << line.toStdString();
        delete w;
    }
}
