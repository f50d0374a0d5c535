// The shared window design in Qt's types: texts as QString, places as QRect in logical pixels.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <string_view>

#include "design/form1_design.h"

namespace form1_layout {

inline QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Qt scales logical pixels on high-density screens itself, so the layout stays at the density
// it was drawn at.
inline QRect Place(const form1_design::ControlDesign& control) {
    const form1_design::PixelRect pixels =
        form1_design::PixelsFromTwips(control.place, form1_design::DesignDpi);
    return QRect(pixels.left, pixels.top, pixels.width, pixels.height);
}

inline QSize ClientSize() {
    using form1_design::ClientArea;
    using form1_design::DesignDpi;
    using form1_design::PixelsFromTwips;
    return QSize(PixelsFromTwips(ClientArea.width, DesignDpi),
                 PixelsFromTwips(ClientArea.height, DesignDpi));
}

}  // namespace form1_layout
