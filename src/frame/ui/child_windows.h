// The windows of later subsystems that the frame creates and docks (the map
// `main` is the map's own window): the trip manager `frmTrpM`, the calculation output `frmberech`, the
// database `frmDB`, the info window `frmInfo` and the small map `litmap`.
// Each is an empty window with its name until its own subsystem fills it;
// each registers itself under its name while it exists.
#pragma once

#include "map/ui/map_window.h"

#include <QWidget>

namespace crv {

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    ChildWindow(const QString& name, const QString& caption, QWidget* parent = nullptr);
    ~ChildWindow() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
};

class frmTrpM : public ChildWindow {
    Q_OBJECT
public:
    explicit frmTrpM(QWidget* parent = nullptr) : ChildWindow(QStringLiteral("frmTrpM"), QString(), parent) {}
};

// The calculation window keeps which of its two layouts it shows: the first
// when numbered text setting 1 is "1" at its load; the settings writer
// stores it back.
class frmberech : public ChildWindow {
    Q_OBJECT
    Q_PROPERTY(bool firstLayout MEMBER firstLayout)
public:
    explicit frmberech(QWidget* parent = nullptr);
    bool firstLayout = true;
};

class frmDB : public ChildWindow {
    Q_OBJECT
public:
    explicit frmDB(QWidget* parent = nullptr) : ChildWindow(QStringLiteral("frmDB"), QString(), parent) {}
};

class frmInfo : public ChildWindow {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* parent = nullptr) : ChildWindow(QStringLiteral("frmInfo"), QString(), parent) {}
};

class litmap : public ChildWindow {
    Q_OBJECT
public:
    explicit litmap(QWidget* parent = nullptr) : ChildWindow(QStringLiteral("litmap"), QString(), parent) {}
};

}  // namespace crv
