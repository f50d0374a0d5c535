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

#include "design/form1_design.h"
#include "qt/cjk_fonts.h"
#include "qt/form1_layout.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool ownFonts = !QApplication::arguments().contains("--default-fonts");

    QWidget window;
    window.setWindowTitle(form1_layout::Text(form1_design::Caption));
    window.setFixedSize(form1_layout::ClientSize());
    auto* label = new QLabel(form1_layout::Text(form1_design::Label1.caption), &window);
    label->setGeometry(form1_layout::Place(form1_design::Label1));
    auto* entry = new QLineEdit(&window);
    entry->setGeometry(form1_layout::Place(form1_design::Text1));
    auto* calculate = new QPushButton(form1_layout::Text(form1_design::BtnJS.caption), &window);
    calculate->setGeometry(form1_layout::Place(form1_design::BtnJS));
    auto* report = new QPlainTextEdit(&window);
    report->setGeometry(form1_layout::Place(form1_design::Text2));
    auto* quit = new QPushButton(form1_layout::Text(form1_design::BtnQuit.caption), &window);
    quit->setGeometry(form1_layout::Place(form1_design::BtnQuit));
    if (ownFonts) {
        const QFont textBoxFont = TextBoxQFont();
        window.setFont(DialogFont());
        entry->setFont(textBoxFont);
        report->setFont(textBoxFont);
    }

    window.show();
    return QApplication::exec();
}
