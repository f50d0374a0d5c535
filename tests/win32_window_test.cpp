// The Win32 window in this process, on a real display at whatever density the system reports:
// layout, fonts, keys through the dialog manager, what each click shows, nothing clipped, and
// what a screen reader reads through oleacc.
#include <windows.h>

// Defines IID_IAccessible here: MinGW's oleacc import library has no usable copy of it.
#include <initguid.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "design/form1_design.h"
#include "tests/case_name.h"
#include "tests/expected_values.h"
#include "win32/dpi_functions.h"
#include "win32/gdi_handles.h"
#include "win32/main_window.h"
#include "win32/utf16.h"

namespace {

using form1_design::ControlDesign;

// What the window must show, from the fixture every window and page test reads, with the CR LF
// line ends an edit control holds.
std::wstring Expected(std::string_view utf8) {
    std::wstring text;
    for (const wchar_t c : Utf16FromUtf8(utf8)) {
        if (c == L'\n') {
            text += L'\r';
        }
        text += c;
    }
    return text;
}

const std::wstring ReportFor200 = Expected(expected::reportFor200);
const std::wstring ReportFor401 = Expected(expected::reportFor401);
const std::wstring Rejection = Expected(expected::refusal);
const std::wstring OutOfRange = Expected(expected::outOfRange);

// The identifier Windows gives a message box's text.
constexpr int MessageBoxTextId = 0xFFFF;

constexpr double PointsPerInch = 72.0;
// How long a message box may take to come up before the test gives up on it.
constexpr auto BoxWait = std::chrono::seconds(10);
constexpr auto BoxPoll = std::chrono::milliseconds(20);
constexpr DWORD BoxPollMilliseconds = 20;

std::wstring Wide(std::string_view utf8) {
    return Utf16FromUtf8(utf8);
}

// The density the desktop was set up with.
int SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// With TAVRIN_WINDOWS81_MONITOR_DPI=N the window runs as on Windows 8.1 with its monitor set to
// N dots per inch, other than the system's: a monitor's own DPI comes from GetDpiForMonitor, and
// every function newer than that is missing.
int Windows81MonitorDpi() {
    const char* dpi = std::getenv("TAVRIN_WINDOWS81_MONITOR_DPI");
    return dpi == nullptr ? 0 : std::atoi(dpi);
}

HRESULT WINAPI Windows81GetDpiForMonitor(HMONITOR, int, UINT* x, UINT* y) {
    *x = *y = static_cast<UINT>(Windows81MonitorDpi());
    return S_OK;
}

// The newer DPI functions as this Windows has them; none at all, as on Windows 7, when the test
// runs with TAVRIN_HIDE_NEWER_DPI_FUNCTIONS=1; the monitor's DPI only, as on Windows 8.1, when it
// runs with TAVRIN_WINDOWS81_MONITOR_DPI.
bool NewerDpiFunctionsHidden() {
    const char* hidden = std::getenv("TAVRIN_HIDE_NEWER_DPI_FUNCTIONS");
    return (hidden != nullptr && std::string_view(hidden) == "1") || Windows81MonitorDpi() != 0;
}

DpiFunctions DpiFunctionsForTest() {
    if (Windows81MonitorDpi() != 0) {
        return DpiFunctions{.getDpiForMonitor = Windows81GetDpiForMonitor};
    }
    return NewerDpiFunctionsHidden() ? DpiFunctions{} : FindDpiFunctions();
}

// The density the window is drawn at: its monitor's where the test sets one, else the system's
// (the test's display has one monitor).
int WindowDpiForTest() {
    return Windows81MonitorDpi() != 0 ? Windows81MonitorDpi() : SystemDpi();
}

// The text boxes' font size in pixels at a density.
LONG TextBoxFontPixels(int dpi) {
    return std::lround(form1_design::TextBoxFont.pointSize * dpi / PointsPerInch);
}

// A child's place in its parent's client area.
form1_design::PixelRect PlaceOf(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return {.left = rect.left,
            .top = rect.top,
            .width = rect.right - rect.left,
            .height = rect.bottom - rect.top};
}

LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    GetObjectW(handle, sizeof font, &font);
    return font;
}

