/*
 * Shows the trip manager's columns as a list with check marks and turns the marks back into column
 * widths. The constructor reads the caller's width array and checks each column that is wide
 * enough to be seen; only pressOk() writes to the array, which must therefore outlive the dialog.
 * The list's texts, the widths and the default widths are tied together by position alone, so a
 * change in the order of one must be made in all three. Every way out other than OK sets the
 * shared flag actionCancelled, which the constructor clears.
 */
#include "dialogs/ui/frmCols.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "dialogs/ui/dialog_geometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace crv {

// Must return at least chooserColumnCount texts, since the constructor indexes them without a
// check. Units are read at each call: with "t" and "nm" a consumption rate ends in "(t/nm)".
QStringList columnChooserTexts()
{
    const QString dist = unitSettings.distUnit;
    const QString speed = unitSettings.speedUnit;
    const QString fuel = unitSettings.fuelUnit;
    const QString rate = resText(2899);
    const QString cons = resText(2900);
    return {
        resText(2893),
        resText(2894),
        resText(2895),
        resText(2896),
        resText(2897) + QStringLiteral(" (") + dist + QLatin1Char(')'),
        resText(2904) + QStringLiteral(" (") + dist + QLatin1Char(')'),
        resText(2898) + QStringLiteral(" (") + speed + QLatin1Char(')'),
        rate + QStringLiteral("M/E (") + fuel + QLatin1Char('/') + dist + QLatin1Char(')'),
        cons + QStringLiteral("M/E (") + fuel + QLatin1Char(')'),
        rate + QStringLiteral("A/E (") + fuel + QLatin1Char('/') + dist + QLatin1Char(')'),
        cons + QStringLiteral("A/E (") + fuel + QLatin1Char(')'),
        cons + QStringLiteral(" (") + fuel + QLatin1Char(')'),
        resText(2901) + QStringLiteral(" (") + fuel + QLatin1Char(')'),
        cons + resText(2854) + QLatin1Char('(') + fuel + QLatin1Char(')'),
        resText(2902) + QStringLiteral(" (") + fuel + QLatin1Char(')'),
        resText(2903),
    };
}

// With 15 twips to a pixel, a width of 15 still counts as hidden and 16 shows.
bool columnWidthVisible(int twips) { return twips > twipsPerPixel; }

frmCols::frmCols(int16_t* widths, std::optional<bool> nameFixed, QWidget* parent)
    : QDialog(parent), widths_(widths), nameFixed_(nameFixed)
{
    setObjectName(QStringLiteral("frmCols"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Takes back one wait cursor the caller may have set, so that the dialog opens with the normal
    // pointer; without one Qt does nothing.
    QApplication::restoreOverrideCursor();
    actionCancelled = false;
    setWindowTitle(resText(1384));
    // Wider than its first design: the texts of the screen's font need it.
    setFixedSize(twipsToPixels(5400), twipsToPixels(3300));
    lstC = new QListWidget(this);
    lstC->setGeometry(twipsRect(120, 144, 5160, 2160));
    const QStringList texts = columnChooserTexts();
    for (int i = 0; i < chooserColumnCount; ++i) {
        auto* item = new QListWidgetItem(texts[i], lstC);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(columnWidthVisible(widths_[i]) ? Qt::Checked : Qt::Unchecked);
    }
    lstC->setCurrentRow(0);
    chkWPNF = new QCheckBox(resText(1385), this);
    chkWPNF->setGeometry(twipsRect(120, 2412, 5160, 285));
    chkWPNF->setChecked(nameFixed.value_or(false));
    for (int y : {2760, 2775}) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(y == 2760 ? QFrame::Sunken : QFrame::Raised);
        line->setGeometry(twipsRect(0, y, 5400, 15));
    }
    cmdOK = new QPushButton(resText(1324), this);
    cmdAbbrechen = new QPushButton(resText(1323), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdOK->setGeometry(twipsRect(1380, 2868, 1212, 336));
    cmdAbbrechen->setGeometry(twipsRect(2808, 2868, 1212, 336));
    for (QPushButton* b : {cmdOK, cmdAbbrechen})
        setBoldFont(b);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmCols::pressOk);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmCols::reject);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

// An unchecked column gets width 0. A checked one that was hidden gets its default, such as 1956
// for the second, and one already visible keeps the width the user gave it.
void frmCols::pressOk()
{
    for (int i = 0; i < chooserColumnCount && i < lstC->count(); ++i) {
        const bool checked = lstC->item(i)->checkState() == Qt::Checked;
        if (!checked)
            widths_[i] = 0;
        else if (!columnWidthVisible(widths_[i]))
            widths_[i] = chooserDefaultWidths[size_t(i)];
    }
    // Without a loaded trip manager the value stays empty, whatever the box shows.
    if (nameFixed_)
        nameFixed_ = chkWPNF->isChecked();
    closingByCode_ = true;
    accept();
}

void frmCols::reject()
{
    actionCancelled = true;
    QDialog::reject();
}

void frmCols::closeEvent(QCloseEvent* event)
{
    // closingByCode_ is set by OK alone, so the close box counts as a cancel.
    if (!closingByCode_)
        actionCancelled = true;
    QDialog::closeEvent(event);
}

}  // namespace crv
