// Every text of the fuel window whole at the default column widths: the table
// and the chart, in German and English, under a German and the C locale,
// over a voyage with the widest dates each locale writes.
#include "fuel/ui/frmFuelC.h"
#include "fuel_view_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "grid_text_fit.h"
#include "testsupport.h"
#include "printing/flex_grid_model.h"
#include "timetable/timetable_windows.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace crv;

namespace {

// Language, locale, settings and the timetable hooks are program-wide, so TearDown puts them back.
// It also runs when an ASSERT ends the test halfway through a round.
class FuelTextFitTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        window.reset();
        timetableWindows() = TimetableWindows{};
        languageOffset = 0;
        QLocale::setDefault(QLocale::c());
        resetSettingsState();
    }
    std::unique_ptr<frmFuelC> window;
};

}  // namespace

TEST_F(FuelTextFitTest, EveryTextIsWholeAtTheDefaultWidths)
{
    const QLocale locales[] = {QLocale(QLocale::German, QLocale::Germany), QLocale::c()};
    // Two languages, two locales and two views make eight rounds, each with a new window.
    for (int language : {0, 3000}) {
        for (const QLocale& locale : locales) {
            for (const FuelView view : {FuelView::Table, FuelView::Chart}) {
                const QString where = QStringLiteral("%1, language %2, locale %3")
                                          .arg(view == FuelView::Table ? QStringLiteral("table")
                                                                       : QStringLiteral("chart"))
                                          .arg(language)
                                          .arg(locale.name());
                SCOPED_TRACE(where.toStdString());
                languageOffset = language;
                crvtest::useLocaleFormats(locale);
                // Wednesdays, two-digit days, September: the widest dates.
                crvtest::installFuelVoyage(crvtest::fuelVoyage(6, QDate(2026, 9, 30)));
                // load() stores widths in this shared header, so they are cleared to keep a round
                // from measuring those of the round before.
                fuelTableHeader.colWidths.fill(0);
                window = std::make_unique<frmFuelC>(FuelWindowHooks{});
                window->resize(1600, 600);
                window->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
                window->load();
                // A loaded window starts in the table view, so the view is chosen after load() and
                // tabRefrR() then rebuilds the grid for it before anything is measured.
                window->setView(view);
                window->tabRefrR();
                QApplication::processEvents();
                // ADD_FAILURE does not stop the test, so one run lists each cut text, with the
                // trace naming its view, language and locale.
                for (const QString& line :
                     crvtest::cutTextLines(crvtest::cutTexts(*window->grid(), window->model()->grid())))
                    ADD_FAILURE() << line.toStdString();
                // The window goes before the next round changes the language, locale and records
                // beneath it.
                window.reset();
            }
        }
    }
}
