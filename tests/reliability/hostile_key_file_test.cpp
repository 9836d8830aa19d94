// The key file's surroundings at their worst, through the view's real load step (a click,
// then a double click for a second load): whatever stands at the key file's place, the view
// shows a tree, nothing crashes, and a readable key file is never truncated or rewritten
// (same bytes, same modification time), nor are files next to it or behind a link.
//
// Permission bits do not stop root, so the cases about them run in a child process that
// drops to the unprivileged user nobody (65534) when the tests run as root.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/KeyFile.h"
#include "app/VeltromView.h"
#include "app/Visualizer.h"
#include "platform/object.h"
#include "tests/support/fake_window.h"
#include "tests/support/view_state.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// ---- Files -------------------------------------------------------------------------------

struct FileState {
  bool exists = false;
  std::string bytes;
  struct timespec mtime = {};
};

FileState StateOf(const std::string& path) {
  FileState state;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return state;
  state.exists = true;
  state.mtime = st.st_mtim;
  state.bytes = ReadWholeFile(path);
  return state;
}

bool SameFile(const FileState& a, const FileState& b) {
  return a.exists == b.exists && a.bytes == b.bytes && a.mtime.tv_sec == b.mtime.tv_sec &&
         a.mtime.tv_nsec == b.mtime.tv_nsec;
}

std::string DistinctKeyText(const char* lineEnd) {
  std::string text;
  for (int n = 0; n < kKeyCount; ++n) text += std::to_string(n * 37 - 4000) + lineEnd;
  return text;
}

// A file of size bytes, written a block at a time.
void WriteRepeated(const std::string& path, char first, size_t size) {
  std::string block(1 << 20, '\0');
  for (size_t i = 0; i < block.size(); ++i) block[i] = first ? char('0' + (first - '0' + i) % 10) : '\0';
  std::ofstream out(path, std::ios::binary);
  for (size_t done = 0; done < size; done += block.size()) out.write(block.data(), std::streamsize(block.size()));
}

// ---- The cases ---------------------------------------------------------------------------

// What a case put in place, and what must hold after the loads.
struct Scene {
  std::string driveA;               // what VELTROM_DRIVE_A names
  std::vector<std::string> guarded; // readable files that must come out untouched
  bool generated = true;            // the keys are made up (the file could not be read)
  bool written = false;             // afterwards the key file's place reads as those keys
  bool driveAbsent = false;         // driveA names no folder, and none may appear
  int32_t onlyKey = 0;              // with nodes == 1: the one key the file gives
  int nodes = kKeyCount;            // the tree's size after a load
};

using Prepare = void (*)(const std::string& root, Scene* scene);

struct Case {
  const char* name;
  Prepare prepare;
  bool unprivileged;  // needs permission bits to count
};

