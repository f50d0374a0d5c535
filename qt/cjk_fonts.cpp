#include "qt/cjk_fonts.h"

#include <QString>
#include <QStringList>

#include "design/form1_design.h"
#include "qt/form1_layout.h"

namespace {

QFont CjkFont(const QStringList& families, double pointSize, int weight) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStyleHint(QFont::Serif);
    return font;
}

}  // namespace

QFont TextBoxQFont() {
    // Qt asks for faces by name, not by character set: SimSun by both its names first, then the
    // Song-style faces Linux desktops ship, then a sans CJK face, so Chinese never falls back
    // to boxes.
    const form1_design::FontDesign& design = form1_design::TextBoxFont;
    return CjkFont({form1_layout::Text(design.face), form1_layout::Text(design.localFace),
                    "NSimSun", "Noto Serif CJK SC", "AR PL UMing CN", "Noto Sans CJK SC"},
                   design.pointSize, design.weight);
}

QFont DialogFont() {
    const form1_design::FontDesign& textBox = form1_design::TextBoxFont;
    return CjkFont({form1_layout::Text(textBox.face), form1_layout::Text(textBox.localFace),
                    "Noto Sans CJK SC", "Noto Serif CJK SC", "AR PL UMing CN"},
                   form1_design::DialogPointSize, form1_design::NormalWeight);
}
