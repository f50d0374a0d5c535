/*
 * Converts between UTF-8 and UTF-16 in two passes: one call measures the output, and a second
 * fills a string of exactly that size. It also reads a window's text into a buffer sized from its
 * reported length.
 */
#include "win32/utf16.h"

#include <windows.h>

#include <limits>

namespace {

// The conversion functions take lengths as int, so a longer input would not survive the cast.
bool FitsConversion(std::size_t length) {
    return length <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}

}  // namespace

std::wstring Utf16FromUtf8(std::string_view utf8) {
    if (utf8.empty() || !FitsConversion(utf8.size())) {
        return {};
    }
    const int inLength = static_cast<int>(utf8.size());
    // With no output buffer, the call returns the units needed; an explicit length counts no
    // terminator.
    const int outLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inLength, nullptr, 0);
    std::wstring utf16(static_cast<std::size_t>(outLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inLength, utf16.data(), outLength);
    return utf16;
}

std::string Utf8FromUtf16(std::wstring_view utf16) {
    if (utf16.empty() || !FitsConversion(utf16.size())) {
        return {};
    }
    const int inLength = static_cast<int>(utf16.size());
    const int outLength =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), inLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(outLength), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), inLength, utf8.data(), outLength, nullptr,
                        nullptr);
    return utf8;
}

std::wstring WindowText(HWND window) {
    // One extra unit for the terminator GetWindowTextW writes; resizing to what was copied drops
    // it, e.g. length 5 gives 6, copied 5.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}
