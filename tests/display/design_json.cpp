// Build-time tool: prints the window's design as JSON (each control's place in twips, the client
// area), so the real-display tests click each control where the design puts it.
#include <iostream>

#include "design/form1_design.h"

int main() {
    const auto& area = form1_design::ClientArea;
    std::cout << "{\n  \"twipsPerInch\": " << form1_design::TwipsPerInch
              << ",\n  \"clientArea\": {\"width\": " << area.width
              << ", \"height\": " << area.height << "},\n  \"controls\": {";
    const char* separator = "\n";
    for (const form1_design::ControlDesign* control : form1_design::Controls) {
        const auto& place = control->place;
        std::cout << separator << "    \"" << control->name << "\": {\"left\": " << place.left
                  << ", \"top\": " << place.top << ", \"width\": " << place.width
                  << ", \"height\": " << place.height << "}";
        separator = ",\n";
    }
    std::cout << "\n  }\n}\n";
    return 0;
}
