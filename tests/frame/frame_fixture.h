// A main window loaded on a fresh program folder, for the frame's tests.
#pragma once

#include "core/program_folder.h"
#include "frame/ui/MDI1.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace crvtest {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { crv::setProgramFolder(home.path()); }
    void TearDown() override { frame.reset(); }

    // Creates and loads the main window (and counts the program endings).
    crv::MDI1& start(const QString& commandLine = {})
    {
        frame = std::make_unique<crv::MDI1>(crv::MDI1::Options{commandLine, false});
        frame->endProgram = [this] { ++endings; };
        frame->load();
        frame->show();
        return *frame;
    }
    QString homeFile(const QString& name) const { return home.filePath(name); }

    QTemporaryDir home;
    std::unique_ptr<crv::MDI1> frame;
    int endings = 0;
};

}  // namespace crvtest
