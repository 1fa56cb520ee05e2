// The texts of the date checks of a leg, as the leg wizard and the shift
// window show them: a heading, an empty line and a line for each date,
// whose labels are padded with blanks to one width in the font the message
// box writes them in, so that what follows them stands in one column.
#pragma once

#include <QString>

namespace crv {

// The arrival at the next port lies before the departure (message 1): the
// departure port and its date, the arrival port and its date, each port
// as "Name (number)" padded so that the dates stand in one column as well.
QString arrivalBeforeDepartureText(const QString& fromPort, int fromNumber, const QString& departure,
                                   const QString& toPort, int toNumber, const QString& arrival);

// The departure from a port lies before the arrival there (message 2):
// the port, the arrival and the departure, both local times.
QString departureBeforeArrivalText(const QString& port, int number, const QString& arrival, const QString& departure);

}  // namespace crv
