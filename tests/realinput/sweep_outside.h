// What a command changed beside its target: every kind of thing the look
// holds that the command's row names no change of fails the pair, whether
// or not the way back could repair it.
#pragma once

#include "command_effects.h"
#include "command_sweep.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace crvtest {

// How the pair ran: the command (an item, "button N"), whether a route
// calculation writes into the trip on its own, whether the command replaces
// the trip or the timetable (after it the documents are others).
struct PairKind {
    QString command;
    bool calculating = false;
    bool replacing = false;
};

// Empty where nothing changed outside what the row names; else
// "changed outside its target: " and each change in words.
QString changedOutsideTarget(const Want& w, const Seen& before, const Seen& after, const PairKind& pair);

// A window of a look's list ("name@x,y,wxh" with " max" or " min"
// behind): its name, its place and its state ("max", "min" or empty).
struct ShownWindowPlace {
    QString name;
    QRect at;
    QString state;
};
std::vector<ShownWindowPlace> shownWindowPlaces(const QString& windows);

// The ticks of a look's list ("a,b") that came ("+item") and went
// ("-item") in another's.
QStringList ticksToggled(const QString& a, const QString& b);

// The grids whose current or top row moved, the windows' own buttons, the
// settings, the recent lists, the place and ship files and the map's view
// history, in words: what the pair's report lists of them.
QStringList quietChanges(const Seen& a, const Seen& b);

}  // namespace crvtest
