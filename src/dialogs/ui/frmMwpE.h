// Several waypoints between two waypoints: the stretch from the current
// waypoint (selection(1)) forward or backward to the next destination point
// or neighbour, divided by a step in sm or a number of steps; OK fills it
// with new waypoints, Cancel leaves selectionCount at -1.
#pragma once

#include "dialogs/points_between.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace crv {

class frmMwpE : public QDialog {
    Q_OBJECT
public:
    explicit frmMwpE(QWidget* parent = nullptr);
    ~frmMwpE() override;

    StretchBounds bounds() const { return bounds_; }
    int stretchDirection() const { return direction_; }
    float distance() const { return distance_; }

    QLabel* lblN0 = nullptr;
    QLabel* lblN1 = nullptr;
    QLabel* lblD = nullptr;
    QPushButton* cmdW = nullptr;
    QRadioButton* optE0 = nullptr;   // by step
    QRadioButton* optE1 = nullptr;   // by count
    QLineEdit* txtD = nullptr;
    QLineEdit* txtA = nullptr;
    QCheckBox* chkOpt0 = nullptr;    // to the next destination point
    QCheckBox* chkOpt1 = nullptr;    // auxiliary waypoints
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

    void findStretch();
    void checkDivision();
    void pressDirection();
    void pressOk();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QString boundWord() const;
    QString shownWaypoint(int index) const;
    // Writes a box from code; an unchanged text is no change.
    void writeBox(QLineEdit* box, int value);

    StretchBounds bounds_{0, 0};
    int direction_ = 1;
    float distance_ = 0;
    int current_ = 0;
    bool finished_ = false;
};

// Shows the dialog modally for the current trip.
void runPointsBetweenDialog(QWidget* parent = nullptr);

}  // namespace crv
