// lab/app/main.cpp: veltrom-lab, the classroom program. The command line comes first; the
// window opens only when it asks for one.
#include <QApplication>

#if defined(VELTROM_LAB_FONT_PRELOAD)
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

#include "cli.h"
#include "first_paint_exit.h"
#include "main_window.h"

int main(int argc, char **argv) {
    const lab::CliOutcome outcome = lab::RunCommandLine(argc, argv);
    if (!outcome.startGui) return outcome.status;

#if defined(VELTROM_LAB_FONT_PRELOAD)
    // The window's first text needs fontconfig's configuration, whose reading is the largest
    // part of the start-up. It is read on a thread of its own while Qt connects to the display
    // and loads its plugins, which mostly wait for the window system; fontconfig keeps it for
    // the whole process, so that Qt's own call finds it read. Waited for before the window is
    // made, the one place that would read it otherwise.
    std::thread fonts([] { FcInit(); });
#endif
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrom"));
    QCoreApplication::setApplicationName(QStringLiteral("Veltrom Lab"));
    QGuiApplication::setDesktopFileName(QStringLiteral("veltrom-lab"));
    // The start-up benchmark's mode: the process ends after its first painted window.
    lab::FirstPaintExit firstPaint;
    if (qEnvironmentVariableIsSet("VELTROM_LAB_EXIT_AFTER_PAINT")) app.installEventFilter(&firstPaint);

#if defined(VELTROM_LAB_FONT_PRELOAD)
    fonts.join();
#endif
    lab::MainWindow window;
    window.show();
    if (!outcome.lessonToOpen.isEmpty()) window.openLesson(outcome.lessonToOpen);
    return app.exec();
}
