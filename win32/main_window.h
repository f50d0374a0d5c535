// The calculator's only window on Windows: the shared design drawn with the system's own
// controls, laid out for the window's DPI and again whenever the DPI changes.
#pragma once

#include <windows.h>

#include "design/form1_design.h"
#include "win32/gdi_handles.h"

class Form1 {
public:
    // Creates the window and its controls, hidden, with the focus ready in Text1.
    explicit Form1(HINSTANCE instance);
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

    void CreateControls(HINSTANCE instance);
    void ApplyDpi(UINT dpi);
    void SizeClientArea(int width, int height, UINT dpi);

    void BtnJSClick();
    void BtnQuitClick();
    void OnActivate(WPARAM state);
    void OnNextDlgCtl(WPARAM target, LPARAM byHandle);
    void OnDpiChanged(UINT dpi, const RECT& suggested);

    HWND window_ = nullptr;
    HWND Label1 = nullptr;
    HWND Text1 = nullptr;
    HWND BtnJS = nullptr;
    HWND Text2 = nullptr;
    HWND BtnQuit = nullptr;
    // Where the focus was when the window lost activation, to put it back on return.
    HWND lastFocus_ = nullptr;

    FontHandle textBoxFont_;
    FontHandle dialogFont_;
    IconHandle bigIcon_;
    IconHandle smallIcon_;
};
