// The calculation settings dialog: before every run the user edits the
// calculation record `calcSettings` here (distance step, consumption, stock
// and limit, range, direction, options). A fresh dialog is made for every
// showing; it loads the record, filters and checks what is typed, and on
// Calculate checks every box before it stores anything. Cancel and the close
// box put the record back exactly as it was when the dialog opened.
#pragma once

#include "core/settings_records.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace crv {

// What the dialog asks of the rest of the program. Unset members do nothing.
struct CalcSettingsDialogHooks {
    // The consumption a run would use from a waypoint (the calculation
    // window's lookup); unset: calcSettings.specCons.
    std::function<float(int waypoint)> consumptionAt;
    // The ship type dialog: on OK the specific consumption of its working
    // point in t per sm; nullopt when it was cancelled.
    std::function<std::optional<double>()> askShipConsumption;
    // Resets the trip's results for a new run.
    std::function<void()> resetTripResults;
    // Redraws the whole trip manager (marks cleared).
    std::function<void()> refreshTripManager;
    // At load: ends inserting waypoints from the map.
    std::function<void()> endMapInsertion;
    // At close: brings the main window to the front.
    std::function<void()> raiseMainWindow;
};
CalcSettingsDialogHooks& calcSettingsDialogHooks();

class frmBerechnOpt : public QDialog {
    Q_OBJECT
public:
    explicit frmBerechnOpt(QWidget* parent = nullptr);
    ~frmBerechnOpt() override;

    // Calculate (also Enter) and Cancel (also Escape and the close box).
    void applySettings();
    void cancelSettings();
    void setCaptions();

    // The controls, for the frame and the tests.
    QLineEdit* txtDistSchr = nullptr;
    QLineEdit* txtBrennstoffV = nullptr;
    std::array<QLineEdit*, 2> txtBsb{};   // stock, limit
    std::array<QLineEdit*, 2> txtB{};     // from, to
    std::array<QRadioButton*, 3> optB{};  // whole trip, marked stretch, from position
    QRadioButton* optVorwaerts = nullptr;
    QRadioButton* optRueckwaerts = nullptr;
    QCheckBox* chkB = nullptr;            // fuel accounting
    QCheckBox* chkBrennstoffV = nullptr;  // consumption preferably from the trip
    QCheckBox* chkBV = nullptr;           // limit monitoring
    QCheckBox* chkStopL = nullptr;
    QCheckBox* chkReset = nullptr;
    QCheckBox* chkRUe = nullptr;          // write the results into the trip
    QCheckBox* chkKartmove = nullptr;
    QCheckBox* chktmScroll = nullptr;
    QCheckBox* chkBVprot = nullptr;       // compute the rates from the ship model
    QCheckBox* chkZielpblink = nullptr;
    QPushButton* cmdBrennstoffVausDiag = nullptr;  // "?"
    QPushButton* cmdBerechnen = nullptr;
    QPushButton* cmdAbbrechen = nullptr;
    QLabel* lblTrpDat = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape and the close box cancel.
    void reject() override;

private:
    void build();
    void load();
    bool continueMode() const { return marker_ != 0; }
    int waypointCount() const;

    // Key and paste filters of the number boxes.
    bool filterKey(QLineEdit* box, QKeyEvent* event);
    void insertFiltered(QLineEdit* box, const QString& text);
    bool isDecimalBox(const QObject* o) const;
    bool isRangeBox(const QObject* o) const;

    // Leave rules; false when the focus has to go back (into refusedBox_).
    bool leaveBox(QLineEdit* box, QWidget* next);
    bool leaveRange(QWidget* next);
    void refuse(QLineEdit* box);
    // A text no leave rule can take is refused with a message: Retry leaves
    // it for the user to mend (false: the focus goes back), Cancel puts back
    // the box's text from before the typing.
    bool passesRefusalCheck(QLineEdit* box);
    // Notes the box's text as the one Cancel puts back, where it is taken.
    void keepIfTaken(QLineEdit* box);

    void rangeChanged(int index);
    void rangeOptionClicked(int index);
    void fuelGroupRule();
    void consumptionSourceRule();
    void consumptionFromShip();
    void fillFromStart(int start, bool withBunker);
    void setText(QLineEdit* box, const QString& text);
    void swapDirection();

    // Checks every box before anything is stored; false after a message.
    bool checkBoxes();
    void finish(bool cancelled);

    int16_t marker_ = 0;
    CalcSettings original_{};       // the record as the dialog found it
    int16_t originalShipFlag_ = 0;
    struct LoadCopy {
        float distStep = 0, specCons = 0, fuelStock = 0, stockLimit = 0;
    } loadCopy_;
    QLineEdit* refusedBox_ = nullptr;
    QHash<const QLineEdit*, QString> keptText_;  // each box's last text that was taken
    bool closing_ = false;
    bool settingText_ = false;
    std::array<QGroupBox*, 5> frames_{};  // consumption, range, stock, direction, options
    std::array<QLabel*, 8> labels_{};
};

}  // namespace crv
