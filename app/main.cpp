#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(Form1::ApplicationName);
    // Lets a taskbar group the window with its launcher entry.
    QApplication::setDesktopFileName(Form1::DesktopFileName);
    Form1 window;
    window.show();
    return QApplication::exec();
}
