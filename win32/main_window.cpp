#include "win32/main_window.h"

#include <cmath>
#include <cwchar>
#include <iterator>

#include "calc/calculation.h"
#include "win32/resource_ids.h"
#include "win32/utf16.h"

namespace {

constexpr wchar_t WindowClassName[] = L"TavrinForm1";

// A fixed frame with the system menu and the close box only: no resizing, no minimise or
// maximise.
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD WindowExStyle = 0;

// Control identifiers. BtnQuit is IDCANCEL, so Esc from the dialog manager clicks it; none is
// IDOK, so the Enter the dialog manager sends as IDOK clicks nothing.
constexpr int FirstControlId = 100;
constexpr int NoControlId = -1;

constexpr double PointsPerInch = 72.0;

struct ControlClass {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

ControlClass ClassFor(form1_design::ControlKind kind) {
    using form1_design::ControlKind;
    constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
    switch (kind) {
        case ControlKind::Label:
            return {L"STATIC", Child | SS_LEFT | SS_NOPREFIX, 0};
        case ControlKind::SingleLineText:
            return {L"EDIT", Child | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            return {L"BUTTON", Child | WS_TABSTOP | BS_PUSHBUTTON, 0};
        case ControlKind::MultiLineText:
            // No scroll bars and no horizontal scrolling, so long lines wrap; Enter starts a
            // new line as the user types.
            return {L"EDIT",
                    Child | WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                    WS_EX_CLIENTEDGE};
    }
    return {L"STATIC", Child, 0};
}

int ControlIdFor(const form1_design::ControlDesign* design, std::size_t index) {
    if (design == &form1_design::BtnQuit) {
        return IDCANCEL;
    }
    return FirstControlId + static_cast<int>(index);
}

int ControlIdOf(const form1_design::ControlDesign& design) {
    const auto& controls = form1_design::Controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == &design) {
            return ControlIdFor(controls[i], i);
        }
    }
    return NoControlId;
}

FontHandle TextBoxFontFor(UINT dpi) {
    const form1_design::FontDesign& design = form1_design::TextBoxFont;
    LOGFONTW font{};
    font.lfHeight = -static_cast<LONG>(std::lround(design.pointSize * dpi / PointsPerInch));
    font.lfWeight = design.weight;
    font.lfCharSet = static_cast<BYTE>(design.charset);
    const std::wstring face = Utf16FromUtf8(design.localFace);
    wcsncpy(font.lfFaceName, face.c_str(), std::size(font.lfFaceName) - 1);
    return FontHandle(CreateFontIndirectW(&font));
}

// The system's own dialog font, the one its message boxes use, at this DPI.
FontHandle DialogFontFor(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return FontHandle(CreateFontIndirectW(&metrics.lfMessageFont));
}

IconHandle AppIcon(HINSTANCE instance, int widthMetric, int heightMetric, UINT dpi) {
    return IconHandle(
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(TAVRIN_ICON), IMAGE_ICON,
                                      GetSystemMetricsForDpi(widthMetric, dpi),
                                      GetSystemMetricsForDpi(heightMetric, dpi), LR_DEFAULTCOLOR)));
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, WindowClassName, &existing)) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = WindowClassName;
    RegisterClassExW(&windowClass);
}

}  // namespace

Form1::Form1(HINSTANCE instance) {
    RegisterWindowClass(instance, &Form1::WindowProc);
    const std::wstring caption = Utf16FromUtf8(form1_design::Caption);
    // Sized once the window knows its DPI; the system picks where it goes.
    CreateWindowExW(WindowExStyle, WindowClassName, caption.c_str(), WindowStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        return;
    }
    CreateControls(instance);
    ApplyDpi(GetDpiForWindow(window_));
    SetFocus(Text1);
    lastFocus_ = Text1;
}

Form1::~Form1() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void Form1::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

HWND Form1::Control(const form1_design::ControlDesign& design) const {
    return window_ == nullptr ? nullptr : GetDlgItem(window_, ControlIdOf(design));
}

LRESULT CALLBACK Form1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = window_;
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                const int id = LOWORD(wParam);
                if (id == ControlIdOf(form1_design::BtnJS)) {
                    BtnJSClick();
                } else if (id == IDCANCEL) {
                    BtnQuitClick();
                }
            }
            return 0;
        case WM_ACTIVATE:
            OnActivate(wParam);
            return 0;
        case WM_NEXTDLGCTL:
            OnNextDlgCtl(wParam, lParam);
            return 0;
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            // The close box, the system menu's Close, and Esc in the report box all act as Exit.
            BtnQuitClick();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            window_ = nullptr;
            Label1 = Text1 = BtnJS = Text2 = BtnQuit = lastFocus_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Form1::CreateControls(HINSTANCE instance) {
    const auto& controls = form1_design::Controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const form1_design::ControlDesign& design = *controls[i];
        const ControlClass kind = ClassFor(design.kind);
        // Windows screen readers name a text box by the label just before it; a box with no
        // visible label gets a hidden one.
        if (!design.accessibleName.empty()) {
            CreateWindowExW(0, L"STATIC", Utf16FromUtf8(design.accessibleName).c_str(),
                            WS_CHILD | SS_NOPREFIX, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(NoControlId)), instance,
                            nullptr);
        }
        CreateWindowExW(kind.exStyle, kind.className, Utf16FromUtf8(design.caption).c_str(),
                        kind.style, 0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdFor(&design, i))),
                        instance, nullptr);
    }
    Label1 = Control(form1_design::Label1);
    Text1 = Control(form1_design::Text1);
    BtnJS = Control(form1_design::BtnJS);
    Text2 = Control(form1_design::Text2);
    BtnQuit = Control(form1_design::BtnQuit);
    // No limit on what either box holds.
    SendMessageW(Text1, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(Text2, EM_SETLIMITTEXT, 0, 0);
}

