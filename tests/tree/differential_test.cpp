// A random differential test against std::set<int32_t>: long mixed sequences
// of insertions, removals and finds. The seed is printed; set
// VELTROM_TREE_SEED to replay one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

#include "tests/support/tree_support.h"

namespace {

// The default order through a pointer of its own, so that the library takes
// its general path (function-pointer calls) instead of the inline one.
int32_t plain_compare(int32_t a, int32_t b) { return a < b ? -5 : a > b ? 7 : 0; }

uint32_t test_seed()
{
    static const uint32_t seed = [] {
        const char *env = std::getenv("VELTROM_TREE_SEED");
        uint32_t s = env ? static_cast<uint32_t>(std::strtoul(env, nullptr, 10)) : std::random_device{}();
        std::cout << "VELTROM_TREE_SEED=" << s << std::endl;
        return s;
    }();
    return seed;
}

void run(int64_t key_range, int operations, int32_t allow_replace)
{
    std::mt19937 rng(test_seed() ^ static_cast<uint32_t>(key_range));
    Tree fast, general;  // same operations; fast uses the default, inline comparison
    tree_init(&fast);
    tree_init(&general);
    general.compare_keys = plain_compare;
    fast.allow_replace = general.allow_replace = allow_replace;
    std::set<int32_t> model;
    std::vector<int32_t> present;  // an unordered copy of model, to pick present keys

    auto random_key = [&] {
        if (!present.empty() && rng() % 2)
            return present[rng() % present.size()];
        if (key_range > UINT32_MAX)
            return static_cast<int32_t>(rng());
        return static_cast<int32_t>(rng() % key_range);
    };
    for (int op = 0; op < operations; op++) {
        // Phases keep the trees growing, then shrinking, a few times over.
        bool growing = (op / (operations / 6)) % 2 == 0;
        unsigned dice = rng() % 10;
        int32_t key = random_key();
        SCOPED_TRACE("operation " + std::to_string(op) + " key " + std::to_string(key));
        if (dice < (growing ? 6u : 3u)) {
            bool inserted = model.insert(key).second;
            if (inserted) present.push_back(key);
            TreeNode *a = tree_insert(&fast, key, static_cast<uint32_t>(op));
            TreeNode *b = tree_insert(&general, key, static_cast<uint32_t>(op));
            ASSERT_EQ(a != nullptr, inserted || allow_replace);
            ASSERT_EQ(b != nullptr, inserted || allow_replace);
        } else if (dice < 8) {
            bool erased = model.erase(key) == 1;
            if (erased) {
                auto it = std::find(present.begin(), present.end(), key);
                *it = present.back();
                present.pop_back();
            }
            ASSERT_EQ(tree_remove(&fast, key, 1) != nullptr, erased);
            ASSERT_EQ(tree_remove(&general, key, 1) != nullptr, erased);
        } else {
            TreeNode *found = tree_find(&fast, key, nullptr);
            ASSERT_EQ(found != nullptr, model.count(key) == 1);
            if (found) {
                ASSERT_EQ(found->key, key);
            }
            ASSERT_EQ(tree_find(&general, key, nullptr) != nullptr, found != nullptr);
            continue;
        }
        ASSERT_EQ(check_tree(&fast), "");
        ASSERT_EQ(check_tree(&general), "");
        if (op % 64 == 0 || model.size() < 64) {
            ASSERT_EQ(tree_keys(&fast), std::vector<int32_t>(model.begin(), model.end()));
            ASSERT_EQ(tree_to_text(fast.root), tree_to_text(general.root));
        }
    }
    ASSERT_EQ(tree_keys(&fast), std::vector<int32_t>(model.begin(), model.end()));
    tree_clear(&fast);
    tree_clear(&general);
}

TEST(TreeDifferential, SmallKeyRange) { run(64, 40000, 0); }
TEST(TreeDifferential, SmallKeyRangeReplacing) { run(64, 20000, 1); }
TEST(TreeDifferential, MediumKeyRange) { run(5000, 20000, 0); }
TEST(TreeDifferential, FullKeyRange) { run(INT64_C(1) << 32, 20000, 0); }

}  // namespace
