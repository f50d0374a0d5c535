// The shared window design: twips to pixels at any density, and the table both windows read.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>

#include "design/form1_design.h"
#include "design/twips.h"
#include "tests/case_name.h"
#include "tests/expected_values.h"

namespace {

using form1_design::ControlDesign;
using form1_design::ControlKind;
using form1_design::PixelRect;
using form1_design::PixelsFromTwips;

struct LengthCase {
    const char* name;
    int twips;
    int dpi;
    int pixels;
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

class TwipsToPixelsTest : public testing::TestWithParam<LengthCase> {};

TEST_P(TwipsToPixelsTest, RoundsToNearestPixel) {
    EXPECT_EQ(PixelsFromTwips(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Lengths, TwipsToPixelsTest,
                         testing::Values(LengthCase{"OnePixelAtDesignDensity", 15, 96, 1},
                                         LengthCase{"ClientWidthAtDesignDensity", 5355, 96, 357},
                                         LengthCase{"ClientHeightAtDesignDensity", 4665, 96, 311},
                                         LengthCase{"HalfPixelRoundsUp", 5355, 144, 536},
                                         LengthCase{"QuarterPixelRoundsDown", 1095, 120, 91},
                                         LengthCase{"ThreeQuartersRoundsUp", 4665, 120, 389},
                                         LengthCase{"DoubleDensity", 3075, 192, 410},
                                         LengthCase{"Zero", 0, 144, 0}),
                         CaseName<LengthCase>);

// Every control's place at 96 dpi written out here, and what it shows from the fixture every
// window test reads: the front ends' tests compare the windows with the design, so only this
// catches a wrong design.
struct PlaceCase {
    const char* name;
    const ControlDesign* design;
    PixelRect pixels;
    std::string_view caption;
    std::string_view accessibleName;
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class DesignedPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(DesignedPlaceTest, AtDesignDensity) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(PixelsFromTwips(c.design->place, form1_design::DesignDpi), c.pixels);
    EXPECT_EQ(c.design->caption, c.caption);
    EXPECT_EQ(c.design->accessibleName, c.accessibleName);
    EXPECT_EQ(c.design->name, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DesignedPlaceTest,
    testing::Values(
        PlaceCase{"Label1", &form1_design::Label1, {8, 8, 96, 12}, expected::prompt, ""},
        PlaceCase{"Text1", &form1_design::Text1, {8, 28, 265, 25}, "", ""},
        PlaceCase{"BtnJS", &form1_design::BtnJS, {276, 28, 73, 29}, expected::calculate, ""},
        PlaceCase{"Text2", &form1_design::Text2, {8, 64, 341, 205}, "", expected::reportBoxName},
        PlaceCase{"BtnQuit", &form1_design::BtnQuit, {280, 276, 73, 29}, expected::quit, ""}),
    CaseName<PlaceCase>);

TEST(DesignTest, WindowTitleAndMessageBoxTitle) {
    EXPECT_EQ(form1_design::Caption, expected::caption);
    EXPECT_EQ(form1_design::MessageBoxTitle, expected::messageBoxTitle);
    EXPECT_EQ(form1_design::MessageBoxOkCaption, expected::okInChinese);
    EXPECT_EQ(PixelsFromTwips(form1_design::ClientArea.width, form1_design::DesignDpi), 357);
    EXPECT_EQ(PixelsFromTwips(form1_design::ClientArea.height, form1_design::DesignDpi), 311);
}

// Rounding each edge to the nearest pixel keeps every edge within half a pixel of where the
// twips put it; rounding sizes instead would let right and bottom edges drift a whole pixel.
TEST(DesignTest, EveryEdgeWithinHalfAPixelAtEveryDensity) {
    constexpr int LowestDpi = 96;
    constexpr int HighestDpi = 480;
    const auto exact = [](int twips, int dpi) {
        return static_cast<double>(twips) * dpi / form1_design::TwipsPerInch;
    };
    for (int dpi = LowestDpi; dpi <= HighestDpi; ++dpi) {
        for (const ControlDesign* control : form1_design::Controls) {
            const auto& t = control->place;
            const PixelRect p = PixelsFromTwips(t, dpi);
            EXPECT_LE(std::abs(p.left - exact(t.left, dpi)), 0.5) << control->name << " " << dpi;
            EXPECT_LE(std::abs(p.top - exact(t.top, dpi)), 0.5) << control->name << " " << dpi;
            EXPECT_LE(std::abs(p.left + p.width - exact(t.left + t.width, dpi)), 0.5)
                << control->name << " at " << dpi << " dpi";
            EXPECT_LE(std::abs(p.top + p.height - exact(t.top + t.height, dpi)), 0.5)
                << control->name << " at " << dpi << " dpi";
        }
    }
}

TEST(DesignTest, ControlsKeepApartInsideTheClientArea) {
    const auto& area = form1_design::ClientArea;
    for (const ControlDesign* a : form1_design::Controls) {
        EXPECT_GT(a->place.width, 0) << a->name;
        EXPECT_GT(a->place.height, 0) << a->name;
        EXPECT_LE(a->place.left + a->place.width, area.width) << a->name;
        EXPECT_LE(a->place.top + a->place.height, area.height) << a->name;
        for (const ControlDesign* b : form1_design::Controls) {
            if (a == b) {
                continue;
            }
            const bool apart = a->place.left + a->place.width <= b->place.left ||
                               b->place.left + b->place.width <= a->place.left ||
                               a->place.top + a->place.height <= b->place.top ||
                               b->place.top + b->place.height <= a->place.top;
            EXPECT_TRUE(apart) << a->name << " overlaps " << b->name;
        }
    }
}

// Tab visits every control but the label once, from the entry box on.
TEST(DesignTest, TabOrderVisitsEveryControlButTheLabel) {
    const auto& order = form1_design::TabOrder;
    EXPECT_EQ(order.front(), &form1_design::Text1);
    for (const ControlDesign* control : form1_design::Controls) {
        const auto visits = std::count(order.begin(), order.end(), control);
        EXPECT_EQ(visits, control->kind == ControlKind::Label ? 0 : 1) << control->name;
    }
}

// What the rules say is tried on each window (Esc, Enter, the label's size, what a screen reader
// reads); here, that they hang together whatever they say.

// Windows screen readers name a box by the label just before it, so a label names a text box
// that comes right after it, and LabelOf finds the label back from the box.
TEST(DesignTest, EveryLabelNamesTheTextBoxRightAfterIt) {
    const auto& controls = form1_design::Controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlDesign& label = *controls[i];
        if (label.names.empty()) {
            continue;
        }
        const ControlDesign* box = form1_design::ControlNamed(label.names);
        ASSERT_NE(box, nullptr) << label.name << " names no control";
        EXPECT_EQ(label.kind, ControlKind::Label) << label.name;
        EXPECT_TRUE(form1_design::IsTextBox(*box)) << box->name;
        ASSERT_LT(i + 1, controls.size()) << label.name << " is last";
        EXPECT_EQ(controls[i + 1]->name, box->name) << "after " << label.name;
        EXPECT_EQ(form1_design::LabelOf(*box), &label) << box->name;
    }
}

// A screen reader names every text box: by its label, or else by its own name, never both.
TEST(DesignTest, EveryTextBoxHasOneName) {
    for (const ControlDesign* control : form1_design::Controls) {
        if (!form1_design::IsTextBox(*control)) {
            EXPECT_EQ(form1_design::LabelOf(*control), nullptr) << control->name;
            continue;
        }
        const bool labelled = form1_design::LabelOf(*control) != nullptr;
        EXPECT_NE(labelled, !control->accessibleName.empty()) << control->name;
    }
}

// The cancel and the default button, where the design has them, are buttons of the window, and
// one button cannot be both.
TEST(DesignTest, CancelAndDefaultAreButtonsOfTheWindow) {
    const std::array<const ControlDesign*, 2> buttons{form1_design::CancelButton,
                                                      form1_design::DefaultButton};
    for (const ControlDesign* button : buttons) {
        if (button == nullptr) {
            continue;
        }
        EXPECT_EQ(button->kind, ControlKind::Button) << button->name;
        EXPECT_EQ(form1_design::ControlNamed(button->name), button) << button->name;
    }
    EXPECT_TRUE(buttons[0] == nullptr || buttons[0] != buttons[1]);
}

// Only a control with a caption can take its caption's size, and only a label may change size
// with it: the buttons and boxes keep their places.
TEST(DesignTest, OnlyLabelsSizeToTheirCaptions) {
    for (const ControlDesign* control : form1_design::Controls) {
        if (control->sizesToCaption) {
            EXPECT_EQ(control->kind, ControlKind::Label) << control->name;
            EXPECT_FALSE(control->caption.empty()) << control->name;
        }
    }
}

}  // namespace