// A control's device context with the control's own font chosen, to measure text as it draws it.
class ControlFontDc {
public:
    explicit ControlFontDc(HWND control)
        : dc_(control),
          font_(dc_.Get(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0))) {}

    HDC Get() const { return dc_.Get(); }

private:
    WindowDc dc_;
    SelectedObject font_;
};

// The size of a text in a control's own font.
SIZE TextExtent(HWND control, const std::wstring& text) {
    SIZE extent{};
    const ControlFontDc dc(control);
    GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return extent;
}

// How far a text's ink reaches above and below the baseline in a control's font.
struct InkExtent {
    int above = 0;
    int below = 0;
};

InkExtent InkOf(HWND control, const std::wstring& text) {
    InkExtent ink;
    const ControlFontDc dc(control);
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (const wchar_t c : text) {
        GLYPHMETRICS glyph{};
        if (GetGlyphOutlineW(dc.Get(), c, GGO_METRICS, &glyph, 0, nullptr, &identity) ==
            GDI_ERROR) {
            continue;
        }
        ink.above = std::max(ink.above, static_cast<int>(glyph.gmptGlyphOrigin.y));
        ink.below =
            std::max(ink.below, static_cast<int>(glyph.gmBlackBoxY - glyph.gmptGlyphOrigin.y));
    }
    return ink;
}

TEXTMETRICW MetricsOf(HWND control) {
    TEXTMETRICW metrics{};
    const ControlFontDc dc(control);
    GetTextMetricsW(dc.Get(), &metrics);
    return metrics;
}

// What a message box showed, read from another thread while it was up.
struct SeenMessageBox {
    bool shown = false;
    std::wstring title;
    std::wstring text;
    int buttons = 0;
    bool okOnly = false;
    bool hasIcon = false;
    bool ownerDisabled = false;
};

struct FindBox {
    DWORD thread;
    HWND owner;
    HWND found = nullptr;
};

BOOL CALLBACK FindOwnedDialog(HWND window, LPARAM data) {
    auto* find = reinterpret_cast<FindBox*>(data);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (IsWindowVisible(window) && std::wstring(className) == L"#32770" &&
        GetWindow(window, GW_OWNER) == find->owner) {
        find->found = window;
        return FALSE;
    }
    return TRUE;
}

// Counts the buttons, and looks for an icon the way a user sees one: any visible static child
// that holds an icon, whatever its identifier.
BOOL CALLBACK ReadBoxChild(HWND child, LPARAM data) {
    auto* seen = reinterpret_cast<SeenMessageBox*>(data);
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (!IsWindowVisible(child)) {
        return TRUE;
    }
    if (_wcsicmp(className, L"Button") == 0) {
        ++seen->buttons;
        seen->okOnly = seen->buttons == 1 && GetDlgCtrlID(child) == IDOK;
    } else if (_wcsicmp(className, L"Static") == 0 && SendMessageW(child, STM_GETICON, 0, 0) != 0) {
        seen->hasIcon = true;
    }
    return TRUE;
}

