// The fuel window switched between its table and its chart, by its
// popup's view items and by F12 and F11, changes the view alone:
// the fuel constants dialog shows the same figures afterwards, the options
// the timetable's fuel part brought stay as they were and the timetable
// stays unchanged. The fuel part here stores a chart scale of 0, which the
// chart draws as 1 kW a cell; switching to the chart used to write that 1
// into the generators' options, to be saved with them.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/settings_state.h"
#include "fuel/ui/frmFuelC.h"
#include "fuel/ui/frmFuelCset.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "printing/ui/flex_grid_view.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class FuelViewSwitchTest : public SampleTimetableTest {
protected:
    frmFuelC* fuelWindow() const { return qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC"))); }

    // The fuel constants as the user reads them: the fuel calculation
    // opened from the Berechnen menu, its constants dialog from its button,
    // each box's text; both left with Abbrechen.
    QStringList constantsShown()
    {
        auto shown = std::make_shared<QStringList>();
        whenModal([](QWidget* w) { return qobject_cast<frmFuelcOpt*>(w) != nullptr; },
                  [shown](QWidget* w) {
                      auto* options = static_cast<frmFuelcOpt*>(w);
                      whenModal([](QWidget* m) { return qobject_cast<frmFuelCset*>(m) != nullptr; },
                                [shown](QWidget* m) {
                                    auto* d = static_cast<frmFuelCset*>(m);
                                    for (QLineEdit* box : d->txtS)
                                        *shown << box->text();
                                    clickAt(d->cmdAbbrechen, d->cmdAbbrechen->rect().center());
                                });
                      clickAt(options->cmdE, options->cmdE->rect().center());
                      waitUntil([options] { return QApplication::activeModalWidget() == options; });
                      clickAt(options->cmdAbbrechen, options->cmdAbbrechen->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
        EXPECT_TRUE(waitUntil([shown] { return !shown->isEmpty() && modalTitle().isEmpty(); })) << "the constants read";
        return *shown;
    }

    // The fuel window in front, as its Fenster item brings it.
    void fuelWindowInFront()
    {
        chooseMenuItem(QStringLiteral("mnuFenst4"));
        ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("frmFuelC"); }));
    }
};

}  // namespace

TEST_F(FuelViewSwitchTest, TableAndChartChangeNothingButTheView)
{
    ASSERT_NO_FATAL_FAILURE(startWithFittingTimetable());
    ASSERT_TRUE(waitUntil([this] { return fuelWindow() != nullptr; })) << "the fuel window";
    ASSERT_EQ(generatorOptions.extraValue, 0.f) << "the fuel part's chart scale";
    ASSERT_NO_FATAL_FAILURE(fuelWindowInFront());
    const QStringList constants = constantsShown();
    ASSERT_EQ(constants.size(), 7);
    const FuelOptions generators = generatorOptions, boiler = boilerOptions;
    const bool timetableModified = timetableHeader.modified;

    const struct Step {
        const char* name;
        const char* item;   // else the key
        const char* key;
        FuelView view;
    } steps[] = {
        {"the popup's Ansicht > Grafik", "pkViewGraf", nullptr, FuelView::Chart},
        {"the popup's Ansicht > Tabelle", "pkViewTab", nullptr, FuelView::Table},
        {"F12", nullptr, "F12", FuelView::Chart},
        {"F11", nullptr, "F11", FuelView::Table},
        {"F12 again", nullptr, "F12", FuelView::Chart},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_NO_FATAL_FAILURE(fuelWindowInFront());
        if (s.item) {
            // The grid's popup (the right button on a cell), its view menu,
            // then the item.
            QWidget* cells = fuelWindow()->grid()->viewport();
            clickAt(cells, QPoint(cells->width() / 3, cells->height() / 3), 3);
            QAction* item = frame->action(QString::fromLatin1(s.item));
            ASSERT_NE(item, nullptr);
            const std::vector<QMenu*> chain = menusTo(item);
            ASSERT_EQ(chain.size(), 2u) << "the popup and its view menu";
            ASSERT_TRUE(clickThrough(chain, item)) << "offered";
        } else {
            pressKey(QString::fromLatin1(s.key));
        }
        ASSERT_TRUE(waitUntil([this, &s] { return fuelWindow()->view() == s.view; })) << "the view shown";
        EXPECT_TRUE(generatorOptions == generators) << "the generators' options";
        EXPECT_TRUE(boilerOptions == boiler) << "the boiler's options";
        EXPECT_EQ(timetableHeader.modified, timetableModified);
        EXPECT_EQ(constantsShown().join(QStringLiteral(" | ")).toStdString(), constants.join(QStringLiteral(" | ")).toStdString())
            << "the fuel constants dialog";
    }
}
