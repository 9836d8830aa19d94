// The built program, run as a user runs it: its command line, its snapshot export, a start
// without a display, and documents that are not files.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_faults.h"

#include "tests/support/x_server.h"

namespace {

struct Outcome {
  int status = -1;
  QString out;
  QString err;
};

// Environment changes for one run: a value to set, or null to remove the variable.
using Environment = std::map<QString, const char*>;

class ProgramTest : public ::testing::Test {
 protected:
  // Runs the program with its key file and settings in a folder of the test's own, on the
  // offscreen platform unless env says otherwise. Without XDG_RUNTIME_DIR, so that Qt's
  // message about it would show. A run that does not end within a minute is stopped and
  // counts as status -2.
  Outcome Start(const QStringList& args, const Environment& changes = {},
                const QString& program = VELTROM_BINARY) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTROM_DRIVE_A", dir.path());
    env.insert("XDG_CONFIG_HOME", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("XDG_RUNTIME_DIR");
    for (const auto& [name, value] : changes) {
      if (value == nullptr)
        env.remove(name);
      else
        env.insert(name, value);
    }
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.start(program, args);
    int status = -1;
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      status = -2;
    } else if (process.exitStatus() == QProcess::NormalExit) {
      status = process.exitCode();
    }
    return {status, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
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
  EXPECT_TRUE(help.out.contains("--snapshot PICTURE [--size WIDTHxHEIGHT] [--events EVENTS]"));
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
  // forming, nor one at 100 or just above, which a frame of the same size shows with bars too.
  for (const char* size : {"1x1", "3x3", "100x1", "1x100", "99x99", "100x100", "107x107", "113x99", "99x113",
                           "8192x20"}) {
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

// One run of the command line: what it prints and what it leaves. In args and picture,
// "@" stands for the test's folder.
struct CommandLineRun {
  QStringList args;
  int status;
  const char* out;     // a part of the standard output, or null
  const char* err;     // a part of the standard error; null: it must stay empty
  const char* format;  // the format of the picture "@/view.*" written, or null: none written
};

void PrintTo(const CommandLineRun& run, std::ostream* out) { *out << run.args.join(' ').toStdString(); }

class CommandLineRunTest : public ProgramTest, public ::testing::WithParamInterface<CommandLineRun> {};

TEST_P(CommandLineRunTest, PrintsAndWritesWhatItShould) {
  const CommandLineRun& c = GetParam();
  QStringList args = c.args;
  args.replaceInStrings("@", dir.path());
  const Outcome run = Start(args);
  EXPECT_EQ(c.status, run.status) << run.err.toStdString();
  if (c.out != nullptr) {
    EXPECT_TRUE(run.out.contains(c.out)) << run.out.toStdString();
  }
  if (c.err != nullptr) {
    EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
  } else {
    EXPECT_EQ("", run.err.toStdString());
  }
  const QStringList pictures = QDir(dir.path()).entryList({"view.*"}, QDir::Files);
  if (c.format == nullptr) {
    EXPECT_TRUE(pictures.isEmpty()) << pictures.join(' ').toStdString();
  } else {
    ASSERT_EQ(1, pictures.size());
    QImageReader reader(dir.path() + "/" + pictures[0]);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(c.format, reader.format().toStdString());
    EXPECT_EQ(QSize(800, 600), reader.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CommandLineRunTest,
    ::testing::Values(
        CommandLineRun{{"-h"}, 0, "each side\n                       1 to 8192", nullptr, nullptr},
        CommandLineRun{{"--help"}, 0, "-h, --help", nullptr, nullptr},
        CommandLineRun{{"--version"}, 0, "1.0.0.1", nullptr, nullptr},
        CommandLineRun{{"--help", "stray"}, 2, nullptr, "'--help' takes no other arguments\n\nUsage:", nullptr},
        CommandLineRun{{"--version", "--help"}, 2, nullptr, "'--version' takes no other arguments\n\nUsage:", nullptr},
        CommandLineRun{{"--snapshot", "@/view.png"}, 0, nullptr, nullptr, "png"},
        CommandLineRun{{"--snapshot", "@/view.JPG", "--events", "click"}, 0, nullptr, nullptr, "jpeg"},
        CommandLineRun{{"--snapshot", "@/view.bmp"}, 0, nullptr, nullptr, "bmp"},
        CommandLineRun{{"--snapshot", "@/view.ppm"}, 0, nullptr, nullptr, "ppm"},
        CommandLineRun{{"--snapshot", "@/view.xyz"}, 2, nullptr, "cannot tell a picture format", nullptr},
        CommandLineRun{{"--snapshot", "@/view"}, 2, nullptr, "png", nullptr},
        CommandLineRun{{"--snapshot", "@/view.png", "--size", "0x600"}, 2, nullptr, "each side 1 to 8192", nullptr}));

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The names in a folder, byte for byte, but for "." and "..".
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir))
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What a run leaves at a path, to compare before and after: its kind and its inode.
std::pair<mode_t, ino_t> Entry(const std::string& path) {
  struct stat st = {};
  lstat(path.c_str(), &st);
  return {st.st_mode, st.st_ino};
}

class NonFileTest : public ProgramTest, public ::testing::WithParamInterface<NonFileKind> {
 protected:
  void TearDown() override {
    for (int fd : held) close(fd);
  }
  std::vector<int> held;
};

// A picture's place that holds something other than a regular file is refused at once, in
// one line that names it, and left as it was; a pipe there made the program wait for ever.
TEST_P(NonFileTest, SnapshotOntoItIsRefusedInOneLine) {
  const std::string path = dir.path().toStdString() + "/thing.png";
  if (!GetParam().make(path, &held)) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
  const auto before = Entry(path);
  const Outcome run = Start({"--snapshot", QString::fromStdString(path)});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(1, run.err.count('\n')) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QString::fromStdString(path))) << run.err.toStdString();
  EXPECT_EQ(before, Entry(path));
}

// A settings file that is not a regular file is neither read nor written: the run goes on
// with the defaults, says so in one line, and leaves it as it was. A pipe there made the
// start wait for ever.
TEST_P(NonFileTest, SettingsFileThatIsNoFileIsLeftAsItIs) {
  const std::string folder = dir.path().toStdString() + "/Local AppWizard-Generated Applications";
  ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
  const std::string settings = folder + "/Veltrom.conf";
  if (!GetParam().make(settings, &held)) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
  const auto before = Entry(settings);
  const Outcome run = Start({"--snapshot", dir.path() + "/view.png"});
  EXPECT_EQ(0, run.status) << run.err.toStdString();
  EXPECT_EQ(1, run.err.count('\n')) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QString::fromStdString(settings))) << run.err.toStdString();
  EXPECT_EQ(QSize(800, 600), QImage(dir.path() + "/view.png").size());
  EXPECT_EQ(before, Entry(settings));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonFileTest, ::testing::ValuesIn(NonFileKinds()),
                         [](const ::testing::TestParamInfo<NonFileKind>& kind) { return std::string(kind.param.name); });

