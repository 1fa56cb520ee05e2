// The figures of the ship type dialog typed with a minus sign, as a user's
// keys type "-1" or "1-2" into each box and leave it with Tab: every box
// refuses the figure with its message (Retry or Cancel), Cancel puts the
// old figure back, and the ship keeps it. The sign used to be dropped as it
// was typed, so that "-1" stood as 1 and "1-2" as 12 and were taken without
// a word (in the cylinder-oil feed's box, which takes 0, and in all the
// others).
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
    QString want;        // what the user typed
    QString typed;       // what the box held after the typing
    QString message;     // the title of the message that came, or empty
    QString after;       // what the box holds after the message
    float before = 0, kept = 0;
};

}  // namespace

TEST_F(ShipFieldSignTest, AMinusSignIsRefusedInEveryBoxWithItsMessage)
{
    startOnScreen();
    auto seen = std::make_shared<std::vector<BoxSeen>>();
    auto opened = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmShipS*>(w) != nullptr; },
              [seen, opened](QWidget* w) {
                  auto* d = static_cast<frmShipS*>(w);
                  *opened = true;
                  for (const QString& want : {QStringLiteral("-1"), QStringLiteral("1-2")})
                  for (int i = 0; i < shipFieldCount; ++i) {
                      BoxSeen s;
                      s.want = want;
                      QLineEdit* box = d->txtS[size_t(i)];
                      s.before = shipField(currentShip, i);
                      typeOver(box, want);
                      waitUntil([box, want] { return box->text().endsWith(want.back()); }, 10000);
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
    ASSERT_EQ(seen->size(), size_t(2 * shipFieldCount));
    for (size_t k = 0; k < seen->size(); ++k) {
        const BoxSeen& s = (*seen)[k];
        SCOPED_TRACE("box " + std::to_string(k % shipFieldCount) + ", typed " + s.want.toStdString());
        EXPECT_EQ(s.typed, s.want) << "the sign stands as typed";
        EXPECT_FALSE(s.message.isEmpty()) << "the figure is refused with the message";
        EXPECT_EQ(s.kept, s.before) << "the ship keeps its figure";
        EXPECT_EQ(s.after, singleToLocaleText(s.before)) << "Cancel puts the old figure back";
    }
}
