// Which Qt platform plugin the program asks for, from the session it starts in.
#pragma once

#include <optional>
#include <string>

// The variables the choice reads; each is unset or holds its value.
struct SessionEnvironment {
    std::optional<std::string> qtPlatform = std::nullopt;      // QT_QPA_PLATFORM, the user's own
    std::optional<std::string> waylandDisplay = std::nullopt;  // WAYLAND_DISPLAY
    std::optional<std::string> x11Display = std::nullopt;      // DISPLAY, XWayland's there
    std::optional<std::string> sessionType = std::nullopt;     // XDG_SESSION_TYPE
};

// The platform list to set as QT_QPA_PLATFORM, or nothing to leave Qt's own choice. In a
// Wayland session with XWayland at hand, the window goes through XWayland: there the
// compositor draws the title bar and honours the fixed size and the missing minimise and
// maximise buttons, where Qt 6.4 would draw a title bar of its own that offers both, or none at
// all where it finds no EGL. Without XWayland, Wayland it is.
std::optional<std::string> PreferredPlatform(const SessionEnvironment& session);

// The environment of this process.
SessionEnvironment CurrentSession();
