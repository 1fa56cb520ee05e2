// What the trip file commands ask of the windows, answered by the main
// window: map redraws and caption, the trip managers, menu states, the
// status bar and the busy state.
#pragma once

#include "frame/frame_command.h"
#include "trip/trip_frame.h"

namespace crv {

class MDI1;

class FrameTripBridge : public TripFrame {
public:
    explicit FrameTripBridge(MDI1& frame) : f_(frame) {}

    void rememberMapView() override;
    void redrawMapBase(bool flat) override;
    void redrawMapAfterFailedRead() override;
    void redrawMapForTrip() override;
    void redrawMapEmpty() override;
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

    bool isTripManagerLoaded() const override;
    bool isInsertTripManagerLoaded() const override;
    ActiveWindow activeWindow() const override;
    bool isTimetableWindowLoaded() const override;
    void showTripManagerCaption(const QString& caption) override;
    void setInsertTripManagerCaption(const QString& caption) override;
    void reloadTripManager() override;
    void unloadTripManager(bool insertTrip) override;
    void printWaypointList(bool insertTrip) override;
    void resetTripUndo() override;
    void showShipTypeCheck() override;
    void refreshDatabaseLists() override;
    bool printerAvailable() override;
    void prepareFileMenu() override;

private:
    void run(Command command) const;
    QString mapWindowItemText() const;
    MDI1& f_;
};

}  // namespace crv
