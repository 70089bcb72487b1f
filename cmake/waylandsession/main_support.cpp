// The main() of the tests of the programs in a Wayland session: the X
// display and the compositor come up before the tests and go after them.

#include "cmake/waylandsession/sessions.h"
#include "cmake/waylandsession/westonsession.h"

#include "classlib/tests/windowsystem/xsession.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace sessiontest {

namespace {
std::unique_ptr<classlib::test::TXSession> TheXDisplay;
std::unique_ptr<TWestonSession> TheCompositor;
} // namespace

const classlib::test::TXSession* XDisplay()
{
    return TheXDisplay.get();
}

const TWestonSession* Compositor()
{
    return TheCompositor.get();
}

} // namespace sessiontest

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    // Listing the tests starts nothing.
    if (!GTEST_FLAG_GET(list_tests)) {
        sessiontest::TheXDisplay = std::make_unique<classlib::test::TXSession>();
        sessiontest::TheCompositor = std::make_unique<sessiontest::TWestonSession>();
    }
    const int result = RUN_ALL_TESTS();
    sessiontest::TheCompositor.reset();
    sessiontest::TheXDisplay.reset();
    return result;
}
