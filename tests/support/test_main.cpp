// Test entry point: one QApplication for every test of an executable, and the
// scripted user interaction installed before each test.
#include <QApplication>
#include <gtest/gtest.h>

#include "core/module1.h"
#include "core/scripted_interaction.h"

namespace {
class ResetEnvironment : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        crv::resetModule1();
        crv::setUserInteraction(std::make_unique<crv::ScriptedInteraction>());
    }
};
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetEnvironment);
    return RUN_ALL_TESTS();
}
