#include "settings/ui/frmOption.h"
#include "core/program_wide.h"

#include "core/def_txt.h"
#include "core/path_identity.h"
#include "core/error_report.h"
#include "core/failure.h"
#include "core/file_command_state.h"
#include "core/folder_choice.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/filtered_field.h"
#include "core/ui/tab_order.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "settings/settings_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

namespace crv {

OptionsDialogHooks& optionsDialogHooks()
{
    return programWideRecord<OptionsDialogHooks>();
}

namespace {

template <class F>
void callHook(const F& f)
{
    if (f)
        f();
}

void checkOnly(QRadioButton* on, QRadioButton* off)
{
    on->setChecked(true);
    if (off)
        off->setChecked(false);
}

// The first checked button of `order`, as its index; nullopt for none.
template <size_t N>
std::optional<int> checkedButton(const std::array<QRadioButton*, N>& buttons, std::initializer_list<int> order)
{
    for (int i : order)
        if (buttons[size_t(i)] && buttons[size_t(i)]->isChecked())
            return i;
    return std::nullopt;
}

template <size_t N>
void selectButton(const std::array<QRadioButton*, N>& buttons, std::optional<int> index)
{
    // An exclusive group keeps one button on: switch exclusivity off to
    // leave the whole group unselected.
    for (QRadioButton* b : buttons) {
        if (!b)
            continue;
        b->setAutoExclusive(false);
        b->setChecked(false);
    }
    if (index && buttons[size_t(*index)])
        buttons[size_t(*index)]->setChecked(true);
    for (QRadioButton* b : buttons)
        if (b)
            b->setAutoExclusive(true);
}

}  // namespace

void runOptionsDialog(OptionsRequest& request, QWidget* parent)
{
    frmOption dialog(request, parent);
    dialog.load();
    dialog.exec();
}

frmOption::frmOption(OptionsRequest& request, QWidget* parent) : QDialog(parent), request_(request)
{
    setObjectName(QStringLiteral("frmOption"));
    build();
    for (QLineEdit* e : {txtE[0], txtE[1], txtE[2], txtE[4], txtE[5], txtE[6], txtLZV, txtSpezD, txtWinkel}) {
        e->installEventFilter(this);
        filterEveryInput(e, [this, e](const QString& remaining, const QString& arriving) {
            return filterOptionsInput(fieldKind(e), remaining, arriving, localeDecimalSep(), localeAltDecimalSep());
        });
    }
    keepTabOrderAsShown(this);
}

frmOption::~frmOption() = default;

MapStyle& frmOption::styleOf(int set)
{
    return set == 0 ? screenMapStyle : printMapStyle;
}

// ---------------------------------------------------------------- load

void frmOption::load()
{
    loading_ = true;
    for (int i = 0; i < int(folderPaths.size()); ++i)
        folderPaths[size_t(i)] = getDefTxt(int16_t(20 + i));
    setCaptions();

    // The mode decides which tabs show.
    for (int t = 0; t < optionsTabCount; ++t)
        SSTab1->setTabVisible(t, optionsTabVisible(request_.mode, OptionsTab(t), calcRunning != 0));
    if (request_.mode != OptionsOpenMode::Full)
        Command1->hide();
    if (request_.mode == OptionsOpenMode::MapPrintSetup)
        cmdUeber->setText(resText(3631));

    if (const auto& enable = optionsDialogHooks().enableMainWindows)
        enable(false);

    // The switches of the map view.
    checkOnly(mapView.fastScroll ? scrOptF : scrOptD, mapView.fastScroll ? scrOptD : scrOptF);
    wayPSelect->setChecked(mapView.editSelectedOnly != 0);
    fraWPnames->setChecked(mapView.showWpNames != 0);
    checkOnly(mapView.wpNamesPortsOnly ? OptOnlyPort[0] : optAllWayp[0],
              mapView.wpNamesPortsOnly ? optAllWayp[0] : OptOnlyPort[0]);
    checkOnly(mapView.wpCirclesTargetsOnly ? OptOnlyPort[1] : optAllWayp[1],
              mapView.wpCirclesTargetsOnly ? optAllWayp[1] : OptOnlyPort[1]);
    {
        const QSignalBlocker b0(OptLang[0]), b1(OptLang[1]);
        checkOnly(languageOffset == 3000 ? OptLang[0] : OptLang[1], languageOffset == 3000 ? OptLang[1] : OptLang[0]);
    }
    chkDBv->setChecked(unitSettings.dbListOption != 0);
    chkShipType->setChecked(trimBlanks(shipCheckSwitch).toInt() != 0);
    chkShipTypeNew->setChecked(getDefTxt(DefTxtEntry::ExtendedShipModel).toInt() != 0);
    chkShipTypeNew->setVisible(true);
    chkTlbm->setChecked(request_.largeToolbarImages);

    selectButton(optBV, fuelButtonOf(unitSettings.fuelUnit));
    selectButton(optD, distanceButtonOf(unitSettings.distUnit));
    selectButton(optSpd, speedButtonOf(unitSettings.speedUnit));
    fuelDensity = unitSettings.density;
    txtSpezD->setText(optionsNumberText(fuelDensity));
    setFuelUnitCaptions();

    txtStr[0]->setText(getDefTxt(DefTxtEntry::WaypointName));
    txtStr[1]->setText(getDefTxt(DefTxtEntry::NoonPositionName));
    chkWPN->setChecked(trimBlanks(getDefTxt(DefTxtEntry::NameAfterGeoName)).compare(QLatin1String("X"),
                                                                                    Qt::CaseInsensitive)
                       == 0);

    // What the reset puts back.
    snapshot = takeOptionsSnapshot();
    languageAtOpening_ = languageOffset;
    showFontSample(0);
    slrGeoN[0]->setValue(int(roundHalfEven(double(screenMapStyle.labelSpacing) * 10.0)));
    txtLZV->setText(optionsNumberText(mapView.systemUtcOffset));

    for (int set = 0; set < 2; ++set) {
        const QSignalBlocker b(lstkartFarb[size_t(set)]);
        lstkartFarb[size_t(set)]->clear();
        for (int k = 0; k < mapColorCount; ++k)
            lstkartFarb[size_t(set)]->addItem(resText(2714 + k));
    }
    showPrintStyle();
    txtE[5]->setText(optionsNumberText(screenMapStyle.lineWidth));
    txtE[4]->setText(optionsNumberText(screenMapStyle.circleSize));
    txtE[6]->setText(optionsNumberText(screenMapStyle.stretchFactor));
    txtWinkel->setText(QStringLiteral("10"));
    for (QListWidget* l : lstkartFarb)
        l->setCurrentRow(0);
    refreshColorSamples();

    if (request_.mode == OptionsOpenMode::Full)
        SSTab1->setCurrentIndex(std::clamp(request_.startTab, 0, optionsTabCount - 1));
    else if (request_.mode == OptionsOpenMode::Units)
        // The properties page asks for its units; while a calculation runs
        // they are not offered, and the default texts come first.
        SSTab1->setCurrentIndex(int(SSTab1->isTabVisible(int(OptionsTab::Units)) ? OptionsTab::Units
                                                                                  : OptionsTab::DefaultTexts));
    else
        SSTab1->setCurrentIndex(int(OptionsTab::Printer));

    checkOnly(portDatabaseMode ? optDB[1] : optDB[0], portDatabaseMode ? optDB[0] : optDB[1]);

    // A plot scale that is no paper size becomes DIN A4.
    std::optional<int> paper = paperIndexOfPlotScale(plotScale);
    if (!paper) {
        plotScale = 1.0f;
        paper = paperSizeCount - 1;
    }
    lstP->setCurrentRow(*paper);
    chkPlot->setChecked(cInt(std::isfinite(plotPrintOn) ? std::clamp(plotPrintOn, -1.0f, 1.0f) : 0.0f) != 0);
    plotClicked();

    loadPrinterProfiles();
    beforeStandard_ = {portDatabaseMode, unitSettings, plotPrintOn, plotScale,
                       getDefTxt(DefTxtEntry::NameAfterGeoName)};
    loading_ = false;
}

// ---------------------------------------------------------------- reset

void frmOption::resetOptions()
{
    if (closing_)
        return;
    if (request_.mode == OptionsOpenMode::MapPrintSetup)
        request_.printAbandoned = true;
    restoreOptionsSnapshot(snapshot);
    // A language chosen here and not applied goes back as well: every
    // window shows the one it showed when the dialog opened.
    if (languageOffset != languageAtOpening_) {
        languageOffset = languageAtOpening_;
        callHook(optionsDialogHooks().applyLanguage);
    }
    // The standard saved keeps the dialog's choices; the program goes on
    // with its own (units that its trip's figures are in among them), and
    // its settings file says so again.
    if (standardSaved_) {
        portDatabaseMode = beforeStandard_.portDatabaseMode;
        unitSettings = beforeStandard_.units;
        plotPrintOn = beforeStandard_.plotPrintOn;
        plotScale = beforeStandard_.plotScale;
        if (getDefTxt(DefTxtEntry::NameAfterGeoName) != beforeStandard_.nameAfterGeoName)
            setDefTxt(DefTxtEntry::NameAfterGeoName, beforeStandard_.nameAfterGeoName);
        callHook(optionsDialogHooks().saveSettings);
    }
    finish();
}

void frmOption::finish()
{
    closing_ = true;
    auto& h = optionsDialogHooks();
    callHook(h.raiseMainWindow);
    if (h.enableMainWindows)
        h.enableMainWindows(true);
    if (mapView.editSelectedOnly)
        callHook(h.clearMapSelection);
    done(request_.applied ? QDialog::Accepted : QDialog::Rejected);
}

void frmOption::reject()
{
    resetOptions();
}

void frmOption::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        event->ignore();
        resetOptions();
        return;
    }
    QDialog::closeEvent(event);
}

