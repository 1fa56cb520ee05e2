/*
 * Keeps one borrowed frame pointer, with a do-nothing static frame answering whenever it is null.
 */
#include "trip/trip_frame.h"

namespace crv {

namespace {
TripFrame& idleFrame()
{
    static TripFrame f;
    return f;
}
TripFrame* installed = nullptr;
}  // namespace

TripFrame& tripFrame() { return installed ? *installed : idleFrame(); }
void setTripFrame(TripFrame* frame) { installed = frame; }

}  // namespace crv
