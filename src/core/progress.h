// The one progress display of the program: a bar in the first panel of the
// frame's status bar. Long runs (the map's leg rebuild, later the route
// calculation and slow map loads) report through here; the frame installs
// the real display, without one every call does nothing.
#pragma once

#include <QString>

namespace crv {

class ProgressService {
public:
    virtual ~ProgressService() = default;
    virtual void show() {}                      // visible, value 0
    virtual void setValue(int /*percent*/) {}   // 0..100
    virtual void setText(const QString&) {}     // text of the first status panel
    virtual void hide() {}
};

ProgressService& progressService();
// Installs the display; nullptr goes back to the silent one.
void setProgressService(ProgressService* service);

}  // namespace crv
