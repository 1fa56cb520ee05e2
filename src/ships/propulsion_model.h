// The propulsion model of a ship type as the ship type dialog shows it: the
// axis scales of its diagrams, the tick steps, the drive power at a speed,
// the working point handed in by a caller and the graphic construction of
// the working point in the four-quadrant diagram with its read-out. Pure
// computation: the dialog and the diagram painter draw what it gives.
//
// Diagram units of the extended diagram: the origin is where the axes
// cross; speed runs to the right (maximum speed at x = 1000), displacement
// to the left (maximum at x = -1000), engine speed upward (maximum at
// y = 1000), power downward (maximum at y = -1500).
#pragma once

#include "core/ship_record.h"

#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace crv {

// The axes of the extended diagram, numbered as getAxisScale takes them.
enum ShipAxis : uint8_t { DisplacementAxis = 0, EngineSpeedAxis = 1, SpeedAxis = 2, PowerAxis = 3 };

// The figures an empty maximum is given.
inline constexpr float defaultMaxPower = 21600;
inline constexpr float defaultMaxSpeed = 21;
inline constexpr float defaultMaxRpm = 120;
inline constexpr float defaultMaxDisplacement = 40000;

// Replaces every maximum (power, speed, engine speed, displacement) that is
// not above 0 or not finite by its default. True when one changed: the
// dialog then shows its fields again.
bool repairShipMaxima(ShipRecord& ship);

// The defaults a shown ship gets for its empty members: maxPower 21600,
// name "MS Tarvik", sfc 160, maxSpeed 21, maxRpm 120, maxDisplacement 40000.
void fillShownShipDefaults(ShipRecord& ship);

// Diagram units per physical unit of an axis: 1000 / maxDisplacement,
// 1000 / maxRpm, 1000 / maxSpeed, 1500 / maxPower; 0 for another code. The
// maxima are taken as they are (repairShipMaxima first).
float getAxisScale(const ShipRecord& ship, int axis);

// The tick step of an axis from its maximum.
enum class TickAxis { Speed, Power, Displacement, EngineSpeed };
double tickStep(TickAxis axis, double maximum);
// The ticks from one step up to the maximum (included when reached). At
// most maxTicks: a step that would give more is widened tenfold until the
// ticks fit, so no maximum makes the list long.
inline constexpr int maxTicks = 60;
std::vector<double> axisTicks(double step, double maximum);

// The speeds at which a power curve up to `maxSpeed` is sampled: every
// 0.1 kn, or at most 1000 evenly spaced points for a fast ship; the last
// point is the maximum.
std::vector<double> curveSpeeds(double maxSpeed);

// The extended model's drive power at speed v (kn) in power-axis units
// (kW x 1500 / maxPower): the power law with the exponent 2 (1 + q),
// q = exponentSlider / 100 x workDisplacement / maxDisplacement, reaching
// maxPower at (1 - q / 2) x maxSpeed. A computation that cannot be done
// gives 0.
float getPowerAtSpeed(const ShipRecord& ship, int exponentSlider, float workDisplacement, double v);
// The simple model's cubic law in kW.
double simplePower(const ShipRecord& ship, double v);
// The simple diagram's power step: 5000 kW, or for a ship below 5000 kW
// the extended diagram's step (so it has power lines at all).
double simplePowerStep(double maxPower);

struct DiagramHandle {
    float startPos = 0;    // where its sprite was last drawn
    float pos = 0;         // diagram units (x for handles 1, 2; y for 0, 3)
    float dragOffset = 0;  // pos minus the pointer's coordinate at the grab
    float limit = 0;       // far end of its track
    bool dragging = false;
};

struct DiagramLine {
    float x1 = 0;
    float x2 = 0;
    float y1 = 0;
    float y2 = 0;
};

// The handles of the extended diagram.
enum HandleIndex { EngineSpeedHandle = 0, SpeedHandle = 1, DisplacementHandle = 2, PowerHandle = 3 };

