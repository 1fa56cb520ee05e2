// The rules of start-up that need no window: the locale formats, the
// command line, the state of the documents after the main window's load,
// the first-start defaults and a few texts the frame builds.
#pragma once

#include <QLocale>
#include <QString>

namespace crv {

// Decimal separator, its alternative and the date and time masks of a
// locale, stored into the shared formats.
void takeLocaleFormats(const QLocale& locale);

enum class CommandLineKind { None, Trip, Timetable };
// What the command line asks to open: the whole argument text is one path;
// only an existing file ending in "DAT" or "TRP" (a trip) or "FPL" (a
// timetable), in any case, counts. `path` gets the trimmed path.
CommandLineKind classifyCommandLine(const QString& argument, QString* path = nullptr);

// The documents and stores as the main window's load leaves them: no trip,
// no insert-from trip, no timetable, no lock held, nothing selected, no
// computed route, the clipboard empty, the fuel table's column widths 1.
void resetDocumentsForStartup();

// The calculation defaults of a first run, set before a trip is opened at
// the start: a trip that stores its own fuel figures brings them.
void applyFirstStartCalcValues();
// The other values of a first run, once the frame is shown: the map at 1.2
// times the map's width in pixels and the trip title (both only while no
// trip was opened).
void applyFirstStartValues(int mapWidthPixels);

// "major.mm.rrr": the version shown in the about box (4, 11, 124 gives 4.11.124).
QString versionText(int major, int minor, int revision);

// The file name of the quick guide in the current language.
QString quickGuideFileName();
// The user guide of the current language, relative to the program folder.
QString userGuideFileName();
// The message when a help document could not be opened, in the current
// language, naming the file.
QString documentNotOpenedText(const QString& path);
// The program's version as every place shows it (the About box, --version).
QString programVersion();

// The Window-menu caption of the map: "Karte: [leer]" without a trip, else
// "Karte: " and the file-name part of the map window's caption (the whole
// caption when it is no path, as the "Unbekannt" of a new trip).
QString mapWindowItemCaption(const QString& mapCaption);

// The Window-menu caption of the trip manager: "Trip: " and the trip's name
// as the map's caption gives it, by the same rule (a trip without a file is
// "Trip: Unbekannt", never a bare "Trip: ").
QString tripWindowItemCaption(const QString& mapCaption);

}  // namespace crv
