// The date checks' messages of a leg, as the leg wizard and the shift
// window show them: a heading, an empty line and a line for each date, in
// the program's message dialog (information icon, OK, title "Auslaufdatum").
// The labels, the ports and the dates stand in columns set by tab stops
// past the widest text of each column, so that every value of a column
// starts at one place, whatever the language, and each line stays whole.
#pragma once

#include <QString>

namespace crv {

// The arrival at the next port lies before the departure (message 1): the
// departure port and its date, the arrival port and its date, each port
// as "Name (number)".
QString arrivalBeforeDepartureText(const QString& fromPort, int fromNumber, const QString& departure,
                                   const QString& toPort, int toNumber, const QString& arrival);

// The departure from a port lies before the arrival there (message 2):
// the port, the arrival and the departure, both local times.
QString departureBeforeArrivalText(const QString& port, int number, const QString& arrival, const QString& departure);

// Shows one of the texts above (a formatted text) in the message dialog.
void showLegDateMessage(const QString& text);

}  // namespace crv
