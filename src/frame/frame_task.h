// The numeric commands of the main window's dispatcher MDI1::taskCom. Other
// windows send these codes instead of calling the frame's handlers; a code
// not listed here does nothing.
#pragma once

namespace crv {

enum FrameTask : int {
    CloseTrip = 1,             // typf 3: close the main trip even while the insert-from manager is active
    ReloadDatabase = 2,
    SaveTrip = 3,
    OpenTrip = 5,              // typf 3: open the path in tripHeader without a dialog or recent entry
    SaveTimetable = 10,
    TrimLastUndo = 11,
    PushTimetableSnapshot = 12,
    NewGeoNameAtPointer = 15,
    EditGeoNameAtPointer = 16,
    NewPlaceAtPointer = 17,
    PreparePopupMenus = 18,
    SetViewMenuChecks = 19,
    ResetTripResults = 20,
    FlatMap = 21,
    ArrangeStandard = 25,
    ClearTimetableUndo = 26,
    ShowTripManager = 29,
    InsertWaypointAfter = 30,
    InsertWaypointFromDatabase = 31,
    InsertWaypointBefore = 32,
    UndoEdit = 35,
    ExtrasThenColumns = 43,
    ChooseColumns = 45,
    ToggleDatabase = 55,
    ConvertTripUnits = 57,     // typf: 1 trip, 2 insert-from trip, 3 input buffer
    ResetWarningPoints = 60,
    CalcSpecificConsumption = 61,
    SaveSettings = 75,
    SaveStandardSettings = 76,
    ClearRecentLists = 78,
    ApplyLanguage = 87,
    ProgressBar = 95,          // typf 0 show, other hide
};

}  // namespace crv
