#include "app/KeyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/file.h"
#include "platform/sysio.h"

namespace {

// One fgets: the buffer holds 64 bytes, one of them for the terminating zero.
constexpr size_t kPieceLength = 63;
// 256 pieces of 63 characters, each character at most two bytes of the file (a carriage
// return and line feed pair), and one byte more to see whether a final carriage return is
// followed by a line feed. Nothing after that can reach an entry.
constexpr size_t kBytesNeeded = kKeyCount * kPieceLength * 2 + 1;
constexpr size_t kBlockSize = 40;

bool IsAtoiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The text as text mode hands it to the program: each carriage return and line feed pair
// becomes one line feed; a carriage return on its own stays.
std::string TextModeText(const char* bytes, size_t size) {
  std::string text(size, '\0');
  size_t length = 0;
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n') continue;
    text[length++] = bytes[i];
  }
  text.resize(length);
  return text;
}

int32_t KeyFromBlock(const void* block) {
  // The low 32 bits of the address, read as a signed number.
  return static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block)));
}

}  // namespace

int32_t KeyTextToInt(const char* text, size_t length) {
  size_t i = 0;
  while (i < length && IsAtoiSpace(text[i])) ++i;
  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulate the magnitude, stopping once it is past the range either way.
  constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  int64_t magnitude = 0;
  for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[i] - '0');
  }
  if (negative) return magnitude >= kLimit ? std::numeric_limits<int32_t>::min()
                                           : static_cast<int32_t>(-magnitude);
  return magnitude >= kLimit ? std::numeric_limits<int32_t>::max()
                             : static_cast<int32_t>(magnitude);
}

int KeyToText(int32_t key, char (&text)[kKeyTextSize]) {
  // The text "%d" makes, without reading a format for every key of a paint.
  const std::to_chars_result end = std::to_chars(text, text + kKeyTextSize - 1, key);
  *end.ptr = '\0';
  return int(end.ptr - text);
}

void ReadKeyEntries(const char* bytes, size_t size, int32_t entries[kKeyCount]) {
  const std::string text = TextModeText(bytes, size);
  size_t at = 0;
  int32_t last = 0;  // a file without any text gives 0 for every entry
  for (int n = 0; n < kKeyCount; ++n) {
    if (at < text.size()) {
      // One fgets: up to and including the next line end, at most 63 characters.
      const size_t begin = at;
      while (at < text.size() && at - begin < kPieceLength) {
        if (text[at++] == '\n') break;
      }
      last = KeyTextToInt(text.data() + begin, at - begin);
    }
    entries[n] = last;
  }
}

bool ReadKeyFile(const std::string& path, int32_t entries[kKeyCount]) {
  // Only a regular file, and never waiting: a pipe or a device at the key file's place is
  // refused like a missing file.
  CFile file;
  if (!file.Open(path.c_str(), CFile::modeRead)) return false;
  // Grown as the bytes come: a key file is a few kilobytes, far less than what is looked at.
  std::string bytes;
  char chunk[4096];
  while (bytes.size() < kBytesNeeded) {
    const long n = file.Read(chunk, std::min(sizeof chunk, kBytesNeeded - bytes.size()));
    if (n < 0) return false;
    if (n == 0) break;
    bytes.append(chunk, size_t(n));
  }
  file.Close();
  ReadKeyEntries(bytes.data(), bytes.size(), entries);
  return true;
}

bool WriteKeyFile(const std::string& /*folder*/, const std::string& path,
                  const int32_t entries[kKeyCount]) {
  std::string text;
  char line[kKeyTextSize];
  for (int n = 0; n < kKeyCount; ++n) {
    text.append(line, size_t(KeyToText(entries[n], line)));
    text += '\n';
  }

  // A load killed while it wrote left its temporary file behind; removed before this one is
  // made, so that leftovers can never fill drive A:.
  CFile::RemoveLeftoversOf(path);
  // A readable key file is never replaced, even one that appeared while this was written.
  // Nor is a file the user may not write: opening it for writing would fail, so it stays as
  // the user protected it, and the keys are made up anew at every load.
  auto mayReplace = [&path] {
    int32_t existing[kKeyCount];
    return !ReadKeyFile(path, existing) && !CFile::IsWriteProtected(path.c_str());
  };
  return CFile::ReplaceWhole(path, text.data(), text.size(), CFile::ReplaceMode::plainNew, mayReplace) == 0;
}

void GenerateKeys(int32_t entries[kKeyCount], KeyBlockSource source) {
  // Every block stays held until the last key is made, so no address is handed out twice;
  // blocks whose low 32 bits repeat an earlier key are held as well and passed over.
  std::vector<void*> held;
  held.reserve(kKeyCount);
  constexpr size_t kMaxBlocks = 2 * kKeyCount;
  int32_t standIn = 0;
  for (int n = 0; n < kKeyCount; ++n) {
    const auto made = [&](int32_t key) { return std::find(entries, entries + n, key) != entries + n; };
    bool found = false;
    while (!found && held.size() < kMaxBlocks) {
      void* block = source.take(kBlockSize);
      if (!block) break;
      held.push_back(block);
      const int32_t key = KeyFromBlock(block);
      if (!made(key)) {
        entries[n] = key;
        found = true;
      }
    }
    if (!found) {
      while (made(standIn)) ++standIn;
      entries[n] = standIn;
    }
  }
  for (void* block : held) source.give(block);
}
