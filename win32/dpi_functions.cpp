#include "win32/dpi_functions.h"

namespace {

// GetDpiForMonitor's MDT_EFFECTIVE_DPI: the DPI the user chose for the monitor.
constexpr int EffectiveDpi = 0;

// Casts a looked-up function to its type; FARPROC is the generic function pointer of the API.
template <typename Function>
Function Find(HMODULE module, const char* name) {
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The DPI the whole desktop was set up with: what Windows 7 uses for every window.
UINT SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

int ScaledFromSystemDpi(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

}  // namespace

DpiFunctions FindDpiFunctions() {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // Loaded for the life of the process: the functions found in it stay valid.
    const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    DpiFunctions functions;
    functions.getDpiForWindow =
        Find<decltype(functions.getDpiForWindow)>(user32, "GetDpiForWindow");
    functions.adjustWindowRectExForDpi =
        Find<decltype(functions.adjustWindowRectExForDpi)>(user32, "AdjustWindowRectExForDpi");
    functions.getSystemMetricsForDpi =
        Find<decltype(functions.getSystemMetricsForDpi)>(user32, "GetSystemMetricsForDpi");
    functions.systemParametersInfoForDpi =
        Find<decltype(functions.systemParametersInfoForDpi)>(user32, "SystemParametersInfoForDpi");
    functions.getDpiForMonitor =
        Find<decltype(functions.getDpiForMonitor)>(shcore, "GetDpiForMonitor");
    return functions;
}

UINT WindowDpi(const DpiFunctions& functions, HWND window) {
    if (functions.getDpiForWindow != nullptr) {
        const UINT dpi = functions.getDpiForWindow(window);
        if (dpi != 0) {
            return dpi;
        }
    }
    if (functions.getDpiForMonitor != nullptr) {
        UINT x = 0;
        UINT y = 0;
        const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
        if (SUCCEEDED(functions.getDpiForMonitor(monitor, EffectiveDpi, &x, &y)) && y != 0) {
            return y;
        }
    }
    return SystemDpi();
}

RECT FrameForClientArea(const DpiFunctions& functions, RECT client, DWORD style, DWORD exStyle,
                        UINT dpi) {
    RECT frame = client;
    if (functions.adjustWindowRectExForDpi == nullptr ||
        !functions.adjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi)) {
        // The frame at the system's DPI; the caller corrects by the client area it gets.
        frame = client;
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    }
    return frame;
}

int SystemMetricAtDpi(const DpiFunctions& functions, int metric, UINT dpi) {
    if (functions.getSystemMetricsForDpi != nullptr) {
        return functions.getSystemMetricsForDpi(metric, dpi);
    }
    return ScaledFromSystemDpi(GetSystemMetrics(metric), dpi);
}

LOGFONTW MessageFontAtDpi(const DpiFunctions& functions, UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (functions.systemParametersInfoForDpi != nullptr &&
        functions.systemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                             dpi)) {
        return metrics.lfMessageFont;
    }
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        // Windows' own default, rather than no font at all.
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof metrics.lfMessageFont,
                   &metrics.lfMessageFont);
    }
    metrics.lfMessageFont.lfHeight = ScaledFromSystemDpi(metrics.lfMessageFont.lfHeight, dpi);
    return metrics.lfMessageFont;
}