void frmOption::keyPressEvent(QKeyEvent* event)
{
    // Enter in a text box moves to the apply button, whose leave check of
    // the box runs on the way; the apply itself needs another press.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        cmdUeber->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
            b->click();
            return;
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmOption::showEvent(QShowEvent* event)
{
    // A fixed dialog: its size, with the captions of the language now
    // chosen, is fixed, so that the window manager offers neither resizing
    // nor maximising it (the language does not change while it is open).
    setFixedSize(size().expandedTo(minimumSizeHint()));
    QDialog::showEvent(event);
    fillFolderGrid();
}

void frmOption::plotClicked()
{
    const bool on = chkPlot->checkState() == Qt::Checked;
    lstP->setEnabled(on);
    Label3[3]->setEnabled(on);
}

// ---------------------------------------------------------------- apply

void frmOption::storeControlValues()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    mapView.fastScroll = scrOptF->isChecked() ? -1 : 0;
    mapView.wpNamesPortsOnly = OptOnlyPort[0]->isChecked() ? -1 : 0;
    mapView.wpCirclesTargetsOnly = OptOnlyPort[1]->isChecked() ? -1 : 0;
    portDatabaseMode = optDB[1]->isChecked() ? -1 : 0;
    unitSettings.dbListOption = chkDBv->isChecked() ? -1 : 0;
    if (const auto b = checkedButton(optBV, {1, 3, 0, 4}))
        unitSettings.fuelUnit = fuelUnitOfButton(*b);
    if (const auto b = checkedButton(optD, {1, 3, 0}))
        unitSettings.distUnit = distanceUnitOfButton(*b);
    if (const auto b = checkedButton(optSpd, {0, 1}))
        unitSettings.speedUnit = speedUnitOfButton(*b);
    // A density that is not above 0 is skipped alone; the rest is stored.
    if (fuelDensity > 0)
        unitSettings.density = fuelDensity;
    plotPrintOn = chkPlot->isChecked() ? 1.0f : 0.0f;
    if (const auto s = plotScaleOfPaperIndex(lstP->currentRow()))
        plotScale = *s;
    setDefTxt(DefTxtEntry::NameAfterGeoName, chkWPN->isChecked() ? QStringLiteral("X") : QString());
}

