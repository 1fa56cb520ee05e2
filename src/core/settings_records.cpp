#include "core/settings_records.h"

#include "core/module1.h"

namespace crv {

bool sameEditedStyle(const MapStyle& a, const MapStyle& b)
{
    MapStyle x = a;
    MapStyle y = b;
    x.profileId = y.profileId = 0;
    if (x.fontName.compare(y.fontName, Qt::CaseInsensitive) != 0)
        return false;
    x.fontName = y.fontName;
    return x == y;
}

void writeMapView(RecordWriter& w, const MapView& v)
{
    w.int16(v.centralMeridian);
    w.int32(v.scale);
    w.int32(v.offsetX);
    w.int32(v.offsetY);
    w.int16(v.scrollStepAlt);
    w.int16(v.scrollStep);
    w.int16(v.fastScroll);
    w.int16(v.editSelectedOnly);
    w.int16(v.showWpNames);
    w.int16(v.wpNamesPortsOnly);
    w.int16(v.wpCirclesTargetsOnly);
    w.single(v.globeAngleX);
    w.single(v.globeAngleY);
    w.single(v.globeAngleZ);
    w.int32(v.globeRadius);
    w.int32(v.globeCenterX);
    w.int32(v.globeCenterY);
    w.single(v.systemUtcOffset);
    for (float m : v.globeMatrix)
        w.single(m);
}

MapView readMapView(RecordReader& r)
{
    MapView v;
    v.centralMeridian = r.int16();
    v.scale = r.int32();
    v.offsetX = r.int32();
    v.offsetY = r.int32();
    v.scrollStepAlt = r.int16();
    v.scrollStep = r.int16();
    v.fastScroll = r.int16();
    v.editSelectedOnly = r.int16();
    v.showWpNames = r.int16();
    v.wpNamesPortsOnly = r.int16();
    v.wpCirclesTargetsOnly = r.int16();
    v.globeAngleX = r.single();
    v.globeAngleY = r.single();
    v.globeAngleZ = r.single();
    v.globeRadius = r.int32();
    v.globeCenterX = r.int32();
    v.globeCenterY = r.int32();
    v.systemUtcOffset = r.single();
    for (float& m : v.globeMatrix)
        m = r.single();
    return v;
}

void writeMapStyle(RecordWriter& w, const MapStyle& s)
{
    for (uint32_t c : {s.backColor, s.landColor, s.coastColor, s.riverColor, s.seaColor,
                       s.townColor, s.fontColor, s.gridColor, s.routeColor1, s.routeColor2})
        w.int32(static_cast<int32_t>(c));
    w.text(s.fontName);
    w.int16(s.fontBold);
    w.int16(s.fontItalic);
    w.int16(s.fontSize);
    w.single(s.lineWidth);
    w.single(s.circleSize);
    w.int16(s.profileId);
    w.single(s.stretchFactor);
    w.single(s.townsShown);
}

MapStyle readMapStyle(RecordReader& r)
{
    MapStyle s;
    for (uint32_t* c : {&s.backColor, &s.landColor, &s.coastColor, &s.riverColor, &s.seaColor,
                        &s.townColor, &s.fontColor, &s.gridColor, &s.routeColor1, &s.routeColor2})
        *c = static_cast<uint32_t>(r.int32());
    s.fontName = r.text();
    s.fontBold = r.int16();
    s.fontItalic = r.int16();
    s.fontSize = r.int16();
    s.lineWidth = r.single();
    s.circleSize = r.single();
    s.profileId = r.int16();
    s.stretchFactor = r.single();
    s.townsShown = r.single();
    return s;
}

void writeCalcSettings(RecordWriter& w, const CalcSettings& c)
{
    w.int16(c.preferFromTrip);
    w.single(c.specCons);
    w.int16(c.limitMonitoring);
    w.single(c.fuelStock);
    w.single(c.stockLimit);
    w.int16(c.stopAtLimit);
    w.single(c.distStep);
    w.int16(c.forward);
    w.int16(c.targetBlinker);
    w.int16(c.fuelCalc);
    w.single(c.windowLeft);
    w.single(c.windowTop);
    w.int16(c.fromWp);
    w.int16(c.toWp);
    w.int16(c.writeBack);
    w.int16(c.newRun);
    w.int16(c.stopMode);
    w.int16(c.spare);
    w.int16(c.moveChart);
    w.int16(c.scrollTripManager);
}

CalcSettings readCalcSettings(RecordReader& r)
{
    CalcSettings c;
    c.preferFromTrip = r.int16();
    c.specCons = r.single();
    c.limitMonitoring = r.int16();
    c.fuelStock = r.single();
    c.stockLimit = r.single();
    c.stopAtLimit = r.int16();
    c.distStep = r.single();
    c.forward = r.int16();
    c.targetBlinker = r.int16();
    c.fuelCalc = r.int16();
    c.windowLeft = r.single();
    c.windowTop = r.single();
    c.fromWp = r.int16();
    c.toWp = r.int16();
    c.writeBack = r.int16();
    c.newRun = r.int16();
    c.stopMode = r.int16();
    c.spare = r.int16();
    c.moveChart = r.int16();
    c.scrollTripManager = r.int16();
    return c;
}

void writeUnitSettings(RecordWriter& w, const UnitSettings& u)
{
    w.single(u.fuelFactor);
    w.single(u.speedFactor);
    w.single(u.distFactor);
    w.text(u.fuelUnit);
    w.single(u.density);
    w.text(u.speedUnit);
    w.text(u.distUnit);
    w.int16(u.dbListOption);
}

UnitSettings readUnitSettings(RecordReader& r)
{
    UnitSettings u;
    u.fuelFactor = r.single();
    u.speedFactor = r.single();
    u.distFactor = r.single();
    u.fuelUnit = r.text();
    u.density = r.single();
    u.speedUnit = r.text();
    u.distUnit = r.text();
    u.dbListOption = r.int16();
    return u;
}

void writeFuelOptions(RecordWriter& w, const FuelOptions& f)
{
    w.int16(f.mode);
    w.single(f.power);
    w.single(f.steamRate);
    w.single(f.fuelRate);
    w.int16(f.seaMode);
    w.single(f.seaPower);
    w.single(f.spareValue);
    w.single(f.seaFuelRate);
    w.single(f.preRunHours);
    w.single(f.postRunHours);
    w.int16(f.enabled);
    w.int16(f.speedSwitch);
    w.int16(f.computeCooling);
    w.single(f.switchSpeed);
    w.single(f.reeferPower);
    w.single(f.specificConsumption);
    w.single(f.efficiency);
    w.single(f.heatingValue);
    w.single(f.extraValue);
}

FuelOptions readFuelOptions(RecordReader& r)
{
    FuelOptions f;
    f.mode = r.int16();
    f.power = r.single();
    f.steamRate = r.single();
    f.fuelRate = r.single();
    f.seaMode = r.int16();
    f.seaPower = r.single();
    f.spareValue = r.single();
    f.seaFuelRate = r.single();
    f.preRunHours = r.single();
    f.postRunHours = r.single();
    f.enabled = r.int16();
    f.speedSwitch = r.int16();
    f.computeCooling = r.int16();
    f.switchSpeed = r.single();
    f.reeferPower = r.single();
    f.specificConsumption = r.single();
    f.efficiency = r.single();
    f.heatingValue = r.single();
    f.extraValue = r.single();
    return f;
}

void writeScheduleLeg(RecordWriter& w, const ScheduleLeg& l)
{
    w.int16(l.portNumber);
    w.text(l.portName);
    for (int16_t v : {l.depYear, l.depMonth, l.depDay, l.depHour, l.depMinute, l.depUT})
        w.int16(v);
    w.single(l.depWait);
    for (int16_t v : {l.arrYear, l.arrMonth, l.arrDay, l.arrHour, l.arrMinute, l.arrUT})
        w.int16(v);
    w.single(l.arrWait);
    w.single(l.legDist);
    w.single(l.meanSpeed);
    w.single(l.tripSpeed);
    w.single(l.timeShift);
    w.single(l.sailHours);
    w.int16(l.calculated);
    w.int32(l.dateLineDist);
    w.dbl(l.dateLineTime);
    w.int16(l.arrivalMode);
    w.fixedText(l.option, 3);
    for (float v : {l.riverFuel, l.seaFuel, l.displacement, l.resistance, l.rpm, l.seaDist,
                    l.seaSpeed, l.riverSpeed})
        w.single(v);
    w.int16(l.riverParts);
    for (float v : {l.seaFuelPerNm, l.spare1, l.spare2, l.spare3, l.spare4, l.spare5})
        w.single(v);
    w.int16(l.spare6);
    w.int16(l.spare7);
}

ScheduleLeg readScheduleLeg(RecordReader& r)
{
    ScheduleLeg l;
    l.portNumber = r.int16();
    l.portName = r.text();
    for (int16_t* v : {&l.depYear, &l.depMonth, &l.depDay, &l.depHour, &l.depMinute, &l.depUT})
        *v = r.int16();
    l.depWait = r.single();
    for (int16_t* v : {&l.arrYear, &l.arrMonth, &l.arrDay, &l.arrHour, &l.arrMinute, &l.arrUT})
        *v = r.int16();
    l.arrWait = r.single();
    l.legDist = r.single();
    l.meanSpeed = r.single();
    l.tripSpeed = r.single();
    l.timeShift = r.single();
    l.sailHours = r.single();
    l.calculated = r.int16();
    l.dateLineDist = r.int32();
    l.dateLineTime = r.dbl();
    l.arrivalMode = r.int16();
    l.option = r.fixedText(3);
    for (float* v : {&l.riverFuel, &l.seaFuel, &l.displacement, &l.resistance, &l.rpm,
                     &l.seaDist, &l.seaSpeed, &l.riverSpeed})
        *v = r.single();
    l.riverParts = r.int16();
    for (float* v : {&l.seaFuelPerNm, &l.spare1, &l.spare2, &l.spare3, &l.spare4, &l.spare5})
        *v = r.single();
    l.spare6 = r.int16();
    l.spare7 = r.int16();
    return l;
}

void writeDocumentHeader(RecordWriter& w, const DocumentHeader& h)
{
    w.int16(h.count);
    w.text(h.title);
    w.text(h.description);
    w.text(h.filePath);
    w.text(h.linkedPath);
    w.flag(h.modified);
    w.single(h.openMode);
    w.text(h.fuelUnit);
    w.text(h.speedUnit);
    w.text(h.distUnit);
    w.single(h.density);
    w.int16(h.spare);
    for (int16_t c : h.colWidths)
        w.int16(c);
    w.byte(h.lockFileNo);
}

DocumentHeader readDocumentHeader(RecordReader& r)
{
    DocumentHeader h;
    h.count = r.int16();
    h.title = r.text();
    h.description = r.text();
    h.filePath = r.text();
    h.linkedPath = r.text();
    h.modified = r.flag();
    h.openMode = r.single();
    h.fuelUnit = r.text();
    h.speedUnit = r.text();
    h.distUnit = r.text();
    h.density = r.single();
    h.spare = r.int16();
    for (int16_t& c : h.colWidths)
        c = r.int16();
    h.lockFileNo = r.byte();
    return h;
}

}  // namespace crv
