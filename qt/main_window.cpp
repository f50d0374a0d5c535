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

#include <limits>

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

}  // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    QAccessible::installFactory(Form1AsFrame);
    setWindowTitle(form1_layout::Text(form1_design::Caption));
    setWindowIcon(WindowIcon());
    setFont(DialogFont());
    setFixedSize(form1_layout::ClientSize());

    const QFont textBoxFont = TextBoxFont();

    Text1 = new QLineEdit(this);
    Text1->setObjectName(form1_layout::Text(form1_design::Text1.name));
    Text1->setGeometry(form1_layout::Place(form1_design::Text1));
    Text1->setFont(textBoxFont);
    Text1->setMaxLength(std::numeric_limits<int>::max());
    CentreInkVertically(Text1);

    BtnJS = new QPushButton(form1_layout::Text(form1_design::BtnJS.caption), this);
    BtnJS->setObjectName(form1_layout::Text(form1_design::BtnJS.name));
    BtnJS->setGeometry(form1_layout::Place(form1_design::BtnJS));
    BtnJS->setAutoDefault(false);

    Label1 = new QLabel(form1_layout::Text(form1_design::Label1.caption), this);
    Label1->setObjectName(form1_layout::Text(form1_design::Label1.name));
    Label1->setGeometry(form1_layout::Place(form1_design::Label1));
    Label1->adjustSize();
    Label1->setBuddy(Text1);

    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(form1_layout::Text(form1_design::Text2.name));
    Text2->setGeometry(form1_layout::Place(form1_design::Text2));
    Text2->setFont(textBoxFont);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text2->setTabChangesFocus(true);
    // No visible label names the report box, so screen readers are told what it holds.
    Text2->setAccessibleName(form1_layout::Text(form1_design::Text2.accessibleName));

    BtnQuit = new QPushButton(form1_layout::Text(form1_design::BtnQuit.caption), this);
    BtnQuit->setObjectName(form1_layout::Text(form1_design::BtnQuit.name));
    BtnQuit->setGeometry(form1_layout::Place(form1_design::BtnQuit));
    BtnQuit->setAutoDefault(false);

    FollowDesignTabOrder();

    // BtnQuit is the cancel button: Esc anywhere in the window clicks it.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancel, &QShortcut::activated, BtnQuit, &QPushButton::click);

    connect(BtnJS, &QPushButton::clicked, this, &Form1::BtnJSClick);
    connect(BtnQuit, &QPushButton::clicked, this, &Form1::BtnQuitClick);

    Text1->setFocus();
}

void Form1::BtnJSClick() {
    const calc::CalculationOutcome outcome = calc::RunCalculation(Text1->text().toStdString());
    const QString text = QString::fromStdString(outcome.text);
    if (outcome.kind == calc::CalculationOutcome::Kind::Report) {
        // The box keeps lines apart by LF alone; a CR left in would show as a stray glyph.
        // Replacing the text also clears the undo history, so old reports are not kept.
        Text2->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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
    // Each control carries its design name, so the design's order can be looked up by it.
    const auto control = [this](const form1_design::ControlDesign* design) {
        return findChild<QWidget*>(form1_layout::Text(design->name));
    };
    const auto& order = form1_design::TabOrder;
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(control(order[i - 1]), control(order[i]));
    }
}
