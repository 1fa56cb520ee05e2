// The ship type dialog: choose the ship type of the trip and timetable,
// keep the list of ship types (new, rename, delete, the figures) and set
// the working point of the propulsion model in its diagram. OK writes the
// ship type file, the current ship, a timetable leg's working point and the
// consumption handed to the calculation settings.
#pragma once

#include "core/settings_records.h"
#include "ships/propulsion_model.h"
#include "ships/ship_dialog_mode.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace crv {

// What the dialog asks of the rest of the program. Unset members do nothing
// (the two "loaded" questions then ask the window registry).
struct ShipDialogHooks {
    // The timetable leg OK writes the working point into; nullptr: none.
    std::function<ScheduleLeg*(int leg)> timetableLeg;
    // The timetable wizard is open (OK writes its leg only then).
    std::function<bool()> wizardLoaded;
    // The calculation settings are open (the read-out's consumption in red,
    // OK hands it over).
    std::function<bool()> calcSettingsLoaded;
    // Repaints the map window after the dialog closed itself.
    std::function<void()> repaintMap;
    // Brings the main window to the front when the dialog closes.
    std::function<void()> raiseMainWindow;
};
ShipDialogHooks& shipDialogHooks();

// A picture of the dialog: shows an image and hands its mouse events on.
class ShipDiagramView : public QWidget {
    Q_OBJECT
public:
    explicit ShipDiagramView(QWidget* parent);
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    std::function<void(QMouseEvent*)> onPress, onMove, onRelease, onDoubleClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QImage image_;
};

class frmShipS : public QDialog {
    Q_OBJECT
public:
    // Creates the dialog and runs its load: the list read, the ship shown,
    // the trip-ship question where the mode or the list asks for it.
    explicit frmShipS(ShipDialogMode& mode, QWidget* parent = nullptr);
    ~frmShipS() override;

    // The working point of a timetable leg (or of the shown ship): the
    // corrections land in the caller's variables; OK writes the leg
    // `targetLeg` (> 0) back while the wizard is open.
    void SetValues(float& displacement, float& rpm, float& resistance, float& speed, int targetLeg,
                   float legDistance);

    // Results, valid once the dialog has closed.
    bool confirmed() const { return confirmed_; }
    // The consumption per nautical mile handed to the calculation settings
    // (set by OK while they are open).
    std::optional<float> consumptionForCalcSettings() const { return consumptionTag_; }

    bool extendedModel() const { return extended_; }
    const WorkingPointState& workingPoint() const { return st_; }
    const WorkingPointPass& lastPass() const { return pass_; }
    const SimpleMarker& lastMarker() const { return marker_; }
    const std::vector<ShipRecord>& shipList() const { return shipList_; }
    int shownShipIndex() const { return shownShipIndex_; }
    bool listRead() const { return listRead_; }
    // The diagram's picture without the handle sprites.
    const QImage& picHidden() const { return picHidden_; }

    // The refresh of fields, sliders and diagrams from the current ship.
    void showShipFields();
    // Draws the working point (and the diagram under it) again.
    void drawWorkingPoint();
    // The check of a field when it is left; true when the text was taken.
    bool checkField(int field);

    // The dialog's elements (public for the tests that drive it).
    QComboBox* cmbSn = nullptr;
    std::array<QPushButton*, 3> cmdBa{};
    std::array<QLineEdit*, 7> txtS{};
    std::array<QLabel*, 7> Label2{};
    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdAbbrechen = nullptr;
    ShipDiagramView* picG = nullptr;
    ShipDiagramView* picGN = nullptr;
    QSlider* sdrResist = nullptr;
    std::array<QSlider*, 2> slrL{};
    std::array<QLabel*, 4> Label4{};
    std::array<QLabel*, 2> Label3{};
    std::array<QLabel*, 2> lblS{};
    QLabel* lblHint = nullptr;
    QTimer* TmrU = nullptr;

    // Cancel, Escape and the close box: the current ship as it was, nothing
    // written.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void buildWindow();
    void setCaptions();
    void load();
    bool readList();
    void insertSorted(const QString& name);
    int entryIndex(const QString& name) const;
    QString shownName() const;
    void storeShownShip();
    void selectFirstType();
    int askAboutTripShip(const QString& filePath);
    void chooseType(int index);
    void renameType();
    void deleteType();
    void newType(bool fromQuestion);
    std::optional<QString> askName(int promptId, int titleId, const QString& preset);
    void acceptDialog();
    void unload();
    void timerTick();
    void showFieldTexts();
    void syncSliders();
    bool refreshRepairedMaxima();
    void drawExtended();
    void drawSimple();
    bool calcSettingsOpen() const;
    void picGPress(QMouseEvent* e);
    void picGMove(QMouseEvent* e);
    void picGRelease(QMouseEvent* e);
    void picGNPress(QMouseEvent* e);
    void picGNMove(QMouseEvent* e);
    void picGNRelease(QMouseEvent* e);
    int handleAt(QPoint pixel, const std::array<int, 4>& order) const;
    void drawGuideLine(float x);
    void onResistSlider(int value);
    void onModelSlider(int which, int value);
    bool filterFieldKey(QLineEdit* box, QKeyEvent* e);

    ShipDialogMode& mode_;
    bool extended_ = false;
    std::vector<ShipRecord> shipList_;
    int shownShipIndex_ = -1;
    ShipRecord savedShip_;
    bool shipCheckMode_ = false;
    bool listRead_ = false;
    bool confirmed_ = false;
    bool closed_ = false;
    std::optional<float> consumptionTag_;
    WorkingPointState st_;
    WorkingPointPass pass_;
    SimpleMarker marker_;
    bool drawing_ = false;
    bool mouseMoveBusy_ = false;
    bool fieldCheckBusy_ = false;
    QImage picHidden_;
    QImage pic2N_;
};

// Shows the ship type dialog modally; `prepare` runs after its load and
// before it is shown (the wizard hands its leg in there). True when it was
// confirmed with OK.
bool runShipTypeDialog(ShipDialogMode& mode, QWidget* parent, const std::function<void(frmShipS&)>& prepare = {},
                       std::optional<float>* consumption = nullptr);

}  // namespace crv
