// The main window as both front ends draw it: its title, the five controls' kinds, captions and
// places in twips, the fonts, the tab order and the message boxes' title. Plain data with no
// toolkit behind it; the Qt and the Win32 window each convert it to their own units in one place.
#pragma once

#include <array>
#include <string_view>

#include "design/twips.h"

namespace form1_design {

// What the program is called: the message boxes' title, and its name on the desktop.
inline constexpr std::string_view ApplicationName = "Tavrin";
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
};

// Label1 names Text1 for screen readers, so it comes right before it wherever order matters.
inline constexpr ControlDesign Label1{
    .name = "Label1",
    .kind = ControlKind::Label,
    .place = {.left = 120, .top = 120, .width = 1440, .height = 180},
    .caption = "请输入用电度数：",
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
