// Small pieces the trip file commands share: the map insert mode switch, the
// file-dialog filter conversion and the status texts.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace crv {

// Ends / starts the map insert mode (popup item and toolbar button).
void endMapInsertMode();
void startMapInsertMode();

// Turns a filter of the string table ("Trip  (*.DAT)|*.DAT|Alle Dateien
// (*.*)|*.*": description and patterns in turn, patterns separated by ";")
// into the Qt filter strings of the file dialog.
QStringList dialogFilters(const QString& tableFilter);

// Runs a command handler so that no failure leaves it: a failure is shown in
// the error report with the operation `operationId` (0 = none) and the name;
// the command then ends.
void runFileCommand(int operationId, const QString& objectName, const std::function<void()>& command);

// A text shortened to fit `fraction` of the screen width in the program's
// font: a path keeps its file name and loses the middle of its folders, a
// bare file name is cut with "...". The save question fits a file name into a
// third of the screen, the recent-file items a path into 1 / 2.5 of it.
QString fitToScreen(const QString& text, double fraction);

// The caption of the current trip's manager: "Trip-Manager: " and the name
// of the trip's file, or "Unbekannt" for a trip without a file (a new or a
// recovered one), as the map names it.
QString tripManagerCaption();

}  // namespace crv
