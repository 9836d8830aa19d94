// Fuzz target of the view's input handling: the input is a set-up of drive A: and then a
// sequence of inputs (click, double click, space, the Tree command, INSERT, DELETE, Enter,
// a paint, a resize, and keys and characters that do nothing), sent through the view's real
// handlers; ViewDriver checks everything after every input. Each input ends with the view's
// destruction, which must leave no tree behind and leak nothing.
//
// Drive A: is a temporary folder of this process's own (VELTROM_DRIVE_A), never the user's.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Visualizer.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/view_driver.h"
#include "tests/support/view_state.h"

namespace {

std::string g_folder;   // drive A:
std::string g_absent;   // a folder that does not exist: no drive A:

void SetUpFolders() {
  if (!g_folder.empty()) return;
  g_folder = MakeTempFolder("veltrom-fuzz");
  FUZZ_CHECK(!g_folder.empty(), "no temporary folder");
  g_absent = g_folder + "/absent";
  // The folder stays for the process's life; only the key file in it changes.
  std::atexit([] {
    unlink((g_folder + "/avl.txt").c_str());
    rmdir(g_folder.c_str());
  });
}

std::string KeyFilePath() { return g_folder + "/avl.txt"; }

// Prepares drive A: as the input's first bytes say; returns the key file's content when a
// readable one was put there (it must come out unchanged), empty otherwise.
std::string PrepareDrive(FuzzInput& in, bool* readable) {
  unlink(KeyFilePath().c_str());
  *readable = false;
  const uint8_t mode = in.Byte() % 5;
  setenv("VELTROM_DRIVE_A", mode == 1 ? g_absent.c_str() : g_folder.c_str(), 1);
  std::string text;
  switch (mode) {
    case 0:  // no key file: the keys are generated and written
    case 1:  // no drive A: generated every time, nothing written
      return text;
    case 2: {  // the key file holds bytes of the input
      const size_t length = in.U16() % 2048;
      for (size_t i = 0; i < length && !in.Empty(); ++i) text.push_back(char(in.Byte()));
      break;
    }
    case 3: {  // keys 0 to 63, the keyboard demonstration's keys, many times over
      static const std::vector<std::string> lines = [] {
        std::vector<std::string> all;
        for (int key = 0; key < 64; ++key) all.push_back(std::to_string(key) + "\n");
        return all;
      }();
      for (int n = 0; n < 256; ++n) text += lines[(n * 7 + in.Byte()) % 64];
      break;
    }
    default: {  // 256 distinct keys
      static const std::string distinct = [] {
        std::string all;
        for (int n = 0; n < 256; ++n) all += std::to_string(n * 1000 - 128000) + "\r\n";
        return all;
      }();
      text = distinct;
      break;
    }
  }
  FUZZ_CHECK(WriteWholeFile(KeyFilePath(), text), "cannot write %s", KeyFilePath().c_str());
  *readable = true;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpFolders();
  FuzzInput in(data, size);
  bool readable;
  const std::string keyFile = PrepareDrive(in, &readable);

  ResetDemonstrationState();
  {
    ViewDriver driver;
    while (!in.Empty()) driver.Step(in);
    driver.Destroy();
  }
  FUZZ_CHECK(g_tree == nullptr, "a tree outlived the view");
  if (readable) FUZZ_CHECK(ReadWholeFile(KeyFilePath()) == keyFile, "a readable key file was rewritten");
  return 0;
}
