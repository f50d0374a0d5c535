// Build-time tool: prints the window's design as JSON: the title, the message boxes' title, the
// client area, and each control's kind, caption, accessible name and place in twips. The web
// page takes its texts from it, and the real-display tests click each control where it says.
#include <iostream>
#include <string_view>

#include "design/form1_design.h"

namespace {

// The design's texts hold no quote, backslash or control character, so they stand as they are.
void PrintText(std::string_view name, std::string_view text) {
    std::cout << "\"" << name << "\": \"" << text << "\"";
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

}  // namespace

int main() {
    const auto& area = form1_design::ClientArea;
    std::cout << "{\n  ";
    PrintText("caption", form1_design::Caption);
    std::cout << ",\n  ";
    PrintText("messageBoxTitle", form1_design::MessageBoxTitle);
    std::cout << ",\n  \"twipsPerInch\": " << form1_design::TwipsPerInch
              << ",\n  \"clientArea\": {\"width\": " << area.width
              << ", \"height\": " << area.height << "},\n  \"controls\": {";
    const char* separator = "\n";
    for (const form1_design::ControlDesign* control : form1_design::Controls) {
        const auto& place = control->place;
        std::cout << separator << "    \"" << control->name << "\": {";
        PrintText("kind", KindName(control->kind));
        std::cout << ", ";
        PrintText("caption", control->caption);
        std::cout << ", ";
        PrintText("accessibleName", control->accessibleName);
        std::cout << ", \"left\": " << place.left << ", \"top\": " << place.top
                  << ", \"width\": " << place.width << ", \"height\": " << place.height << "}";
        separator = ",\n";
    }
    std::cout << "\n  }\n}\n";
    return 0;
}
