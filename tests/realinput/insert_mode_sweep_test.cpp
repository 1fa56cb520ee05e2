// The command sweep (command_sweep.h) over the map while it inserts
// waypoints by clicks on a trip that has some (Bearbeiten > Wegpunkte
// einfügen > mit Maus chosen with the pointer): every pair, in slices, each
// from a program start of its own. A command that ends the inserting is
// judged by the table; the way back then chooses the item again, as a
// user does, before the next pair. The same with the database window
// clicked into, whose places go into the trip the map inserts into.
#include "command_sweep.h"

#include "frame/ui/MDI1.h"
#include "placedb/ui/frmDB.h"

#include <QAction>
#include <QTableView>

using namespace crv;
using namespace crvtest;

namespace {

class InsertModeSlices : public SlicedSweep<8> {
protected:
    bool inserting() const { return frame->toolbarButton(53)->isChecked(); }

    void startInserting()
    {
        ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbWPeMM")));
        ASSERT_TRUE(waitUntil([this] { return inserting() && modalTitle().isEmpty(); }));
        letRun(100);
    }

    // The state's way back, then the inserting by clicks chosen again where
    // a command ended it.
    void keepInserting(State& st)
    {
        const auto back = st.reassert;
        st.reassert = [this, back] {
            back();
            if (!inserting() && tripHeader.count >= 0) {
                startInserting();
                back();
            }
        };
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Slice, InsertModeSlices, InsertModeSlices::slices());

TEST_P(InsertModeSlices, MapInsertingOnATrip)
{
    startWithTrip();
    State st = mapState();
    st.reassert();
    startInserting();
    st.name = QStringLiteral("map, inserting waypoints by clicks");
    keepInserting(st);
    sweep(st);
}

TEST_P(InsertModeSlices, DatabaseWindowWhileTheMapInserts)
{
    startWithTrip();
    mapState().reassert();
    startInserting();
    auto clickIntoIt = [this] {
        auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
        if (!db) {
            ADD_FAILURE() << "no database window to click into";
            return;
        }
        if (!db->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewDB"));
        QTableView* g = db->grid(0);
        clickInto(g->viewport(), g->visualRect(g->model()->index(2, 1)).center());
    };
    clickIntoIt();
    ASSERT_TRUE(inserting());
    State st = toolState(QStringLiteral("database window, the map inserting waypoints by clicks"), QStringLiteral("frmDB"),
                         clickIntoIt);
    keepInserting(st);
    sweep(st);
}
