// Who opened the ship type dialog, where that matters to it. The main
// window keeps it with the ship type menu item; the dialog empties it when
// it closes.
#pragma once

namespace crv {

enum class ShipDialogMode {
    None,       // the Extras menu (and openers that leave it as it is)
    Calculate,  // the calculation of specific consumptions: "Berechnen" captions
    ShipCheck,  // a trip being opened whose ship the ship type file lacks
    Unload,     // the dialog closes itself as soon as it is shown
};

}  // namespace crv
