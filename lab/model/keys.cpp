// lab/model/keys.cpp: the key field's parser and the random keys.
#include "keys.h"

#include <algorithm>
#include <unordered_set>

namespace lab {

namespace {

// The length in bytes of the separator at text[i], 0 when there is none:
// ASCII spaces and commas, and what a Chinese input method types for them in
// UTF-8: the full-width comma U+FF0C, the ideographic comma U+3001 and the
// ideographic space U+3000.
size_t SeparatorAt(const std::string &text, size_t i) {
    const char c = text[i];
    if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r')
        return 1;
    static const char *const kWide[] = {"\xef\xbc\x8c", "\xe3\x80\x81", "\xe3\x80\x80"};
    for (const char *wide : kWide)
        if (text.compare(i, 3, wide) == 0)
            return 3;
    return 0;
}

// One token: an optional sign, then decimal digits only.
KeyError ParseToken(const std::string &token, int32_t *key) {
    size_t i = 0;
    bool negative = false;
    if (token[0] == '+' || token[0] == '-') {
        negative = token[0] == '-';
        i = 1;
    }
    if (i == token.size())
        return KeyError::NotANumber;
    int64_t value = 0;
    bool tooLarge = false;
    for (; i < token.size(); i++) {
        char c = token[i];
        if (c < '0' || c > '9')
            return KeyError::NotANumber;
        if (!tooLarge) {
            value = value * 10 + (c - '0');
            if (value > int64_t{INT32_MAX} + 1)
                tooLarge = true;
        }
    }
    if (negative)
        value = -value;
    if (tooLarge || value > INT32_MAX || value < INT32_MIN)
        return KeyError::OutOfRange;
    *key = static_cast<int32_t>(value);
    return KeyError::None;
}

}  // namespace

KeyList ParseKeys(const std::string &text) {
    KeyList list;
    size_t i = 0;
    while (i < text.size()) {
        if (const size_t separator = SeparatorAt(text, i)) {
            i += separator;
            continue;
        }
        size_t start = i;
        while (i < text.size() && !SeparatorAt(text, i))
            i++;
        std::string token = text.substr(start, i - start);
        int32_t key = 0;
        KeyError error = ParseToken(token, &key);
        if (error != KeyError::None) {
            KeyList failed;
            failed.error = error;
            failed.token = token;
            failed.offset = start;
            return failed;
        }
        list.keys.push_back(key);
    }
    if (list.keys.empty())
        list.error = KeyError::Empty;
    return list;
}

// splitmix64 (Steele, Lea and Flood): every seed gives a full-period sequence.
uint64_t Random::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

namespace {

// Uniform in [0, span), span >= 1. Rejection keeps every value equally likely:
// draws at or past the last whole multiple of span (fewer than one in 2^31
// for span <= 2^33) are thrown away.
uint64_t Below(Random &random, uint64_t span) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r = random.next();
    while (r >= limit)
        r = random.next();
    return r % span;
}

}  // namespace

int32_t Random::between(int32_t low, int32_t high) {
    if (high < low)
        std::swap(low, high);
    const uint64_t span = static_cast<uint64_t>(int64_t{high} - int64_t{low}) + 1;  // 1 .. 2^32
    return static_cast<int32_t>(int64_t{low} + static_cast<int64_t>(Below(*this, span)));
}

std::vector<int32_t> RandomKeys(uint32_t n, uint64_t seed, KeyRange range,
                                const std::vector<int32_t> &present) {
    if (range.high < range.low)
        std::swap(range.low, range.high);
    // Offsets in the range of the keys to leave out, sorted, each once.
    std::vector<int64_t> taken;
    for (int32_t key : present)
        if (key >= range.low && key <= range.high)
            taken.push_back(int64_t{key} - range.low);
    std::sort(taken.begin(), taken.end());
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    const int64_t span = int64_t{range.high} - range.low + 1;
    const int64_t freeKeys = span - static_cast<int64_t>(taken.size());
    const int64_t count = std::min<int64_t>({int64_t{n}, freeKeys, int64_t{kMaxRandomKeys}});
    if (count <= 0)
        return {};

    // Floyd's sampling: count distinct ranks among the free keys in count draws.
    Random random(seed);
    std::vector<int64_t> ranks;
    ranks.reserve(static_cast<size_t>(count));
    std::unordered_set<int64_t> chosen;
    chosen.reserve(static_cast<size_t>(count) * 2);
    for (int64_t j = freeKeys - count; j < freeKeys; j++) {
        const auto t = static_cast<int64_t>(Below(random, static_cast<uint64_t>(j) + 1));
        int64_t pick = chosen.insert(t).second ? t : j;
        if (pick == j)
            chosen.insert(j);
        ranks.push_back(pick);
    }
    // Floyd's order is not a random one; shuffle it (Fisher-Yates).
    for (size_t i = ranks.size(); i > 1; i--) {
        const auto j = static_cast<size_t>(Below(random, i));
        std::swap(ranks[i - 1], ranks[j]);
    }
    // Rank r among the free keys is offset r + m, m the number of taken
    // offsets below it: the taken offsets t[k] with t[k] - k <= r.
    std::vector<int32_t> keys;
    keys.reserve(ranks.size());
    for (int64_t r : ranks) {
        size_t lo = 0, hi = taken.size();
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (taken[mid] - static_cast<int64_t>(mid) <= r)
                lo = mid + 1;
            else
                hi = mid;
        }
        keys.push_back(static_cast<int32_t>(range.low + r + static_cast<int64_t>(lo)));
    }
    return keys;
}

}  // namespace lab
