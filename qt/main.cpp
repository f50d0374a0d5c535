#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "design/form1_design.h"
#include "qt/form1_layout.h"
#include "qt/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(form1_layout::Text(form1_design::ApplicationName));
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
