// A trip manager window made without the main window: the menu items and
// toolbar buttons it asks for are plain actions made on demand, and what it
// asks of the frame is counted.
#pragma once

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "testsupport.h"
#include "trip_fixture.h"
#include "trip/trip_text_format.h"
#include "tripmanager/trip_grid_rows.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace crvtest {

class TripManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        crv::languageOffset = 0;
        crv::unitSettings.distUnit = QStringLiteral("sm");
        crv::unitSettings.speedUnit = QStringLiteral("kn");
        crv::unitSettings.fuelUnit = QStringLiteral("t");
        crv::wpClipboardUBound = -1;
        crv::wpClipboardReversed = false;
        crv::tripManagerSeams() = {};
        button(13)->setChecked(true);
    }
    void TearDown() override
    {
        windows.clear();
        crv::wpClipboardReversed = false;
        crv::tripManagerSeams() = {};
        qDeleteAll(actions);
        QLocale::setDefault(QLocale::system());
    }

    // A trip of `n` sea waypoints "WP i" at (i, i / 2) with the default widths.
    static void makeTrip(crv::TripGridRole role, int n, const QString& path = QStringLiteral("/trips/KIEL.DAT"))
    {
        makeNamedTrip(crv::tripHeaderOf(role), crv::tripWaypointsOf(role), n, path);
    }

    QAction* action(const QString& name)
    {
        QAction*& a = actions[name];
        if (!a) {
            a = new QAction(name);
            a->setObjectName(name);
        }
        return a;
    }
    QAction* button(int number)
    {
        QAction* a = action(QStringLiteral("button%1").arg(number));
        if (number == 13 || number == 14 || number == 53)
            a->setCheckable(true);
        return a;
    }

    crv::TripManagerHooks hooks()
    {
        crv::TripManagerHooks h;
        h.menuItem = [this](const QString& item) { return action(item); };
        h.toolbarButton = [this](int b) { return button(b); };
        h.activeWindowName = [this] { return activeName; };
        h.refreshCommandState = [this] { ++commandStateRefreshes; };
        h.arrangeStandard = [this] { ++arrangements; };
        h.openColumnChooser = [this] { ++columnChoosers; };
        return h;
    }

    // Makes, shows and loads a trip manager of the role.
    crv::frmTrpM& open(crv::TripGridRole role = crv::TripGridRole::MainTrip)
    {
        auto w = std::make_unique<crv::frmTrpM>(role, hooks());
        w->resize(900, 420);
        w->show();
        w->load();
        windows.push_back(std::move(w));
        return *windows.back();
    }
    // The window as a user finds it: shown, its grid with the focus.
    crv::frmTrpM& openFocused(crv::TripGridRole role = crv::TripGridRole::MainTrip)
    {
        crv::frmTrpM& w = open(role);
        QApplication::setActiveWindow(&w);
        w.grid()->setFocus();
        QApplication::processEvents();
        return w;
    }

    static QString cell(const crv::frmTrpM& w, int row, crv::TripGridColumn c)
    {
        return w.model()->data(w.model()->index(row - 1, int(c))).toString();
    }

    QHash<QString, QAction*> actions;
    std::vector<std::unique_ptr<crv::frmTrpM>> windows;
    QString activeName = QStringLiteral("frmTrpM");
    int commandStateRefreshes = 0;
    int arrangements = 0;
    int columnChoosers = 0;
};

}  // namespace crvtest
