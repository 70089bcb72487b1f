// The main() of the tests against a real window system: the X server and
// its window manager come up before the application and go after it.

#include "classlib/tests/windowsystem/xsession.h"

#include "classlib/core/sysutils.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests starts nothing.
    std::unique_ptr<classlib::test::TXSession> session;
    if (!GTEST_FLAG_GET(list_tests))
        session = std::make_unique<classlib::test::TXSession>();
    const bool real = session && session->Running();
    qputenv("QT_QPA_PLATFORM", real ? "xcb" : "offscreen");
    classlib::test::SetXSession(session.get());
    int result = 0;
    {
        QApplication app(argc, argv);
        classlib::DecimalSeparator = u'.';
        result = RUN_ALL_TESTS();
    }
    // A manager that ended meanwhile failed the tests that ran after it.
    if (real && !session->ManagerRunning()) {
        std::fprintf(stderr, "%s ended during the tests:\n%s\n", qPrintable(session->Manager()),
                     qPrintable(session->ManagerLog()));
        result = 1;
    }
    classlib::test::SetXSession(nullptr);
    return result;
}
