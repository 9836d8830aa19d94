// lab/app/cli.h: the command line, handled before any QApplication exists.
#pragma once

#include <QString>

namespace lab {

// startGui: open the window (with lessonToOpen when not empty); otherwise
// exit with status (0 after --help or --version, 1 or 2 after an error).
struct CliOutcome {
    bool startGui = true;
    int status = 0;
    QString lessonToOpen;
};

// veltrom-lab [LESSON] | --render LESSON --out DIR|FILE.pdf [...] | -h | --help | --version
// Writes help, version and errors to stdout/stderr itself. Arguments that are
// Qt's own (-platform, -style, ...) are left for QApplication when startGui.
// Call it first in main(): it fixes Qt's hash seed, which exported PDFs need
// to be the same bytes on every run.
CliOutcome RunCommandLine(int argc, char **argv);

}  // namespace lab