void frmOption::storeTextSettings()
{
    // A folder is stored only where another one was chosen: the stored
    // entry keeps its own form (its separators) when the folder stays.
    for (int i = 0; i < int(folderPaths.size()); ++i)
        if (!samePath(getDefTxt(int16_t(20 + i)), folderPaths[size_t(i)]))
            setDefTxt(int16_t(20 + i), folderPaths[size_t(i)]);
    setDefTxt(DefTxtEntry::WaypointName, txtStr[0]->text());
    setDefTxt(DefTxtEntry::NoonPositionName, txtStr[1]->text());
    setDefTxt(DefTxtEntry::ExtendedShipModel, chkShipTypeNew->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmOption::applyOptions()
{
    applyOptionsSince(unitSettings);
}

void frmOption::applyOptionsSince(const UnitSettings& unitsBefore)
{
    if (closing_)
        return;
    // A field with the focus runs its leave check first; a refused value
    // keeps the dialog open.
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()); box && isNumberField(box)) {
        if (!leaveField(box))
            return;
    }
    const UnitSettings before = unitsBefore;
    auto& h = optionsDialogHooks();
    auto step = [](const std::function<void()>& f) { return runStep(3661, resText(3662), f); };
    if (step([this] { storeControlValues(); }) == StepOutcome::Abandoned)
        return resetOptions();
    if (step([this] { storeTextSettings(); }) == StepOutcome::Abandoned)
        return resetOptions();

    // The units of the trip the dialog serves.
    const OptionsUnitsTarget target = request_.unitsOf;
    if (DocumentHeader* header = unitsTargetHeader(target)) {
        if (unitQuestionNeeded(*header, unitSettings)) {
            const int button = showMessage(unitQuestionText(*header), resText(1302), resText(1303),
                                           QStringLiteral("AA"), resText(2703), 2, QStringLiteral("2"), 0);
            const UnitAnswer answer = unitAnswerOf(button);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            try {
                settleUnitAnswer(answer, target, before);
            } catch (const Failure& f) {
                QApplication::restoreOverrideCursor();
                showErrorReport(f, resText(3661));
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
            QApplication::restoreOverrideCursor();
            if (h.refreshTripManager)
                h.refreshTripManager(target);
        }
        header->density = unitSettings.density;
    }

    shipCheckSwitch = chkShipType->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    request_.applied = true;
    hide();

    if (overviewColorsChanged(snapshot.screenStyle, screenMapStyle))
        callHook(h.renewOverviewPicture);
    request_.largeToolbarImages = chkTlbm->isChecked();
    if (h.takeToolbarIconSize)
        h.takeToolbarIconSize(request_.largeToolbarImages);

    // The shown style goes into its profile, and the profiles to their file.
    if (shownProfileIndex >= 0 && shownProfileIndex < cmbPrinter->count())
        profiles.storeStyle(cmbPrinter->itemData(shownProfileIndex).toInt(), printMapStyle);
    if (profiles.shouldWrite()) {
        const QString path = programFile(QStringLiteral("\\files\\printers.fil"));
        if (step([&] { profiles.write(path); }) == StepOutcome::Abandoned) {
            request_.applied = false;
            return resetOptions();
        }
    }
    callHook(h.saveSettings);
    closing_ = true;
    finish();
    callHook(h.redrawMap);
}

// ---------------------------------------------------------------- standard

void frmOption::saveAsStandard()
{
    const QString path = programFile(QStringLiteral("\\TD_stnd.fil"));
    // The question names the day the standard was last saved, as a short date.
    if (const std::optional<double> saved = fileDateValue(path)) {
        const QString date = formatDate(*saved, shortDateFormat.isEmpty() ? shortDateMask() : shortDateFormat);
        const int answer = showMessage(resText(2751) + date + resText(2752), QStringLiteral("JJ"),
                                       QStringLiteral("NN"), QString(), resText(2753), 1, QStringLiteral("1"), 3);
        if (answer != 0)
            return;
    }
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()); box && isNumberField(box)) {
        if (!leaveField(box))
            return;
    }
    cmdStnd->setFocus(Qt::OtherFocusReason);
    standardSaved_ = true;
    storeControlValues();
    auto& h = optionsDialogHooks();
    callHook(h.saveSettings);
    callHook(h.saveStandardSettings);
}

