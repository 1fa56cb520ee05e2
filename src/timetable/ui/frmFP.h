// The leg wizard: one leg of the timetable at a time, its departure,
// arrival, waits, distance, speed, time shifts and options typed in,
// computed by speed or by arrival, moved through with Weiter and Zurück, and
// finished (the computed speeds into the trip when asked for) or cancelled.
// The extended panel splits a leg into a river part at a fixed speed and a
// sea part whose speed and fuel follow the ship's consumption model.
#pragma once

#include "core/settings_records.h"
#include "timetable/leg_wizard_state.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace crv {

// What the wizard asks of the windows around it; the start-up plugs the
// program's own windows (the calendar, the ship type dialog).
struct LegWizardHooks {
    // A date for the leg; a null date when the user cancelled.
    std::function<QDate(const QDate& start, QWidget* parent)> pickDate;
    // The ship type dialog on a working copy of leg `leg` whose sea part is
    // `seaDist` long: true when the user confirmed it (the copy then holds
    // the chosen working point), false when cancelled.
    std::function<bool(ScheduleLeg& work, int leg, float seaDist, QWidget* parent)> changeConsumption;
    // The trip's waypoints got new speeds: the trip manager redraws.
    std::function<void()> tripSpeedsWritten;
};
LegWizardHooks& legWizardHooks();
// The ship type dialog on a working copy of a leg, as the wizard's button
// opens it (what the start-up plugs into changeConsumption).
bool changeLegConsumption(ScheduleLeg& work, int leg, float seaDist, QWidget* parent);

// The groups of entry fields whose keys, filters and exit checks the window
// handles itself.
enum class LegEntryGroup { Departure, Arrival, DistanceSpeed, TimeShift, Panel };

class frmFP : public QDialog {
    Q_OBJECT
public:
    // Creates the wizard on timetableLegs and currentLeg and runs its load.
    explicit frmFP(QWidget* parent = nullptr);
    ~frmFP() override;

    // Fills every field, option and label from the shown leg.
    void showLeg();
    // The result frame and the fields a computation changes, for a sailing
    // time in hours.
    void showResult(double hours);
    // Shows or hides the date-line hint of leg `leg`.
    void showDateLineHint(int leg);
    // The hint and counter blinking, one tick of tmrBlinkHint.
    void blinkTick();

    bool legComputed() const { return state_ && state_->legComputed(); }
    bool extended() const { return cmdErwTag_ == QLatin1String("E"); }
    bool counterArmed() const { return counterTag_.isEmpty(); }
    bool counterHighlighted() const { return counterLight_; }
    bool hasLegs() const { return state_ && state_->hasLegs(); }
    // The field of a group by index (nullptr outside it).
    QLineEdit* entry(LegEntryGroup group, int index) const;

    // Elements under their names.
    std::array<QLineEdit*, 7> txtA{}, txtE{};
    std::array<QLineEdit*, 2> txtD{}, txtZ{};
    std::array<QLineEdit*, 8> txtSng{};
    std::array<QLabel*, 11> lblErw{};
    std::array<QLabel*, 10> lblE{};
    std::array<QLabel*, 6> lblD{};   // 0, 2, 4 and 5 in use
    std::array<QLabel*, 2> lblP{};
    QLabel* lblH = nullptr;
    QLabel* lblIDL = nullptr;
    QGroupBox *fraA = nullptr, *fraE = nullptr, *fraDG = nullptr, *Frame2 = nullptr, *fraOpt = nullptr,
              *Frame1 = nullptr, *fraERG = nullptr, *fraErw = nullptr;
    std::array<QRadioButton*, 2> optA{}, optE{}, optB{};
    std::array<QCheckBox*, 2> chkOpt{};
    QCheckBox *chkSpeed = nullptr, *chkRev = nullptr, *chkSpeedUeber = nullptr, *chkSpeedRev = nullptr;
    QPushButton *cmdB = nullptr, *cmdErw = nullptr, *cmdZ = nullptr, *cmdW = nullptr, *cmdF = nullptr,
                *cmdA = nullptr, *cmdChangeConsumption = nullptr;
    std::array<QPushButton*, 2> cmdKal{}, cmdTS{};
    QFrame* Picture1 = nullptr;      // the counter box
    QTimer* tmrBlinkHint = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    // Escape, in an entry field as well, and the close box ask as cmdA does.
    void reject() override;

private:
    struct EntryId {
        LegEntryGroup group;
        int index;
    };

