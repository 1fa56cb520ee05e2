// What the timetable commands need of the windows around the timetable: the
// timetable window, the leg wizard and the fuel window. Each window installs
// its part when it exists; until then the defaults below answer (no window
// loaded, the wizard finishing at once with the legs as they are).
#pragma once

#include <QString>
#include <functional>

namespace crv {

struct TimetableWindows {
    // The timetable window: loaded?, shown (loads it in its table view),
    // closed as its close box does (it may ask to save and stay open),
    // its current view rebuilt, its grid widths stored into the header,
    // printed, brought to the front, captioned.
    std::function<bool()> isLoaded;
    std::function<void()> show;
    std::function<void()> close;
    std::function<void()> refreshView;
    std::function<void()> storeColumnWidths;
    std::function<void()> print;
    std::function<void()> bringToFront;
    std::function<void(const QString& caption)> setCaption;
    // The grid's current row data (the leg a row shows, negative for a
    // date-line row); nothing when the current row is a header row.
    std::function<int()> currentRowData;
    // The fuel window: loaded?, shown, its view rebuilt, captioned, closed
    // (with its fuel table) as the timetable window closes.
    std::function<bool()> isFuelLoaded;
    std::function<void()> showFuel;
    std::function<void()> refreshFuel;
    std::function<void(const QString& caption)> setFuelCaption;
    std::function<void()> closeFuel;
    // The leg wizard, shown modally from currentLeg; it sets
    // timetableHeader.count to -1 when cancelled.
    std::function<void()> runLegWizard;
    // The fuel calculation of the main window (after an update).
    std::function<void()> startFuelCalculation;
    // The map's overlays redrawn after a build.
    std::function<void()> redrawMapOverlays;
    // The standard arrangement of the child windows.
    std::function<void()> arrangeStandard;

    bool timetableLoaded() const { return isLoaded && isLoaded(); }
    bool fuelLoaded() const { return isFuelLoaded && isFuelLoaded(); }
};

// The program's one set.
TimetableWindows& timetableWindows();

}  // namespace crv