// Runs what brings up a message box owned by the window given, and reads, then dismisses, the
// box from another thread while it is up.
SeenMessageBox WatchMessageBox(HWND owner, const std::function<void()>& bringUp) {
    SeenMessageBox seen;
    std::atomic<bool> done{false};
    std::thread watcher([&seen, &done, owner] {
        const auto deadline = std::chrono::steady_clock::now() + BoxWait;
        FindBox find{GetCurrentThreadId(), owner};
        while (!done && std::chrono::steady_clock::now() < deadline) {
            EnumWindows(FindOwnedDialog, reinterpret_cast<LPARAM>(&find));
            if (find.found != nullptr) {
                break;
            }
            std::this_thread::sleep_for(BoxPoll);
        }
        if (find.found == nullptr) {
            return;
        }
        const HWND box = find.found;
        seen.shown = true;
        seen.title = WindowText(box);
        seen.text = WindowText(GetDlgItem(box, MessageBoxTextId));
        EnumChildWindows(box, ReadBoxChild, reinterpret_cast<LPARAM>(&seen));
        seen.ownerDisabled = !IsWindowEnabled(owner);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    bringUp();
    done = true;
    watcher.join();
    return seen;
}

class Win32WindowTest : public testing::Test {
protected:
    void SetUp() override { Open(calc::CalculateOutcome); }

    void Open(calc::Calculation calculation) {
        form_ =
            std::make_unique<Form1>(GetModuleHandleW(nullptr), DpiFunctionsForTest(), calculation);
        ASSERT_NE(form_->Handle(), nullptr);
        form_->Show(SW_SHOWNORMAL);
        SetForegroundWindow(form_->Handle());
        Pump();
    }

    void TearDown() override {
        form_.reset();
        Pump();
    }

    HWND Control(const ControlDesign& design) const { return form_->Control(design); }

    // Handles what is queued, as the program's message loop does.
    void Pump() {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quitPosted_ = true;
                continue;
            }
            const HWND window = form_ ? form_->Handle() : nullptr;
            if (window == nullptr || !IsDialogMessageW(window, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

    // Handles messages as they come until the condition holds, or the wait runs out: the
    // system's news (activation, say) reaches the window in its own time.
    bool PumpUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + BoxWait;
        while (true) {
            Pump();
            if (condition()) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, BoxPollMilliseconds, QS_ALLINPUT);
        }
    }

    // A key pressed where the focus is, through the dialog manager.
    void PressKey(WPARAM key) {
        const HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        PostMessageW(focus, WM_KEYDOWN, key, 1);
        PostMessageW(focus, WM_KEYUP, key, 1);
        Pump();
    }

    // A click of the left button at a point of the control, as the mouse would send it.
    void ClickInto(HWND control, POINT point) {
        const LPARAM where = MAKELPARAM(point.x, point.y);
        PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, where);
        PostMessageW(control, WM_LBUTTONUP, 0, where);
        Pump();
    }

    // Characters typed where the focus is, one WM_CHAR each, as the keyboard sends them.
    void Type(const std::wstring& text) {
        const HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        for (const wchar_t c : text) {
            PostMessageW(focus, WM_CHAR, c, 1);
        }
        Pump();
    }

    // Replaces the entry as typing would, so the box's own limit applies.
    void Enter(const std::wstring& entry) {
        const HWND text1 = Control(form1_design::Text1);
        SetFocus(text1);
        SendMessageW(text1, EM_SETSEL, 0, -1);
        SendMessageW(text1, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(entry.c_str()));
    }

    // Clicks Calculate and reads, then dismisses, whatever message box comes up.
    SeenMessageBox ClickCalculate() {
        const SeenMessageBox seen = WatchMessageBox(form_->Handle(), [this] {
            SendMessageW(Control(form1_design::BtnJS), BM_CLICK, 0, 0);
        });
        Pump();
        return seen;
    }

    std::unique_ptr<Form1> form_;
    const int dpi_ = WindowDpiForTest();
    bool quitPosted_ = false;
};

// --- the window and its layout at this density ---

TEST_F(Win32WindowTest, FixedFrameWithCaptionAndCloseBoxOnly) {
    const HWND window = form_->Handle();
    EXPECT_EQ(WindowText(window), Wide(form1_design::Caption));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, form1_design::PixelsFromTwips(form1_design::ClientArea.width, dpi_));
    EXPECT_EQ(client.bottom, form1_design::PixelsFromTwips(form1_design::ClientArea.height, dpi_));
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
}

struct ControlCase {
    const char* name;
    const ControlDesign* design;
    friend void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }
};

class Win32ControlTest : public Win32WindowTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(Win32ControlTest, PlacedFromTheTwipsTable) {
    const ControlDesign& design = *GetParam().design;
    EXPECT_EQ(PlaceOf(Control(design)), form1_design::PixelsFromTwips(design.place, dpi_));
}

