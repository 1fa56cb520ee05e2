// The options dialog: eight tabs of settings (general switches, screen map,
// print map with the printer profiles, place database, units, language and
// the computer's offset to UT, default texts, storage folders). A fresh
// dialog is made for every showing. Colours, fonts, widths, sizes, the towns
// sliders, the waypoint-name and editing switches, the UT offset and the
// language take effect at once; the rest waits for the apply, which also
// writes the printer profiles and the settings file and redraws the map.
// The reset (its button, Escape, the close box) puts the at-once changes
// back, the language too, and what a save as standard took from the dialog
// into the program's settings.
#pragma once

#include "core/unit_settings.h"
#include "settings/options_apply.h"
#include "settings/options_rules.h"
#include "settings/printer_profiles.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTableWidget;

namespace crv {

// What the program does for the dialog. Unset members do nothing.
struct OptionsDialogHooks {
    std::function<void()> saveSettings;          // writes \config.fil
    std::function<void()> saveStandardSettings;  // writes \TD_stnd.fil
    std::function<void()> applyLanguage;         // every window in the new language
    std::function<void(OptionsUnitsTarget)> refreshTripManager;  // its whole grid
    std::function<void()> renewOverviewPicture;  // litmap.bmp drawn anew
    std::function<void()> redrawMap;             // new base map and overlays
    std::function<void(bool)> enableMainWindows; // the frame, map and small map
    std::function<void()> raiseMainWindow;
    // Editing restricted to the selection: no waypoint stays selected.
    std::function<void()> clearMapSelection;
    // The first group of View-menu check marks (restored standard settings).
    std::function<void(const std::array<bool, 9>&)> setViewSwitches;
    // The toolbar's icon size chosen (true: large), taken by the apply before
    // it writes the settings.
    std::function<void(bool)> takeToolbarIconSize;
};
OptionsDialogHooks& optionsDialogHooks();

// How a caller opens the dialog and what it finds afterwards.
struct OptionsRequest {
    OptionsOpenMode mode = OptionsOpenMode::Full;
    int startTab = -1;                           // full mode: -1 = tab 0
    OptionsUnitsTarget unitsOf = OptionsUnitsTarget::Trip;
    bool largeToolbarImages = false;             // in and out
    // Out:
    bool applied = false;
    bool printAbandoned = false;                 // map-print set-up reset
};

// Shows the dialog modally and fills the request's out members.
void runOptionsDialog(OptionsRequest& request, QWidget* parent = nullptr);

class frmOption : public QDialog {
    Q_OBJECT
public:
    explicit frmOption(OptionsRequest& request, QWidget* parent = nullptr);
    ~frmOption() override;

    // Loads every control from the settings (the dialog's opening).
    void load();
    void setCaptions();
    void setFuelUnitCaptions();
    void fillFolderGrid();
    // The folder texts shortened to the folder column's width.
    void fitFolderTexts();
    // The apply of the dialog's choices; Abbrechen to the unit question puts
    // back the units as they were when it began.
    void applyOptions();
    void resetOptions();
    void storeControlValues();
    void storeTextSettings();
    void saveAsStandard();
    void restoreStandard();

