// The ship type dialog's openers: the Extras menu item, the ship check of a
// trip being opened, the calculation of specific consumptions and the "?"
// button of the calculation settings.
#pragma once

namespace crv {

class MDI1;

void installShipTypeCommands(MDI1& frame);

}  // namespace crv