TEST_P(Win32ControlTest, ShowsItsCaptionWhole) {
    const ControlDesign& design = *GetParam().design;
    const HWND control = Control(design);
    EXPECT_EQ(WindowText(control), Wide(design.caption));
    RECT client{};
    GetClientRect(control, &client);
    const SIZE extent = TextExtent(control, WindowText(control));
    EXPECT_LE(extent.cx, client.right) << "caption wider than its control";
    EXPECT_LE(extent.cy, client.bottom) << "caption taller than its control";
}

INSTANTIATE_TEST_SUITE_P(Buttons, Win32ControlTest,
                         testing::Values(ControlCase{"BtnJS", &form1_design::BtnJS},
                                         ControlCase{"BtnQuit", &form1_design::BtnQuit}),
                         CaseName<ControlCase>);

INSTANTIATE_TEST_SUITE_P(TextBoxes, Win32ControlTest,
                         testing::Values(ControlCase{"Text1", &form1_design::Text1},
                                         ControlCase{"Text2", &form1_design::Text2}),
                         CaseName<ControlCase>);

TEST_F(Win32WindowTest, LabelSizedToItsCaption) {
    const HWND label = Control(form1_design::Label1);
    const form1_design::PixelRect designed =
        form1_design::PixelsFromTwips(form1_design::Label1.place, dpi_);
    const form1_design::PixelRect place = PlaceOf(label);
    EXPECT_EQ(place.left, designed.left);
    EXPECT_EQ(place.top, designed.top);
    const SIZE extent = TextExtent(label, Wide(form1_design::Label1.caption));
    EXPECT_EQ(place.width, extent.cx);
    EXPECT_EQ(place.height, extent.cy);
    EXPECT_LE(place.top + place.height, PlaceOf(Control(form1_design::Text1)).top);
    EXPECT_EQ(WindowText(label), Wide(form1_design::Label1.caption));
}

// Asked for by its line (a positive height), so whatever face stands in for SimSun keeps its
// line within the design's size; SimSun, whose line is its em, comes at exactly that size.
TEST_F(Win32WindowTest, TextBoxesUseSongFaceWithChineseCharset) {
    for (const ControlDesign* design : {&form1_design::Text1, &form1_design::Text2}) {
        const LOGFONTW font = FontOf(Control(*design));
        EXPECT_EQ(std::wstring(font.lfFaceName), Wide(form1_design::TextBoxFont.localFace));
        EXPECT_EQ(font.lfHeight, TextBoxFontPixels(dpi_));
        EXPECT_EQ(font.lfWeight, form1_design::TextBoxFont.weight);
        EXPECT_EQ(font.lfCharSet, form1_design::TextBoxFont.charset);
        EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
        // Ascent and descent are each rounded to whole pixels, so the line may come one over.
        EXPECT_LE(MetricsOf(Control(*design)).tmHeight, TextBoxFontPixels(dpi_) + 1)
            << design->name;
    }
}

// The message boxes' font, which Windows before 10 gives at the system's density, scaled to the
// window's: on a monitor set denser than the system the label and buttons grow with the rest.
LONG SystemMessageFontHeightAt(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    return std::lround(static_cast<double>(metrics.lfMessageFont.lfHeight) * dpi / SystemDpi());
}

TEST_F(Win32WindowTest, LabelAndButtonsUseTheSystemDialogFont) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    for (const ControlDesign* design :
         {&form1_design::Label1, &form1_design::BtnJS, &form1_design::BtnQuit}) {
        const LOGFONTW font = FontOf(Control(*design));
        EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(metrics.lfMessageFont.lfFaceName))
            << design->name;
        EXPECT_EQ(font.lfHeight, SystemMessageFontHeightAt(dpi_)) << design->name;
    }
}

