// The main window's fixed geometry: positions and sizes of the client area and its controls.
#pragma once

#include <QRect>
#include <QSize>

namespace form1_layout {

// The layout is drawn in twips; at 96 dots per inch a logical pixel is 15 twips. Qt scales
// logical pixels on high-density screens, so the table holds for them too.
inline constexpr int TwipsPerPixel = 15;

constexpr int Pixels(int twips) {
    return twips / TwipsPerPixel;
}

constexpr QRect FromTwips(int left, int top, int width, int height) {
    return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

inline constexpr QSize ClientSize(Pixels(5355), Pixels(4665));

inline constexpr QRect Label1 = FromTwips(120, 120, 1440, 180);
inline constexpr QRect Text1 = FromTwips(120, 420, 3975, 375);
inline constexpr QRect BtnJS = FromTwips(4140, 420, 1095, 435);
inline constexpr QRect Text2 = FromTwips(120, 960, 5115, 3075);
inline constexpr QRect BtnQuit = FromTwips(4200, 4140, 1095, 435);

}  // namespace form1_layout
