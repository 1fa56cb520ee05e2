// The program started as its start-up starts it, on the delivered data
// folder, in the program folder set before: the first start sets that
// folder up.
#pragma once

#include "frame/ui/MDI1.h"
#include "frame/ui/frmSplash.h"

#include <QApplication>
#include <QString>

namespace crvtest {

// The frame of a start with `commandLine` (a trip to open), whose end of
// the program does nothing, so that deleting it ends no test; nullptr when
// the start failed.
inline crv::MDI1* startOnDeliveredFiles(const QString& commandLine = {})
{
    crv::StartupOptions options;
    options.installedFiles = QStringLiteral(CRV_DATA_FILES_DIR);
    options.commandLine = commandLine;
    const crv::StartupResult r = crv::startProgram(options);
    if (r.frame) {
        r.frame->endProgram = [] {};
        QApplication::processEvents();
    }
    return r.frame;
}

}  // namespace crvtest
