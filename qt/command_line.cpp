#include "qt/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>

#include "tavrin_identity.h"

void AnswerHelpOrVersion(int argc, char* argv[]) {
    constexpr int NoOptions = 1;
    if (argc <= NoOptions) {
        return;
    }
    // The parser needs an application object; a plain one serves, before the window's, so
    // --help and --version answer without a display.
    const QCoreApplication parsing(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(TAVRIN_SUMMARY_TEXT));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Options this parser does not know may be Qt's own (-platform, say): QApplication takes them.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(help)) {
        parser.showHelp();
    }
    if (parser.isSet(version)) {
        parser.showVersion();
    }
}
