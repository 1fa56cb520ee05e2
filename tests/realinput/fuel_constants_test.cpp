// The fuel constants dialog as a user works it, through the X server: opened
// from the fuel calculation of an open timetable whose fuel part stores
// constants of 0, it checks only what the user typed, and Abbrechen closes
// it at the first click; closed, it leaves the fuel calculation in front.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "fuel/ui/frmFuelCset.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "timetable/timetable_file.h"
#include "timetable/ui/frmFpM.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class FuelConstantsTest : public SampleTimetableTest {
protected:
    // Every message box is answered with Escape, its text kept with the
    // step that was under way.
    void answerEveryMessage()
    {
        whenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) && !w->property("answered").toBool(); },
                  [this](QWidget* w) {
                      w->setProperty("answered", true);
                      messages->push_back(step + QStringLiteral(": ") + static_cast<QMessageBox*>(w)->text());
                      answerEveryMessage();
                      pressKey(QStringLiteral("Escape"));
                  },
                  600000);
    }

    QString step;
    std::shared_ptr<QStringList> messages = std::make_shared<QStringList>();
};

}  // namespace

// The open timetable's fuel part stores a heating value, boiler efficiency
// and enthalpy difference of 0. Leaving such a box as it was shown used to
// answer "Die Eingabe ist außerhalb des gültigen Bereiches! (>0)", also on
// the way to Abbrechen, whose first click then left the dialog open.
TEST_F(FuelConstantsTest, OnlyTypedValuesAreCheckedAndAbbrechenClosesAtOnce)
{
    startWithFittingTimetable();
    ASSERT_EQ(boilerOptions.heatingValue, 0.f) << "the timetable's fuel part";
    const FuelOptions generatorBefore = generatorOptions;
    const FuelOptions boilerBefore = boilerOptions;
    answerEveryMessage();

    const struct Case {
        const char* what;
        int typedBox;       // the box typed into after the heating value (-1: none)
        const char* typed;
        int nextBox;        // the box clicked next (-1: Abbrechen)
        bool message;       // the range message comes
    } cases[] = {
        {"the stored 0 left for Abbrechen", -1, "", -1, false},
        {"the stored 0 left for another box", -1, "", 1, false},
        {"a typed 0 left for Abbrechen", 3, "0", -1, false},
        {"a typed 0 left for another box", 3, "0", 5, true},
        // A minus sign stands as typed and is refused as a figure below 0.
        {"a typed 1-2 left for another box", 3, "1-2", 5, true},
    };
    bool optionsShown = false;
    whenModal([](QWidget* w) { return qobject_cast<frmFuelcOpt*>(w) != nullptr; },
              [&](QWidget* w) {
                  optionsShown = true;
                  auto* options = static_cast<frmFuelcOpt*>(w);
                  for (const Case& c : cases) {
                      bool shown = false;
                      bool closedByAbbrechen = false;
                      int messagesBefore = 0;
                      whenModal([](QWidget* m) { return qobject_cast<frmFuelCset*>(m) != nullptr; },
                                [&](QWidget* m) {
                                    shown = true;
                                    auto* d = static_cast<frmFuelCset*>(m);
                                    step = QString::fromLatin1(c.what);
                                    clickAt(d->txtS[0], d->txtS[0]->rect().center());
                                    if (c.typedBox >= 0)
                                        typeOver(d->txtS[size_t(c.typedBox)], QString::fromLatin1(c.typed));
                                    messagesBefore = int(messages->size());
                                    QWidget* next = c.nextBox < 0 ? static_cast<QWidget*>(d->cmdAbbrechen)
                                                                  : d->txtS[size_t(c.nextBox)];
                                    clickAt(next, next->rect().center());
                                    if (c.nextBox < 0)
                                        closedByAbbrechen = waitUntil([d] { return !d->isVisible(); });
                                    if (d->isVisible())
                                        pressKey(QStringLiteral("Escape"));
                                });
                      clickAt(options->cmdE, options->cmdE->rect().center());
                      if (!waitUntil([&] { return shown && QApplication::activeModalWidget() == options; })) {
                          ADD_FAILURE() << c.what << ": the constants dialog came and went";
                          break;
                      }
                      const QStringList mine = messages->mid(messagesBefore);
                      EXPECT_EQ(!mine.isEmpty(), c.message) << c.what << ": " << mine.join(QLatin1Char('|')).toStdString();
                      if (c.message && !mine.isEmpty()) {
                          EXPECT_TRUE(mine.front().contains(QStringLiteral("(>0)"))) << mine.front().toStdString();
                      }
                      if (c.nextBox < 0) {
                          EXPECT_TRUE(closedByAbbrechen) << c.what << ": the first Abbrechen closes the dialog";
                      }
                      EXPECT_EQ(boilerOptions.heatingValue, 0.f) << c.what;
                      EXPECT_EQ(generatorOptions.efficiency, generatorBefore.efficiency) << c.what;
                  }
                  clickAt(options->cmdAbbrechen, options->cmdAbbrechen->rect().center());
              });
    chooseMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
    EXPECT_TRUE(optionsShown) << "the fuel calculation opened: " << messages->join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boilerOptions.heatingValue, boilerBefore.heatingValue);
    EXPECT_EQ(boilerOptions.efficiency, boilerBefore.efficiency);
    EXPECT_EQ(generatorOptions.efficiency, generatorBefore.efficiency);
}

// Brennstoff-Kalkulation > Einstellungen, closed with OK or Abbrechen: the
// fuel calculation, still open, stands above the main window on the screen
// and has the keyboard, so that Escape closes it. The window manager keeps
// a dialog above the window it was opened over; a closing dialog that
// brought the main window forward used to leave the fuel calculation behind
// it, and the program looked frozen until a click.
TEST_F(FuelConstantsTest, TheFuelCalculationStaysInFrontWithTheKeysWhenItsSettingsClose)
{
    startWithFittingTimetable();
    answerEveryMessage();
    bool closedByEscape = false;
    whenModal([](QWidget* w) { return qobject_cast<frmFuelcOpt*>(w) != nullptr; },
              [&](QWidget* w) {
                  auto* options = static_cast<frmFuelcOpt*>(w);
                  for (const bool ok : {true, false}) {
                      SCOPED_TRACE(ok ? "OK" : "Abbrechen");
                      bool shown = false;
                      whenModal([](QWidget* m) { return qobject_cast<frmFuelCset*>(m) != nullptr; },
                                [&](QWidget* m) {
                                    shown = true;
                                    auto* d = static_cast<frmFuelCset*>(m);
                                    QPushButton* b = ok ? d->cmdOK : d->cmdAbbrechen;
                                    clickAt(b, b->rect().center());
                                });
                      clickAt(options->cmdE, options->cmdE->rect().center());
                      ASSERT_TRUE(waitUntil([&] { return shown && QApplication::activeModalWidget() == options; }))
                          << "the settings came and closed";
                      EXPECT_TRUE(waitUntil([&] { return stackedAbove(options, frame); }))
                          << "the fuel calculation shows above the main window";
                      EXPECT_TRUE(waitUntil([&] { return serverKeyboardIn(options); }))
                          << "the fuel calculation has the keyboard";
                  }
                  pressKey(QStringLiteral("Escape"));
                  closedByEscape = waitUntil([options] { return !options->isVisible(); });
                  if (options->isVisible())
                      static_cast<QDialog*>(options)->reject();
              });
    chooseMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
    EXPECT_TRUE(closedByEscape) << "Escape closes the fuel calculation: " << messages->join(QLatin1Char('|')).toStdString();
}
