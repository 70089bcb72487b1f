// The platforms a program asks Qt for: X where the session offers a display,
// and never against what the user set.

#include "classlib/controls/windowsystem.h"

#include <gtest/gtest.h>

namespace classlib {
namespace {

TEST(WindowSystem, XIsTriedFirstOnlyWhereTheUserLeftTheChoiceAndThereIsADisplay)
{
    struct TCase {
        const char* Name;
        QByteArray UserPlatform;
        QByteArray Display;
        QByteArray Platforms;
    };
    const TCase cases[] = {
        {"wayland session offering XWayland", {}, ":0", "xcb;wayland"},
        {"empty platform reads as unset", "", ":1", "xcb;wayland"},
        {"remote display", {}, "host:10.0", "xcb;wayland"},
        {"user asks for wayland", "wayland", ":0", {}},
        {"user asks for xcb", "xcb", ":0", {}},
        {"user's own list", "wayland;xcb", ":0", {}},
        {"headless", "offscreen", ":0", {}},
        {"no X display", {}, {}, {}},
        {"empty display", {}, "", {}},
        {"user's choice without a display", "wayland", {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PlatformsToTry(c.UserPlatform, c.Display), c.Platforms);
    }
}

} // namespace
} // namespace classlib
