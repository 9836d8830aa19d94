// Every system call on the paths that read and write files, failing in turn (once, with
// ENOSPC, EIO or EACCES, and reads and writes also short or interrupted), in one table:
//   - the key file, through the view's real load step (a click): looking at drive A: and at
//     the key file's place; creating the temporary file, setting its permissions, writing,
//     syncing and closing it, renaming it into place, opening, syncing and closing its
//     folder; opening, examining and reading a key file that is there. After each: a tree of
//     256 keys is on the screen, no temporary file and no open file is left, a readable key
//     file is byte for byte what it was, the keys in use are the file's when it could be read
//     and generated ones otherwise (kept on disk only when the write got through), and a
//     second load afterwards just works;
//   - a document's Save (creating the file, examining, syncing and closing it) and Open
//     (opening and examining the file): a failure says so in one message box, which names
//     the file and why, and is never reported as success, no open file is left, and the same Save or Open afterwards works.
//     A document holds nothing, so neither writes nor reads any bytes.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/KeyFile.h"
#include "app/VeltromView.h"
#include "app/Visualizer.h"
#include "platform/document.h"
#include "platform/layerstrings.h"
#include "platform/object.h"
#include "platform/sysio.h"
#include "platform/winapp.h"
#include "tests/support/fake_window.h"
#include "tests/support/view_state.h"

