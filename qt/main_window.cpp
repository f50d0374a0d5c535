#include "qt/main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "calc/calculation.h"
#include "design/form1_design.h"
#include "qt/cjk_fonts.h"
#include "qt/form1_layout.h"
#include "qt/window_icon.h"

namespace {

// CJK faces draw their ideographs inside the ideographic em box, which reaches this far above
// the baseline (and the rest of the em below it); digits stand inside it too.
constexpr double IdeographicAscent = 0.88;

// CJK faces on Linux have tall line metrics: a 21-pixel Song face has a line box about 30
// pixels high, and the line edit centres that box in its 25-pixel frame, cutting off the
// bottoms of the glyphs. Shift the text margins so the em box, and with it the ink, is centred
// instead. Font metrics are enough for that; measuring the glyphs themselves would load a large
// part of the face before the first frame.
void CentreInkVertically(QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QFontMetrics metrics(box->font());
    const int em = QFontInfo(box->font()).pixelSize();
    const int inside = box->height() - 2 * frame;
    const int baseline = frame + (inside - em) / 2 + qRound(IdeographicAscent * em);
    // The line box then starts at baseline - ascent and is exactly as high as the margins
    // leave room for, so the line edit's centring puts it there.
    const int top = baseline - metrics.ascent() - frame;
    const int bottom = inside - top - metrics.height();
    box->setTextMargins(0, top, 0, bottom);
}

// Screen readers see a plain QWidget window as a filler; Form1 is the application's frame,
// named by its title.
QAccessibleInterface* Form1AsFrame(const QString& className, QObject* object) {
    if (className == QLatin1String("Form1") && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

// A plain widget for each kind of control the design has, carrying its name, place and caption.
QWidget* CreateControl(const form1_design::ControlDesign& design, QWidget* parent) {
    using form1_design::ControlKind;
    const QString caption = form1_layout::Text(design.caption);
    QWidget* control = nullptr;
    switch (design.kind) {
        case ControlKind::Label:
            control = new QLabel(caption, parent);
            break;
        case ControlKind::SingleLineText: {
            auto* box = new QLineEdit(parent);
            box->setMaxLength(std::numeric_limits<int>::max());
            control = box;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(caption, parent);
            // Whether Enter clicks a button is the design's to say, never the style's.
            button->setAutoDefault(false);
            control = button;
            break;
        }
        case ControlKind::MultiLineText: {
            auto* box = new QPlainTextEdit(parent);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            box->setTabChangesFocus(true);
            control = box;
            break;
        }
    }
    control->setObjectName(form1_layout::Text(design.name));
    control->setGeometry(form1_layout::Place(design));
    // No visible label names a box with an accessible name, so screen readers are told it.
    if (!design.accessibleName.empty()) {
        control->setAccessibleName(form1_layout::Text(design.accessibleName));
    }
    return control;
}

}  // namespace

template <typename Widget>
Widget* Form1::Control(const form1_design::ControlDesign& design) const {
    return qobject_cast<Widget*>(ControlNamed(design.name));
}

Form1::Form1(calc::Calculation calculation, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      calculation_(calculation) {
    QAccessible::installFactory(Form1AsFrame);
    setWindowTitle(form1_layout::Text(form1_design::Caption));
    setWindowIcon(WindowIcon());
    setFont(DialogFont());
    setFixedSize(form1_layout::ClientSize());

    CreateControls();
    FollowDesignRules();
    FollowDesignTabOrder();

    connect(Control<QPushButton>(form1_design::BtnJS), &QPushButton::clicked, this,
            &Form1::BtnJSClick);
    connect(Control<QPushButton>(form1_design::BtnQuit), &QPushButton::clicked, this,
            &Form1::BtnQuitClick);

    Control<QLineEdit>(form1_design::Text1)->setFocus();
}

void Form1::CreateControls() {
    const QFont textBoxFont = TextBoxQFont();
    for (const form1_design::ControlDesign* design : form1_design::Controls) {
        QWidget* control = CreateControl(*design, this);
        if (form1_design::IsTextBox(*design)) {
            control->setFont(textBoxFont);
        }
    }
    CentreInkVertically(Control<QLineEdit>(form1_design::Text1));
}

QWidget* Form1::ControlNamed(std::string_view name) const {
    return findChild<QWidget*>(form1_layout::Text(name));
}

// What the design says of labels, captions and buttons.
void Form1::FollowDesignRules() {
    for (const form1_design::ControlDesign* design : form1_design::Controls) {
        if (design->sizesToCaption) {
            ControlNamed(design->name)->adjustSize();
        }
        if (!design->names.empty()) {
            if (auto* label = qobject_cast<QLabel*>(ControlNamed(design->name))) {
                label->setBuddy(ControlNamed(design->names));
            }
        }
    }
    if (const form1_design::ControlDesign* cancel = form1_design::CancelButton) {
        // Esc anywhere in the window clicks the cancel button.
        auto* button = qobject_cast<QPushButton*>(ControlNamed(cancel->name));
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, button, &QPushButton::click);
    }
    if (const form1_design::ControlDesign* defaultButton = form1_design::DefaultButton) {
        qobject_cast<QPushButton*>(ControlNamed(defaultButton->name))->setDefault(true);
    }
}

void Form1::BtnJSClick() {
    const calc::CalculationOutcome outcome =
        calc::RunCalculation(Control<QLineEdit>(form1_design::Text1)->text().toStdString(),
                             calc::DefaultTariff, calculation_);
    const QString text = form1_layout::Text(outcome.Text());
    if (outcome.kind == calc::CalculationOutcome::Kind::Report) {
        // The box keeps lines apart by LF alone; a CR left in would show as a stray glyph.
        // Replacing the text also clears the undo history, so old reports are not kept.
        Control<QPlainTextEdit>(form1_design::Text2)
            ->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, form1_layout::Text(form1_design::MessageBoxTitle), text,
                    QMessageBox::Ok, this);
    box.setWindowModality(Qt::ApplicationModal);
    // Some desktop themes put an icon on dialog buttons; this box has none anywhere.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

void Form1::BtnQuitClick() {
    close();
}

void Form1::FollowDesignTabOrder() {
    const auto& order = form1_design::TabOrder;
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(ControlNamed(order[i - 1]->name), ControlNamed(order[i]->name));
    }
}
