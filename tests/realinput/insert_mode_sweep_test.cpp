// The command sweep (command_sweep.h) over the map while it inserts
// waypoints by clicks on a trip that has some (Bearbeiten > Wegpunkte
// einfügen > mit Maus chosen with the pointer): every pair, in slices, each
// from a program start of its own. A command that ends the inserting is
// judged by the table; the way back then chooses the item again, as a
// user does, before the next pair.
#include "command_sweep.h"

#include "frame/ui/MDI1.h"

#include <QAction>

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
    const auto onMap = st.reassert;
    st.reassert = [this, onMap] {
        onMap();
        if (!inserting() && tripHeader.count >= 0)
            startInserting();
    };
    sweep(st);
}
