// lab/app/main.cpp: veltrom-lab, the classroom program. The command line comes first; the
// window opens only when it asks for one.
#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "cli.h"
#include "first_paint_exit.h"
#include "main_window.h"

namespace {

// Qt's messages that say nothing wrong, by how they begin: they are not shown, so that a
// start prints nothing where nothing is wrong.
const char *const kHarmlessMessages[] = {
    // Without a runtime folder in the environment (over ssh, in a container) Qt makes a
    // private one of its own.
    "QStandardPaths: XDG_RUNTIME_DIR not set",
    // Platforms without a window manager (offscreen) have nobody to tell a window's size limits.
    "This plugin does not support propagateSizeHints()",
};

QtMessageHandler g_nextHandler = nullptr;

void FilterMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtWarningMsg || type == QtInfoMsg || type == QtDebugMsg)
        for (const char *start : kHarmlessMessages)
            if (text.startsWith(QLatin1String(start))) return;
    if (g_nextHandler != nullptr) {
        g_nextHandler(type, context, text);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char **argv) {
    g_nextHandler = qInstallMessageHandler(FilterMessage);
    const lab::CliOutcome outcome = lab::RunCommandLine(argc, argv);
    if (!outcome.startGui) return outcome.status;

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrom"));
    QCoreApplication::setApplicationName(QStringLiteral("Veltrom Lab"));
    QGuiApplication::setDesktopFileName(QStringLiteral("veltrom-lab"));
    // The start-up benchmark's mode: the process ends after its first painted window.
    lab::FirstPaintExit firstPaint;
    if (qEnvironmentVariableIsSet("VELTROM_LAB_EXIT_AFTER_PAINT")) app.installEventFilter(&firstPaint);

    lab::MainWindow window;
    window.show();
    if (!outcome.lessonToOpen.isEmpty()) window.openLesson(outcome.lessonToOpen);
    return app.exec();
}
