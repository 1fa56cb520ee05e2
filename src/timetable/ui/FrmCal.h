// The calendar window: for the leg wizard a month calendar that hands a date
// in and out (a null date when cancelled); for the main window's Extras menu
// six months at a glance with an OK button only.
#pragma once

#include <QDate>
#include <QDialog>
#include <vector>

class QCalendarWidget;
class QPushButton;

namespace crv {

class FrmCal : public QDialog {
    Q_OBJECT
public:
    // wizardMode: opens at `start` (today when it is not a valid date).
    // Otherwise six months from today's month, OK only.
    FrmCal(bool wizardMode, const QDate& start, QWidget* parent = nullptr);

    // The chosen date after the window closed; null when cancelled or in
    // the six-month mode.
    QDate chosenDate() const { return chosen_; }

    QCalendarWidget* msCal = nullptr;               // the (first) month
    std::vector<QCalendarWidget*> months;           // all shown months
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

private:
    bool wizardMode_;
    QDate chosen_;
};

// Lets the user pick a date for the leg wizard; a null date when cancelled.
QDate pickLegDate(const QDate& start, QWidget* parent = nullptr);
// The Extras menu's calendar.
void showCalendarMonths(QWidget* parent = nullptr);

}  // namespace crv
