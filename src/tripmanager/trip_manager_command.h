// The codes other windows send the trip manager through its dispatcher
// tmMdi: rebuild, edit buttons, column widths, the edit operations, print,
// status, mark and unmark all, saving the marked stretch, and 100 + n for
// rendering row n again.
#pragma once

#include <optional>

namespace crv {

enum class TripManagerCommand : int {
    ReloadGrid = 1,
    UpdateEditButtons = 2,
    SaveColumnWidths = 3,
    DeleteMarked = 4,
    CutMarked = 5,
    CopyMarked = 6,
    PasteClipboard = 7,
    ReverseMarked = 8,
    PrintTrip = 13,
    RefreshStatus = 14,
    MarkAll = -1,
    UnmarkAll = -2,
    SaveMarkedAsTrip = -3,
    SaveMarkedAsPortApproach = -8,
    SaveMarkedAsPassage = -9,
};

// Codes from this one on render row code - 100.
constexpr int tripManagerRowCodeBase = 100;

// The command of a listed code; nothing for every other code, row codes
// included.
std::optional<TripManagerCommand> tripManagerCommand(int code);

}  // namespace crv
