#include <QApplication>
#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

#include "qt/command_line.h"
#include "qt/main_window.h"
#include "qt/platform_choice.h"
#include "qt/qt_translations.h"
#include "tavrin_identity.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral(TAVRIN_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION_TEXT));
    AnswerHelpOrVersion(argc, argv);
    if (const std::optional<std::string> platform = PreferredPlatform(CurrentSession())) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    }
    QApplication app(argc, argv);
    // Lets a taskbar group the window with its launcher entry, which is named by the app id.
    QApplication::setDesktopFileName(QStringLiteral(TAVRIN_APP_ID));
    Form1 window;
    QtTranslations qtTexts(&window);
    window.show();
    return QApplication::exec();
}