void Form1::SizeClientArea(int width, int height, UINT dpi) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectExForDpi(&frame, WindowStyle, FALSE, WindowExStyle, dpi);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame is not drawn at this DPI yet, correct by what the client area came out as.
    RECT client{};
    GetClientRect(window_, &client);
    if (client.right != width || client.bottom != height) {
        RECT window{};
        GetWindowRect(window_, &window);
        SetWindowPos(window_, nullptr, 0, 0, window.right - window.left + width - client.right,
                     window.bottom - window.top + height - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Sizes the window, makes the fonts and the icons, and places every control for this DPI.
void Form1::ApplyDpi(UINT dpi) {
    using form1_design::PixelsFromTwips;
    const int density = static_cast<int>(dpi);
    SizeClientArea(PixelsFromTwips(form1_design::ClientArea.width, density),
                   PixelsFromTwips(form1_design::ClientArea.height, density), dpi);

    const HINSTANCE instance =
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    bigIcon_ = AppIcon(instance, SM_CXICON, SM_CYICON, dpi);
    smallIcon_ = AppIcon(instance, SM_CXSMICON, SM_CYSMICON, dpi);
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));

    // The new fonts go in before the old ones are freed.
    FontHandle textBoxFont = TextBoxFontFor(dpi);
    FontHandle dialogFont = DialogFontFor(dpi);
    for (const form1_design::ControlDesign* design : form1_design::Controls) {
        const HWND control = Control(*design);
        const bool textBox = design->kind == form1_design::ControlKind::SingleLineText ||
                             design->kind == form1_design::ControlKind::MultiLineText;
        const HFONT font = textBox ? textBoxFont.get() : dialogFont.get();
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const form1_design::PixelRect place = PixelsFromTwips(design->place, density);
        SetWindowPos(control, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    textBoxFont_ = std::move(textBoxFont);
    dialogFont_ = std::move(dialogFont);

    // Label1 takes the size of its caption in the dialog font.
    const std::wstring caption = WindowText(Label1);
    SIZE extent{};
    {
        const WindowDc dc(Label1);
        const SelectedObject font(dc.Get(), dialogFont_.get());
        GetTextExtentPoint32W(dc.Get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
    }
    SetWindowPos(Label1, nullptr, 0, 0, extent.cx, extent.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

void Form1::BtnJSClick() {
    const calc::CalculationOutcome outcome = calc::RunCalculation(Utf8FromUtf16(WindowText(Text1)));
    if (outcome.kind == calc::CalculationOutcome::Kind::Report) {
        // The report keeps its CR LF line ends, which is how an edit control breaks lines.
        SetWindowTextW(Text2, Utf16FromUtf8(outcome.text).c_str());
        // Nothing to undo back to: the old text is gone for good.
        SendMessageW(Text2, EM_EMPTYUNDOBUFFER, 0, 0);
        return;
    }
    MessageBoxW(window_, Utf16FromUtf8(outcome.text).c_str(),
                Utf16FromUtf8(form1_design::MessageBoxTitle).c_str(), MB_OK | MB_APPLMODAL);
}

void Form1::BtnQuitClick() {
    DestroyWindow(window_);
}

void Form1::OnActivate(WPARAM state) {
    // A plain window forgets its focused control when it loses activation, to a message box
    // say; remember it and give it back.
    if (LOWORD(state) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) {
            lastFocus_ = focus;
        }
    } else if (lastFocus_ != nullptr) {
        SetFocus(lastFocus_);
    }
}

void Form1::OnNextDlgCtl(WPARAM target, LPARAM byHandle) {
    // A multi-line edit asks its parent to move the focus on Tab, as a dialog would.
    const HWND next = LOWORD(byHandle) != 0
                          ? reinterpret_cast<HWND>(target)
                          : GetNextDlgTabItem(window_, GetFocus(), static_cast<BOOL>(target != 0));
    if (next == nullptr) {
        return;
    }
    // Text reached by Tab comes selected, ready to be typed over.
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        SendMessageW(next, EM_SETSEL, 0, -1);
    }
    SetFocus(next);
}

void Form1::OnDpiChanged(UINT dpi, const RECT& suggested) {
    // The system suggests where the window goes; its size follows from the fixed client area.
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyDpi(dpi);
}
