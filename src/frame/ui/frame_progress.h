// The frame's progress display: the bar in status panel 1 and the panel's
// text, installed as the program's progress service for the frame's life.
#pragma once

namespace crv {

class MDI1;

void installFrameProgress(MDI1& frame);

}  // namespace crv
