// lab/model/keys.h: keys typed by a user, and keys drawn at random.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lab {

enum class KeyError : uint8_t { None, Empty, NotANumber, OutOfRange };

// The key field's text: one key or a list separated by spaces and/or commas
// ("30 20 10", "30, 20, 10"; tabs, line breaks and the full-width comma,
// ideographic comma and space of a Chinese input method count as such), each
// a decimal 32-bit signed integer with an optional sign. On an error no key is returned; `token` is the offending
// piece and `offset` its byte offset in text.
struct KeyList {
    std::vector<int32_t> keys;
    KeyError error = KeyError::None;
    std::string token;
    size_t offset = 0;
};
KeyList ParseKeys(const std::string &text);

// A range random keys are drawn from; 1..99 unless another is given.
struct KeyRange {
    int32_t low = 1;
    int32_t high = 99;
};

// A small deterministic generator: the same seed gives the same keys on every
// machine and build (no std distribution, whose results vary by library).
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // Uniform in [low, high].
    int32_t between(int32_t low, int32_t high);

private:
    uint64_t state_;
};

// The most keys one RandomKeys call gives (far more than a readable tree).
constexpr uint32_t kMaxRandomKeys = 1000000;

// Up to n distinct keys from range, none of them in `present`, in the order
// drawn. Fewer when the range has fewer free keys, and at most kMaxRandomKeys;
// never loops without end. A range with low > high means high..low.
std::vector<int32_t> RandomKeys(uint32_t n, uint64_t seed, KeyRange range,
                                const std::vector<int32_t> &present);

}  // namespace lab
