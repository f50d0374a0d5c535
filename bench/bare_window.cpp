// The start-up baseline: a plain Qt Widgets window with the calculator's five controls, their
// captions, fonts and places, and nothing else: no icon, no keys, no calculation behind them.
// With --default-fonts the controls keep Qt's default font instead.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "ui/cjk_fonts.h"
#include "ui/form1_layout.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool ownFonts = !QApplication::arguments().contains("--default-fonts");

    QWidget window;
    window.setWindowTitle(QString::fromUtf8(Form1::Caption));
    window.setFixedSize(form1_layout::ClientSize);
    auto* label = new QLabel(QString::fromUtf8(Form1::Label1Caption), &window);
    label->setGeometry(form1_layout::Label1);
    auto* entry = new QLineEdit(&window);
    entry->setGeometry(form1_layout::Text1);
    auto* calculate = new QPushButton(QString::fromUtf8(Form1::BtnJSCaption), &window);
    calculate->setGeometry(form1_layout::BtnJS);
    auto* report = new QPlainTextEdit(&window);
    report->setGeometry(form1_layout::Text2);
    auto* quit = new QPushButton(QString::fromUtf8(Form1::BtnQuitCaption), &window);
    quit->setGeometry(form1_layout::BtnQuit);
    if (ownFonts) {
        const QFont textBoxFont = TextBoxFont();
        window.setFont(DialogFont());
        entry->setFont(textBoxFont);
        report->setFont(textBoxFont);
    }

    window.show();
    return QApplication::exec();
}
