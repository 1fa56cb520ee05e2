// The geographic names of the database window as a user's hand works them,
// through the X server: a name sought, then changed or deleted in the
// entry dialog that "Ändern" opens.
#include "realinput_fixture.h"

#include "core/strings.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmDBn.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

using namespace crv;
using namespace crvtest;

namespace {

class DatabaseNamesTest : public RealInputTest {
protected:
    frmDB& showDatabase()
    {
        chooseMenuItem(QStringLiteral("mnuViewDB"));
        frmDB* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
        EXPECT_TRUE(waitUntil([db] { return db && db->isVisible(); }));
        if (!db)
            std::abort();
        letRun(100);
        return *db;
    }

    // The names tab, the text typed into its box and Enter.
    static void seekName(frmDB& db, const QString& text)
    {
        QTabBar* bar = db.tabs()->tabBar();
        clickAt(bar, bar->tabRect(4).center());
        ASSERT_TRUE(waitUntil([&db] { return db.currentTab() == 4; }));
        QLineEdit* box = db.searchBox(4);
        clickAt(box, box->rect().center());
        pressKey(QStringLiteral("ctrl+a"));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
        pressKey(QStringLiteral("Return"));
        letRun(200);
    }
};

}  // namespace

// A name found, then changed or deleted through "Ändern" and its entry
// dialog: the list of names empties, and with it the caption drops the
// search's count and "Ändern" goes off. The caption used to keep
// "Datenbank (Suchergebnisse: 1)" over the empty list, and "Ändern" stayed
// enabled there and did nothing.
TEST_F(DatabaseNamesTest, AChangedOrDeletedNameTakesTheSearchResultWithIt)
{
    const QString path = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(path, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    startOnScreen(path);
    frmDB& db = showDatabase();
    const QString plain = resText(1785);

    const struct Way {
        const char* name;
        const char* sought;
        std::function<void(frmDBn&)> inDialog;
    } ways[] = {
        {"changed", "Sargasso",
         [](frmDBn& d) {
             QLineEdit* name = d.Text1[0];
             clickAt(name, name->rect().center());
             pressKey(QStringLiteral("End"));
             xdotool({QStringLiteral("type"), QStringLiteral(" Nord")});
             clickAt(d.cmdOk, d.cmdOk->rect().center());
         }},
        {"deleted", "Sargasso Sea Nord",
         [](frmDBn& d) {
             answerMessage(0);   // Ja
             clickAt(d.cmdDel, d.cmdDel->rect().center());
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        seekName(db, QString::fromLatin1(way.sought));
        ASSERT_EQ(db.visibleRows(4), 1);
        ASSERT_EQ(db.windowTitle().toStdString(),
                  (plain + QStringLiteral(" (") + resText(1778) + QStringLiteral("1)")).toStdString());
        QPushButton* change = db.button(3);
        ASSERT_TRUE(change->isEnabled());

        bool dialogSeen = false;
        whenModal([](QWidget* w) { return qobject_cast<frmDBn*>(w) != nullptr; },
                  [&way, &dialogSeen](QWidget* w) {
                      dialogSeen = true;
                      way.inDialog(*static_cast<frmDBn*>(w));
                  });
        clickAt(change, change->rect().center());
        ASSERT_TRUE(waitUntil([&] { return dialogSeen && modalTitle().isEmpty(); }));
        waitUntil([&db] { return db.model(4)->rowCount() == 0; });

        EXPECT_EQ(db.model(4)->rowCount(), 0) << "the list of names emptied";
        EXPECT_EQ(db.windowTitle().toStdString(), plain.toStdString()) << "no search result over the empty list";
        EXPECT_FALSE(change->isEnabled()) << "nothing to change";
    }
    // What was done stands: the changed name is gone with its deletion.
    seekName(db, QStringLiteral("Sargasso"));
    EXPECT_EQ(db.visibleRows(4), 0);
}
