// veltrom-lab prints nothing on its standard error when nothing is wrong, also without
// XDG_RUNTIME_DIR (as over ssh or in a container): the window's start, the command line's
// --version and a handout's --render alike.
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

}  // namespace
