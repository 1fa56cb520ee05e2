// The delivered numbered text settings \files\DefTxt.fil: 42 entries (0 to
// 41), the switches with their start values, empty storage folders (the
// file dialogs start in their own default folder), and the default names of
// new waypoints and noon positions.
#pragma once

#include <QByteArray>
#include <QString>

namespace mkdata {

QByteArray deliveredDefTxt();
// Writes DefTxt.fil into the data folder.
void writeDefTxtFile(const QString& out);

}  // namespace mkdata
