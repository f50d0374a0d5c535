// The fonts the main window asks for: a Song face for the two text boxes, and a CJK-capable
// face at the size of a Chinese dialog font for the window itself.
#pragma once

#include <QFont>

// SimSun ("宋体") at 15.75 pt, or the nearest Song-style face this system has.
QFont TextBoxQFont();

// 9 pt, 12 pixels a character at 96 dpi, so the prompt's eight characters fill its 96 pixels.
QFont DialogFont();