// What the dialog keeps of its working point while it is open.
struct WorkingPointState {
    float marginX = 0.12f;
    float marginY = 0.12f;
    float workDisplacement = 0;       // t
    std::array<DiagramHandle, 4> handles{};
    int targetLeg = -1;               // timetable leg OK writes back, -1 none
    float legDistance = 0;            // nm, 0 none
    float fuelPerNm = 0;              // t per nm at the working point
    int resistSlider = 0;             // -100..100, the negated resistance in percent
    int exponentSlider = 0;           // 0..100
    int speedChangeSlider = 0;        // -50..50
    float lastResist = 0;             // last accepted resistance slider value
    int resistFloorActive = 0;        // 1 while a drawing raises the resistance slider
    std::array<DiagramLine, 2> guideLines{};  // engine-speed line, speed ray
    float rayCornerY = 0;
    bool visible = false;             // the dialog is on screen
    // The speed marker of the simple diagram, in pixels.
    float markerX = 0;
    float markerDragOffset = 0;
    float prevMarkerX = 0;
    bool markerDragging = false;
};

// A working point handed in by a caller (the wizard's leg, or the shown
// ship's own). Corrections are written back: a displacement, engine speed
// or speed that is not above 0 (or not a number) becomes half its maximum,
// one above its maximum the maximum; the resistance is kept within -100 to
// 100 (not a number: 0). Sets the handles, the resistance slider and the
// model sliders (from the ship). The ship's empty maxima are repaired first.
void setWorkingPoint(WorkingPointState& st, ShipRecord& ship, float& displacement, float& rpm,
                     float& resistance, float& speed, int targetLeg, float legDistance);

// A slider position from a figure: rounded (halves to even) and kept
// within the slider's range; not a number gives 0.
int sliderValue(double v, int lo, int hi);

// The resistance slider's handler: false when the value is refused (below
// the last accepted one while a drawing raises it; the slider goes back to
// lastResist), else the value becomes lastResist.
bool acceptResistSlider(WorkingPointState& st, int value);

// One construction of the working point in the extended diagram.
struct WorkingPointPass {
    std::array<DiagramLine, 4> workLines{};    // displacement, engine-speed level, speed, power
    std::array<DiagramLine, 4> resistLines{};  // tilted engine speed, corrected ray, corrected speed, real power
    bool corrected = false;                    // resistance not 0: resistLines and the box are drawn
    std::array<QPointF, 4> box{};              // between the two engine-speed levels, diagram units
    bool boxGreen = false;                     // less resistance (green) or more (red)
    int raises = 0;                            // steps the resistance slider was raised
    // The read-out.
    float displacement = 0;   // t
    float rpm = 0;            // 1/min
    float speed = 0;          // kn
    int resistance = 0;       // percent
    float powerRegular = 0;   // kW
    float powerReal = 0;      // kW
    float fuelPerNm = 0;      // t per nm; 0 when it cannot be computed
    bool fuelValid = false;   // false: the read-out shows "-"
};

// Constructs the working point from the handles (the speed follows the
// stored speed ray when neither the speed nor the displacement handle is
// dragged), raises the resistance slider while the tilted engine-speed
// level would leave the diagram (never past its end), places the power
// handle, computes fuelPerNm and copies the working point into `ship`.
// `spriteWidthUnits`: a handle sprite's width in diagram units.
WorkingPointPass constructWorkingPoint(WorkingPointState& st, ShipRecord& ship, float spriteWidthUnits);

// The simple diagram's marker: where it stands and what it shows.
struct SimpleMarker {
    float left = 0;   // pixel column of the 16-pixel marker
    float top = 0;    // pixel row
    double speed = 0; // kn under its centre
    double power = 0; // kW of the cubic law there
};
inline constexpr int markerSize = 16;
// Pixels per knot and per kW of the simple diagram of `width` x `height`.
double simpleKx(const ShipRecord& ship, const WorkingPointState& st, double width);
double simpleKy(const ShipRecord& ship, const WorkingPointState& st, double height);
// The marker's start column: centred on half the maximum speed.
float simpleMarkerStart(const ShipRecord& ship, const WorkingPointState& st, double width);
// Keeps the marker between speed 0 and the maximum speed and gives what it
// shows; the simple model's fuelPerNm (the cubic law at the working point's
// speed) and the working point go into `st` and `ship`.
SimpleMarker placeSimpleMarker(WorkingPointState& st, ShipRecord& ship, double width, double height);

// The read-out's texts (locale decimal separator).
QString readoutNumber(double v, const QString& pattern);

}  // namespace crv