// No real settings file is a megabyte long: a larger one is not read (a gigabyte took two of
// memory), and left as it is.
TEST_F(ProgramTest, SettingsFileLargerThanAnyRealOneIsNotRead) {
  const std::string folder = dir.path().toStdString() + "/Local AppWizard-Generated Applications";
  ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
  const std::string settings = folder + "/Veltrom.conf";
  std::ofstream(settings) << "[Recent%20File%20List]\nFile1=/a.vel\n";
  ASSERT_EQ(0, truncate(settings.c_str(), (1 << 20) + 1));
  const Outcome run = Start({"--snapshot", dir.path() + "/view.png"});
  EXPECT_EQ(0, run.status) << run.err.toStdString();
  EXPECT_EQ(1, run.err.count('\n')) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("larger than 1 MiB")) << run.err.toStdString();
  struct stat st = {};
  ASSERT_EQ(0, stat(settings.c_str(), &st));
  EXPECT_EQ((1 << 20) + 1, st.st_size);
}

// A disk that refuses the picture: the run fails with one line that names the file and gives
// the system's reason; a picture that was there stays byte for byte, and no file is left
// behind, neither a new one nor a temporary one.
class WriteFaultTest : public ProgramTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(WriteFaultTest, SnapshotKeepsTheOldPictureAndSaysWhy) {
  const std::string folder = dir.path().toStdString() + "/disk";
  ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
  SmallDisk disk;
  std::string why;
  if (!disk.Mount(folder, &why)) GTEST_SKIP() << why;
  const std::string old = folder + "/view.png";
  std::ofstream(old, std::ios::binary) << "an old picture";
  ASSERT_TRUE(disk.Break(GetParam()));
  const std::vector<std::string> names = Names(folder);

  for (const std::string& path : {old, folder + "/new.png"}) {
    // In the C locale, so that the system's reason is in the words of this test's strerror.
    const Outcome run = Start({"--snapshot", QString::fromStdString(path), "--events", "click"}, {{"LC_ALL", "C"}});
    EXPECT_EQ(1, run.status) << path;
    EXPECT_EQ(1, run.err.count('\n')) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromStdString("'" + path + "': " + std::strerror(GetParam().error))))
        << run.err.toStdString();
    EXPECT_EQ(names, Names(folder));
  }
  EXPECT_EQ("an old picture", FileBytes(old));
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaultTest, ::testing::ValuesIn(WriteFaults()),
                         [](const ::testing::TestParamInfo<WriteFault>& fault) { return std::string(fault.param.name); });

// A name that is not UTF-8 is the name of the picture, byte for byte (a shell makes it: the
// test's own arguments are text).
TEST_F(ProgramTest, SnapshotWritesExactlyTheNameItIsGiven) {
  const Outcome run = Start({"-c", "exec \"$0\" --snapshot \"$1/view-$(printf '\\377\\376').png\"", VELTROM_BINARY,
                             dir.path()},
                            {}, "/bin/sh");
  EXPECT_EQ(0, run.status) << run.err.toStdString();
  std::vector<std::string> pictures;
  for (const std::string& name : Names(dir.path().toStdString()))
    if (name.rfind("view", 0) == 0) pictures.push_back(name);
  EXPECT_EQ(std::vector<std::string>{"view-\xff\xfe.png"}, pictures);
}

