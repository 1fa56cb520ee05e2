// The windows of later subsystems that the frame creates and docks (the map
// `main` is the map's own window; the trip manager `frmTrpM` is its own,
// tripmanager/ui/frmTrpM.h, the database `frmDB` too, placedb/ui/frmDB.h,
// and the calculation window `frmberech`, routecalc/ui/frmberech.h): the
// small map `litmap` (the info window `frmInfo` is the place database's,
// placedb/ui/frmInfo.h).
// Each is an empty window with its name until its own subsystem fills it;
// each registers itself under its name while it exists, and each follows the
// changes it will show (core/change_notifier.h) by refreshing itself.
#pragma once

#include "map/ui/map_window.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmInfo.h"
#include "routecalc/ui/frmberech.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QWidget>

namespace crv {

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    ChildWindow(const QString& name, const QString& caption, QWidget* parent = nullptr);
    ~ChildWindow() override;

    // How often a change it follows made it refresh.
    int refreshCount() const { return refreshes_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Refreshes the window whenever `signal` of the change notifier fires.
    template <typename Signal>
    void follow(Signal signal);

private:
    void refresh();
    QString name_;
    int refreshes_ = 0;
};

class OverviewMap;

// The small map: the world with the trip and the main map's view rectangle
// (map/ui/overview_map.h), rebuilt when the trip changes, following the view.
class litmap : public ChildWindow {
    Q_OBJECT
public:
    explicit litmap(QWidget* parent = nullptr);
    OverviewMap* overview() const { return overview_; }
    // The stored world picture, files/litmap.bmp of the program folder.
    static QString worldPicturePath();

private:
    OverviewMap* overview_ = nullptr;
};

}  // namespace crv
