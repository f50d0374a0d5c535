#include "win32/main_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <iterator>

#include "win32/resource_ids.h"
#include "win32/utf16.h"

namespace {

constexpr wchar_t WindowClassName[] = L"TavrinForm1";

// A fixed frame with the system menu and the close box only: no resizing, no minimise or
// maximise.
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD WindowExStyle = 0;

struct ControlIds {
    const form1_design::ControlDesign* design;
    int id;
    int nameLabelId;  // the hidden label that names the box for screen readers; 0 where none
};

// The window builds its controls by walking this table of their identifiers; a control of the
// design that is not here stops the build. The design's cancel button takes IDCANCEL instead, so
// Esc from the dialog manager clicks it; its default button, if it has one, IDOK, which the
// dialog manager sends for Enter.
constexpr std::array<ControlIds, 5> ControlTable{{
    {.design = &form1_design::Label1, .id = 100, .nameLabelId = 0},
    {.design = &form1_design::Text1, .id = 101, .nameLabelId = 0},
    {.design = &form1_design::BtnJS, .id = 102, .nameLabelId = 0},
    {.design = &form1_design::Text2, .id = 103, .nameLabelId = 104},
    {.design = &form1_design::BtnQuit, .id = 105, .nameLabelId = 0},
}};
static_assert(std::ranges::is_permutation(ControlTable, form1_design::Controls, {},
                                          &ControlIds::design),
              "a control of the design that Form1 does not know");

const ControlIds* IdsOf(const form1_design::ControlDesign& design) {
    for (const ControlIds& ids : ControlTable) {
        if (ids.design == &design) {
            return &ids;
        }
    }
    return nullptr;
}

// The identifier a control has in the window, as the design's rules make it.
int ControlId(const ControlIds& ids) {
    if (ids.design == form1_design::CancelButton) {
        return IDCANCEL;
    }
    if (ids.design == form1_design::DefaultButton) {
        return IDOK;
    }
    return ids.id;
}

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
            // Which button is the default is the design's to say (CreateControls).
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

// The text boxes' face, asked for by its cell height (ascent plus descent) rather than its em:
// SimSun's line is exactly its em, so there nothing changes, while a stand-in with a taller line
// comes a little smaller instead of having its digits cut off at the bottom of the entry box.
FontHandle TextBoxFontFor(UINT dpi) {
    const form1_design::FontDesign& design = form1_design::TextBoxFont;
    LOGFONTW font{};
    font.lfHeight = static_cast<LONG>(std::lround(design.pointSize * dpi / PointsPerInch));
    font.lfWeight = design.weight;
    font.lfCharSet = static_cast<BYTE>(design.charset);
    const std::wstring face = Utf16FromUtf8(design.localFace);
    wcsncpy(font.lfFaceName, face.c_str(), std::size(font.lfFaceName) - 1);
    return FontHandle(CreateFontIndirectW(&font));
}

// The system's own dialog font, the one its message boxes use, at this DPI.
FontHandle DialogFontFor(const DpiFunctions& functions, UINT dpi) {
    const LOGFONTW font = MessageFontAtDpi(functions, dpi);
    return FontHandle(CreateFontIndirectW(&font));
}

IconHandle AppIcon(HINSTANCE instance, const DpiFunctions& functions, int widthMetric,
                   int heightMetric, UINT dpi) {
    return IconHandle(static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(TAVRIN_ICON), IMAGE_ICON,
                   SystemMetricAtDpi(functions, widthMetric, dpi),
                   SystemMetricAtDpi(functions, heightMetric, dpi), LR_DEFAULTCOLOR)));
}

// The window is a dialog of its own class: the room the dialog manager keeps per window lets
// DefDlgProcW save the focus over deactivation and move it on Tab from the report box.
bool RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, WindowClassName, &existing)) {
        return true;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = WindowClassName;
    return RegisterClassExW(&windowClass) != 0;
}

HWND CreateChild(HWND parent, HINSTANCE instance, const ControlClass& kind, const wchar_t* text,
                 int id) {
    return CreateWindowExW(kind.exStyle, kind.className, text, kind.style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

}  // namespace

Form1::Form1(HINSTANCE instance, const DpiFunctions& dpiFunctions, calc::Calculation calculation)
    : dpiFunctions_(dpiFunctions), calculation_(calculation) {
    if (!RegisterWindowClass(instance, &Form1::WindowProc)) {
        return;
    }
    const std::wstring caption = Utf16FromUtf8(form1_design::Caption);
    // Sized once the window knows its DPI; the system picks where it goes.
    CreateWindowExW(WindowExStyle, WindowClassName, caption.c_str(), WindowStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        return;
    }
    if (!CreateControls(instance)) {
        DestroyWindow(window_);
        return;
    }
    FollowDesignTabOrder();
    ApplyDpi(WindowDpi(dpiFunctions_, window_));
    SetFocus(Control(form1_design::Text1));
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
    const ControlIds* ids = IdsOf(design);
    return window_ == nullptr || ids == nullptr ? nullptr : GetDlgItem(window_, ControlId(*ids));
}

LRESULT CALLBACK Form1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefDlgProcW(window, message, wParam, lParam);
    }
    // Windows cannot unwind a C++ exception through its own frames: none may leave here. The
    // calculation itself never throws; this is the last guard for the window's own work.
    try {
        return form->HandleMessage(message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = window_;
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                const int id = LOWORD(wParam);
                if (id == ControlId(*IdsOf(form1_design::BtnJS))) {
                    BtnJSClick();
                } else if (id == ControlId(*IdsOf(form1_design::BtnQuit))) {
                    BtnQuitClick();
                }
            }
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
            break;
        default:
            break;
    }
    return DefDlgProcW(window, message, wParam, lParam);
}

