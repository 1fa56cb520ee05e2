// What the sweep lets pass: the faults of the program it meets and other
// tests do not hold yet, and the changes a command leaves that a user
// cannot take back.
#include "sweep_allowances.h"

#include <QRegularExpression>

namespace crvtest {

const std::vector<KnownFault>& knownFaults()
{
    // Faults of the program the sweep meets and that are not mended yet: a
    // pair that shows one is reported, not failed.
    static const std::vector<KnownFault> list = {};
    return list;
}

namespace {

bool patternMatches(const char* pattern, const QString& text)
{
    return QRegularExpression(QString::fromUtf8(pattern)).match(text).hasMatch();
}

}  // namespace

const KnownFault* knownFault(const QString& state, const QString& command, const QString& seen)
{
    for (const KnownFault& k : knownFaults())
        if (patternMatches(k.state, state) && patternMatches(k.command, command)
            && (seen.isEmpty() || patternMatches(k.symptom, seen)))
            return &k;
    return nullptr;
}

const std::vector<LastingChange>& lastingChanges()
{
    static const std::vector<LastingChange> list = {
        {"warning point", "^mnuBerechResetWarnP$", "could not be brought back|^the windows stayed changed \\(the windows stand .*frmTrpM",
         "taking the warning points of a run out of the trip leaves nothing to undo; the trip manager it shows them in stays"},
        {"^map, the globe$", ".", "the globe's turn could not be taken back",
         "no command turns the globe to given angles (the map's undo brings a turn back only to within a tenth of a degree): "
         "Ganze Karte brings back its size and place"},
        {"saving, the trip being inserted behind it$", "^(mnuFileTrpsaveas|button 4)$", "^the trip stands in another file",
         "a trip saved under a new name stands in that file from then on; the next saves write it"},
    };
    return list;
}

const LastingChange* lastingChange(const QString& state, const QString& command, const QString& change)
{
    for (const LastingChange& c : lastingChanges())
        if (patternMatches(c.state, state) && patternMatches(c.command, command) && patternMatches(c.change, change))
            return &c;
    return nullptr;
}

}  // namespace crvtest