namespace {

enum class Path { KeyFile, Save, Open };
enum class Call { Open, Mkostemp, Fstat, Read, Write, Fsync, Close, Rename, Stat, Fchmod };
enum class How { Fail, Short, Interrupt };
// What must be at the key file's place after the failing load, and which keys are in use.
enum class Outcome {
  Written,     // no file before; the generated keys, now on disk
  NotWritten,  // no file before; the generated keys, and still no file
  FileKept,    // a key file before, not read: generated keys, the file untouched
  FileUsed,    // a key file before, read after all: its keys, the file untouched
  Refused,     // a document's Save or Open failed and said so
};

struct IoCase {
  std::string name;
  Path path;
  bool keyFile;  // a readable key file is there before the load
  Call call;
  int nth;       // the call of that kind that fails, counted from the click
  How how;
  int error;
  Outcome outcome;
  bool largeKeyFile = false;  // the key file there is longer than the reader's first read
};

void PrintTo(const IoCase& c, std::ostream* os) { *os << c.name; }

// ---- The failing system -------------------------------------------------------------------

struct Injection {
  Call call;
  int nth;
  How how;
  int error;
  int seen = 0;
  bool fired = false;
};
Injection g_injection;

bool Hit(Call call) {
  if (g_injection.call != call || ++g_injection.seen != g_injection.nth) return false;
  g_injection.fired = true;
  return true;
}

int Fail() {
  errno = g_injection.how == How::Interrupt ? EINTR : g_injection.error;
  return -1;
}

constexpr size_t kShort = 10;  // what a short read or write moves

const SysIo kFailingIo = {
    [](const char* path, int flags, mode_t mode) {
      return Hit(Call::Open) ? Fail() : kSystemIo.open(path, flags, mode);
    },
    [](char* pattern, int flags) { return Hit(Call::Mkostemp) ? Fail() : kSystemIo.mkostemp(pattern, flags); },
    [](int fd, struct stat* st) { return Hit(Call::Fstat) ? Fail() : kSystemIo.fstat(fd, st); },
    [](int fd, void* buffer, size_t size) -> ssize_t {
      if (!Hit(Call::Read)) return kSystemIo.read(fd, buffer, size);
      if (g_injection.how == How::Short) return kSystemIo.read(fd, buffer, size < kShort ? size : kShort);
      return Fail();
    },
    [](int fd, const void* buffer, size_t size) -> ssize_t {
      if (!Hit(Call::Write)) return kSystemIo.write(fd, buffer, size);
      if (g_injection.how == How::Short) return kSystemIo.write(fd, buffer, size < kShort ? size : kShort);
      return Fail();
    },
    [](int fd) { return Hit(Call::Fsync) ? Fail() : kSystemIo.fsync(fd); },
    [](int fd) {
      // The descriptor is gone whatever close reports, as on Linux.
      const int result = kSystemIo.close(fd);
      return Hit(Call::Close) ? Fail() : result;
    },
    [](const char* from, const char* to) { return Hit(Call::Rename) ? Fail() : kSystemIo.rename(from, to); },
    kSystemIo.unlink,
    [](const char* path, struct stat* st) { return Hit(Call::Stat) ? Fail() : kSystemIo.stat(path, st); },
    kSystemIo.eaccess,
    [](int fd, mode_t mode) { return Hit(Call::Fchmod) ? Fail() : kSystemIo.fchmod(fd, mode); },
};

// ---- The table ----------------------------------------------------------------------------

std::vector<IoCase> Cases() {
  struct Step {
    const char* name;
    Path path;
    bool keyFile;
    Call call;
    int nth;
    Outcome outcome;
  };
  // The calls of a load in order. Without a key file: its open fails (1st open), the keys
  // are generated, the temporary file is made, written, synced (1st fsync) and closed (1st
  // close), the place is looked at again (2nd open), the file renamed into place, and the
  // folder opened (3rd open), synced (2nd fsync) and closed (2nd close). With one: open,
  // fstat, read (and, when that failed, the same write, which keeps the file it finds).
  // Before all of it drive A: is looked at (1st stat), and the key file's place (2nd); the
  // temporary file is given a plain file's permissions right after it is made.
  // A document's Save: the file is created (1st open), examined (1st fstat), synced and
  // closed. Its Open: the file is opened and examined.
  const Step steps[] = {
      {"TempCreate", Path::KeyFile, false, Call::Mkostemp, 1, Outcome::NotWritten},
      {"TempWrite", Path::KeyFile, false, Call::Write, 1, Outcome::NotWritten},
      {"TempSync", Path::KeyFile, false, Call::Fsync, 1, Outcome::NotWritten},
      {"TempClose", Path::KeyFile, false, Call::Close, 1, Outcome::NotWritten},
      {"Rename", Path::KeyFile, false, Call::Rename, 1, Outcome::NotWritten},
      {"FolderOpen", Path::KeyFile, false, Call::Open, 3, Outcome::Written},
      {"FolderSync", Path::KeyFile, false, Call::Fsync, 2, Outcome::Written},
      {"FolderClose", Path::KeyFile, false, Call::Close, 2, Outcome::Written},
      {"KeyFileOpen", Path::KeyFile, true, Call::Open, 1, Outcome::FileKept},
      {"KeyFileStat", Path::KeyFile, true, Call::Fstat, 1, Outcome::FileKept},
      {"KeyFileRead", Path::KeyFile, true, Call::Read, 1, Outcome::FileKept},
      {"DriveLook", Path::KeyFile, false, Call::Stat, 1, Outcome::NotWritten},
      {"DriveLookWithKeyFile", Path::KeyFile, true, Call::Stat, 1, Outcome::FileKept},
      {"KeyFileLook", Path::KeyFile, true, Call::Stat, 2, Outcome::FileUsed},
      {"TempChmod", Path::KeyFile, false, Call::Fchmod, 1, Outcome::Written},
      {"SaveCreate", Path::Save, false, Call::Open, 1, Outcome::Refused},
      {"SaveStat", Path::Save, false, Call::Fstat, 1, Outcome::Refused},
      {"SaveSync", Path::Save, false, Call::Fsync, 1, Outcome::Refused},
      {"SaveClose", Path::Save, false, Call::Close, 1, Outcome::Refused},
      {"DocumentOpen", Path::Open, false, Call::Open, 1, Outcome::Refused},
      {"DocumentStat", Path::Open, false, Call::Fstat, 1, Outcome::Refused},
  };
  const struct {
    const char* name;
    int error;
  } errors[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EACCES", EACCES}};
  std::vector<IoCase> cases;
  for (const Step& s : steps)
    for (const auto& e : errors)
      cases.push_back({std::string(s.name) + "_" + e.name, s.path, s.keyFile, s.call, s.nth,
                       How::Fail, e.error, s.outcome});
  const Path key = Path::KeyFile;
  cases.push_back({"TempWrite_Short", key, false, Call::Write, 1, How::Short, 0, Outcome::Written});
  cases.push_back({"TempWrite_EINTR", key, false, Call::Write, 1, How::Interrupt, 0, Outcome::Written});
  cases.push_back({"KeyFileRead_Short", key, true, Call::Read, 1, How::Short, 0, Outcome::FileUsed});
  cases.push_back({"KeyFileRead_EINTR", key, true, Call::Read, 1, How::Interrupt, 0, Outcome::FileUsed});
  // A read that fails after the first 4 KB is no end of the file: the keys are made up and
  // the file is left as it is.
  cases.push_back({"KeyFileReadAfter4K_EIO", key, true, Call::Read, 2, How::Fail, EIO, Outcome::FileKept, true});
  return cases;
}

// ---- The checks ---------------------------------------------------------------------------

int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

std::string LeftoverIn(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".avl.txt.", 0) == 0) return entry.path().string();
  return "";
}

