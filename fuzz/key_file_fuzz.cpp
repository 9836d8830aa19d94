// Fuzz target of the key-file reader: any bytes as the file's content give exactly 256
// defined entries, the ones that a plain reading by the rules gives. The reference below
// does what the program first did, one character at a time: a text-mode stream in which a
// carriage return and line feed pair is one line end, 256 fgets calls into a 64-byte buffer
// (a call at the end of the file leaves the buffer as it was), and atoi of the buffer, held
// at the ends of the 32-bit range.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "app/KeyFile.h"
#include "fuzz/fuzz_input.h"

namespace {

class TextModeStream {
 public:
  TextModeStream(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  // The next character as text mode gives it, or -1 at the end.
  int Get() {
    if (m_at >= m_size) return -1;
    const uint8_t c = m_data[m_at++];
    if (c == '\r' && m_at < m_size && m_data[m_at] == '\n') {
      ++m_at;
      return '\n';
    }
    return c;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

// fgets(buffer, 64, stream): false, buffer untouched, when no character is left.
bool ReferenceFgets(TextModeStream& stream, char buffer[64]) {
  int n = 0;
  while (n < 63) {
    const int c = stream.Get();
    if (c < 0) break;
    buffer[n++] = char(c);
    if (c == '\n') break;
  }
  if (n == 0) return false;
  buffer[n] = '\0';
  return true;
}

int32_t ReferenceAtoi(const char* s) {
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\v' || *s == '\f') ++s;
  int sign = 1;
  if (*s == '+' || *s == '-') sign = *s++ == '-' ? -1 : 1;
  int64_t value = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    value = value * 10 + (*s - '0');
    if (value > (int64_t(1) << 40)) value = int64_t(1) << 40;  // far beyond either end
  }
  value *= sign;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

void ReferenceEntries(const uint8_t* data, size_t size, int32_t entries[kKeyCount]) {
  TextModeStream stream(data, size);
  char buffer[64] = "";  // a file without any text: the buffer holds none, every entry is 0
  for (int n = 0; n < kKeyCount; ++n) {
    ReferenceFgets(stream, buffer);
    entries[n] = ReferenceAtoi(buffer);
  }
}

// 256 calls of 63 characters, each at most a carriage return and line feed pair, and one
// byte more to see whether a last carriage return is followed by a line feed.
constexpr size_t kBytesThatCount = size_t(kKeyCount) * 63 * 2 + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t expected[kKeyCount];
  ReferenceEntries(data, size, expected);

  // Every entry must be written, whatever it held: the entries are filled with a value
  // beforehand, and read again over another filling when the file itself gives that value
  // somewhere (an entry left alone would not show there).
  bool readAgain = true;
  for (int32_t fill : {0x5A5A5A5A, -1}) {
    if (!readAgain) break;
    int32_t entries[kKeyCount];
    for (int32_t& e : entries) e = fill;
    ReadKeyEntries(reinterpret_cast<const char*>(data), size, entries);
    readAgain = false;
    for (int n = 0; n < kKeyCount; ++n) {
      FUZZ_CHECK(entries[n] == expected[n], "entry %d: read %d, by the rules %d", n, entries[n],
                 expected[n]);
      readAgain |= expected[n] == fill;
    }
  }

  // The conversion alone, on the whole input: a zero byte ends the text as it ends a C string.
  const std::string text(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(KeyTextToInt(text.data(), size) == ReferenceAtoi(text.c_str()),
             "conversion of the whole input");

  // The program reads no more of a file than can count; the bytes after that change nothing.
  if (size > kBytesThatCount) {
    int32_t entries[kKeyCount];
    ReadKeyEntries(reinterpret_cast<const char*>(data), kBytesThatCount, entries);
    FUZZ_CHECK(std::memcmp(entries, expected, sizeof entries) == 0,
               "the first %zu bytes do not decide the entries", kBytesThatCount);
  }
  return 0;
}
