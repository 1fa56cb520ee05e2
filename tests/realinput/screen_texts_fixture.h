// The program in German or English (the test's parameter) with data that
// makes its texts long, for the checks of what menus, combo lists,
// tooltips and status panels show on the screen (screen_texts_look.h): a
// trip of 123 waypoints whose title, waypoint names and file name are 30
// characters long or more, spread round the world so that its figures
// run to five digits.
#pragma once

#include "screen_texts_look.h"
#include "text_fit_fixture.h"

#include "frame/ui/MDI1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>

#include <string>
#include <vector>

namespace crvtest {

class ScreenTextsFixture : public TextFitFixture {
protected:
    // The trip's title, 30 characters.
    static QString longTitle() { return QStringLiteral("Weltreise Nordatlantik Pazifik"); }

    // The long trip written into the user's folder; its path.
    QString writeLongTrip()
    {
        names_.clear();
        std::vector<TripPoint> points;
        const int count = 123;
        names_.reserve(count);
        for (int i = 0; i < count; ++i)
            names_.push_back(QStringLiteral("Wegpunkt %1 Ueberseehafenkai").arg(i + 1, 3, 10, QLatin1Char('0')).toStdString());
        for (int i = 0; i < count; ++i) {
            // West to east round the world and back, between 40 S and 50 N.
            const float lon = 170.f - float(i % 60) * 5.7f;
            const float lat = -40.f + float(i % 19) * 5.f;
            points.push_back({names_[size_t(i)].c_str(), lon, lat,
                              i == 0 || i == count - 1 ? crv::DestinationPoint : crv::SeaWaypoint});
        }
        const QString path = userFile(QStringLiteral("Weltreise_Nordatlantik_Pazifik_Sommer_2007.DAT"));
        writeTrip(path, points, QString(), longTitle(), QStringLiteral("Mit Zwischenhalten"));
        return path;
    }

    // The long trip on the command line, the program in the test's
    // language.
    void startWithLongTrip()
    {
        startOnScreen(writeLongTrip());
        toLanguage();
    }

    // Every menu of the menu bar opened with the pointer, and each submenu
    // in it that is offered: what they show judged on the screen, each
    // fault under `state`.
    void lookAtMenuBar(const QString& state)
    {
        QMenuBar* bar = frame->menuBar();
        letRun(100);
        found_ << menuBarFaults(bar, screenShot(), state);
        for (QAction* top : bar->actions()) {
            QMenu* m = top->menu();
            if (!m || !top->isVisible() || !top->isEnabled())
                continue;
            clickAt(bar, bar->actionGeometry(top).center());
            if (!shownOnScreen(m)) {
                found_ << state + QStringLiteral(": the menu ") + m->objectName() + QStringLiteral(" did not open");
                closeMenus();
                continue;
            }
            lookAtOpenMenu(m, state + QStringLiteral(", ") + m->objectName());
            closeMenus();
        }
    }

    // The menu open on the screen judged, then each of its submenus opened
    // by a click on its item and judged in turn.
    void lookAtOpenMenu(QMenu* m, const QString& where)
    {
        letRun(50);
        const QImage screen = screenShot();
        keepForTheEye(screen, where);
        found_ << openMenuFaults(m, screen, where);
        opened_.insert(m->objectName());
        for (QAction* a : m->actions()) {
            QMenu* sub = a->menu();
            if (!sub || !a->isVisible() || !a->isEnabled())
                continue;
            clickAt(m, m->actionGeometry(a).center());
            if (!shownOnScreen(sub)) {
                found_ << where + QStringLiteral(": the submenu ") + sub->objectName() + QStringLiteral(" did not open");
                continue;
            }
            lookAtOpenMenu(sub, where + QStringLiteral(" > ") + sub->objectName());
            pressKey(QStringLiteral("Escape"));
            EXPECT_TRUE(waitUntil([sub] { return !sub->isVisible(); })) << sub->objectName().toStdString();
        }
    }

    // Every menu reachable from the menu bar that no state opened.
    QStringList menusNeverOpened() const
    {
        QStringList never;
        std::vector<QMenu*> todo;
        for (QAction* a : frame->menuBar()->actions())
            if (a->menu())
                todo.push_back(a->menu());
        while (!todo.empty()) {
            QMenu* m = todo.back();
            todo.pop_back();
            if (!opened_.contains(m->objectName()))
                never << m->objectName();
            for (QAction* a : m->actions())
                if (a->menu() && a->isVisible())
                    todo.push_back(a->menu());
        }
        return never;
    }

    // For a look by eye: the screen into CRV_SHOT_DIR when it names a folder.
    void keepForTheEye(const QImage& screen, QString what) const
    {
        const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
        if (dir.isEmpty())
            return;
        what.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        screen.save(QDir(dir).filePath(QStringLiteral("screen_texts_%1_%2.png").arg(english() ? QStringLiteral("en") : QStringLiteral("de"), what)));
    }

    static bool shownOnScreen(QWidget* w)
    {
        return waitUntil([w] { return w->isVisible() && viewableOnServer(w); }, 10000);
    }

    static void closeMenus()
    {
        for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
            pressKey(QStringLiteral("Escape"));
            letRun(30);
        }
        EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    }

    std::vector<std::string> names_;
    QSet<QString> opened_;
};

}  // namespace crvtest
