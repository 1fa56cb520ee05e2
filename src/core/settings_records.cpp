/*
 * Defines the binary form of the settings records and the comparison of two map styles. One
 * visitor per record passes the fields to a codec object, and the macro lines at the end turn each
 * visitor into a write and a read function. Since both directions run through the same list, they
 * cannot drift apart; but the order and width of the fields are the file format, so moving, adding
 * or removing a line makes existing files unreadable.
 */
#include "core/settings_records.h"

#include "core/module1.h"
#include "core/record_archive.h"

namespace crv {

// Works on copies in which the ignored differences are levelled, so that the default comparison
// covers the rest, including fields added later. "Arial" with profile 3 equals "ARIAL" with
// profile 7 if all else matches.
bool sameEditedStyle(const MapStyle& a, const MapStyle& b)
{
    MapStyle x = a;
    MapStyle y = b;
    x.profileId = y.profileId = 0;
    if (x.fontName.compare(y.fontName, Qt::CaseInsensitive) != 0)
        return false;
    // The names differ at most in case here; without this the exact comparison below would still
    // tell them apart.
    x.fontName = y.fontName;
    return x == y;
}

namespace {

// Each record's fields in file order, once for reading and writing.

template <class Io, class V>
void visitMapView(Io& io, V& v)
{
    io(v.centralMeridian);
    io(v.scale);
    io(v.offsetX);
    io(v.offsetY);
    io(v.scrollStepAlt);
    io(v.scrollStep);
    io(v.fastScroll);
    io(v.editSelectedOnly);
    io(v.showWpNames);
    io(v.wpNamesPortsOnly);
    io(v.wpCirclesTargetsOnly);
    io(v.globeAngleX);
    io(v.globeAngleY);
    io(v.globeAngleZ);
    io(v.globeRadius);
    io(v.globeCenterX);
    io(v.globeCenterY);
    io(v.systemUtcOffset);
    // Nine floats, 36 bytes, after 56 bytes of single fields: 92 in all, with no padding between
    // fields.
    io(v.globeMatrix);
}

// The fields other than the font name take 64 bytes; the name adds two bytes besides its
// characters, which gives the 66 fixed bytes.
template <class Io, class S>
void visitMapStyle(Io& io, S& s)
{
    io(s.backColor);
    io(s.landColor);
    io(s.coastColor);
    io(s.riverColor);
    io(s.seaColor);
    io(s.townColor);
    io(s.fontColor);
    io(s.gridColor);
    io(s.routeColor1);
    io(s.routeColor2);
    io(s.fontName);
    io(s.fontBold);
    io(s.fontItalic);
    io(s.fontSize);
    io(s.lineWidth);
    io(s.circleSize);
    io(s.profileId);
    io(s.stretchFactor);
    io(s.labelSpacing);
}

template <class Io, class C>
void visitCalcSettings(Io& io, C& c)
{
    io(c.preferFromTrip);
    io(c.specCons);
    io(c.limitMonitoring);
    io(c.fuelStock);
    io(c.stockLimit);
    io(c.stopAtLimit);
    io(c.distStep);
    io(c.forward);
    io(c.targetBlinker);
    io(c.fuelCalc);
    io(c.windowLeft);
    io(c.windowTop);
    io(c.fromWp);
    io(c.toWp);
    io(c.writeBack);
    io(c.newRun);
    io(c.stopMode);
    // Stays in the list although it is a spare: without it moveChart would be read two bytes too
    // early.
    io(c.spare);
    io(c.moveChart);
    io(c.scrollTripManager);
}

template <class Io, class U>
void visitUnitSettings(Io& io, U& u)
{
    io(u.fuelFactor);
    io(u.speedFactor);
    io(u.distFactor);
    io(u.fuelUnit);
    io(u.density);
    io(u.speedUnit);
    io(u.distUnit);
    io(u.dbListOption);
}

// Five 16-bit fields and fourteen floats: 10 + 56 = 66 bytes.
template <class Io, class F>
void visitFuelOptions(Io& io, F& f)
{
    io(f.mode);
    io(f.power);
    io(f.steamRate);
    io(f.fuelRate);
    io(f.seaMode);
    io(f.seaPower);
    io(f.spareValue);
    io(f.seaFuelRate);
    io(f.preRunHours);
    io(f.postRunHours);
    io(f.enabled);
    io(f.speedSwitch);
    io(f.computeCooling);
    io(f.switchSpeed);
    io(f.reeferPower);
    io(f.specificConsumption);
    io(f.efficiency);
    io(f.heatingValue);
    io(f.extraValue);
}

template <class Io, class L>
void visitScheduleLeg(Io& io, L& l)
{
    io(l.portNumber);
    io(l.portName);
    io(l.depYear);
    io(l.depMonth);
    io(l.depDay);
    io(l.depHour);
    io(l.depMinute);
    io(l.depUT);
    io(l.depWait);
    io(l.arrYear);
    io(l.arrMonth);
    io(l.arrDay);
    io(l.arrHour);
    io(l.arrMinute);
    io(l.arrUT);
    io(l.arrWait);
    io(l.legDist);
    io(l.meanSpeed);
    io(l.tripSpeed);
    io(l.timeShift);
    io(l.sailHours);
    io(l.calculated);
    io(l.dateLineDist);
    io(l.dateLineTime);
    io(l.arrivalMode);
    // Written as exactly three characters without a length, unlike portName, so the text must keep
    // that width. It accounts for 3 of the leg's 137 fixed bytes.
    io.fixedText(l.option, 3);
    io(l.riverFuel);
    io(l.seaFuel);
    io(l.displacement);
    io(l.resistance);
    io(l.rpm);
    io(l.seaDist);
    io(l.seaSpeed);
    io(l.riverSpeed);
    io(l.riverParts);
    io(l.seaFuelPerNm);
    io(l.spare1);
    io(l.spare2);
    io(l.spare3);
    io(l.spare4);
    io(l.spare5);
    io(l.spare6);
    io(l.spare7);
}

template <class Io, class H>
void visitDocumentHeader(Io& io, H& h)
{
    io(h.count);
    io(h.title);
    io(h.description);
    io(h.filePath);
    io(h.linkedPath);
    io(h.modified);
    io(h.openMode);
    io(h.fuelUnit);
    io(h.speedUnit);
    io(h.distUnit);
    io(h.density);
    io(h.spare);
    io(h.colWidths);
    io(h.lockFileNo);
}

}  // namespace

// A new record needs a visitor, a line here and the two declarations in the header. DocumentHeader
// is only forward-declared there, so its full definition must come from this file's includes.
CRV_RECORD_IO(MapView, visitMapView, writeMapView, readMapView)
CRV_RECORD_IO(MapStyle, visitMapStyle, writeMapStyle, readMapStyle)
CRV_RECORD_IO(CalcSettings, visitCalcSettings, writeCalcSettings, readCalcSettings)
CRV_RECORD_IO(UnitSettings, visitUnitSettings, writeUnitSettings, readUnitSettings)
CRV_RECORD_IO(FuelOptions, visitFuelOptions, writeFuelOptions, readFuelOptions)
CRV_RECORD_IO(ScheduleLeg, visitScheduleLeg, writeScheduleLeg, readScheduleLeg)
CRV_RECORD_IO(DocumentHeader, visitDocumentHeader, writeDocumentHeader, readDocumentHeader)

}  // namespace crv
