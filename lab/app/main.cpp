// lab/app/main.cpp: veltrom-lab, the classroom program. The command line comes first; the
// window opens only when it asks for one.
#include <QApplication>

#include "cli.h"
#include "first_paint_exit.h"
#include "main_window.h"

int main(int argc, char **argv) {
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