// Where Windows has them, the newer functions are found (wine has them all); hidden, the window
// above was laid out without them.
TEST_F(Win32WindowTest, NewerDpiFunctionsFoundUnlessHidden) {
    if (NewerDpiFunctionsHidden()) {
        GTEST_SKIP() << "the newer DPI functions are hidden, as on Windows 7 or 8.1";
    }
    const DpiFunctions found = FindDpiFunctions();
    EXPECT_NE(found.getDpiForWindow, nullptr);
    EXPECT_NE(found.adjustWindowRectExForDpi, nullptr);
    EXPECT_NE(found.getSystemMetricsForDpi, nullptr);
    EXPECT_NE(found.systemParametersInfoForDpi, nullptr);
    EXPECT_NE(found.getDpiForMonitor, nullptr);
    EXPECT_EQ(static_cast<int>(found.getDpiForWindow(form_->Handle())), dpi_);
}

// The entry box shows the whole ink of anything a number may be typed with, and the report's
// four lines fit the report box without wrapping or running past its bottom.
TEST_F(Win32WindowTest, NothingClippedInTheTextBoxes) {
    const HWND text1 = Control(form1_design::Text1);
    RECT entryArea{};
    SendMessageW(text1, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&entryArea));
    // A single-line edit puts its baseline one ascent below the top of its area.
    const int ascent = MetricsOf(text1).tmAscent;
    const InkExtent ink = InkOf(text1, L"0123456789.+-eE０１２３４５６７８９．＋－ｅＥ");
    EXPECT_LE(ink.above, ascent);
    // A clear row of pixels stays under the lowest ink.
    EXPECT_LT(ascent + ink.below, entryArea.bottom - entryArea.top);

    Enter(L"32767");
    ASSERT_FALSE(ClickCalculate().shown);
    const HWND text2 = Control(form1_design::Text2);
    EXPECT_EQ(SendMessageW(text2, EM_GETLINECOUNT, 0, 0), 5);  // four lines and the empty last
    RECT reportArea{};
    SendMessageW(text2, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&reportArea));
    const int lineHeight = MetricsOf(text2).tmHeight;
    EXPECT_GE(reportArea.bottom - reportArea.top, 4 * lineHeight);
}

// --- keys ---

TEST_F(Win32WindowTest, StartsEmptyWithFocusInEntry) {
    EXPECT_EQ(GetFocus(), Control(form1_design::Text1));
    EXPECT_TRUE(WindowText(Control(form1_design::Text1)).empty());
    EXPECT_TRUE(WindowText(Control(form1_design::Text2)).empty());
}

TEST_F(Win32WindowTest, TabOrderFollowsTheDesignAndSkipsTheLabel) {
    const HWND window = form_->Handle();
    HWND current = Control(*form1_design::TabOrder.front());
    for (const ControlDesign* next : form1_design::TabOrder) {
        EXPECT_EQ(current, Control(*next)) << next->name;
        current = GetNextDlgTabItem(window, current, FALSE);
    }
    EXPECT_EQ(current, Control(*form1_design::TabOrder.front()));
    const auto labelStyle = GetWindowLongPtrW(Control(form1_design::Label1), GWL_STYLE);
    EXPECT_FALSE(labelStyle & WS_TABSTOP);
}

TEST_F(Win32WindowTest, TabInReportMovesFocusOn) {
    SetFocus(Control(form1_design::Text2));
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Control(form1_design::BtnQuit));
    EXPECT_TRUE(WindowText(Control(form1_design::Text2)).empty());
}

