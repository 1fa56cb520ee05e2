// The program started on a fresh program folder, for the frame's tests: the
// same start-up call as the program's, with the scripted interaction at the
// user's edge.
#pragma once

#include "core/program_folder.h"
#include "dialogs/ui/frmCols.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/frmSplash.h"
#include "placedb/place_records.h"
#include "trip/trip_text_format.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace crvtest {

// Lets events run while `busy` holds, for at most `ms` milliseconds; true
// when it stopped holding.
template <class Busy>
bool runEventsWhile(Busy busy, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (busy() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return !busy();
}

// Lets events run for `ms` milliseconds (timers, a resize settling).
inline void runEventsFor(int ms)
{
    runEventsWhile([] { return true; }, ms);
}

// A click on the toolbar's button of that number, as the pointer makes it.
inline void clickToolbarButton(crv::MDI1& f, int button)
{
    QAction* a = f.toolbarButton(button);
    ASSERT_NE(a, nullptr);
    auto* bar = f.findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QWidget* w = bar->widgetForAction(a);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
}

// One port of a two-port trip file; longitudes west positive.
struct TripPort {
    const char* name;
    float lon;
    float lat;
};

// A trip file of two ports.
inline void writePortToPortTrip(const QString& path, const QString& title, TripPort from, TripPort to)
{
    crv::DocumentHeader h;
    h.count = 2;
    h.title = title;
    std::vector<crv::TripWaypoint> wps(3);
    for (int i : {1, 2}) {
        const TripPort& p = i == 1 ? from : to;
        wps[size_t(i)].name = QString::fromUtf8(p.name);
        wps[size_t(i)].lon = p.lon;
        wps[size_t(i)].lat = p.lat;
        wps[size_t(i)].kind = crv::DestinationPoint;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(crv::formatTripText(h, wps, crv::CalcSettings{}, crv::ShipRecord{}, crv::MapView{}));
}

// Across the Atlantic, Kiel to New York: a track long enough to see.
inline void writeAtlanticTrip(const QString& path)
{
    writePortToPortTrip(path, QStringLiteral("Kiel - New York"), {"Kiel", -10.15f, 54.33f}, {"New York", 74.0f, 40.7f});
}

// The started main window. The window may delete itself when it closes (as
// the program's does); the handle then holds nothing.
class FrameHandle {
public:
    crv::MDI1* get() const { return p_.data(); }
    crv::MDI1* operator->() const { return p_.data(); }
    crv::MDI1& operator*() const { return *p_; }
    explicit operator bool() const { return !p_.isNull(); }
    void reset(crv::MDI1* f = nullptr)
    {
        delete p_.data();
        p_ = f;
    }

private:
    QPointer<crv::MDI1> p_;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::setProgramFolder(home.path());
        // An empty port database: the load finds its place database.
        QDir(home.path()).mkpath(QStringLiteral("files"));
        crv::RecordWriter w;
        crv::writePlaceDatabase(w, crv::PlaceDatabase{{crv::PlaceRecord{}}, 0});
        QFile f(home.filePath(QStringLiteral("files/pl")));
        if (f.open(QIODevice::WriteOnly))
            f.write(w.data());
        f.close();
        // An empty list of fixed places.
        crv::RecordWriter list;
        crv::writePlaceList(list, {});
        QFile sln(home.filePath(QStringLiteral("files/sln")));
        if (sln.open(QIODevice::WriteOnly))
            sln.write(list.data());
        writeEmptyMapData();
        // A trip without stored column widths opens the column chooser with
        // its trip manager; the user takes every column unless a test
        // answers the chooser itself.
        chooserAnswer.setInterval(20);
        QObject::connect(&chooserAnswer, &QTimer::timeout, [this] {
            auto* d = qobject_cast<crv::frmCols*>(QApplication::activeModalWidget());
            if (!d || !answerColumnChooser)
                return;
            for (int i = 0; i < d->lstC->count(); ++i)
                d->lstC->item(i)->setCheckState(Qt::Checked);
            d->cmdOK->click();
        });
        chooserAnswer.start();
        // A window manager gives the keyboard back to the frame when a
        // dialog over it closes; the test platform leaves no window active.
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &chooserAnswer, [this](QWindow* w) {
            if (!w)
                QTimer::singleShot(0, &chooserAnswer, [this] { activateFrame(); });
        });
    }
    void TearDown() override
    {
        chooserAnswer.stop();
        frame.reset();
    }

    // Starts the program as its own entry point does (and counts the program
    // endings instead of ending the test). With `installedFiles` and no data
    // folder in the program folder, the start-up copies that one in.
    crv::MDI1& start(const QString& commandLine = {}, const QString& installedFiles = {})
    {
        frame.reset();
        crv::StartupOptions options;
        options.commandLine = commandLine;
        options.installedFiles = installedFiles;
        const crv::StartupResult r = crv::startProgram(options);
        if (!r.frame) {
            ADD_FAILURE() << "the program did not start";
            std::abort();
        }
        frame.reset(r.frame);
        frame->endProgram = [this] { ++endings; };
        // The program comes up maximised on the screen; the tests work on a
        // window of their own size, as a user who resized it.
        frame->showNormal();
        frame->resize(1024, 720);
        QApplication::processEvents();
        // The frame settles at its new size (the small map and the tool
        // windows find their places) before the test begins.
        runEventsWhile([this] { return frame && frame->resizePending(); }, 2000);
        QApplication::processEvents();
        return *frame;
    }
    QString homeFile(const QString& name) const { return home.filePath(name); }
    // Makes a child window the active one, as a click on it does.
    void activateFrame()
    {
        if (!QApplication::activeWindow() && frame && frame->isVisible() && !QApplication::activeModalWidget()) {
            frame->activateWindow();
            QApplication::processEvents();
        }
    }
    void activate(crv::MDI1& f, const QString& window)
    {
        activateFrame();
        if (QMdiSubWindow* sw = f.subWindowOf(window))
            f.mdiArea()->setActiveSubWindow(sw);
        QApplication::processEvents();
    }

    // A trip file of two ports, Kiel and Oslo.
    static void writeKielOsloTrip(const QString& path)
    {
        writePortToPortTrip(path, QStringLiteral("Kiel - Oslo"), {"Kiel", -10.15f, 54.33f}, {"Oslo", -10.75f, 59.9f});
    }

    // A map data folder without outlines, so that the map window loads
    // without a report: empty river and border sets and indexes, empty point
    // files and one geographic name.
    void writeEmptyMapData()
    {
        QDir(home.path()).mkpath(QStringLiteral("files"));
        auto put = [&](const char* name, const QByteArray& bytes) {
            QFile f(home.filePath(QStringLiteral("files/") + QString::fromLatin1(name)));
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        };
        const QByteArray zero4(4, '\0');
        for (const char* n : {"wr4ex", "wbex", "wclR", "wlR"})
            put(n, zero4);
        put("wcl5ex", {});
        put("wl5ex", {});
        put("wwgeon", QByteArray(15, '\0'));  // one unnamed name
        // The small map's world picture.
        QImage world(902, 451, QImage::Format_RGB32);
        world.fill(Qt::darkBlue);
        world.save(home.filePath(QStringLiteral("files/litmap.bmp")), "BMP");
    }

    QTemporaryDir home;
    FrameHandle frame;
    bool answerColumnChooser = true;
    QTimer chooserAnswer;
    int endings = 0;
};

}  // namespace crvtest
