// Twips, the window's unit of layout (1/1440 inch), and their conversion to device pixels.
#pragma once

namespace form1_design {

inline constexpr int TwipsPerInch = 1440;
// The density the layout was drawn at: there a pixel is exactly 15 twips.
inline constexpr int DesignDpi = 96;

struct TwipsSize {
    int width = 0;
    int height = 0;
};

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A non-negative length in twips as whole pixels at dpi dots per inch, halves rounded up.
constexpr int PixelsFromTwips(int twips, int dpi) {
    return (twips * dpi + TwipsPerInch / 2) / TwipsPerInch;
}

// Rounds the edges rather than the sizes, so controls that keep apart in twips keep apart in
// pixels at every density.
constexpr PixelRect PixelsFromTwips(const TwipsRect& rect, int dpi) {
    const int left = PixelsFromTwips(rect.left, dpi);
    const int top = PixelsFromTwips(rect.top, dpi);
    return PixelRect{
        .left = left,
        .top = top,
        .width = PixelsFromTwips(rect.left + rect.width, dpi) - left,
        .height = PixelsFromTwips(rect.top + rect.height, dpi) - top,
    };
}

}  // namespace form1_design
