// Build-time tool: writes a C++ header that holds the pixels of the icon's pictures, so that the
// program gets its window icon without decoding an image at run time.
// Usage: embed_icon OUTPUT.h PICTURE.png...   (square pictures, one a size)
#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int ValuesPerLine = 8;

bool WritePicture(std::ofstream& out, const QImage& image, int index) {
    const int size = image.width();
    if (size != image.height() || size == 0) {
        return false;
    }
    out << "inline constexpr std::uint32_t IconPixels" << index << "[] = {";
    int written = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            char value[16];
            std::snprintf(value, sizeof value, "0x%08xU,",
                          static_cast<unsigned>(image.pixel(x, y)));
            out << (written % ValuesPerLine == 0 ? "\n    " : " ") << value;
            ++written;
        }
    }
    out << "\n};\n\n";
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: embed_icon OUTPUT.h PICTURE.png...\n");
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "// Made by embed_icon from the application's SVG; do not edit.\n"
           "#pragma once\n\n#include <array>\n#include <cstdint>\n\n#include "
           "\"qt/window_icon.h\"\n\n";
    std::string table;
    const int pictures = argc - 2;
    for (int i = 0; i < pictures; ++i) {
        const QImage image =
            QImage(QString::fromLocal8Bit(argv[i + 2])).convertToFormat(QImage::Format_ARGB32);
        if (!WritePicture(out, image, i)) {
            std::fprintf(stderr, "embed_icon: %s is not a square picture\n", argv[i + 2]);
            return 1;
        }
        table += "    IconPixels{" + std::to_string(image.width()) + ", IconPixels" +
                 std::to_string(i) + "},\n";
    }
    out << "inline constexpr std::array<IconPixels, " << pictures << "> WindowIconPictures{{\n"
        << table << "}};\n";
    return out ? 0 : 1;
}
