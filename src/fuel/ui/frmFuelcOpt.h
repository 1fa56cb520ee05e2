// The fuel calculation's options: the diesel generators at sea and in port,
// their pre- and post-run, the reefer containers and air conditioning of
// each port in a grid, the auxiliary boiler, and whether the results go into
// the trip. The dialog works on copies: the rows are built afresh from the
// timetable (the reefer cells start from the table's rows of the same
// ports), the option records are edited in place and put back on Cancel,
// and only Calculate replaces the fuel table and, when asked, the trip's
// rates.
#pragma once

#include "core/settings_records.h"
#include "core/timetable_state.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace crv {

class FuelReeferGridModel;

class frmFuelcOpt : public QDialog {
    Q_OBJECT
public:
    explicit frmFuelcOpt(QWidget* parent = nullptr);

    QCheckBox* chkDiesel = nullptr;
    std::array<QRadioButton*, 4> optDBV{};
    std::array<QLineEdit*, 7> txtBV{};
    std::array<QLineEdit*, 4> txtZ{};
    QCheckBox* chkRC = nullptr;
    QTableView* mRC = nullptr;
    QLineEdit* txtEd = nullptr;
    QCheckBox* chkKessel = nullptr;
    std::array<QRadioButton*, 3> optKBV{};
    QCheckBox* chkKSp = nullptr;
    QLineEdit* txtSng = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* ChkintoTrp = nullptr;
    std::array<QLabel*, 2> lblDatN{};
    QPushButton* cmdE = nullptr;
    QPushButton* cmdBerechnen = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

    // The fuel constants dialog; tests replace it. Unset: frmFuelCset, modal.
    std::function<void()> openConstants;

    // The reefer grid's cell text (row 1..count-1, column 0..5).
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    // Columns 3 to 5 of the reefer grid computed again.
    void refreshReeferGrid();
    // The grid editor opened over the current cell (columns 1 and 2 only).
    void openCellEditor();

    // The rows the dialog works on (built from the timetable at its load).
    const std::vector<FuelRow>& workingRows() const { return rows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    struct Box {
        QLineEdit* edit = nullptr;
        float* member = nullptr;
        QString shown;   // the text last shown for the member
    };
    void buildWindow();
    void setCaptions();
    void fillBoxes();
    // The trip's and the timetable's paths, each whole over its lines.
    void showPaths();
    QLineEdit* valueBox(QWidget* parent, const QString& name);
    Box* boxOf(const QObject* o);
    void showMember(Box& b);
    bool leaveBox(Box& b);
    void boilerBoxChanged(int index);
    void choosePortOption(int index);
    void pressCalculate();
    void cancelDialog();
    void copyCellDown(int fromRow, int toRow, int col);
    void placeCellEditor();
    void closeCellEditor(bool toGrid);
    void showGridSelection(bool editable);

    FuelOptions savedGenerator_;
    FuelOptions savedBoiler_;
    std::vector<FuelRow> rows_;
    int count_ = 0;
    std::vector<Box> boxes_;
    FuelReeferGridModel* model_ = nullptr;
    QLineEdit* refused_ = nullptr;
    bool checking_ = false;
    bool updatingBoiler_ = false;
    bool refreshing_ = false;
    bool ending_ = false;
    int editRow_ = -1;
    int editCol_ = -1;
    // The edited cell's text when the editor opened: Escape puts it back.
    QString openingText_;
    int pressRow_ = -1;
    int pressCol_ = -1;
};

// The fuel calculation command: when the timetable fits the trip, the
// options dialog; after Calculate the fuel window is shown or refreshed
// through the timetable's window seams.
void openFuelCalculation(QWidget* parent);

}  // namespace crv
