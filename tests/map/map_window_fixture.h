// A shown map window of 1000 x 500 pixels on the test world at scale 600,
// its status text kept in `status`. Tests that need more hooks before the
// first drawing install them in installHooks().
#pragma once

#include "map/ui/map_window.h"
#include "map_fixture.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace crvtest {

class MapWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        prepareMapWindowWorld(dir.path(), 600);
        w.setDataFolder(dir.path());
        w.resize(1000, 500);
        w.show();
        w.hooks.setStatusText = [this](const QString& t) { status = t; };
        w.hooks.statusText = [this] { return status; };
        installHooks();
        w.load();
    }
    virtual void installHooks() {}

    QTemporaryDir dir;
    crv::main w;
    QString status;
};

}  // namespace crvtest
