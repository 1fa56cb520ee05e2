// The shift window: from a chosen port on, the timetable's departures and
// arrivals move forward or back by days, hours and minutes, and the leg into
// that port is computed again. The last OK's settings come back at the next
// opening while the program runs.
#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace crv {

class frmFpVers : public QDialog {
    Q_OBJECT
public:
    // `startPort` preselects a port (a date-line row's negative leg number or
    // any other value outside 1..n is taken as the shift command says).
    explicit frmFpVers(int startPort, QWidget* parent = nullptr);

    QComboBox* cmbPort = nullptr;
    std::array<QLineEdit*, 3> txtS{};
    std::array<QRadioButton*, 2> optDirect{};
    std::array<QRadioButton*, 2> optStart{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

    // The committed values of the three entries.
    int shiftDays = 0, shiftHours = 0, shiftMinutes = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool commitEntry(int i);
    // Places the direction options to fit their texts (frame1 holds them,
    // frame3 stands below it; neither may reach left of leftLimit).
    void placeDirections(QWidget* frame1, QWidget* frame3, int leftLimit);
    void pressOk();

    int* committed(int i) { return i == 0 ? &shiftDays : i == 1 ? &shiftHours : &shiftMinutes; }
    QLineEdit* refused_ = nullptr;
    bool committing_ = false;
};

void runShiftDialog(int startPort, QWidget* parent);

}  // namespace crv
