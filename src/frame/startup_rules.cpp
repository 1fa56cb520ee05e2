/*
 * Sets up the shared state for a start and builds texts from it. Most functions exchange data
 * through globals such as the formats, the document headers and languageOffset. Order matters:
 * resetDocumentsForStartup marks the trip as absent with a count of -1, so it must run before a
 * trip is loaded, and applyFirstStartValues later reads that count to see whether one was opened.
 */
#include "frame/startup_rules.h"

#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"

#include <QFileInfo>
#include <QVersionNumber>
#include <cmath>

namespace crv {

void takeLocaleFormats(const QLocale& locale)
{
    // The decimal mark is read off a formatted number: in "0,2" it is the second character. Any
    // mark but a comma is treated as a point.
    const QString point2 = locale.toString(0.2, 'g', 6);
    if (point2.size() > 1 && point2.at(1) == QLatin1Char(',')) {
        decimalSep = QStringLiteral(",");
        altDecimalSep = QStringLiteral(".");
    } else {
        decimalSep = QStringLiteral(".");
        altDecimalSep = QStringLiteral(",");
    }
    longDateFormat = longDateMask(locale);
    shortDateFormat = shortDateMask(locale);
    dayMonthFormat = dayMonthMask(locale);
    timeFormat = timeMask(locale);
}

CommandLineKind classifyCommandLine(const QString& argument, QString* path)
{
    const QString p = argument.trimmed();
    // Stored before any check, so the caller gets the trimmed text even when the result is None.
    if (path)
        *path = p;
    if (p.isEmpty())
        return CommandLineKind::None;
    const QFileInfo info(p);
    // A folder exists too, so isFile is needed to turn it away.
    if (!info.exists() || !info.isFile())
        return CommandLineKind::None;
    const QString ext = p.right(3).toUpper();
    if (ext == QLatin1String("FPL"))
        return CommandLineKind::Timetable;
    if (ext == QLatin1String("TRP") || ext == QLatin1String("DAT"))
        return CommandLineKind::Trip;
    return CommandLineKind::None;
}

void resetDocumentsForStartup()
{
    distCirclePoints.assign(2, GeoPoint{});
    tripWaypoints.assign(1, TripWaypoint{});
    // -1 stands for no document; the tests in the functions below look for a count under 0.
    tripHeader.count = -1;
    insertTripHeader.count = -1;
    timetableHeader.count = -1;
    tripHeader.lockFileNo = 0;
    insertTripHeader.lockFileNo = 0;
    timetableHeader.lockFileNo = 0;
    tripHeader.linkedPath.clear();
    timetableHeader.linkedPath.clear();
    selectionCount = 0;
    wpClipboardUBound = -1;
    calcTrackValid = 0;
    calcRunning = 0;
    calcTrackCount = 0;
    calcSettings.limitMonitoring = -1;
    fuelTableHeader.colWidths.fill(1);
    // Every non-zero offset becomes 3000, while 0 stays as it is.
    if (languageOffset != 0)
        languageOffset = 3000;
}

void applyFirstStartValues(int mapWidthPixels)
{
    // A trip opened from the command line keeps its own title and view.
    if (tripHeader.count < 0) {
        // A map 1000 pixels wide gets a scale of 1200.
        mapView.scale = int32_t(std::nearbyint(mapWidthPixels * 1.2));
        tripHeader.title = resText(3906);
        tripHeader.description.clear();
    }
}

void applyFirstStartCalcValues()
{
    calcSettings.distStep = 0.2f;
    calcSettings.specCons = 0.03f;
    calcSettings.stockLimit = 300;
    calcSettings.fuelStock = 3000;
    calcSettings.preferFromTrip = -1;
    calcSettings.stopAtLimit = -1;
    calcSettings.forward = -1;
}

QString versionText(int major, int minor, int revision)
{
    // The widths are minimums: 4, 1, 5 gives 4.01.005, and a longer number is not cut.
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 3, 10, QLatin1Char('0'));
}

QString quickGuideFileName()
{
    return languageOffset <= 0 ? QStringLiteral("CRV40-Kurzanleitung.pdf")
                               : QStringLiteral("CRV40-ShortDescription.pdf");
}

QString userGuideFileName()
{
    return languageOffset == 0 ? QStringLiteral("help/index.html") : QStringLiteral("help/index_en.html");
}

QString documentNotOpenedText(const QString& path)
{
    return languageOffset == 0
               ? QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden. Sie fehlt, oder es ist kein "
                                "Programm zum Anzeigen eingerichtet.")
                     .arg(path)
               : QStringLiteral("The file \"%1\" could not be opened. It is missing, or no program to show it is "
                                "installed.")
                     .arg(path);
}

QString programVersion()
{
    // A part left out of the version string counts as 0, so "4.11" would be shown as 4.11.000.
    const QVersionNumber v = QVersionNumber::fromString(QStringLiteral(CRV_VERSION));
    return versionText(v.majorVersion(), v.minorVersion(), v.microVersion());
}

namespace {

// The trip's name in the map's caption: its file name, or, for a trip
// without a file ("Unbekannt"), the caption itself.
QString tripNameOfMapCaption(const QString& mapCaption)
{
    const QString name = getFileName(mapCaption);
    // The whole caption is used only when both name and folder are empty; a path with a folder but
    // no file name gives an empty name.
    return name.isEmpty() && getFolder(mapCaption).isEmpty() ? mapCaption.trimmed() : name;
}

}  // namespace

QString mapWindowItemCaption(const QString& mapCaption)
{
    if (tripHeader.count < 0)
        return resText(1401);
    return resText(1349) + tripNameOfMapCaption(mapCaption);
}

// Unlike the map's entry, this does not look at tripHeader.count, so the name comes from the
// caption even without a trip.
QString tripWindowItemCaption(const QString& mapCaption) { return resText(1344) + tripNameOfMapCaption(mapCaption); }

}  // namespace crv