// Windows marks the default button by its style and by what it answers the dialog manager; no
// button shows either while the entry has the focus. The dialog manager may keep a default id
// of its own (IDOK), but it must name no control of the window, or Enter would click it.
TEST_F(Win32WindowTest, NoButtonIsTheDefault) {
    ASSERT_EQ(GetFocus(), Control(form1_design::Text1));
    for (const form1_design::ControlDesign* button :
         {&form1_design::BtnJS, &form1_design::BtnQuit}) {
        const HWND handle = Control(*button);
        EXPECT_EQ(GetWindowLongPtrW(handle, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON)
            << button->name;
        EXPECT_FALSE(SendMessageW(handle, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            << button->name;
    }
    const LRESULT defaultId = SendMessageW(form_->Handle(), DM_GETDEFID, 0, 0);
    const HWND named =
        HIWORD(defaultId) == DC_HASDEFID ? GetDlgItem(form_->Handle(), LOWORD(defaultId)) : nullptr;
    EXPECT_EQ(named, nullptr) << "the default id " << LOWORD(defaultId) << " names a control";
}

TEST_F(Win32WindowTest, EnterInReportStartsANewLine) {
    const HWND text2 = Control(form1_design::Text2);
    SetFocus(text2);
    SendMessageW(text2, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"first"));
    PressKey(VK_RETURN);
    SendMessageW(text2, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"second"));
    EXPECT_EQ(WindowText(text2), L"first\r\nsecond");
    EXPECT_EQ(GetFocus(), text2);
    EXPECT_NE(form_->Handle(), nullptr);
}

TEST_F(Win32WindowTest, EnterInEntryClicksNothing) {
    Enter(L"200");
    PressKey(VK_RETURN);
    EXPECT_TRUE(WindowText(Control(form1_design::Text2)).empty());
    EXPECT_NE(form_->Handle(), nullptr);
    EXPECT_FALSE(quitPosted_);
}

class Win32EscapeTest : public Win32WindowTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(Win32EscapeTest, EscapeClosesTheWindow) {
    SetFocus(Control(*GetParam().design));
    ASSERT_EQ(GetFocus(), Control(*GetParam().design));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(form_->Handle(), nullptr);
    EXPECT_TRUE(quitPosted_);
}

INSTANTIATE_TEST_SUITE_P(FromEveryControl, Win32EscapeTest,
                         testing::Values(ControlCase{"Text1", &form1_design::Text1},
                                         ControlCase{"BtnJS", &form1_design::BtnJS},
                                         ControlCase{"Text2", &form1_design::Text2},
                                         ControlCase{"BtnQuit", &form1_design::BtnQuit}),
                         CaseName<ControlCase>);

TEST_F(Win32WindowTest, QuitButtonAndCloseBoxEndTheProgram) {
    SendMessageW(Control(form1_design::BtnQuit), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(form_->Handle(), nullptr);
    EXPECT_TRUE(quitPosted_);

    quitPosted_ = false;
    form_ = std::make_unique<Form1>(GetModuleHandleW(nullptr));
    form_->Show(SW_SHOWNORMAL);
    SendMessageW(form_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_EQ(form_->Handle(), nullptr);
    EXPECT_TRUE(quitPosted_);
}

// --- calculations ---

struct ReportCase {
    const char* name;
    std::wstring before;
    std::wstring entry;
    std::wstring expected;
    friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }
};

class Win32ReportTest : public Win32WindowTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(Win32ReportTest, ReportReplacesTheWholeOutput) {
    const HWND text2 = Control(form1_design::Text2);
    SetWindowTextW(text2, GetParam().before.c_str());
    Enter(GetParam().entry);

    EXPECT_FALSE(ClickCalculate().shown);

    EXPECT_EQ(WindowText(text2), GetParam().expected);
    EXPECT_EQ(SendMessageW(text2, EM_CANUNDO, 0, 0), 0) << "the old text can be brought back";
    EXPECT_EQ(WindowText(Control(form1_design::Text1)), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(
    Calculations, Win32ReportTest,
    testing::Values(ReportCase{"FirstCalculation", L"", L"200", ReportFor200},
                    ReportCase{"TypedTextVanishes", L"my own notes\r\nsecond line", L"200",
                               ReportFor200},
                    ReportCase{"EarlierReportReplaced", ReportFor200, L"401", ReportFor401},
                    ReportCase{"FullWidthDigits", L"", L"２００", ReportFor200},
                    // Longer than an edit control takes by default: nothing may cut it short.
                    ReportCase{"LongEntry", L"", std::wstring(40000, L'0') + L"200", ReportFor200}),
    CaseName<ReportCase>);

// The report box is a text box the user may write in: a click puts the cursor there, typing
// lands, and Calculate then replaces the whole text with the report.
TEST_F(Win32WindowTest, UserTypesInReportThenCalculateReplacesIt) {
    const HWND text2 = Control(form1_design::Text2);
    EXPECT_EQ(GetWindowLongPtrW(text2, GWL_STYLE) & ES_READONLY, 0);
    ClickInto(text2, POINT{10, 10});
    ASSERT_EQ(GetFocus(), text2);
    Type(L"my notes");
    PressKey(VK_RETURN);
    Type(L"42");
    EXPECT_EQ(WindowText(text2), L"my notes\r\n42");
    Enter(L"200");
    ASSERT_FALSE(ClickCalculate().shown);
    EXPECT_EQ(WindowText(text2), ReportFor200);
}

TEST_F(Win32WindowTest, UndoAfterReportKeepsTheReport) {
    const HWND text2 = Control(form1_design::Text2);
    SetFocus(text2);
    SendMessageW(text2, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"typed"));
    Enter(L"200");
    ASSERT_FALSE(ClickCalculate().shown);
    SendMessageW(text2, EM_UNDO, 0, 0);
    EXPECT_EQ(WindowText(text2), ReportFor200);
}

struct RefusalCase {
    const char* name;
    std::wstring entry;
    std::wstring message;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class Win32RefusalTest : public Win32WindowTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Win32RefusalTest, MessageBoxAndNothingElseChanges) {
    Enter(L"200");
    ASSERT_FALSE(ClickCalculate().shown);
    Enter(GetParam().entry);

    const SeenMessageBox seen = ClickCalculate();

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, Wide(form1_design::MessageBoxTitle));
    EXPECT_EQ(seen.text, GetParam().message);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_TRUE(seen.okOnly);
    EXPECT_FALSE(seen.hasIcon);
    EXPECT_TRUE(seen.ownerDisabled) << "the box is not modal";
    EXPECT_EQ(WindowText(Control(form1_design::Text2)), ReportFor200);
    EXPECT_EQ(WindowText(Control(form1_design::Text1)), GetParam().entry);
    EXPECT_TRUE(IsWindowEnabled(form_->Handle()));
    EXPECT_NE(form_->Handle(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Refusals, Win32RefusalTest,
                         testing::Values(RefusalCase{"Empty", L"", Rejection},
                                         RefusalCase{"Letters", L"abc", Rejection},
                                         RefusalCase{"Zero", L"0", Rejection},
                                         RefusalCase{"ChineseNumeral", L"一百", Rejection},
                                         RefusalCase{"UnpairedSurrogate", L"2\xD800", Rejection},
                                         RefusalCase{"OutOfRange", L"40000", OutOfRange},
                                         RefusalCase{"WouldWrapTo200", L"65736", OutOfRange}),
                         CaseName<RefusalCase>);

// What cannot be worked out (memory running out, say) is refused like any bad entry; nothing
// typed is lost and the window stays.
TEST_F(Win32WindowTest, AFailedCalculationIsRefused) {
    Enter(L"200");
    ASSERT_FALSE(ClickCalculate().shown);
    Open([](std::string_view, const calc::Tariff&) -> calc::CalculationOutcome {
        throw std::bad_alloc();
    });
    SetWindowTextW(Control(form1_design::Text2), ReportFor200.c_str());
    Enter(L"401");

    const SeenMessageBox seen = ClickCalculate();

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, Rejection);
    EXPECT_EQ(WindowText(Control(form1_design::Text1)), L"401");
    EXPECT_EQ(WindowText(Control(form1_design::Text2)), ReportFor200);
    EXPECT_NE(form_->Handle(), nullptr);
}

// The icon check above can fail: a box with an icon is seen to have one.
TEST_F(Win32WindowTest, AnIconInAMessageBoxIsSeen) {
    const HWND owner = form_->Handle();
    const SeenMessageBox seen = WatchMessageBox(owner, [owner] {
        MessageBoxW(owner, L"icon", Expected(expected::messageBoxTitle).c_str(),
                    MB_OK | MB_ICONWARNING | MB_APPLMODAL);
    });
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.hasIcon);
}

// A click leaves the focus on the button, where a plain window would lose it to the message box
// for good.
TEST_F(Win32WindowTest, FocusComesBackAfterTheMessageBox) {
    Enter(L"abc");
    ASSERT_TRUE(ClickCalculate().shown);
    const HWND btnJS = Control(form1_design::BtnJS);
    EXPECT_TRUE(PumpUntil([btnJS] { return GetFocus() == btnJS; }))
        << "the focus is on " << GetFocus();
}

// --- a new density while the window is up ---

TEST_F(Win32WindowTest, LayoutAndFontsFollowADpiChange) {
    constexpr int NewDpi = 192;
    RECT suggested{};
    GetWindowRect(form_->Handle(), &suggested);
    SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(NewDpi, NewDpi),
                 reinterpret_cast<LPARAM>(&suggested));

    for (const ControlDesign* design : {&form1_design::Text1, &form1_design::BtnJS,
                                        &form1_design::Text2, &form1_design::BtnQuit}) {
        EXPECT_EQ(PlaceOf(Control(*design)), form1_design::PixelsFromTwips(design->place, NewDpi))
            << design->name;
    }
    EXPECT_EQ(FontOf(Control(form1_design::Text1)).lfHeight, TextBoxFontPixels(NewDpi));
    // Where Windows makes the font for a DPI itself it starts from the points, not from the
    // system's pixels, so it may come a pixel off.
    EXPECT_NEAR(FontOf(Control(form1_design::BtnJS)).lfHeight, SystemMessageFontHeightAt(NewDpi),
                1);
    RECT client{};
    GetClientRect(form_->Handle(), &client);
    EXPECT_EQ(client.right, form1_design::PixelsFromTwips(form1_design::ClientArea.width, NewDpi));
    EXPECT_EQ(client.bottom,
              form1_design::PixelsFromTwips(form1_design::ClientArea.height, NewDpi));
}

// --- what a screen reader reads ---

class Win32AccessibilityTest : public Win32WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        Win32WindowTest::SetUp();
    }
    void TearDown() override {
        Win32WindowTest::TearDown();
        CoUninitialize();
    }

    struct Read {
        std::wstring name;
        long role = 0;
        std::wstring value;
    };

    static Read ReadControl(HWND control) {
        Read read;
        IAccessible* accessible = nullptr;
        if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                              IID_IAccessible,
                                              reinterpret_cast<void**>(&accessible)))) {
            return read;
        }
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        if (accessible->get_accName(self, &name) == S_OK && name != nullptr) {
            read.name = name;
        }
        SysFreeString(name);
        VARIANT role{};
        if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
            read.role = role.lVal;
        }
        BSTR value = nullptr;
        if (accessible->get_accValue(self, &value) == S_OK && value != nullptr) {
            read.value = value;
        }
        SysFreeString(value);
        accessible->Release();
        return read;
    }
};

TEST_F(Win32AccessibilityTest, EntryIsNamedByTheLabel) {
    const Read read = ReadControl(Control(form1_design::Text1));
    EXPECT_EQ(read.name, Wide(form1_design::Label1.caption));
    EXPECT_EQ(read.role, ROLE_SYSTEM_TEXT);
}

TEST_F(Win32AccessibilityTest, ReportBoxHasANameAndReadsTheReport) {
    Enter(L"200");
    ASSERT_FALSE(ClickCalculate().shown);
    const Read read = ReadControl(Control(form1_design::Text2));
    EXPECT_EQ(read.name, Wide(form1_design::Text2.accessibleName));
    EXPECT_EQ(read.role, ROLE_SYSTEM_TEXT);
    EXPECT_EQ(read.value, ReportFor200);
}

TEST_F(Win32AccessibilityTest, ButtonsAreNamedByTheirCaptions) {
    for (const ControlDesign* design : {&form1_design::BtnJS, &form1_design::BtnQuit}) {
        EXPECT_EQ(ReadControl(Control(*design)).name, Wide(design->caption)) << design->name;
    }
}

}  // namespace