void frmOption::restoreStandard()
{
    const int answer = showMessage(resText(2732), QStringLiteral("JJ"), QStringLiteral("NN"), QString(),
                                   resText(2733), 1, QStringLiteral("1"), 3);
    if (answer != 0)
        return;
    const StandardRead read = readStandardHead(programFile(QStringLiteral("\\TD_stnd.fil")));
    if (!read.head) {
        // Nothing is restored: say so and change nothing.
        QString why = resText(3921);
        if (!read.missing)
            why += QStringLiteral(" (") + rtfEscape(read.problem) + QStringLiteral(")");
        showMessage(why, QStringLiteral("OO"), QString(), QString(), resText(2733), 0, QStringLiteral("0"), 3);
        return;
    }
    const StandardHead& head = *read.head;
    const int16_t languageBefore = int16_t(languageOffset);
    // Abbrechen to the unit question keeps the trip as it is: the units
    // shown go back to those from before the restore, which the trip's
    // figures are in, not to the restored ones.
    const UnitSettings unitsBefore = unitSettings;
    // The snapshot keeps the style the dialog opened with: the apply compares
    // against it whether the overview's colours changed.
    const CalcSettings calcBefore = calcSettings;
    takeStandardHead(head);
    // Under a route calculation its settings and the units stay as they
    // are (the units' page is hidden then): the run reads its settings at
    // every leg and writes its figures in the units it began with, into a
    // trip that must go on naming them.
    if (calcRunning != 0) {
        calcSettings = calcBefore;
        const int16_t listOption = unitSettings.dbListOption;
        unitSettings = unitsBefore;
        unitSettings.dbListOption = listOption;
    }
    if (optionsDialogHooks().setViewSwitches)
        optionsDialogHooks().setViewSwitches(head.viewSwitches1);
    // The dialog's choices show what was restored, so that the apply keeps it.
    checkOnly(portDatabaseMode ? optDB[1] : optDB[0], portDatabaseMode ? optDB[0] : optDB[1]);
    checkOnly(mapView.fastScroll ? scrOptF : scrOptD, mapView.fastScroll ? scrOptD : scrOptF);
    checkOnly(mapView.wpNamesPortsOnly ? OptOnlyPort[0] : optAllWayp[0],
              mapView.wpNamesPortsOnly ? optAllWayp[0] : OptOnlyPort[0]);
    checkOnly(mapView.wpCirclesTargetsOnly ? OptOnlyPort[1] : optAllWayp[1],
              mapView.wpCirclesTargetsOnly ? optAllWayp[1] : OptOnlyPort[1]);
    chkDBv->setChecked(unitSettings.dbListOption != 0);
    selectButton(optBV, fuelButtonOf(unitSettings.fuelUnit));
    selectButton(optD, distanceButtonOf(unitSettings.distUnit));
    selectButton(optSpd, speedButtonOf(unitSettings.speedUnit));
    fuelDensity = unitSettings.density;
    txtSpezD->setText(optionsNumberText(fuelDensity));
    if (languageOffset != languageBefore)
        callHook(optionsDialogHooks().applyLanguage);
    applyOptionsSince(unitsBefore);
}

