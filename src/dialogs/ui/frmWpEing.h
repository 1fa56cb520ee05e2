// The waypoint dialog: one waypoint's name, position, speed, consumption,
// time shift and kind, edited on a copy of the caller's record; also the
// several-waypoints edit, the distance circle's radius and the globe's
// rotation steps, chosen by the kind the caller puts into the record.
#pragma once

#include "core/geo/geo_point.h"
#include "core/module1.h"
#include "dialogs/waypoint_entry.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace crv {

class frmWpEing : public QDialog {
    Q_OBJECT
public:
    // Works on `record` (read now, written when the dialog closes). The
    // radius use writes the radius into `circlePoints`' first longitude.
    explicit frmWpEing(TripWaypoint& record, std::vector<GeoPoint>* circlePoints = nullptr, QWidget* parent = nullptr);
    ~frmWpEing() override;

    WaypointDialogMode mode() const { return mode_; }
    // True once OK closed the dialog.
    bool accepted() const { return okClosed_; }

    QLineEdit* txtN = nullptr;
    QLineEdit* txtL = nullptr;
    QLineEdit* txtB = nullptr;
    QLineEdit* txtS = nullptr;
    QLineEdit* txtBS = nullptr;
    QLineEdit* txtZV = nullptr;
    QComboBox* cmbPort = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* lblT = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

    // Runs the leave check of a box now (as when the focus leaves it);
    // false when the focus stays in the box.
    bool leaveBox(QLineEdit* box);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void layoutSpecialUse();
    void fitTexts();
    void pressOk();
    void pressCancel();
    bool checkNumber(QLineEdit* box, WaypointBox which);
    bool checkConsumption();
    void checkName();
    bool rangeMessage(int rangeTextId);   // true: Retry
    QString lastAcceptedText(WaypointBox which) const;
    float* fieldOf(WaypointBox which);
    bool isMarker(WaypointBox which) const;
    void storeKind();

    TripWaypoint& record_;
    std::vector<GeoPoint>* circlePoints_;
    WaypointDialogMode mode_;
    TripWaypoint initial_;
    TripWaypoint work_;
    QLabel* labels_[7] = {};
    bool okClosed_ = false;
    bool closing_ = false;
    bool checking_ = false;
};

// Shows the dialog modally on `record`. True on OK; the single edit's
// Cancel leaves the record as it came and sets actionCancelled, a special
// use's Cancel returns the kind -10.
bool runWaypointEntryDialog(TripWaypoint& record, std::vector<GeoPoint>* circlePoints = nullptr, QWidget* parent = nullptr);

}  // namespace crv