bool Form1::CreateControls(HINSTANCE instance) {
    for (const ControlIds& ids : ControlTable) {
        const form1_design::ControlDesign& design = *ids.design;
        // Windows screen readers name a text box by the label just before it; a box with no
        // visible label gets a hidden one.
        if (ids.nameLabelId != 0) {
            const ControlClass hiddenLabel{L"STATIC", WS_CHILD | SS_NOPREFIX, 0};
            if (CreateChild(window_, instance, hiddenLabel,
                            Utf16FromUtf8(design.accessibleName).c_str(),
                            ids.nameLabelId) == nullptr) {
                return false;
            }
        }
        ControlClass kind = ClassFor(design.kind);
        if (&design == form1_design::DefaultButton) {
            kind.style |= BS_DEFPUSHBUTTON;
        }
        if (CreateChild(window_, instance, kind, Utf16FromUtf8(design.caption).c_str(),
                        ControlId(ids)) == nullptr) {
            return false;
        }
        // No limit on what a box holds.
        if (form1_design::IsTextBox(design)) {
            SendMessageW(Control(design), EM_SETLIMITTEXT, 0, 0);
        }
    }
    return true;
}

// Tab follows the windows' order, so the controls go into the design's tab order, each with the
// label that names it kept right in front of it: Windows screen readers name a box by the label
// just before it. A box with no label of the design's has its hidden one there.
void Form1::FollowDesignTabOrder() {
    constexpr UINT OrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    std::array<HWND, form1_design::TabOrder.size()> boxes{};
    std::array<HWND, form1_design::TabOrder.size()> labels{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const form1_design::ControlDesign& box = *form1_design::TabOrder[i];
        boxes[i] = Control(box);
        const ControlIds* ids = IdsOf(box);
        if (const form1_design::ControlDesign* label = form1_design::LabelOf(box)) {
            labels[i] = Control(*label);
        } else if (ids != nullptr && ids->nameLabelId != 0) {
            labels[i] = GetDlgItem(window_, ids->nameLabelId);
        }
    }
    HWND after = HWND_TOP;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (labels[i] != nullptr) {
            SetWindowPos(labels[i], after, 0, 0, 0, 0, OrderOnly);
            after = labels[i];
        }
        SetWindowPos(boxes[i], after, 0, 0, 0, 0, OrderOnly);
        after = boxes[i];
    }
}

void Form1::SizeClientArea(int width, int height, UINT dpi) {
    const RECT frame = FrameForClientArea(dpiFunctions_, RECT{0, 0, width, height}, WindowStyle,
                                          WindowExStyle, dpi);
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
    bigIcon_ = AppIcon(instance, dpiFunctions_, SM_CXICON, SM_CYICON, dpi);
    smallIcon_ = AppIcon(instance, dpiFunctions_, SM_CXSMICON, SM_CYSMICON, dpi);
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));

    // The new fonts go in before the old ones are freed. A font Windows would not make leaves
    // the controls with the one they have.
    FontHandle textBoxFont = TextBoxFontFor(dpi);
    FontHandle dialogFont = DialogFontFor(dpiFunctions_, dpi);
    for (const form1_design::ControlDesign* design : form1_design::Controls) {
        const HWND control = Control(*design);
        const HFONT font = form1_design::IsTextBox(*design) ? textBoxFont.get() : dialogFont.get();
        if (font != nullptr) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        const form1_design::PixelRect place = PixelsFromTwips(design->place, density);
        SetWindowPos(control, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (textBoxFont != nullptr) {
        textBoxFont_ = std::move(textBoxFont);
    }
    if (dialogFont != nullptr) {
        dialogFont_ = std::move(dialogFont);
    }

    SizeToCaptions();
    InvalidateRect(window_, nullptr, TRUE);
}

// The controls the design sizes to their captions take the size of the caption in their font.
void Form1::SizeToCaptions() {
    for (const form1_design::ControlDesign* design : form1_design::Controls) {
        if (!design->sizesToCaption) {
            continue;
        }
        const HWND control = Control(*design);
        const std::wstring caption = WindowText(control);
        SIZE extent{};
        {
            const WindowDc dc(control);
            const SelectedObject font(
                dc.Get(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
            GetTextExtentPoint32W(dc.Get(), caption.c_str(), static_cast<int>(caption.size()),
                                  &extent);
        }
        SetWindowPos(control, nullptr, 0, 0, extent.cx, extent.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Form1::BtnJSClick() {
    const HWND text1 = Control(form1_design::Text1);
    const HWND text2 = Control(form1_design::Text2);
    const calc::CalculationOutcome outcome =
        calc::RunCalculation(Utf8FromUtf16(WindowText(text1)), calc::DefaultTariff, calculation_);
    if (outcome.kind == calc::CalculationOutcome::Kind::Report) {
        // The report keeps its CR LF line ends, which is how an edit control breaks lines.
        SetWindowTextW(text2, Utf16FromUtf8(outcome.report).c_str());
        // Nothing to undo back to: the old text is gone for good.
        SendMessageW(text2, EM_EMPTYUNDOBUFFER, 0, 0);
        return;
    }
    ShowRefusal(outcome.message);
}

void Form1::ShowRefusal(std::string_view utf8Message) {
    MessageBoxW(window_, Utf16FromUtf8(utf8Message).c_str(),
                Utf16FromUtf8(form1_design::MessageBoxTitle).c_str(), MB_OK | MB_APPLMODAL);
}

void Form1::BtnQuitClick() {
    DestroyWindow(window_);
}

void Form1::OnDpiChanged(UINT dpi, const RECT& suggested) {
    // The system suggests where the window goes; its size follows from the fixed client area.
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyDpi(dpi);
}
