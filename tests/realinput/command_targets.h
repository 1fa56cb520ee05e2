// The sweep's verdicts on what a command made of its target, from a look
// before it and a look after it: the marks it sets, the rows it removes,
// turns round or inserts and where, the clipboard it fills, the view it
// zooms or centres, the document it writes (its file read back), the
// window it brings to the front. The table (command_effects.h) names the
// target in the argument of a mark; a mark without one asks only that its
// kind of thing changed.
#pragma once

#include "command_effects.h"
#include "command_sweep.h"

#include <QPoint>
#include <QSize>

namespace crvtest {

// What the command was to make of the target and what it made instead;
// empty where the target holds or the mark names none.
QString targetMissed(const Mark& m, const Seen& before, const Seen& after, QPoint popupAt);

// Whether the mark names a target (its argument) rather than a change.
bool namesTarget(const Mark& m);

// The view is the whole world as "Ganze Karte" makes it: the flat map at
// half the window's width from its top left corner, the globe whole in the
// window's middle as large as the window holds it.
bool showsWholeMap(const crv::MapView& v, QSize map, bool flat);

// Where the document windows of the look after a command do not stand as
// the arrangement names them ("standard", "cascaded", "side by side", "one
// above the other"), in words; empty where they do.
QString arrangedAs(const QString& arg, const Seen& after);

// A waypoint of kind `kind` belongs to the kind group `group` of the Edit
// menu's marking and deleting by kind.
bool inKindGroup(int group, int kind);

}  // namespace crvtest