// ---------------------------------------------------------------- language

void frmOption::languageClicked()
{
    if (loading_ || !isVisible())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    languageOffset = OptLang[1]->isChecked() ? 0 : 3000;
    setCaptions();
    setFuelUnitCaptions();
    // The colour and paper lists follow, keeping their selection.
    for (QListWidget* l : lstkartFarb)
        for (int k = 0; k < l->count() && k < mapColorCount; ++k)
            l->item(k)->setText(resText(2714 + k));
    callHook(optionsDialogHooks().applyLanguage);
    QApplication::restoreOverrideCursor();
    update();
}

void frmOption::setFuelUnitCaptions()
{
    const std::optional<int> distance = checkedButton(optD, {1, 3, 0});
    for (int i : {1, 0, 3, 4})
        optBV[size_t(i)]->setText(fuelUnitCaption(i, distance));
}

// ---------------------------------------------------------------- folders

void frmOption::fillFolderGrid()
{
    mfgVerz->setHorizontalHeaderLabels({resText(2589), resText(2591)});
    for (int i = 0; i < int(folderPaths.size()); ++i)
        mfgVerz->setItem(i, 0, new QTableWidgetItem(resText(2560 + i)));
    mfgVerz->resizeColumnToContents(0);
    for (int i = 0; i < int(folderPaths.size()); ++i) {
        auto* item = new QTableWidgetItem;
        item->setToolTip(folderPaths[size_t(i)]);
        mfgVerz->setItem(i, 1, item);
    }
    fitFolderTexts();
}

void frmOption::fitFolderTexts()
{
    // The folders are shortened to the width of the column as it stands
    // (the grid gets its width only when its tab is first shown, and again
    // with every change of the dialog's size), less the cell's text margins.
    const QFontMetricsF metrics(mfgVerz->font());
    const int margins = 2 * (mfgVerz->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, mfgVerz) + 1);
    const double width = std::max(40, mfgVerz->columnWidth(1) - margins);
    for (int i = 0; i < int(folderPaths.size()); ++i)
        if (QTableWidgetItem* item = mfgVerz->item(i, 1))
            item->setText(fitText(metrics, folderPaths[size_t(i)], width, false));
}

void frmOption::chooseFolder()
{
    const int row = mfgVerz->currentRow();
    if (row < 0 || row >= int(folderPaths.size()))
        return;
    const QString chosen = selectFolder(mfgVerz->item(row, 0)->text(), folderPaths[size_t(row)], programFolder());
    if (chosen.isEmpty())
        return;
    // A folder whose stored form does not fit its entry is refused.
    if (collapseAppPath(chosen).size() > 500) {
        userInteraction().messageBox(resText(3922), MsgBox::OkOnly | MsgBox::Exclamation, resText(2580));
        return;
    }
    folderPaths[size_t(row)] = chosen;
    fillFolderGrid();
}

}  // namespace crv