    // Tab 0
    QCheckBox* wayPSelect = nullptr;
    QCheckBox* chkShipType = nullptr;
    QCheckBox* chkShipTypeNew = nullptr;
    QGroupBox* fraWPnames = nullptr;   // its title check box shows the waypoint names
    QGroupBox* fraCircle = nullptr;
    std::array<QRadioButton*, 2> optAllWayp{};
    std::array<QRadioButton*, 2> OptOnlyPort{};
    QCheckBox* chkTlbm = nullptr;
    QPushButton* cmdStnd = nullptr;
    // Tabs 1 and 2: index 0 the screen style, 1 the print style.
    std::array<QGroupBox*, 2> Frame1{};
    std::array<QGroupBox*, 2> Frame2{};
    std::array<QGroupBox*, 2> Frame4{};   // (1) screen values, (0) printout values
    std::array<QGroupBox*, 2> Frame9{};   // (1) screen towns, (0) printout towns
    QGroupBox* Frame3 = nullptr;
    std::array<QListWidget*, 2> lstkartFarb{};
    std::array<QLabel*, 2> picKartBspl{};
    std::array<QPushButton*, 2> cmdKartFarb{};
    std::array<QLabel*, 2> lblBspl{};
    std::array<QPushButton*, 2> cmdSchr{};
    std::array<QPushButton*, 2> cmdSchrFarb{};
    QRadioButton* scrOptF = nullptr;
    QRadioButton* scrOptD = nullptr;
    std::array<QLineEdit*, 7> txtE{};     // 3 is not used
    std::array<QLabel*, 7> Label3{};
    std::array<QSlider*, 2> slrGeoN{};
    std::array<QLabel*, 2> Label5{};
    std::array<QLabel*, 4> Label7{};
    QLineEdit* txtWinkel = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* cmbPrinter = nullptr;
    std::array<QPushButton*, 3> cmdBa{};  // rename, delete, new
    QGroupBox* Frame5 = nullptr;
    QCheckBox* chkPlot = nullptr;
    QListWidget* lstP = nullptr;
    // Tab 3
    QGroupBox* Frame6 = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<QRadioButton*, 2> optDB{};
    QCheckBox* chkDBv = nullptr;
    // Tab 4
    QGroupBox* FraD = nullptr;
    QGroupBox* fraSpeed = nullptr;
    QGroupBox* fraSV = nullptr;
    std::array<QRadioButton*, 4> optD{};   // 0 km, 1 sm, 3 nm (2 unused)
    std::array<QRadioButton*, 2> optSpd{};
    std::array<QRadioButton*, 5> optBV{};  // 0 kg, 1 t, 3 m3, 4 l (2 unused)
    QLabel* Label4 = nullptr;
    QLineEdit* txtSpezD = nullptr;
    // Tab 5
    QGroupBox* Frame8 = nullptr;
    std::array<QRadioButton*, 2> OptLang{};  // 0 English, 1 German
    std::array<QLabel*, 3> Label1{};
    QLineEdit* txtLZV = nullptr;
    // Tab 6
    std::array<QLabel*, 2> lblST{};
    std::array<QLineEdit*, 2> txtStr{};
    std::array<QPushButton*, 2> cmdDefault{};
    QCheckBox* chkWPN = nullptr;
    // Tab 7
    QTableWidget* mfgVerz = nullptr;
    QPushButton* cmdCH = nullptr;
    // Below the tabs
    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdUeber = nullptr;
    QPushButton* cmdZurueck = nullptr;

    // The working state.
    float fuelDensity = 0;
    std::array<QString, 7> folderPaths;
    PrinterProfileCopy profiles;
    int shownProfileIndex = -1;   // cmbPrinter entry shown; -1 none yet, -2 after a deletion
    MapStyle shownProfile;        // the print style as last shown (the baseline)
    OptionsSnapshot snapshot;

    // The printer tab.
    void showPrintStyle();
    void setProfileIds();
    bool askSaveProfileChanges();
    void switchProfile(int entry);
    void renameProfile();
    void deleteProfile();
    void createProfile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The apply, Abbrechen to the unit question putting back `unitsBefore`:
    // the restored standard passes the units from before it read its file,
    // those of the trip as it stands.
    void applyOptionsSince(const UnitSettings& unitsBefore);
    void build();
    QWidget* buildGeneralTab();
    QWidget* buildMapTab(int set);
    QWidget* buildDatabaseTab();
    QWidget* buildUnitsTab();
    QWidget* buildCountryTab();
    QWidget* buildTextsTab();
    QWidget* buildFoldersTab();
    void loadPrinterProfiles();
    void refreshColorSamples();
    void showFontSample(int set);
    void changeMapColor(int set);
    void changeFont(int set);
    void changeFontColor(int set);
    void languageClicked();
    void plotClicked();
    void chooseFolder();
    void finish();
    MapStyle& styleOf(int set);

    // Number fields: filter, Escape and leave checks.
    OptionsField fieldKind(const QLineEdit* box) const;
    float storedValue(const QLineEdit* box) const;
    void storeValue(QLineEdit* box, float v);
    bool leaveField(QLineEdit* box);
    bool filterKey(QLineEdit* box, QKeyEvent* event);
    bool isNumberField(const QObject* o) const;
    void refocus(QLineEdit* box);

    OptionsRequest& request_;
    bool loading_ = true;
    bool closing_ = false;
    bool inLeave_ = false;
    int languageAtOpening_ = 0;
    // What "Als Standard übernehmen" writes beside the at-once changes,
    // as it stood when the dialog opened: the reset puts it back (and the
    // settings file with it) once the standard was saved.
    struct StoredByStandard {
        int16_t portDatabaseMode = 0;
        UnitSettings units;
        float plotPrintOn = 0, plotScale = 0;
        QString nameAfterGeoName;
    };
    StoredByStandard beforeStandard_;
    bool standardSaved_ = false;
    int profileEntryOf(int id) const;
};

}  // namespace crv
