// Which platform the Linux program asks Qt for, by the session it starts in.
#include "qt/platform_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/case_name.h"

namespace {

// One session: the environment it starts with and the platform string PreferredPlatform must
// return. An empty optional means no platform is asked for.
struct SessionCase {
    const char* name;
    SessionEnvironment session;
    std::optional<std::string> expected;
    friend void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }
};

class PreferredPlatformTest : public testing::TestWithParam<SessionCase> {};

TEST_P(PreferredPlatformTest, ChoosesThePlatform) {
    // Comparing optionals checks both whether a platform is returned and, if so, its exact string.
    EXPECT_EQ(PreferredPlatform(GetParam().session), GetParam().expected);
}

// Empty: PreferredPlatform names no platform, so Qt picks as it would unaided.
const std::optional<std::string> QtsOwnChoice;
// Qt tries the listed platforms in order, so xcb through XWayland comes first and wayland is the
// fallback.
const std::optional<std::string> ThroughXWayland = "xcb;wayland";

// Across these cases, XWayland is asked for when a Wayland display or session type comes with a
// non-empty X11 display and no non-empty user platform choice. An empty display counts as none,
// and an empty choice counts as no choice.
INSTANTIATE_TEST_SUITE_P(
    Sessions, PreferredPlatformTest,
    testing::Values(
        SessionCase{"X11Session", {.x11Display = ":0", .sessionType = "x11"}, QtsOwnChoice},
        SessionCase{"WaylandWithXWayland",
                    {.waylandDisplay = "wayland-0", .x11Display = ":0", .sessionType = "wayland"},
                    ThroughXWayland},
        SessionCase{"WaylandDisplayAloneWithXWayland",
                    {.waylandDisplay = "wayland-0", .x11Display = ":0"},
                    ThroughXWayland},
        SessionCase{"WaylandSessionTypeAloneWithXWayland",
                    {.x11Display = ":0", .sessionType = "wayland"},
                    ThroughXWayland},
        SessionCase{"WaylandWithoutXWayland",
                    {.waylandDisplay = "wayland-0", .sessionType = "wayland"},
                    QtsOwnChoice},
        SessionCase{"EmptyDisplayIsNoXWayland",
                    {.waylandDisplay = "wayland-0", .x11Display = "", .sessionType = "wayland"},
                    QtsOwnChoice},
        SessionCase{"UserChoseWayland",
                    {.qtPlatform = "wayland", .waylandDisplay = "wayland-0", .x11Display = ":0"},
                    QtsOwnChoice},
        SessionCase{"UserChoseX11",
                    {.qtPlatform = "xcb", .waylandDisplay = "wayland-0", .x11Display = ":0"},
                    QtsOwnChoice},
        SessionCase{"EmptyChoiceIsNoChoice",
                    {.qtPlatform = "", .waylandDisplay = "wayland-0", .x11Display = ":0"},
                    ThroughXWayland},
        SessionCase{"NoSessionAtAll", {}, QtsOwnChoice}),
    CaseName<SessionCase>);

}  // namespace
