// tests/lab/app/window_main.cpp: the main of the tests that make Veltrom Lab's window: Qt's
// offscreen platform unless another is asked for, and settings, data and a drive A: of the
// run's own, so that no test reads or writes the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and data of the test's own, made before the first settings object.
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("VELTROM_DRIVE_A", dir.filePath(QStringLiteral("drive")).toLocal8Bit());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrom"));
    QCoreApplication::setApplicationName(QStringLiteral("Veltrom Lab Test"));
    return RUN_ALL_TESTS();
}
