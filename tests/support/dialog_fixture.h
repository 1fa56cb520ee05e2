// The common ground of the dialog tests: the German texts and locale (a
// decimal comma), the units sm, kn and t, and the scripted answers of
// crvtest::script(); the locale and the language go back after each test.
#pragma once

#include <gtest/gtest.h>

namespace crvtest {

class GermanDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace crvtest
