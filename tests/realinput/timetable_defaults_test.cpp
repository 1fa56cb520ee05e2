// The timetable defaults window (Fahrplan > Voreinstellungen) as a user's
// hand takes it, through the X server: Escape closes it as its Abbrechen
// does, wherever the keyboard is in it and whatever was typed or left
// there, and the template stays as it was before the window opened.
#include "realinput_fixture.h"

#include "core/settings_records.h"
#include "core/settings_state.h"
#include "timetable/ui/frmFpSets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class TimetableDefaultsTest : public RealInputTest {};

}  // namespace

// Each case does its steps in the open window, then presses Escape: the
// window closes at once, and the template of new timetables (also a field
// already stored by leaving it) is what it was. Escape used to stay in the
// date and time fields, where it wrote the stored value without its
// leading zero ("00" became "0") and left the window open.
TEST_F(TimetableDefaultsTest, EscapeClosesTheWindowAndKeepsTheTemplate)
{
    startOnScreen();
    const struct Case {
        const char* name;
        std::function<void(frmFpSets&)> steps;
    } cases[] = {
        {"the day field clicked", [](frmFpSets& d) { clickAt(d.txtA[0], d.txtA[0]->rect().center()); }},
        {"a new day typed", [](frmFpSets& d) { typeOver(d.txtA[0], QStringLiteral("17")); }},
        {"an arrival month typed and left with Tab",
         [](frmFpSets& d) {
             typeOver(d.txtE[1], QStringLiteral("9"));
             pressKey(QStringLiteral("Tab"));
         }},
        {"a wait in minutes typed", [](frmFpSets& d) { typeOver(d.txtA[6], QStringLiteral("45")); }},
        {"a speed typed", [](frmFpSets& d) { typeOver(d.txtS0, QStringLiteral("12")); }},
        {"the apply box clicked",
         [](frmFpSets& d) { clickAt(d.chkUsage, QPoint(8, d.chkUsage->height() / 2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScheduleLeg before = timetableDefaults;
        auto seen = std::make_shared<bool>(false);
        auto closedByEscape = std::make_shared<bool>(false);
        whenModal([](QWidget* w) { return qobject_cast<frmFpSets*>(w) != nullptr; },
                  [steps = c.steps, seen, closedByEscape](QWidget* w) {
                      auto* d = static_cast<frmFpSets*>(w);
                      *seen = true;
                      steps(*d);
                      pressKey(QStringLiteral("Escape"));
                      *closedByEscape = waitUntil([d] { return !d->isVisible(); });
                      // A window left open is closed with its button, so
                      // that the test goes on.
                      if (!*closedByEscape)
                          clickAt(d->cmdAbbrechen, d->cmdAbbrechen->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuFpProperties"));
        ASSERT_TRUE(waitUntil([seen] { return *seen && modalTitle().isEmpty(); }));
        EXPECT_TRUE(*closedByEscape) << "Escape closes the window";
        EXPECT_TRUE(timetableDefaults == before) << "the template as before: day " << timetableDefaults.depDay
                                                 << ", arrival month " << timetableDefaults.arrMonth
                                                 << ", speed " << timetableDefaults.meanSpeed;
    }
}

namespace {

// The widget as the screen shows it, beside a widget of the same kind, font
// and size that holds `plain`: the same picture when the widget reads as
// `plain` on the screen.
bool readsAs(QWidget* shown, QWidget* same, const QString& plain)
{
    if (auto* l = qobject_cast<QLabel*>(same))
        l->setText(plain);
    else if (auto* b = qobject_cast<QAbstractButton*>(same)) {
        b->setText(plain);
        // Checked beside the shown one without taking its check away.
        b->setAutoExclusive(false);
        b->setChecked(qobject_cast<QAbstractButton*>(shown)->isChecked());
    }
    same->setFont(shown->font());
    same->setPalette(shown->palette());
    same->setFixedSize(shown->size());
    same->ensurePolished();
    return shown->grab().toImage() == same->grab().toImage();
}

}  // namespace

// "Mittlere Gesch- windigkeit" and "Geschwindigkeits- abhängig" were written
// with the break of a narrow field and shown on one line with it. They read
// as whole words; a label narrower than the speed's caption that wraps it
// breaks the word there, with its hyphen.
TEST_F(TimetableDefaultsTest, CaptionsReadAsWholeWords)
{
    startOnScreen();
    struct Seen {
        bool label = false, option = false, narrow = false;
        QString narrowText;
    };
    auto seen = std::make_shared<Seen>();
    auto opened = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmFpSets*>(w) != nullptr; },
              [seen, opened](QWidget* w) {
                  auto* d = static_cast<frmFpSets*>(w);
                  *opened = true;
                  QLabel* label = nullptr;
                  for (QLabel* l : d->findChildren<QLabel*>())
                      if (l->text().startsWith(QStringLiteral("Mittlere")))
                          label = l;
                  if (label) {
                      QLabel same(label->parentWidget());
                      same.setAlignment(label->alignment());
                      same.setWordWrap(label->wordWrap());
                      seen->label = readsAs(label, &same, QStringLiteral("Mittlere Geschwindigkeit"));
                      // Narrower than the word: the label breaks it at its
                      // hyphen.
                      QLabel narrow(d);
                      narrow.setWordWrap(true);
                      narrow.setFont(label->font());
                      narrow.setText(label->text());
                      narrow.setFixedWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Mittlere Gesch-")) + 4);
                      narrow.adjustSize();
                      QLabel broken(d);
                      broken.setFont(label->font());
                      broken.setText(QStringLiteral("Mittlere Gesch-\nwindigkeit"));
                      seen->narrow = readsAs(&narrow, &broken, QStringLiteral("Mittlere Gesch-\nwindigkeit"));
                  }
                  QRadioButton same(d->optB[0]->parentWidget());
                  seen->option = readsAs(d->optB[0], &same, QStringLiteral("Geschwindigkeitsabhängig"));
                  clickAt(d->cmdAbbrechen, d->cmdAbbrechen->rect().center());
              });
    chooseMenuItem(QStringLiteral("mnuFpProperties"));
    ASSERT_TRUE(waitUntil([opened] { return *opened && modalTitle().isEmpty(); }));
    EXPECT_TRUE(seen->label) << "the speed's label reads \"Mittlere Geschwindigkeit\"";
    EXPECT_TRUE(seen->option) << "the option reads \"Geschwindigkeitsabhängig\"";
    EXPECT_TRUE(seen->narrow) << "a narrow label breaks the word at its hyphen";
}
