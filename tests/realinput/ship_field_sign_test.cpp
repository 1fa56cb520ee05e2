// The figures of the ship type dialog typed with a minus sign, as a user's
// keys type "-1" into each box and leave it with Tab: every box refuses the
// negative figure with its message (Retry or Cancel), Cancel puts the old
// figure back, and the ship keeps it. The sign used to be dropped as it
// was typed, so that "-1" stood as 1 and was taken without a word (in the
// cylinder-oil feed's box, which takes 0, and in all the others).
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/vb_numbers.h"
#include "ships/ship_list.h"
#include "ships/ui/frmShipS.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class ShipFieldSignTest : public RealInputTest {};

struct BoxSeen {
    QString typed;       // what the box held after the typing
    QString message;     // the title of the message that came, or empty
    QString after;       // what the box holds after the message
    float before = 0, kept = 0;
};

}  // namespace

TEST_F(ShipFieldSignTest, MinusOneIsRefusedInEveryBoxWithItsMessage)
{
    startOnScreen();
    auto seen = std::make_shared<std::vector<BoxSeen>>();
    auto opened = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmShipS*>(w) != nullptr; },
              [seen, opened](QWidget* w) {
                  auto* d = static_cast<frmShipS*>(w);
                  *opened = true;
                  for (int i = 0; i < shipFieldCount; ++i) {
                      BoxSeen s;
                      QLineEdit* box = d->txtS[size_t(i)];
                      s.before = shipField(currentShip, i);
                      typeOver(box, QStringLiteral("-1"));
                      waitUntil([box] { return box->text().endsWith(QLatin1Char('1')); }, 10000);
                      s.typed = box->text();
                      auto message = std::make_shared<QString>();
                      whenModal([d](QWidget* m) { return m != d; },
                                [message](QWidget* m) {
                                    *message = m->windowTitle();
                                    pressKey(QStringLiteral("Escape"));
                                },
                                10000);
                      pressKey(QStringLiteral("Tab"));
                      waitUntil([message, d] { return !message->isEmpty() && QApplication::activeModalWidget() == d; },
                                5000);
                      letRun(200);
                      s.message = *message;
                      s.after = box->text();
                      s.kept = shipField(currentShip, i);
                      seen->push_back(s);
                      if (QApplication::activeModalWidget() != d)
                          pressKey(QStringLiteral("Escape"));
                  }
                  clickAt(d->cmdAbbrechen, d->cmdAbbrechen->rect().center());
              });
    chooseMenuItem(QStringLiteral("mnuExtraSelectShip"));
    ASSERT_TRUE(waitUntil([opened] { return *opened && modalTitle().isEmpty(); }));
    ASSERT_EQ(seen->size(), size_t(shipFieldCount));
    for (int i = 0; i < shipFieldCount; ++i) {
        const BoxSeen& s = (*seen)[size_t(i)];
        SCOPED_TRACE("box " + std::to_string(i));
        EXPECT_EQ(s.typed, QStringLiteral("-1")) << "the sign stands as typed";
        EXPECT_FALSE(s.message.isEmpty()) << "the negative figure is refused with the message";
        EXPECT_EQ(s.kept, s.before) << "the ship keeps its figure";
        EXPECT_EQ(s.after, singleToLocaleText(s.before)) << "Cancel puts the old figure back";
    }
}
