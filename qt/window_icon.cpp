#include "qt/window_icon.h"

#include <QImage>
#include <QPixmap>

// Made at build time: WindowIconPictures, one IconPixels for each size the SVG is drawn at.
#include "window_icon_pixels.h"

QIcon WindowIcon() {
    QIcon icon;
    for (const IconPixels& picture : WindowIconPictures) {
        // The image reads the pixels where they lie; the pixmap is the one copy the icon keeps.
        const QImage image(reinterpret_cast<const uchar*>(picture.argb), picture.size, picture.size,
                           QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
