// The options dialog plugged into the frame: the command that opens it in
// the mode the frame's tags ask for, and what the dialog asks of the frame.
#pragma once

namespace crv {

class MDI1;

void installOptionsDialog(MDI1& frame);

}  // namespace crv
