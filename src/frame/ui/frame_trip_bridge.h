// What the trip file commands ask of the main window, answered by it: map
// redraws and caption, the trip managers' windows, menu states, the status
// bar and the busy state. It also hands the trip commands' calls of other
// subsystems (trip_peers.h) to the frame's commands, and redraws the map
// when a trip was opened or closed.
#pragma once

#include "frame/frame_command.h"
#include "trip/trip_frame.h"

namespace crv {

class MDI1;

class FrameTripBridge : public TripFrame {
public:
    explicit FrameTripBridge(MDI1& frame);
    ~FrameTripBridge() override;

    void rememberMapView() override;
    void redrawMapBase(bool flat, std::vector<GeoPoint> trip) override;
    void redrawMapAfterFailedRead() override;
    void hideWaypointMarker() override;
    void setMapCaption(const QString& caption) override;
    QString mapCaption() const override;
    void bringMapToFront() override;
    void ensureTripLinesShown() override;
    void hideComputedRoute() override;
    void hideCalcOutput() override;

    void setBusy(bool on) override;
    bool isCalculationRunning() const override;
    void refreshCommandState() override;
    void setStatusText(const QString& text) override;
    void arrangeStandard() override;
    void tripOpenedMenus() override;
    void tripClosedMenus() override;
    void setMapInsertModeUi(bool on) override;
    void setPropertiesEnabled(bool on) override;
    void setPrintEnabled(bool on) override;
    void setInsertWaypointsEnabled(bool on) override;
    void setInsertFromFileEnabled(bool on) override;
    void setCloseEnabled(bool on) override;

    bool isTripManagerLoaded() const override;
    bool isInsertTripManagerLoaded() const override;
    ActiveWindow activeWindow() const override;
    bool isTimetableWindowLoaded() const override;
    void showTripManagerCaption(const QString& caption) override;
    void setInsertTripManagerCaption(const QString& caption) override;
    void unloadTripManager(bool insertTrip) override;
    void closeInsertTripManager() override;
    void showInsertTripManager() override;
    bool printerAvailable() override;
    void prepareFileMenu() override;

private:
    void run(Command command) const;
    QString mapWindowItemText() const;
    MDI1& f_;
};

}  // namespace crv