    // The window's parts, built in this order.
    void buildWindow();
    void buildPortRows();
    QGroupBox* buildDateFrame(bool arrival);
    void buildDistanceAndMode();
    void buildOptionsAndHint();
    void buildResultFrame();
    void buildExtendedPanel();
    void buildBottomRow();
    void enrolEntries();
    // Design label i of either set shown in `parent` at its place; a new
    // entry field whose keys and focus the window sees first.
    QLabel* label1(int i, QWidget* parent, int x, int y, int w, int h);
    QLabel* label2(int i, QWidget* parent, int x, int y, int w, int h);
    QLineEdit* newEntry(QWidget* parent, const QString& name, int x, int y, int w, int h);
    void setCaptions();
    void layoutExtendedPanel();
    void shiftBottomRow(int shift);
    // The hint box as high as the longest hint needs in the language shown.
    void fitHintBox();
    void load();
    void connectHandlers();

    ScheduleLeg& leg();
    ScheduleLeg& nextRecord();
    bool hasPrevious() const;

    // Entry fields.
    bool entryKey(QLineEdit* e, const EntryId& id, QKeyEvent* k);
    void entryFocusIn(QLineEdit* e, const EntryId& id, Qt::FocusReason reason);
    bool runExitCheck(const EntryId& id);
    bool exitDateField(bool arrival, int i);
    bool exitDistanceSpeed(int i);
    bool exitTimeShift(int i);
    bool exitPanelField(int i);
    void restoreStored(const EntryId& id);
    QString storedText(const EntryId& id);
    void refocusLater(QLineEdit* e);
    bool retryOrCancel(int rangeTextId);
    void moveTo(QWidget* target, int caret = -1);
    QWidget* navigationTarget(const EntryId& id, int key) const;
    void enterInField(const EntryId& id);

    // The input check and the computation.
    void checkLegInput();
    void calculate();
    void showFailure(const struct LegResult& r);
    void enableArrivalInput(bool enabled);
    void applyModeEnables();
    void applyRiverEnables();
    void showPanel();
    void setFinishCaption();
    void setCounter();

    // Buttons and options.
    void goNext();
    void goBack();
    void pageKey(int key);
    void calendar(int index);
    void timeShiftFromDatabase(int index);
    void changeConsumption();
    void toggleExtended();
    void showRiverOption(int legIndex);
    void optionClicked(int k);
    void finish();
    void cancel();

    std::unique_ptr<LegWizardState> state_;
    std::map<const QObject*, EntryId> entries_;
    int count_ = 0;
    bool showing_ = false;       // showLeg is filling the fields
    bool exitBusy_ = false;      // an exit check runs
    bool closing_ = false;       // Fertig or Abbrechen closes the window
    QString cmdErwTag_ = QStringLiteral("N");
    QString counterTag_;
    bool counterLight_ = false;
    float totalSpeedOnFocus_ = 0;
    int normalWidth_ = 0, extendedWidth_ = 0;
    // The width the title over the window needs (0 before it is set).
    int titleWidth_ = 0;
    int panelShift_ = 0;    // how far the extended panel needs the bottom row moved down
    int bottomShift_ = 0;   // how far it stands moved now
    int hintShift_ = 0;     // how far the hint box needs the bottom row moved down
    std::array<QLabel*, 17> label2_{};
    std::array<QLabel*, 14> label1_{};
};

// Shows the wizard modally on currentLeg. A timetable without a leg (fewer
// than two ports) shows nothing and changes nothing. A cancel leaves
// timetableHeader.count at -1.
void runLegWizard(QWidget* parent);

}  // namespace crv
