// UTF-8, the text of the calculation core, to and from UTF-16, the text of Win32 controls.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

std::wstring Utf16FromUtf8(std::string_view utf8);

// Unpaired surrogates come out as U+FFFD. Text too long for the conversion comes out empty.
std::string Utf8FromUtf16(std::wstring_view utf16);

// The whole text a window or a control holds.
std::wstring WindowText(HWND window);