const Case kCases[] = {
    {"FileMissing",
     [](const std::string& root, Scene* s) {
       s->driveA = root;
       s->written = true;
     },
     false},
    {"DriveFolderMissing",
     [](const std::string& root, Scene* s) {
       s->driveA = root + "/no-such-drive";
       s->driveAbsent = true;
     },
     false},
    {"FolderReadOnly",
     [](const std::string& root, Scene* s) {
       s->driveA = root;
       chmod(root.c_str(), 0555);
     },
     true},
    {"FolderReadOnlyWithKeyFile",
     [](const std::string& root, Scene* s) {
       s->driveA = root;
       WriteWholeFile(root + "/avl.txt", DistinctKeyText("\n"));
       s->guarded.push_back(root + "/avl.txt");
       s->generated = false;
       chmod(root.c_str(), 0555);
     },
     true},
    {"FileUnreadable",
     [](const std::string& root, Scene* s) {
       // Not a readable key file: it counts as missing, and a new one takes its place.
       s->driveA = root;
       WriteWholeFile(root + "/avl.txt", DistinctKeyText("\n"));
       chmod((root + "/avl.txt").c_str(), 0200);
       s->written = true;
     },
     true},
    {"FileUnreadableAndWriteProtected",
     [](const std::string& root, Scene* s) {
       // A file its user has locked stays as it is; the keys are made up at every load.
       s->driveA = root;
       WriteWholeFile(root + "/avl.txt", DistinctKeyText("\n"));
       chmod((root + "/avl.txt").c_str(), 0000);
       s->guarded.push_back(root + "/avl.txt");
     },
     true},
    {"FileIsAFolder",
     [](const std::string& root, Scene* s) {
       s->driveA = root;
       fs::create_directory(root + "/avl.txt");
       WriteWholeFile(root + "/avl.txt/inside", "5\n");
       s->guarded.push_back(root + "/avl.txt/inside");
     },
     false},
    {"FileIsAPipe",
     [](const std::string& root, Scene* s) {
       // No writer: a plain open for reading would wait for one for ever. The pipe is no key
       // file, so a new key file takes its place.
       s->driveA = root;
       mkfifo((root + "/avl.txt").c_str(), 0600);
       s->written = true;
     },
     false},
    {"FileIsALinkToADevice",
     [](const std::string& root, Scene* s) {
       // A device that never ends (reading it would give zeros for ever): the link is
       // replaced, the device is not written.
       s->driveA = root;
       fs::create_symlink("/dev/zero", root + "/avl.txt");
       s->written = true;
     },
     false},
    {"SymlinkToAFileElsewhere",
     [](const std::string& root, Scene* s) {
       s->driveA = root + "/drive";
       fs::create_directory(s->driveA);
       fs::create_directory(root + "/elsewhere");
       WriteWholeFile(root + "/elsewhere/keys.txt", DistinctKeyText("\r\n"));
       fs::create_symlink(root + "/elsewhere/keys.txt", s->driveA + "/avl.txt");
       s->guarded.push_back(root + "/elsewhere/keys.txt");
       s->generated = false;
     },
     false},
    {"DanglingSymlink",
     [](const std::string& root, Scene* s) {
       // The new key file replaces the link; nothing appears where the link pointed.
       s->driveA = root + "/drive";
       fs::create_directory(s->driveA);
       fs::create_directory(root + "/elsewhere");
       fs::create_symlink(root + "/elsewhere/missing.txt", s->driveA + "/avl.txt");
       s->written = true;
     },
     false},
    {"HundredMegabytesWithoutLineEnd",
     [](const std::string& root, Scene* s) {
       // 256 entries of 63 digits each: every one beyond the range, held at its top.
       s->driveA = root;
       WriteRepeated(root + "/avl.txt", '1', size_t(100) << 20);
       s->guarded.push_back(root + "/avl.txt");
       s->generated = false;
       s->nodes = 1;
       s->onlyKey = std::numeric_limits<int32_t>::max();
     },
     false},
    {"NulBytes",
     [](const std::string& root, Scene* s) {
       s->driveA = root;
       WriteRepeated(root + "/avl.txt", '\0', size_t(1) << 20);
       s->guarded.push_back(root + "/avl.txt");
       s->generated = false;
       s->nodes = 1;
       s->onlyKey = 0;
     },
     false},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Files of the writer's that must never stay behind in a folder.
std::string LeftoverIn(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind(".avl.txt.", 0) == 0) return entry.path().string();
  return "";
}

