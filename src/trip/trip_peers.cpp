/*
 * Handlers installed through the returned reference are those the trip commands later call.
 */
#include "trip/trip_peers.h"
#include "core/program_wide.h"

namespace crv {

TripPeers& tripPeers()
{
    return programWideRecord<TripPeers>();
}

}  // namespace crv
