// Opening a trip as a user does, through the X server: at start from the
// command line, with File > "Trip öffnen" and its (scripted) file dialog, and
// from the recent-trip list; after each, the first status panel names the
// trip by its title and description.
#include "realinput_fixture.h"

#include "core/file_command_state.h"
#include "core/interaction.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

using namespace crv;
using namespace crvtest;

namespace {

class TripOpenStatusTest : public RealInputTest {
protected:
    // An item of a submenu of the menu bar chosen with the pointer: the
    // menu, then the submenu's entry, then the item.
    void chooseSubmenuItem(const QString& submenu, const QString& item)
    {
        QAction* sub = frame->action(submenu);
        QAction* a = frame->action(item);
        ASSERT_TRUE(sub && a && sub->menu());
        QMenu* top = nullptr;
        for (QObject* o : sub->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o))
                top = m;
        ASSERT_NE(top, nullptr);
        QMenuBar* bar = frame->menuBar();
        clickAt(bar, bar->actionGeometry(top->menuAction()).center());
        ASSERT_TRUE(waitUntil([top] { return top->isVisible(); }));
        clickAt(top, top->actionGeometry(sub).center());
        QMenu* menu = sub->menu();
        ASSERT_TRUE(waitUntil([menu] { return menu->isVisible(); }));
        clickAt(menu, menu->actionGeometry(a).center());
        letRun(100);
    }
};

}  // namespace

// Each way of opening a trip ends with its title and description in the
// first status panel, shown as written even where the title looks like markup. The redraw of the legs after the load used to empty
// the panel again (it shows its progress there), so that the trip's name
// was never to be seen after an open.
TEST_F(TripOpenStatusTest, TheFirstStatusPanelNamesTheOpenedTrip)
{
    const QString kanal = userFile(QStringLiteral("KANAL.DAT"));
    const QString elbe = userFile(QStringLiteral("ELBE.DAT"));
    writeTrip(kanal, {{"Dover", -1.318f, 51.12f}, {"Calais", -1.846f, 50.969f}}, QString(), QStringLiteral("Kanal"),
              QStringLiteral("Dover - Calais"));
    writeTrip(elbe, {{"Hamburg", -9.97f, 53.54f}, {"Cuxhaven", -8.7f, 53.87f}, {"Helgoland", -7.89f, 54.18f}},
              QString(), QStringLiteral("Elbe <b>Nord</b>"),
              QStringLiteral("Hamburg - Cuxhaven - Helgoland und wieder zurück"));

    startOnScreen(kanal);
    ASSERT_EQ(tripHeader.count, 2);
    // Written once the legs are drawn, and it stays.
    waitUntil([this] { return statusText(1) == QLatin1String("Kanal (Dover - Calais)"); });
    letRun(300);
    EXPECT_EQ(statusText(1).toStdString(), "Kanal (Dover - Calais)") << "opened at start";

    auto& script = static_cast<ScriptedInteraction&>(userInteraction());
    script.push(elbe);
    chooseMenuItem(QStringLiteral("mnuFileTrpOpen"));
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == 3; }));
    waitUntil([this] { return statusText(1).startsWith(QLatin1String("Elbe <b>Nord</b> (")); });
    letRun(300);
    EXPECT_EQ(statusText(1).toStdString(), "Elbe <b>Nord</b> (Hamburg - Cuxhaven - Helgoland und wieder zurück)")
        << "opened with the file dialog";
    // A title that looks like markup is shown as it is written (the panel,
    // wider than its least width here, takes the width of the whole text).
    QLabel* panel = frame->statusPanel(1);
    EXPECT_GE(panel->sizeHint().width(), panel->fontMetrics().horizontalAdvance(statusText(1)));

    ASSERT_EQ(recentTrips.paths[1], kanal);
    chooseSubmenuItem(QStringLiteral("mnuFileLast"), QStringLiteral("mnuFileLastF(1)"));
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == 2; }));
    waitUntil([this] { return statusText(1) == QLatin1String("Kanal (Dover - Calais)"); });
    letRun(300);
    EXPECT_EQ(statusText(1).toStdString(), "Kanal (Dover - Calais)") << "opened from the recent list";
}
