// The test program's own X server: started before the application object
// exists, ended with the program.
#include "real_input.h"
#include "test_main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct OwnDisplay {
    OwnDisplay()
    {
        crvtest::beforeApplication() = [](int argc, char** argv) {
            // Listing the tests needs no screen.
            for (int i = 1; i < argc; ++i)
                if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
                    return;
            QString why;
            if (!crvtest::startOwnDisplay(&why)) {
                std::fprintf(stderr, "No X server for the tests: %s\n", qPrintable(why));
                std::exit(1);
            }
            std::atexit(crvtest::stopOwnDisplay);
        };
    }
} ownDisplay;

}  // namespace
