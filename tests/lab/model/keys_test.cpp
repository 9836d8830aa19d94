// The key field's parser and the random keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "lab/model/keys.h"

namespace lab {
namespace {

// A row holds the whole result expected for its text. A fault anywhere discards the numbers
// already read: "10 abc 20" expects no keys at all, with the token abc at offset 3.
TEST(ParseKeys, Table) {
    const struct {
        const char *text;
        std::vector<int32_t> keys;
        KeyError error;
        const char *token;
        // Where the faulty token starts, and 0 when there is no such token. In the row with the
        // three-byte comma, the 1 is byte 0 and the comma bytes 1 to 3, so x is at 4.
        size_t offset;
    } cases[] = {
        {"42", {42}, KeyError::None, "", 0},
        {"30 20 10", {30, 20, 10}, KeyError::None, "", 0},
        {"30, 20, 10", {30, 20, 10}, KeyError::None, "", 0},
        {" 30,20 ,, 10 ", {30, 20, 10}, KeyError::None, "", 0},
        {"+7 -7 -0 007", {7, -7, 0, 7}, KeyError::None, "", 0},
        {"30\xef\xbc\x8c" "20\xe3\x80\x81" "10\xe3\x80\x80" "5\t4\n3", {30, 20, 10, 5, 4, 3}, KeyError::None, "", 0},
        {"1\xef\xbc\x8cx", {}, KeyError::NotANumber, "x", 4},  // offsets count bytes
        {"-2147483648 2147483647", {INT32_MIN, INT32_MAX}, KeyError::None, "", 0},
        {"", {}, KeyError::Empty, "", 0},
        {" , ,  ", {}, KeyError::Empty, "", 0},
        {"2147483648", {}, KeyError::OutOfRange, "2147483648", 0},
        {"1 -2147483649", {}, KeyError::OutOfRange, "-2147483649", 2},
        {"99999999999999999999999", {}, KeyError::OutOfRange, "99999999999999999999999", 0},
        {"10 abc 20", {}, KeyError::NotANumber, "abc", 3},
        {"12x", {}, KeyError::NotANumber, "12x", 0},
        {"1e3", {}, KeyError::NotANumber, "1e3", 0},
        {"0x10", {}, KeyError::NotANumber, "0x10", 0},
        {"-", {}, KeyError::NotANumber, "-", 0},
        {"+-3", {}, KeyError::NotANumber, "+-3", 0},
        {"5;6", {}, KeyError::NotANumber, "5;6", 0},
        {"3.5", {}, KeyError::NotANumber, "3.5", 0},
        {"\xef\xbc\x93", {}, KeyError::NotANumber, "\xef\xbc\x93", 0},  // a full-width digit
        {"1 2 9999999999 abc", {}, KeyError::OutOfRange, "9999999999", 4},  // the first fault counts
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const KeyList list = ParseKeys(c.text);
        EXPECT_EQ(list.keys, c.keys);
        EXPECT_EQ(list.error, c.error);
        EXPECT_EQ(list.token, c.token);
        EXPECT_EQ(list.offset, c.offset);
    }
}

// Pins the generator to the known splitmix64 sequence for seed 0. A call advances the state, so
// the two values must be asked for in this order.
TEST(Random, IsSplitmix64) {
    Random random(0);
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4ULL);
}

TEST(Random, BetweenStaysInItsRange) {
    Random random(7);
    bool low = false, high = false;
    // Only seven values are possible, so 2000 draws practically must hit both ends. A bound off by
    // one would either trip an assert or leave low or high false.
    for (int i = 0; i < 2000; i++) {
        const int32_t k = random.between(-3, 3);
        ASSERT_GE(k, -3);
        ASSERT_LE(k, 3);
        low |= k == -3;
        high |= k == 3;
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(random.between(5, 5), 5);
    bool negative = false, positive = false;
    for (int i = 0; i < 64; i++) {
        // The distance from INT32_MIN to INT32_MAX is 4294967295, too much for int32_t, so a width
        // worked out in 32-bit signed arithmetic would overflow here.
        const int32_t k = random.between(INT32_MAX, INT32_MIN);  // either way round
        negative |= k < 0;
        positive |= k > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomKeys, Table) {
    // With 1 to 60 present, the range 1..99 has 99 - 60 = 39 keys free, so the row that asks for
    // 50 expects 39.
    const std::vector<int32_t> firstSixty = [] {
        std::vector<int32_t> keys;
        for (int32_t k = 1; k <= 60; k++)
            keys.push_back(k);
        return keys;
    }();
    const struct {
        uint32_t n;
        KeyRange range;
        std::vector<int32_t> present;
        // The smaller of n and the number of free keys in the range. In the last row -2..2 holds
        // five keys; 0 is taken once though listed twice and 5 lies outside, so four are left.
        size_t count;
    } cases[] = {
        {10, {1, 99}, {}, 10},
        {200, {1, 99}, {}, 99},             // more than the range holds
        {5, {7, 7}, {}, 1},                 // a range of one key
        {5, {7, 7}, {7}, 0},                // and that one present
        {50, {1, 99}, firstSixty, 39},      // the free keys only
        {3, {INT32_MIN, INT32_MAX}, {}, 3},  // the whole range
        {0, {1, 99}, {}, 0},
        {10, {99, 1}, {}, 10},              // a range the wrong way round
        {100, {-2, 2}, {0, 0, 5}, 4},       // present keys repeated, or outside the range
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " in " + std::to_string(c.range.low) + ".." + std::to_string(c.range.high));
        const std::vector<int32_t> keys = RandomKeys(c.n, 42, c.range, c.present);
        EXPECT_EQ(keys.size(), c.count);
        // A set drops duplicates, so equal sizes mean that no key was drawn twice.
        const std::set<int32_t> distinct(keys.begin(), keys.end());
        EXPECT_EQ(distinct.size(), keys.size());
        // The row {99, 1} has its bounds reversed; they are put in order here, or the check below
        // would reject every key.
        const int32_t low = std::min(c.range.low, c.range.high), high = std::max(c.range.low, c.range.high);
        for (int32_t k : keys) {
            EXPECT_TRUE(k >= low && k <= high) << k;
            EXPECT_EQ(std::count(c.present.begin(), c.present.end(), k), 0) << k;
        }
        EXPECT_EQ(RandomKeys(c.n, 42, c.range, c.present), keys);  // the same seed, the same keys
    }
}

TEST(RandomKeys, SeedsAndOrder) {
    // Asking for 99 keys of a range of 99 yields the full range under either seed, so a and b can
    // differ only in order.
    const std::vector<int32_t> a = RandomKeys(99, 1, {1, 99}, {});
    const std::vector<int32_t> b = RandomKeys(99, 2, {1, 99}, {});
    EXPECT_NE(a, b);
    std::vector<int32_t> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NE(a, sorted);  // drawn, not listed
    EXPECT_EQ(sorted.front(), 1);
    EXPECT_EQ(sorted.back(), 99);
}

TEST(RandomKeys, AskingForMoreThanTheLimitGivesTheLimit) {
    // The full range holds 4294967296 keys, one more than UINT32_MAX asks for, so the range cannot
    // be what cuts the count: only the limit can.
    const std::vector<int32_t> keys = RandomKeys(UINT32_MAX, 5, {INT32_MIN, INT32_MAX}, {});
    EXPECT_EQ(keys.size(), kMaxRandomKeys);
}

}  // namespace
}  // namespace lab
