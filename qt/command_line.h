// The program's own command-line options: --help and --version, as a Linux program with a
// manual page is expected to answer them.
#pragma once

// Where the command line asks for --help or --version, prints the answer on standard output and
// ends the program; otherwise returns, and the program goes on to open its window. Qt's own
// options are left for QApplication.
void AnswerHelpOrVersion(int argc, char* argv[]);
