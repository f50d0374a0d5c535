/*
 * Turns the session's environment into an optional QT_QPA_PLATFORM list: the X11-first list comes
 * only in a Wayland session that also has an X11 display and no platform set by the user.
 */
#include "qt/platform_choice.h"

#include <cstdlib>

namespace {

bool IsSet(const std::optional<std::string>& variable) {
    return variable.has_value() && !variable->empty();
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

}  // namespace

std::optional<std::string> PreferredPlatform(const SessionEnvironment& session) {
    const bool wayland = IsSet(session.waylandDisplay) || session.sessionType == "wayland";
    // An empty variable counts as unset, so a QT_QPA_PLATFORM set to nothing still lets this
    // choice be made.
    if (IsSet(session.qtPlatform) || !wayland || !IsSet(session.x11Display)) {
        return std::nullopt;
    }
    // Wayland stays behind X11, should the X11 plugin fail to load.
    return "xcb;wayland";
}

SessionEnvironment CurrentSession() {
    return SessionEnvironment{
        .qtPlatform = Variable("QT_QPA_PLATFORM"),
        .waylandDisplay = Variable("WAYLAND_DISPLAY"),
        .x11Display = Variable("DISPLAY"),
        .sessionType = Variable("XDG_SESSION_TYPE"),
    };
}
