#include "trip/trip_peers.h"

namespace crv {

TripPeers& tripPeers()
{
    static TripPeers peers;
    return peers;
}

}  // namespace crv
