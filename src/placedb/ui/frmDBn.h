// The entry dialog: creates or changes one place of the database, changes a
// place of the fixed list, or creates, changes and deletes a geographic
// name. Its mode follows the tags its opener set (entryDialogTags); it is
// made anew at every showing and writes every change itself: a place
// through the database window's save, a name through the map.
#pragma once

#include "placedb/entry_rules.h"
#include "placedb/place_records.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTextEdit;

namespace crv {

class frmDB;

class frmDBn : public QDialog {
    Q_OBJECT
public:
    frmDBn(frmDB& db, QWidget* parent = nullptr);

    EntryDialogMode mode() const { return mode_; }
    const PlaceRecord& entry() const { return entry_; }
    int32_t entryIndex() const { return entryIndex_; }

    // The commands (the buttons' Click).
    void okClick();
    void deleteClick();
    void cancelClick();
    // The focus-leave check of a number box; false when the box keeps the
    // focus (unreadable text, or Retry in the range message).
    bool checkBox(NumberBox box);

    // The elements, named as the window knows them.
    QTextEdit* rtfT = nullptr;
    std::array<QLabel*, 8> Label1{};
    std::array<QLineEdit*, 4> Text1{};
    QComboBox* cmbL = nullptr;
    QComboBox* cmbT = nullptr;
    QLineEdit* txtL = nullptr;
    QLineEdit* txtB = nullptr;
    QLineEdit* txtZV = nullptr;
    QLabel* Label2 = nullptr;
    QSlider* Slider1 = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWidgets();
    void setEntryCaptions();
    void open();
    void openPlace();
    void openGeoName();
    void fitListBox();
    void cmbTClick();
    QLineEdit* boxOf(NumberBox box) const;
    float& storedOf(NumberBox box);
    void showStored(NumberBox box);
    bool textsStorable();
    bool storeDatabasePlace(bool isNew);
    bool storeListPlace();
    void storeGeoName();
    QString countryForDatabase() const;
    QString countryForList() const;

    frmDB& db_;
    QFrame* separator_ = nullptr;
    EntryDialogMode mode_ = EntryDialogMode::None;
    PlaceRecord entry_;
    int32_t entryIndex_ = 0;
    // What each box showed when it was opened or last accepted: a box that
    // still shows it keeps the stored value exactly.
    std::array<QString, 3> shownText_{};
    std::array<QString, 4> openedText_{};
    QString openedCountry_;
    PlaceListRecord openedList_;
    bool checking_ = false;
    bool selectCity_ = false;  // a new entry: typing replaces the template's city
};

// Shows the entry dialog modally as the tags say (every opener goes
// through here). Tests replace the runner to work the dialog.
void runEntryDialog(frmDB& db, QWidget* parent);
std::function<void(frmDBn&)>& entryDialogRunner();

}  // namespace crv
