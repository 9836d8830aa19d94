// veltrom-lab prints nothing on its standard error when nothing is wrong, also without
// XDG_RUNTIME_DIR (as over ssh or in a container): the window's start, the command line's
// --version and a handout's --render alike. With no display to open the window on, the
// start says so in one line, names --render, and ends with status 1.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(LabQuietStart, NoRuntimeFolderAndNothingOnTheStandardError) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Start {
        const char *name;
        QStringList args;
    };
    const Start starts[] = {
        {"the window, until its first paint", {}},
        {"--version", {QStringLiteral("--version")}},
        {"--render", {QStringLiteral("--render"), QStringLiteral(VELTROM_LESSONS "/1-rotations.lesson"),
                      QStringLiteral("--out"), dir.filePath(QStringLiteral("handout.pdf"))}},
    };
    for (const Start &start : starts) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "VELTROM_DRIVE_A"})
            env.insert(QString::fromLatin1(name), dir.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VELTROM_LAB_EXIT_AFTER_PAINT"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(dir.path());
        program.start(QStringLiteral(VELTROM_LAB_BINARY), start.args);
        ASSERT_TRUE(program.waitForFinished(60000)) << start.name;
        EXPECT_EQ(QProcess::NormalExit, program.exitStatus()) << start.name;
        EXPECT_EQ(0, program.exitCode()) << start.name;
        EXPECT_EQ("", program.readAllStandardError().toStdString()) << start.name;
    }
}

TEST(LabQuietStart, NoDisplayIsOneLineAndStatusOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No display at all, and one that nobody answers.
    for (const char *display : {"", ":9731"}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
        if (*display != '\0') env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            env.insert(QString::fromLatin1(name), dir.path());
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELTROM_LAB_BINARY), QStringList());
        ASSERT_TRUE(program.waitForFinished(60000)) << display;
        EXPECT_EQ(QProcess::NormalExit, program.exitStatus()) << display;
        EXPECT_EQ(1, program.exitCode()) << display;
        const QString error = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(1, error.count(QLatin1Char('\n'))) << error.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("veltrom-lab: no display"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("--render"))) << error.toStdString();
    }
}

}  // namespace
