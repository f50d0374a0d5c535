// The Windows program: the window, and a message loop whose dialog manager gives the keys.
#include <windows.h>

#include <commctrl.h>

#include "design/form1_design.h"
#include "win32/main_window.h"
#include "win32/utf16.h"

namespace {

// Said when Windows will not make the window, rather than ending without a word.
constexpr char NoWindowMessage[] = "无法打开计算器窗口。";

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Themed controls: the manifest asks for Common Controls 6.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    Form1 form(instance);
    if (form.Handle() == nullptr) {
        MessageBoxW(nullptr, Utf16FromUtf8(NoWindowMessage).c_str(),
                    Utf16FromUtf8(form1_design::MessageBoxTitle).c_str(), MB_OK | MB_ICONERROR);
        return 1;
    }
    form.Show(showCommand);

    MSG message{};
    // Tab, Shift+Tab and Esc, as in a dialog.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(form.Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
