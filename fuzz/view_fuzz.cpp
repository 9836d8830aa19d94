// Fuzz target of the view's input handling: the input is a set-up of drive A: and then a
// sequence of inputs (click, double click, space, the Tree command, INSERT, DELETE, Enter,
// a paint, a resize, and keys and characters that do nothing), sent through the view's real
// handlers; ViewDriver checks everything after every input. Each input ends with the view's
// destruction, which must leave no tree behind and leak nothing.
//
// Drive A: (VELTROM_DRIVE_A) is a folder in memory (memory_drive.h), never one on disk, and
// the generated keys come from an arena of this file rather than the allocator.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DriveA.h"
#include "app/KeyFile.h"
#include "app/StepDemo.h"
#include "app/Visualizer.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/memory_drive.h"
#include "fuzz/view_driver.h"
#include "tests/support/view_state.h"

namespace {

const std::string g_folder = "/veltrom-fuzz/a";   // drive A:, in memory
const std::string g_absent = g_folder + "/absent";  // a folder that does not exist: no drive A:

// The blocks that generated keys come from: the same slots for every load, without the
// sanitizer's record of an allocation and a release for each of 256 blocks a load, which
// took a quarter of a load that generates its keys. GenerateKeys holds at most two blocks a
// key and gives them all back before it returns; the arena checks both.
struct BlockArena {
  static constexpr size_t kSlots = 2 * kKeyCount;
  static constexpr size_t kSlotSize = 64;
  alignas(16) static unsigned char slots[kSlots][kSlotSize];
  static size_t used;  // slots handed out since the last time all came back
  static size_t held;  // slots not given back

  static void* Take(size_t size) {
    FUZZ_CHECK(size <= kSlotSize, "a key block of %zu bytes", size);
    if (used == kSlots) return nullptr;
    ++held;
    return slots[used++];
  }
  static void Give(void* block) {
    const uintptr_t at = uintptr_t(block) - uintptr_t(&slots[0][0]);
    FUZZ_CHECK(held > 0 && at < used * kSlotSize && at % kSlotSize == 0,
               "a key block given back that was not out");
    if (--held == 0) used = 0;
  }
};
alignas(16) unsigned char BlockArena::slots[BlockArena::kSlots][BlockArena::kSlotSize];
size_t BlockArena::used = 0;
size_t BlockArena::held = 0;

const std::string& KeyFilePath() {
  static const std::string path = g_folder + "/avl.txt";
  return path;
}

// The drive must be what a disk is to the key file's code: a folder only where there is one,
// a key file written, read back and, once readable, kept; nothing left open or behind.
void CheckDrive() {
  std::string folder;
  setenv("VELTROM_DRIVE_A", g_absent.c_str(), 1);
  FUZZ_CHECK(!ResolveDriveA(&folder), "drive A: in memory: a folder that is not there");
  setenv("VELTROM_DRIVE_A", g_folder.c_str(), 1);
  FUZZ_CHECK(ResolveDriveA(&folder) && folder == g_folder, "drive A: in memory: no folder");
  int32_t written[kKeyCount];
  int32_t read[kKeyCount];
  for (int n = 0; n < kKeyCount; ++n) written[n] = n * 7 - 900;
  FUZZ_CHECK(WriteKeyFile(g_folder, KeyFilePath(), written) && ReadKeyFile(KeyFilePath(), read) &&
                 std::equal(written, written + kKeyCount, read),
             "drive A: in memory does not keep a key file");
  FUZZ_CHECK(!WriteKeyFile(g_folder, KeyFilePath(), read) && memory_drive::Files() == 1 &&
                 memory_drive::OpenDescriptors() == 0,
             "drive A: in memory: a readable key file was not kept");
  memory_drive::Clear();
}

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  memory_drive::Install(g_folder);
  CheckDrive();
  g_keyBlocks = KeyBlockSource{BlockArena::Take, BlockArena::Give};
}

// Prepares drive A: as the input's first bytes say; returns the key file's content when a
// readable one was put there (it must come out unchanged), empty otherwise.
std::string PrepareDrive(FuzzInput& in, bool* readable) {
  memory_drive::Clear();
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
  memory_drive::Put(KeyFilePath(), text);
  *readable = true;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUp();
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
  FUZZ_CHECK(BlockArena::held == 0, "key blocks were kept");
  FUZZ_CHECK(memory_drive::OpenDescriptors() == 0, "a descriptor was left open");
  // The key file at most: a temporary file of a write is gone whatever became of the write.
  FUZZ_CHECK(memory_drive::Files() <= 1, "drive A: holds %zu files", memory_drive::Files());
  std::string now;
  if (readable)
    FUZZ_CHECK(memory_drive::Get(KeyFilePath(), &now) && now == keyFile,
               "a readable key file was rewritten");
  return 0;
}
