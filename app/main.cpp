#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(Form1::ApplicationName);
    // Lets a taskbar group the window with its launcher entry.
    QApplication::setDesktopFileName(Form1::DesktopFileName);
    // Qt's own texts, such as the message box's OK button, in the user's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    Form1 window;
    window.show();
    return QApplication::exec();
}
