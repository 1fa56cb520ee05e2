// The delivered ship types with four-stroke engines, chosen in the ship
// type dialog as a user's hand chooses them: their cylinder-oil feed of 0
// stands, and the click on "Übernehmen" after leaving the feed's box takes
// the type. The box used to refuse the 0 as it lost the focus, with a
// message that took the click, so the type could not be chosen at all.
#include "realinput_fixture.h"

#include "ships/ui/frmShipS.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace crv;
using namespace crvtest;

namespace {

class FourStrokeShipTest : public RealInputTest {};

}  // namespace

TEST_F(FourStrokeShipTest, TheirFeedOfZeroStandsAndUebernehmenTakesTheType)
{
    startOnScreen();
    struct Case {
        const char* key;    // in the type list, which is sorted
        const char* name;
    } cases[] = {{"Home", "Coaster 3500 dwt"}, {"End", "River cruise ship 135 m"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Seen {
            bool dialog = false;
            QString chosen, feed;
            bool closedByOk = false;
            QString message;   // a message that came up instead
        } seen;
        whenModal([](QWidget* w) { return qobject_cast<frmShipS*>(w) != nullptr; },
                  [&c, &seen](QWidget* w) {
                      auto* d = static_cast<frmShipS*>(w);
                      seen.dialog = true;
                      // The type picked from the list's popup with the keys.
                      clickAt(d->cmbSn, d->cmbSn->rect().center());
                      if (!waitUntil([d] { return d->cmbSn->view()->isVisible(); }, 10000))
                          return;
                      pressKey(QString::fromLatin1(c.key));
                      pressKey(QStringLiteral("Return"));
                      waitUntil([d] { return !d->cmbSn->view()->isVisible(); }, 10000);
                      letRun(100);
                      seen.chosen = d->cmbSn->currentText();
                      seen.feed = d->txtS[3]->text();
                      // Into the feed's box, then straight to Übernehmen.
                      clickAt(d->txtS[3], d->txtS[3]->rect().center());
                      waitUntil([d] { return d->txtS[3]->hasFocus(); }, 10000);
                      clickAt(d->cmdOk, d->cmdOk->rect().center());
                      seen.closedByOk = waitUntil([d] { return !d->isVisible(); }, 10000);
                      if (seen.closedByOk)
                          return;
                      // Not taken: whatever stands in the way is put aside,
                      // so that the next case starts afresh.
                      QPointer<QWidget> m = QApplication::activeModalWidget();
                      if (m && m != d) {
                          seen.message = m->windowTitle();
                          pressKey(QStringLiteral("Escape"));
                          waitUntil([m] { return !m || !m->isVisible(); }, 10000);
                      }
                      if (d->isVisible())
                          clickAt(d->cmdAbbrechen, d->cmdAbbrechen->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuExtraSelectShip"));
        ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
        ASSERT_TRUE(seen.dialog);
        EXPECT_EQ(seen.chosen, QString::fromLatin1(c.name));
        EXPECT_EQ(seen.feed, QStringLiteral("0"));
        EXPECT_TRUE(seen.closedByOk) << "a message came up: " << seen.message.toStdString();
        EXPECT_EQ(currentShip.name, QString::fromLatin1(c.name));
        EXPECT_EQ(currentShip.cylOilFeed, 0.0f);
        EXPECT_FALSE(actionCancelled);
        letRun(100);
    }
}
