#include "ui/cjk_fonts.h"

#include <QString>
#include <QStringList>

namespace {

constexpr double TextBoxPointSize = 15.75;
constexpr double DialogPointSize = 9.0;

QFont CjkFont(const QStringList& families, double pointSize) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::Serif);
    return font;
}

}  // namespace

QFont TextBoxFont() {
    // SimSun by both its names first, then the Song-style faces Linux desktops ship, then a
    // sans CJK face, so Chinese never falls back to boxes.
    return CjkFont({"SimSun", QString::fromUtf8("宋体"), "NSimSun", "Noto Serif CJK SC",
                    "AR PL UMing CN", "Noto Sans CJK SC"},
                   TextBoxPointSize);
}

QFont DialogFont() {
    return CjkFont({"SimSun", QString::fromUtf8("宋体"), "Noto Sans CJK SC", "Noto Serif CJK SC",
                    "AR PL UMing CN"},
                   DialogPointSize);
}