// 256 keys, 1.5 KB; large: the same keys after 20 blanks each, 6.6 KB.
std::string KeyText(bool large = false) {
  std::string text;
  for (int n = 0; n < kKeyCount; ++n) text += std::string(large ? 20 : 0, ' ') + std::to_string(n * 37 - 4000) + "\n";
  return text;
}

bool KeysAre(const int32_t* keys, const std::string& text) {
  int32_t entries[kKeyCount];
  ReadKeyEntries(text.data(), text.size(), entries);
  return std::memcmp(entries, keys, sizeof entries) == 0;
}

class IoFailureTest : public ::testing::TestWithParam<IoCase> {
 protected:
  void SetUp() override {
    ResetDemonstrationState();
    m_folder = MakeTempFolder("veltrom-io");
    ASSERT_NE(m_folder, "");
    setenv("VELTROM_DRIVE_A", m_folder.c_str(), 1);
    m_view.reset(static_cast<CVeltromView*>(RuntimeClassOf<CVeltromView>()->CreateObject()));
    m_view->AttachHost(&m_host);
  }
  void TearDown() override {
    g_sysIo = kSystemIo;
    m_view->SendMessage(WM_DESTROY);
    m_view->AttachHost(nullptr);
    m_view.reset();
    ResetDemonstrationState();
    unsetenv("VELTROM_DRIVE_A");
    std::filesystem::remove_all(m_folder);
  }
  // A load as the user makes it: the first click, or later a double click (whose first
  // press is a removal step, and the double click the load).
  void Load(bool again) {
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    if (again) m_view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    m_view->SendMessage(WM_PAINT);
  }
  std::string Path() const { return m_folder + "/avl.txt"; }
  bool Exists() const {
    struct stat st;
    return stat(Path().c_str(), &st) == 0;
  }

