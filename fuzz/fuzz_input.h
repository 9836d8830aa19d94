// Reading a fuzz input as a stream of small decisions, and the check that ends a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

// A failed check is a finding: print what broke and abort, so the fuzzer keeps the input.
#define FUZZ_CHECK(cond, ...)                                          \
  do {                                                                 \
    if (!(cond)) {                                                     \
      std::fprintf(stderr, "check failed at %s:%d: ", __FILE__, __LINE__); \
      std::fprintf(stderr, __VA_ARGS__);                               \
      std::fputc('\n', stderr);                                        \
      std::abort();                                                    \
    }                                                                  \
  } while (0)

// Bytes read front to back; past the end every read gives 0.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  bool Empty() const { return m_at >= m_size; }
  uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  uint16_t U16() { return uint16_t(Byte() | (Byte() << 8)); }
  uint32_t U32() { return uint32_t(U16()) | (uint32_t(U16()) << 16); }

  // A key: mostly small ones that collide often, sometimes the extremes or any 32-bit value.
  int32_t Key() {
    const uint8_t kind = Byte();
    switch (kind % 8) {
      case 0:
        return std::numeric_limits<int32_t>::min() + (Byte() % 4);
      case 1:
        return std::numeric_limits<int32_t>::max() - (Byte() % 4);
      case 2:
        return int32_t(U32());
      default:
        return int32_t(Byte()) - 128;
    }
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};
