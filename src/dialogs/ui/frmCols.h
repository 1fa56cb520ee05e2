// The column chooser of the trip manager: which of its 16 columns show (a
// width of one pixel or less hides a column) and whether the waypoint name
// stays fixed beside the number. It works on a copy of the widths; OK writes
// them, Cancel, Escape and the close box leave them and set actionCancelled.
#pragma once

#include <QDialog>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace crv {

constexpr int chooserColumnCount = 16;
// The width a column gets when it is checked while hidden (twips).
constexpr std::array<int16_t, chooserColumnCount> chooserDefaultWidths{384, 1956, 924, 876, 780, 708, 588, 588,
                                                                       840, 588, 840, 840, 732, 624, 624, 492};

// The list's texts in the current language with the display units.
QStringList columnChooserTexts();
// A width that shows its column: more than one pixel.
bool columnWidthVisible(int twips);

class frmCols : public QDialog {
    Q_OBJECT
public:
    // `widths` holds at least the 16 trip manager widths; `nameFixed` is the
    // trip manager's setting, nothing when it is not loaded.
    frmCols(int16_t* widths, std::optional<bool> nameFixed, QWidget* parent = nullptr);

    // The name column's setting chosen (with OK, while a trip manager is
    // loaded).
    std::optional<bool> nameFixed() const { return nameFixed_; }

    QListWidget* lstC = nullptr;
    QCheckBox* chkWPNF = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void pressOk();

    int16_t* widths_;
    std::optional<bool> nameFixed_;
    bool closingByCode_ = false;
};

}  // namespace crv
