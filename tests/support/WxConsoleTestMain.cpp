// main() for tests that use the GUI library's non-window services (strings, paths,
// files): initialises the library without a display.
#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        fprintf(stderr, "cannot initialise the GUI library\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
