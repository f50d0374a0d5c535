// The main window as every front end draws it: its title, the five controls' kinds, captions and
// places in twips, the fonts, the tab order, the message boxes' title, and the window's rules:
// which label names which box, which control sizes itself to its caption, which button cancels
// and which (none) is the default. Plain data with no toolkit behind it; each front end converts
// it to its own units in one place and decides none of it alone.
#pragma once

#include <array>
#include <string_view>

#include "design/twips.h"
#include "tavrin_identity.h"

namespace form1_design {

// What the program is called: the message boxes' title, and its name on the desktop.
inline constexpr std::string_view ApplicationName = TAVRIN_NAME;
inline constexpr std::string_view Caption = "Ruvo阶梯电价电费计算器";
inline constexpr std::string_view MessageBoxTitle = ApplicationName;

inline constexpr TwipsSize ClientArea{.width = 5355, .height = 4665};

enum class ControlKind { Label, SingleLineText, Button, MultiLineText };

struct ControlDesign {
    std::string_view name;
    ControlKind kind = ControlKind::Label;
    TwipsRect place;
    std::string_view caption = {};  // what a label or a button shows; the text boxes start empty
    // What a screen reader calls a box that no visible label names.
    std::string_view accessibleName = {};
    // The box a label names for screen readers (and whose focus its caption's key would give).
    std::string_view names = {};
    // Whether the control takes the size of its caption in its font rather than its place's.
    bool sizesToCaption = false;
};

// The text boxes, which take TextBoxFont; every other control takes the dialog font.
constexpr bool IsTextBox(const ControlDesign& design) {
    return design.kind == ControlKind::SingleLineText || design.kind == ControlKind::MultiLineText;
}

inline constexpr ControlDesign Label1{
    .name = "Label1",
    .kind = ControlKind::Label,
    .place = {.left = 120, .top = 120, .width = 1440, .height = 180},
    .caption = "请输入用电度数：",
    .names = "Text1",
    .sizesToCaption = true,
};
inline constexpr ControlDesign Text1{
    .name = "Text1",
    .kind = ControlKind::SingleLineText,
    .place = {.left = 120, .top = 420, .width = 3975, .height = 375},
};
inline constexpr ControlDesign BtnJS{
    .name = "BtnJS",
    .kind = ControlKind::Button,
    .place = {.left = 4140, .top = 420, .width = 1095, .height = 435},
    .caption = "计 算",
};
inline constexpr ControlDesign Text2{
    .name = "Text2",
    .kind = ControlKind::MultiLineText,
    .place = {.left = 120, .top = 960, .width = 5115, .height = 3075},
    .accessibleName = "计算结果",
};
inline constexpr ControlDesign BtnQuit{
    .name = "BtnQuit",
    .kind = ControlKind::Button,
    .place = {.left = 4200, .top = 4140, .width = 1095, .height = 435},
    .caption = "退  出",
};

// Every control, each label before the box it names.
inline constexpr std::array<const ControlDesign*, 5> Controls{&Label1, &Text1, &BtnJS, &Text2,
                                                              &BtnQuit};

// Esc clicks the cancel button. No button is the default, so Enter in the entry clicks nothing.
inline constexpr const ControlDesign* CancelButton = &BtnQuit;
inline constexpr const ControlDesign* DefaultButton = nullptr;

// The message box's one button, where the front end draws the box itself (the web page); the
// desktops' own boxes caption it in the system's language.
inline constexpr std::string_view MessageBoxOkCaption = "确定";

// The control of that name, or null.
constexpr const ControlDesign* ControlNamed(std::string_view name) {
    for (const ControlDesign* control : Controls) {
        if (control->name == name) {
            return control;
        }
    }
    return nullptr;
}

// The label that names a box, or null.
constexpr const ControlDesign* LabelOf(const ControlDesign& box) {
    for (const ControlDesign* control : Controls) {
        if (control->names == box.name) {
            return control;
        }
    }
    return nullptr;
}
// Where Tab takes the keyboard focus, from Text1 on; Label1 never takes it.
inline constexpr std::array<const ControlDesign*, 4> TabOrder{&Text1, &BtnJS, &Text2, &BtnQuit};

struct FontDesign {
    std::string_view face;       // the English name
    std::string_view localFace;  // the same face's name on a Chinese system
    double pointSize;
    int weight;   // 400 is normal
    int charset;  // the Windows character set the face must cover
};

inline constexpr int NormalWeight = 400;
inline constexpr int Gb2312Charset = 134;

// Both text boxes: SimSun ("宋体") covering simplified Chinese.
inline constexpr FontDesign TextBoxFont{
    .face = "SimSun",
    .localFace = "宋体",
    .pointSize = 15.75,
    .weight = NormalWeight,
    .charset = Gb2312Charset,
};

// Label1 and the buttons use the system's dialog font. Where a toolkit has no Chinese one, this
// is its size: 12 pixels a character at 96 dpi, so Label1's 1440 twips hold its eight.
inline constexpr double DialogPointSize = 9.0;

}  // namespace form1_design