// Runs one case in a fresh folder under base; "" when everything held, else what broke.
std::string RunCase(const Case& c, const std::string& base) {
  std::string root = base + "/veltrom-hostile-XXXXXX";
  if (!mkdtemp(&root[0])) return std::string("no temporary folder: ") + std::strerror(errno);
  Scene scene;
  c.prepare(root, &scene);
  std::vector<FileState> before;
  for (const std::string& path : scene.guarded) before.push_back(StateOf(path));
  setenv("VELTROM_DRIVE_A", scene.driveA.c_str(), 1);

  ReleaseCurrentTree();
  g_stepCount = 0;
  FakeHost host;
  host.keepLog = false;
  std::unique_ptr<CObject> object(RuntimeClassOf<CVeltromView>()->CreateObject());
  auto* view = static_cast<CVeltromView*>(object.get());
  view->AttachHost(&host);

  std::string error;
  // Two loads: the first after start-up, the second by a double click.
  for (int load = 0; load < 2 && error.empty(); ++load) {
    if (load == 0) {
      view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    } else {
      view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
      view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    }
    view->SendMessage(WM_PAINT);
    const std::string which = load == 0 ? "first load: " : "second load: ";
    const int nodes = NodeCount(g_tree);
    const int boxes = host.paintDC.Count(DrawOp::Rectangle);
    if (!g_tree || nodes != scene.nodes || nodes != DistinctListKeys())
      error = which + "a tree of " + std::to_string(nodes) + " nodes, not " +
              std::to_string(scene.nodes);
    else if (boxes != scene.nodes)
      error = which + "the paint drew " + std::to_string(boxes) + " boxes";
    else if (scene.nodes == 1 && g_tree->root->key != scene.onlyKey)
      error = which + "the one key is " + std::to_string(g_tree->root->key);
  }

  // A readable key file's entries are what the loads used.
  const std::string place = scene.driveA + "/avl.txt";
  int32_t entries[kKeyCount];
  const bool readable = ReadKeyFile(place, entries);
  if (error.empty() && readable && std::memcmp(entries, g_keys, sizeof entries) != 0)
    error = "the tree's keys are not those of the file at the key file's place";
  if (error.empty() && readable != (scene.written || !scene.generated))
    error = readable ? "a key file appeared" : "no readable key file at the key file's place";
  for (size_t i = 0; i < scene.guarded.size() && error.empty(); ++i)
    if (!SameFile(before[i], StateOf(scene.guarded[i])))
      error = scene.guarded[i] + " was changed";
  if (error.empty() && scene.driveAbsent && fs::exists(scene.driveA))
    error = "the missing drive folder was created";
  if (error.empty() && fs::exists(root + "/elsewhere/missing.txt"))
    error = "the write followed the dangling link";
  if (error.empty() && fs::is_directory(scene.driveA) && !LeftoverIn(scene.driveA).empty())
    error = "a temporary file stayed behind: " + LeftoverIn(scene.driveA);

  view->SendMessage(WM_DESTROY);
  view->AttachHost(nullptr);
  object.reset();
  chmod(root.c_str(), 0700);
  if (fs::exists(root + "/avl.txt")) chmod((root + "/avl.txt").c_str(), 0600);
  std::error_code ignored;
  fs::remove_all(root, ignored);
  unsetenv("VELTROM_DRIVE_A");
  return error;
}

std::string TempBase() {
  const char* base = std::getenv("TMPDIR");
  return base && *base ? base : "/tmp";
}

// Runs the case as the user nobody in a child process, so that permission bits count for it
// as for any user. The child reports what broke through a pipe.
std::string RunUnprivileged(const Case& c, bool* skipped) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    close(pipeFds[0]);
    std::string error;
    const gid_t group = kNobody;
    if (setgroups(1, &group) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
      error = "SKIP cannot drop to the user nobody: " + std::string(std::strerror(errno));
    } else {
      // The test's own temporary folder may be closed to nobody; /tmp never is.
      std::string base = TempBase();
      if (access(base.c_str(), W_OK | X_OK) != 0) base = "/tmp";
      error = RunCase(c, base);
    }
    const ssize_t ignored = write(pipeFds[1], error.data(), error.size());
    (void)ignored;
    _exit(0);
  }
  close(pipeFds[1]);
  std::string message;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child process crashed";
  if (message.rfind("SKIP ", 0) == 0) {
    *skipped = true;
    return message.substr(5);
  }
  return message;
}

class HostileKeyFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(HostileKeyFileTest, ShowsATreeAndKeepsEveryReadableFile) {
  const Case& c = GetParam();
  if (c.unprivileged && geteuid() == 0) {
    bool skipped = false;
    const std::string error = RunUnprivileged(c, &skipped);
    if (skipped) GTEST_SKIP() << error;
    EXPECT_EQ(error, "");
  } else {
    EXPECT_EQ(RunCase(c, TempBase()), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Surroundings, HostileKeyFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
