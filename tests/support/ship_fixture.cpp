/*
 * Fills a fresh record on every call, so a test may alter its ship without touching another
 * test's.
 */
#include "ship_fixture.h"

namespace crvtest {

crv::ShipRecord testShip()
{
    crv::ShipRecord s;
    s.name = QStringLiteral("MS Probe");
    s.minPower = 1000;
    s.maxPower = 9000;
    s.maxSpeed = 20;
    s.sfc = 200;
    s.maxDisplacement = 10000;
    s.maxRpm = 120;
    s.wpDisplacement = 8000;
    s.wpRpm = 72;
    s.powerExponent = 50;
    return s;
}

}  // namespace crvtest
