// Lets a long drawing pass learn that Escape was pressed: while a watch is
// alive, the pass may poll it; each poll lets pending window-system events
// in (no timers), notes an Escape key press and holds back every other input
// event, which is delivered again, in order, when the watch ends. What the
// poll lets in may ask the map to redraw: the map window does that after
// the drawing that polled (it never draws inside a drawing).
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

namespace crv {

class EscapeWatch : public QObject {
public:
    EscapeWatch();
    ~EscapeWatch() override;
    // True once Escape was pressed since the watch began.
    bool poll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool escape_ = false;
    bool polling_ = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

}  // namespace crv
