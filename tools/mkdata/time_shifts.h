// Time shifts of the places: the standard (non-daylight) offset from UTC of
// each place's IANA time zone, from the system's time-zone database at one
// fixed date. Daylight saving time is never applied.
//
// A place whose source names no zone, a zone the database does not know, or
// a zone whose offset its country does not use (a zone of 0 for a Chinese
// airport, Asia/Tehran for a British port) takes the shift of the nearest
// place of the same country whose zone fits.
//
// A place that lies in a zone's outline (zone_outlines.h) takes that
// zone's shift, whatever its source names. The shifts of the few others
// (at sea beyond every zone's waters) are checked against the places'
// positions (mendTimeShifts): a source zone of another part of the country
// (Oakland in America/Chicago) or a position far from the zone's country
// shows there.
#pragma once

#include "zone_outlines.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace mkdata {

// Standard offset of a zone in hours (+5.5, +5.75, +12.75); nan when the
// database does not know the zone.
double standardOffsetHours(const QString& zoneName);

// The distinct standard offsets, in hours and ascending, of the zones that
// the database lists for a country (ISO 3166 code); empty when it lists none.
QList<double> countryStandardOffsets(const QString& countryCode);

// A place's time shift with what the checks need to know of it.
struct PlaceShift {
    QString country;
    double lon = 0, lat = 0;  // east positive
    double hours = 0;
    bool fixed = false;  // the shift of the zone the place lies in: a neighbour to others, never mended
};

// The zones the outlines hold the position in (ZoneOutlines::zonesAt), but
// where an outline is drawn coarser than its zone is kept, the zone kept
// there: Quebec's law puts the land east of 63 W on Atlantic time, and the
// outline of America/Blanc-Sablon follows that meridian, but Minganie up
// to Natashquan, and Anticosti, keep Eastern time (America/Toronto).
QStringList zonesKeptAt(const ZoneOutlines& outlines, double lon, double lat);

// The zone a position lies in by the outlines (zonesKeptAt), of those the database
// knows and whose offset the country uses (any, for a country the database
// lists no zones for): where zones overlap, the place's own zone
// (`sourceZone`) when it is one of them, else the first. Empty where no
// such outline holds the position: at sea beyond every zone's waters, or
// across a border (a port on a border river whose point lies on the
// neighbour's bank keeps its country's time).
QString zoneAtPosition(const ZoneOutlines& outlines, const QString& sourceZone, const QString& country, double lon,
                       double lat);

// Mends the shifts that the places' positions contradict and returns how
// many it mended (a fixed shift is never mended):
// - a shift that none of at least three places of the same country within
//   50 km shares takes theirs (the most common one, the nearest place's on
//   a tie): a zone of another part of the country;
// - a shift more than 3.5 hours from the solar time of the longitude (away
//   from the poles) takes the country's standard offset nearest to it.
int mendTimeShifts(std::vector<PlaceShift>& places);

class TimeShiftResolver {
public:
    // With outlines, shiftFor gives a place inside a zone's outline that
    // zone's shift.
    void setOutlines(std::shared_ptr<const ZoneOutlines> outlines) { outlines_ = std::move(outlines); }

    // Whether `zone` is known and its offset is one that `country` uses
    // (any known zone for a country without listed zones).
    bool zoneFits(const QString& zone, const QString& country) const;

    // Records a place whose zone fits as a reference for its neighbours.
    // Longitudes east positive.
    void addPlace(const QString& zone, const QString& country, double lon, double lat);
    // Records a place of known shift as a reference.
    void addReference(const QString& country, double lon, double lat, double hours);

    // The place's shift in hours: that of the zone whose outline holds it
    // (with outlines set), else its own zone's when it fits, else the
    // nearest reference place's of the same country, else the country's
    // offset nearest to the place's solar time (or, for a country without
    // listed zones, the nearest reference place's of any country).
    double shiftFor(const QString& zone, const QString& country, double lon, double lat) const;

private:
    struct Reference {
        double lon, lat, hours;
    };
    const QList<double>& offsetsOf(const QString& country) const;
    const Reference* nearest(const std::vector<Reference>& refs, double lon, double lat) const;

    mutable QHash<QString, QList<double>> countryOffsets_;
    QHash<QString, std::vector<Reference>> byCountry_;
    std::vector<Reference> all_;
    std::shared_ptr<const ZoneOutlines> outlines_;
};

}  // namespace mkdata
