// The window's icon, from pixels made out of the application's SVG at build time, so that
// setting it reads no file and loads no image or icon-engine plugin.
#pragma once

#include <QIcon>

#include <cstdint>

// One square picture of the icon: size × size pixels, 0xAARRGGBB, row by row.
struct IconPixels {
    int size = 0;
    const std::uint32_t* argb = nullptr;
};

QIcon WindowIcon();
