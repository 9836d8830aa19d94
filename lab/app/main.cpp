// lab/app/main.cpp: veltrom-lab, the classroom program. The command line comes first; the
// window opens only when it asks for one.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "cli.h"
#include "first_paint_exit.h"
#include "main_window.h"

// Last: its macros (None, Status) would clash with the names of the headers above.
#include <X11/Xlib.h>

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

// Whether a Wayland compositor can be had: Qt's Wayland platform is installed and
// WAYLAND_DISPLAY names a socket that is there (a path, or a name in XDG_RUNTIME_DIR).
bool WaylandThere() {
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty()) return false;
    const QString socket = QDir::isAbsolutePath(name) ? name : qEnvironmentVariable("XDG_RUNTIME_DIR") + '/' + name;
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return QFileInfo(socket).exists() && !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

// Whether Qt will find a display to show the window on. Without one it would stop the
// program with a report of its own; false then, with the reason in *problem. A platform named
// in QT_QPA_PLATFORM (offscreen, say) answers for itself.
bool DisplayThere(QString *problem) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb")) return true;
    const QByteArray display = qgetenv("DISPLAY");
    if (!display.isEmpty()) {
        if (::Display *x = XOpenDisplay(display.constData())) {
            XCloseDisplay(x);
            return true;
        }
    }
    if (platform.isEmpty() && WaylandThere()) {
        qputenv("QT_QPA_PLATFORM", "wayland");  // not X11, which Qt would fall back to and fail
        return true;
    }
    *problem = display.isEmpty() ? QStringLiteral("DISPLAY is not set")
                                 : QStringLiteral("the X display '%1' cannot be reached").arg(QString::fromLocal8Bit(display));
    return false;
}

}  // namespace

int main(int argc, char **argv) {
    g_nextHandler = qInstallMessageHandler(FilterMessage);
    const lab::CliOutcome outcome = lab::RunCommandLine(argc, argv);
    if (!outcome.startGui) return outcome.status;
    QString problem;
    if (!DisplayThere(&problem)) {
        std::fprintf(stderr, "veltrom-lab: no display to show the window on (%s); --render draws a lesson without one\n",
                     qPrintable(problem));
        return 1;
    }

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
