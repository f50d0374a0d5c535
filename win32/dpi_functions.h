// The per-monitor DPI functions of newer Windows, found at run time, with what Windows 7 offers
// in their place: the program imports none of them, so it loads wherever it may run.
#pragma once

#include <windows.h>

// The newer functions this Windows has; each missing one is null.
struct DpiFunctions {
    // Windows 10 1607 and later.
    UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    int(WINAPI* getSystemMetricsForDpi)(int, UINT) = nullptr;
    BOOL(WINAPI* systemParametersInfoForDpi)(UINT, UINT, void*, UINT, UINT) = nullptr;
    // Windows 8.1 and later, from shcore: a monitor's own DPI.
    HRESULT(WINAPI* getDpiForMonitor)(HMONITOR, int, UINT*, UINT*) = nullptr;
};

// Looks the functions up in user32 and shcore.
DpiFunctions FindDpiFunctions();

// The DPI the window is drawn at: its own, its monitor's, or the system's.
UINT WindowDpi(const DpiFunctions& functions, HWND window);

// The frame around a client area of this size at this DPI.
RECT FrameForClientArea(const DpiFunctions& functions, RECT client, DWORD style, DWORD exStyle,
                        UINT dpi);

// A system metric (an icon's size, say) at this DPI.
int SystemMetricAtDpi(const DpiFunctions& functions, int metric, UINT dpi);

// The font Windows gives its message boxes, at this DPI.
LOGFONTW MessageFontAtDpi(const DpiFunctions& functions, UINT dpi);
