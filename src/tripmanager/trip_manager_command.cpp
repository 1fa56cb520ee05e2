// The trip manager's dispatcher codes.
#include "tripmanager/trip_manager_command.h"

namespace crv {

std::optional<TripManagerCommand> tripManagerCommand(int code)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 13: case 14:
    case -1: case -2: case -3: case -8: case -9:
        // The cast follows the match, so unlisted codes such as 9 or 103 never become a command. A
        // new enumerator needs its case above.
        return TripManagerCommand(code);
    default:
        return std::nullopt;
    }
}

}  // namespace crv
