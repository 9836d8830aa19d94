// The built program, run as a user runs it: its command line and its snapshot export.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Outcome {
  int status = -1;
  QString out;
  QString err;
};

class ProgramTest : public ::testing::Test {
 protected:
  // Runs the program with its key file and settings in a folder of the test's own.
  Outcome Start(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTROM_DRIVE_A", dir.path());
    env.insert("XDG_CONFIG_HOME", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.start(VELTROM_BINARY, args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
  }
  QImage Snapshot(const QString& events, const QString& size = "800x600") {
    const QString file = dir.path() + "/view.png";
    QStringList args{"--snapshot", file, "--size", size};
    if (!events.isEmpty()) args << "--events" << events;
    Outcome run = Start(args);
    EXPECT_EQ(0, run.status) << run.err.toStdString();
    return QImage(file);
  }
  static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
  static bool Inked(const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (At(image, x, y) != 0xFFFFFF) return true;
    return false;
  }

  QTemporaryDir dir;
};

TEST_F(ProgramTest, VersionAndHelpAnswerAndExit) {
  Outcome version = Start({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("1.0.0.1\n", version.out);
  Outcome help = Start({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_TRUE(help.out.contains("--snapshot FILE.png"));
}

TEST_F(ProgramTest, CommandLineMistakesGiveOneLineAndStatus2) {
  for (const QStringList& args : {QStringList{"--frobnicate"}, QStringList{"--snapshot", "a.png", "--size", "12by4"},
                                  QStringList{"--snapshot", "a.png", "--events", "click,jump"}}) {
    Outcome run = Start(args);
    EXPECT_EQ(2, run.status) << args.join(' ').toStdString();
    EXPECT_EQ(1, run.err.count('\n')) << run.err.toStdString();
  }
}

TEST_F(ProgramTest, EverySizeTheCommandLineTakesGivesThatPicture) {
  // Below 100 pixels the view has scroll bars, which must not keep a tiny client area from
  // forming.
  for (const char* size : {"1x1", "3x3", "100x1", "1x100", "99x99", "8192x20"}) {
    const QStringList wh = QString(size).split('x');
    EXPECT_EQ(QSize(wh[0].toInt(), wh[1].toInt()), Snapshot("click", size).size()) << size;
  }
}

TEST_F(ProgramTest, UnwritablePictureIsAFailure) {
  Outcome run = Start({"--snapshot", dir.path() + "/missing/folder/view.png"});
  EXPECT_EQ(1, run.status);
  EXPECT_TRUE(run.err.contains("cannot write"));
}

TEST_F(ProgramTest, FirstPaintShowsTheHintLineAlone) {
  const QImage image = Snapshot("");
  ASSERT_EQ(QSize(800, 600), image.size());
  EXPECT_FALSE(Inked(image, QRect(0, 0, 800, 580)));
  EXPECT_TRUE(Inked(image, QRect(300, 580, 200, 20)));  // centred at the bottom
  EXPECT_FALSE(Inked(image, QRect(0, 580, 150, 20)));
}

TEST_F(ProgramTest, ClickDrawsTheRootBox) {
  const QImage image = Snapshot("click");
  // The root's box is (360, 0, 450, 40): outline on columns 360 and 449, white inside.
  EXPECT_EQ(0u, At(image, 360, 5));
  EXPECT_EQ(0u, At(image, 449, 5));
  EXPECT_EQ(0u, At(image, 400, 39));
  EXPECT_EQ(0xFFFFFFu, At(image, 362, 5));
  EXPECT_EQ(0xFFFFFFu, At(image, 450, 5));
}

TEST_F(ProgramTest, InsertionPreviewFramesTheParentInBlue) {
  // Enter: an empty pool tree; INSERT announces, INSERT inserts the root, INSERT announces a
  // key under the root and frames it.
  const QImage image = Snapshot("enter,insert,insert,insert");
  EXPECT_EQ(0x0000FFu, At(image, 360, 20));
  EXPECT_EQ(0x0000FFu, At(image, 449, 20));
  EXPECT_TRUE(Inked(image, QRect(0, 540, 800, 40)));  // the preview's text line
}

}  // namespace