// A display number that no X server of this machine holds.
QString UnusedDisplay() {
  for (int n = 5000;; ++n) {
    const QString number = QString::number(n);
    if (!QFile::exists("/tmp/.X11-unix/X" + number) && !QFile::exists("/tmp/.X" + number + "-lock"))
      return ":" + number;
  }
}

// Without a display the program says so in one line and ends with status 1; what needs no
// window still works.
TEST_F(ProgramTest, WithoutADisplayOnlyWhatNeedsAWindowIsRefused) {
  const QByteArray unreachable = UnusedDisplay().toLatin1();
  for (const char* display : {static_cast<const char*>(nullptr), unreachable.constData()}) {
    const Environment noDisplay = {{"DISPLAY", display}, {"WAYLAND_DISPLAY", nullptr}, {"QT_QPA_PLATFORM", nullptr}};
    const std::string where = display != nullptr ? display : "DISPLAY unset";
    const Outcome window = Start({}, noDisplay);
    EXPECT_EQ(1, window.status) << where;
    EXPECT_EQ(1, window.err.count('\n')) << where << ": " << window.err.toStdString();
    EXPECT_TRUE(window.err.contains("no display") && window.err.contains("--snapshot")) << window.err.toStdString();
    EXPECT_EQ(1, Start({"some.vel"}, noDisplay).status) << where;

    EXPECT_EQ(0, Start({"--help"}, noDisplay).status) << where;
    EXPECT_EQ(0, Start({"--version"}, noDisplay).status) << where;
    const Outcome snapshot = Start({"--snapshot", dir.path() + "/view.png"}, noDisplay);
    EXPECT_EQ(0, snapshot.status) << where << ": " << snapshot.err.toStdString();
    EXPECT_EQ(QSize(800, 600), QImage(dir.path() + "/view.png").size()) << where;
  }
}

// Wayland where no X server answers: Qt would abort (status 134 and lines of its own) when it
// cannot show windows there either; the program says what it says without any display. No
// compositor at the name, none at a path, and a socket that nobody listens on any more.
TEST_F(ProgramTest, WaylandThatCannotShowWindowsEndsAsWithoutADisplay) {
  const Outcome none = Start({}, {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"QT_QPA_PLATFORM", nullptr}});
  ASSERT_EQ(1, none.status);
  const QByteArray stale = QFile::encodeName(dir.path() + "/wayland-stale");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(size_t(stale.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, stale.constData(), size_t(stale.size()));
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(0, bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address));
  close(fd);
  const QByteArray runtime = QFile::encodeName(dir.path());
  for (const char* wayland : {"wayland-0", "/nonexistent/wayland-0", "wayland-stale"}) {
    const Outcome run = Start({}, {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", wayland}, {"QT_QPA_PLATFORM", nullptr},
                                   {"XDG_RUNTIME_DIR", runtime.constData()}});
    EXPECT_EQ(1, run.status) << wayland;
    EXPECT_EQ(none.err.toStdString(), run.err.toStdString()) << wayland;
  }
}

// A pipe named on the command line is refused at once: the program ends with a failure and
// the message names it, where a plain open would have waited for a writer for ever.
TEST_F(ProgramTest, APipeOnTheCommandLineEndsTheProgramWithAFailure) {
  const QString fifo = dir.path() + "/pipe";
  ASSERT_EQ(0, mkfifo(QFile::encodeName(fifo).constData(), 0600));
  const Outcome run = Start({fifo});
  EXPECT_EQ(1, run.status);
  EXPECT_TRUE(run.err.contains(fifo)) << run.err.toStdString();
}

// A normal run on a real X display says nothing on the standard error (Qt's harmless notes
// about the runtime folder are held back) up to the moment its window is on the screen.
TEST_F(ProgramTest, AWindowOnAnXDisplayLeavesTheStandardErrorEmpty) {
  if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "xdotool is not installed";
  XServer server;
  const QString display = server.Start(dir.path());
  if (display.isEmpty()) GTEST_SKIP() << "no X server could be started";

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VELTROM_DRIVE_A", dir.path());
  env.insert("XDG_CONFIG_HOME", dir.path());
  env.insert("DISPLAY", display);
  env.remove("QT_QPA_PLATFORM");
  env.remove("WAYLAND_DISPLAY");
  env.remove("XDG_RUNTIME_DIR");
  program.setProcessEnvironment(env);
  program.start(VELTROM_BINARY, {});
  ASSERT_TRUE(program.waitForStarted());

  QProcess search;
  search.setProcessEnvironment(env);
  search.start("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId())});
  const bool found = search.waitForFinished(60000) && search.exitCode() == 0;
  program.kill();
  program.waitForFinished();
  ASSERT_TRUE(found) << "the main window did not appear";
  EXPECT_EQ("", QString::fromUtf8(program.readAllStandardError()).toStdString());
}

}  // namespace
