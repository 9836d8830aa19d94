// lab/app/cli.cpp: the command line, handled before any QApplication exists.
#include "cli.h"

namespace lab {

CliOutcome RunCommandLine(int argc, char **argv) {
    CliOutcome outcome;
    if (argc > 1)
        outcome.lessonToOpen = QString::fromLocal8Bit(argv[1]);
    return outcome;
}

}  // namespace lab
