// Steps in the options dialog as a user's hand takes them through the X
// server: a page turned to by its tab, the program's messages told by
// their titles, and the settings saved as the standard before the
// distances go over to km.
#pragma once

#include "real_input.h"

#include "core/message.h"
#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "settings/options_rules.h"
#include "settings/ui/frmOption.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <memory>

namespace crvtest::options {

// The titles of the question about a trip's units and of the question
// before the standard settings come back.
constexpr int unitQuestionTitle = 2703;
constexpr int restoreQuestionTitle = 2733;

inline void click(QAbstractButton* b) { clickAt(b, b->rect().center()); }
inline bool isOptions(QWidget* w) { return qobject_cast<crv::frmOption*>(w) != nullptr; }
// The program's message of that title (its string id).
inline std::function<bool(QWidget*)> isMessage(int title)
{
    return [title](QWidget* w) { return qobject_cast<crv::frmAbf*>(w) && w->windowTitle() == crv::resText(title); };
}

// A page of the options dialog, as a user turns to it.
inline void toPage(crv::frmOption* o, crv::OptionsTab page)
{
    if (o->SSTab1->currentIndex() == int(page))
        return;
    QTabBar* tabs = o->SSTab1->tabBar();
    clickAt(tabs, tabs->tabRect(int(page)).center());
    waitUntil([o, page] { return o->SSTab1->currentIndex() == int(page); });
}

// The options dialog, opened by `openOptions`: the unit button `button`
// gives chosen on the units page as a user chooses it, Übernehmen, and the
// question whether to convert the trip (where it comes) answered with
// Umrechnen. Whether the button was chosen and the dialog closed.
inline bool chooseUnit(const std::function<void()>& openOptions,
                       const std::function<QRadioButton*(crv::frmOption*)>& button)
{
    auto chosen = std::make_shared<bool>(false);
    whenModal(isOptions, [button, chosen](QWidget* w) {
        auto* o = static_cast<crv::frmOption*>(w);
        toPage(o, crv::OptionsTab::Units);
        QRadioButton* b = button(o);
        clickAt(b, QPoint(8, b->height() / 2));
        *chosen = waitUntil([b] { return b->isChecked(); }, 5000);
        whenModal(isMessage(unitQuestionTitle),
                  [](QWidget* q) { click(static_cast<crv::frmAbf*>(q)->cmdF[0]); }, 10000);
        click(o->cmdUeber);
    });
    openOptions();
    const bool closed = waitUntil([] { return !QApplication::activeModalWidget(); });
    letRun(300);
    return closed && *chosen;
}

// The options dialog, opened by `openOptions`: the settings as they are
// saved as the standard (on the first page, into `standardFile`); then km
// on the units page, Übernehmen, and the trip's figures converted
// (Umrechnen). Returns once the dialog has closed.
inline void saveStandardThenKm(const std::function<void()>& openOptions, const QString& standardFile)
{
    auto converted = std::make_shared<bool>(false);
    whenModal(isOptions, [standardFile, converted](QWidget* w) {
        auto* o = static_cast<crv::frmOption*>(w);
        toPage(o, crv::OptionsTab::General);
        click(o->cmdStnd);
        waitUntil([standardFile] { return QFile::exists(standardFile); });
        toPage(o, crv::OptionsTab::Units);
        QRadioButton* km = o->optD[0];
        // On the button's mark: the row right of its text takes no click.
        clickAt(km, QPoint(8, km->height() / 2));
        whenModal(isMessage(unitQuestionTitle), [converted](QWidget* q) {
            *converted = true;
            click(static_cast<crv::frmAbf*>(q)->cmdF[0]);
        });
        click(o->cmdUeber);
    });
    openOptions();
    waitUntil([converted] { return *converted && !QApplication::activeModalWidget(); });
}

// On the options dialog: (its Einheiten page chosen,) the distance unit's
// button (0 km, 1 sm), Übernehmen, and the question whether to convert the
// trip answered with Umrechnen (`asked` set as it comes).
inline void switchDistanceUnit(crv::frmOption* o, int distanceButton, const std::shared_ptr<bool>& asked)
{
    toPage(o, crv::OptionsTab::Units);
    QRadioButton* unit = o->optD[size_t(distanceButton)];
    // On the button's mark: the row right of its text takes no click.
    clickAt(unit, QPoint(8, unit->height() / 2));
    whenModal([](QWidget* q) { return qobject_cast<crv::frmAbf*>(q) != nullptr; }, [asked](QWidget* q) {
        *asked = true;
        QPushButton* convert = static_cast<crv::frmAbf*>(q)->cmdF[0];
        clickAt(convert, convert->rect().center());
    });
    clickAt(o->cmdUeber, o->cmdUeber->rect().center());
}
}  // namespace crvtest::options
