// The waypoint choice: among waypoints the program cannot tell apart by
// position (stacked where the user clicked), the user marks one or several.
// The candidates come from and the choice goes back into `selection`.
#pragma once

#include "dialogs/waypoint_choice_model.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace crv {

class frmWayPos : public QDialog {
    Q_OBJECT
public:
    // Reads the candidates from selection(1..selectionCount) now.
    frmWayPos(const QString& prompt, bool pickOne, QWidget* parent = nullptr);
    ~frmWayPos() override;

    QTableView* mfgTm = nullptr;
    QLabel* lblUser = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAll = nullptr;
    QPushButton* cmdAbbrechen = nullptr;
    WaypointChoiceModel* model() const { return model_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void marksChanged();
    void pressOk();
    void pressAll();

    WaypointChoiceModel* model_ = nullptr;
    bool pickOne_;
    int anchorRow_ = -1;        // where a pointer marking began
    bool pointerDown_ = false;
    bool moving_ = false;       // the dialog moves the current row itself
    std::vector<int> result_;
    bool chose_ = false;
};

// Shows the choice modally on selection(1..selectionCount); afterwards
// selection holds the chosen waypoints and selectionCount their number
// (0 when cancelled).
void chooseWaypoints(const QString& prompt, bool pickOne, QWidget* parent = nullptr);

}  // namespace crv