  void KeyFileLoad(const IoCase& c) {
    const std::string original = KeyText(c.largeKeyFile);
    if (c.keyFile) std::ofstream(Path(), std::ios::binary) << original;
    m_host.keepLog = false;
    const int descriptors = OpenDescriptors();

    g_injection = Injection{c.call, c.nth, c.how, c.error};
    g_sysIo = kFailingIo;
    Load(false);
    g_sysIo = kSystemIo;
    ASSERT_TRUE(g_injection.fired) << "the load made fewer calls than the case counts on";

    ASSERT_NE(g_tree, nullptr);
    EXPECT_EQ(NodeCount(g_tree), kKeyCount);
    EXPECT_EQ(DistinctListKeys(), kKeyCount);
    EXPECT_EQ(m_host.paintDC.Count(DrawOp::Rectangle), kKeyCount);
    EXPECT_EQ(LeftoverIn(m_folder), "");
    EXPECT_EQ(OpenDescriptors(), descriptors);
    switch (c.outcome) {
      case Outcome::Written:
        EXPECT_TRUE(KeysAre(g_keys, ReadWholeFile(Path())));
        break;
      case Outcome::NotWritten:
        EXPECT_FALSE(Exists());
        break;
      case Outcome::FileKept:
        EXPECT_EQ(ReadWholeFile(Path()), original);
        EXPECT_FALSE(KeysAre(g_keys, original));
        break;
      case Outcome::FileUsed:
        EXPECT_EQ(ReadWholeFile(Path()), original);
        EXPECT_TRUE(KeysAre(g_keys, original));
        break;
      case Outcome::Refused:
        ADD_FAILURE() << "no such outcome for the key file";
        break;
    }

    // The disk is well again: the next load reads or writes the key file as ever.
    Load(true);
    EXPECT_EQ(NodeCount(g_tree), kKeyCount);
    EXPECT_TRUE(KeysAre(g_keys, ReadWholeFile(Path())));
    if (c.keyFile) {
      EXPECT_EQ(ReadWholeFile(Path()), original);
    }
    EXPECT_EQ(LeftoverIn(m_folder), "");
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(m_host.fault, "");
  }

  // A Save to a new name, or an Open of a file there, by a document of an application on the
  // recording application host.
  void DocumentFile(const IoCase& c) {
    CWinApp app;
    FakeAppHost host;
    char* argv[] = {const_cast<char*>("veltrom")};
    app.AttachHost(&host, 1, argv);
    app.LoadStdProfileSettings(4);
    CDocument doc;
    doc.SetApp(&app);
    const std::string file = m_folder + "/notes.vel";
    if (c.path == Path::Open) std::ofstream(file, std::ios::binary) << "the user's text\n";
    const int descriptors = OpenDescriptors();
    auto run = [&] { return c.path == Path::Save ? doc.DoSave(file) : doc.OnOpenDocument(file.c_str()); };

    g_injection = Injection{c.call, c.nth, c.how, c.error};
    g_sysIo = kFailingIo;
    const BOOL done = run();
    g_sysIo = kSystemIo;
    ASSERT_TRUE(g_injection.fired) << "the call is not on this path";
    EXPECT_FALSE(done);
    const UINT message = c.path == Path::Save ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC;
    // The file, then why: a full disk in the layer's words, anything else in the system's.
    const std::string why = c.error == ENOSPC ? "#" + std::to_string(AFX_IDS_DISK_FULL) : std::strerror(c.error);
    EXPECT_EQ(host.messages, std::vector<std::string>{"#" + std::to_string(message) + "\n" + file + "\n" + why});
    EXPECT_EQ(OpenDescriptors(), descriptors);
    if (c.path == Path::Save) {
      EXPECT_NE(doc.GetPathName(), file);
    } else {
      EXPECT_EQ(ReadWholeFile(file), "the user's text\n");
    }

    // The disk is well again: the same Save or Open goes through, without a message.
    host.messages.clear();
    EXPECT_TRUE(run());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(OpenDescriptors(), descriptors);
    app.CloseAll();
  }

  std::string m_folder;
  FakeHost m_host;
  std::unique_ptr<CVeltromView> m_view;
};

TEST_P(IoFailureTest, TheProgramGoesOnAndNoFileIsLostOrLeftBehind) {
  const IoCase& c = GetParam();
  if (c.path == Path::KeyFile)
    KeyFileLoad(c);
  else
    DocumentFile(c);
}

INSTANTIATE_TEST_SUITE_P(Files, IoFailureTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<IoCase>& info) { return info.param.name; });

}  // namespace
