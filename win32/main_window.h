// The calculator's only window on Windows: the shared design drawn with the system's own
// controls, laid out for the window's DPI and again whenever the DPI changes.
#pragma once

#include <windows.h>

#include <string_view>

#include "calc/calculation.h"
#include "design/form1_design.h"
#include "win32/dpi_functions.h"
#include "win32/gdi_handles.h"

class Form1 {
public:
    // Creates the window and its controls, hidden, with the focus ready in Text1. Where Windows
    // refuses the window or a control, Handle() is null. Calculate runs the core's calculation
    // through the core's one entry for front ends; a test may put in another calculation.
    explicit Form1(HINSTANCE instance, const DpiFunctions& dpiFunctions = FindDpiFunctions(),
                   calc::Calculation calculation = calc::CalculateOutcome);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    void Show(int showCommand);

    // The window, for the message loop's dialog keys; null once it is destroyed.
    HWND Handle() const { return window_; }

    // The control the design describes, or null once the window is gone.
    HWND Control(const form1_design::ControlDesign& design) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool CreateControls(HINSTANCE instance);
    void FollowDesignTabOrder();
    void ApplyDpi(UINT dpi);
    void SizeToCaptions();
    void SizeClientArea(int width, int height, UINT dpi);

    void BtnJSClick();
    void BtnQuitClick();
    void ShowRefusal(std::string_view utf8Message);
    void OnDpiChanged(UINT dpi, const RECT& suggested);

    HWND window_ = nullptr;
    DpiFunctions dpiFunctions_;
    calc::Calculation calculation_ = calc::CalculateOutcome;

    FontHandle textBoxFont_;
    FontHandle dialogFont_;
    IconHandle bigIcon_;
    IconHandle smallIcon_;
};
