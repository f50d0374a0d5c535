// Build-time tool: prints the window's design as JSON: the title, the message boxes' title and
// button, the client area, the text boxes' font, the window's rules, and each control's kind,
// caption, accessible name, place in twips and places in pixels at the densities the tests use.
// The web page takes its texts, font and proportions from it, and the real-display tests click
// each control where it says.
#include <array>
#include <iostream>
#include <string_view>

#include "design/form1_design.h"
#include "design/twips.h"

namespace {

// The densities the real-display tests draw the window at.
constexpr std::array TestedDpis{96, 120, 144, 192};

// The design's texts hold no quote, backslash or control character, so they stand as they are.
void PrintText(std::string_view name, std::string_view text) {
    std::cout << "\"" << name << "\": \"" << text << "\"";
}

void PrintControlName(std::string_view name, const form1_design::ControlDesign* control) {
    if (control == nullptr) {
        std::cout << "\"" << name << "\": null";
    } else {
        PrintText(name, control->name);
    }
}

std::string_view KindName(form1_design::ControlKind kind) {
    switch (kind) {
        case form1_design::ControlKind::Label:
            return "label";
        case form1_design::ControlKind::SingleLineText:
            return "singleLineText";
        case form1_design::ControlKind::Button:
            return "button";
        case form1_design::ControlKind::MultiLineText:
            return "multiLineText";
    }
    return "";
}

void PrintPixels(const form1_design::TwipsRect& place) {
    std::cout << "\"pixels\": {";
    const char* separator = "";
    for (const int dpi : TestedDpis) {
        const form1_design::PixelRect pixels = form1_design::PixelsFromTwips(place, dpi);
        std::cout << separator << "\"" << dpi << "\": [" << pixels.left << ", " << pixels.top
                  << ", " << pixels.width << ", " << pixels.height << "]";
        separator = ", ";
    }
    std::cout << "}";
}

}  // namespace

int main() {
    const auto& area = form1_design::ClientArea;
    const auto& font = form1_design::TextBoxFont;
    std::cout << "{\n  ";
    PrintText("caption", form1_design::Caption);
    std::cout << ",\n  ";
    PrintText("messageBoxTitle", form1_design::MessageBoxTitle);
    std::cout << ",\n  ";
    PrintText("messageBoxOkCaption", form1_design::MessageBoxOkCaption);
    std::cout << ",\n  ";
    PrintControlName("cancelButton", form1_design::CancelButton);
    std::cout << ",\n  ";
    PrintControlName("defaultButton", form1_design::DefaultButton);
    std::cout << ",\n  \"twipsPerInch\": " << form1_design::TwipsPerInch
              << ",\n  \"clientArea\": {\"width\": " << area.width
              << ", \"height\": " << area.height << ", ";
    PrintPixels({.left = 0, .top = 0, .width = area.width, .height = area.height});
    std::cout << "},\n  \"textBoxFont\": {";
    PrintText("face", font.face);
    std::cout << ", ";
    PrintText("localFace", font.localFace);
    std::cout << ", \"pointSize\": " << font.pointSize << "},\n  \"controls\": {";
    const char* separator = "\n";
    for (const form1_design::ControlDesign* control : form1_design::Controls) {
        const auto& place = control->place;
        std::cout << separator << "    \"" << control->name << "\": {";
        PrintText("kind", KindName(control->kind));
        std::cout << ", ";
        PrintText("caption", control->caption);
        std::cout << ", ";
        PrintText("accessibleName", control->accessibleName);
        std::cout << ", ";
        PrintText("names", control->names);
        std::cout << ", \"sizesToCaption\": " << (control->sizesToCaption ? "true" : "false")
                  << ", \"left\": " << place.left << ", \"top\": " << place.top
                  << ", \"width\": " << place.width << ", \"height\": " << place.height << ", ";
        PrintPixels(place);
        std::cout << "}";
        separator = ",\n";
    }
    std::cout << "\n  }\n}\n";
    return 0;
}
