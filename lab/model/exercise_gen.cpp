// lab/model/exercise_gen.cpp: the exercise generator and its seeds.
#include <algorithm>
#include <deque>
#include <utility>

#include "keys.h"
#include "practice.h"

namespace lab {

namespace {

// The fewest nodes of an AVL tree of height h: N(h) = N(h-1) + N(h-2) + 1.
int32_t FewestNodes(int32_t h) {
    int32_t a = 0, b = 1;  // N(0), N(1)
    for (int32_t i = 0; i < h; i++)
        a = std::exchange(b, a + b + 1);
    return a;
}

// Random keys in runs of 2 to 5, each sorted up or down.
std::vector<int32_t> SortedRuns(std::vector<int32_t> keys, Random &random) {
    for (size_t start = 0; start < keys.size();) {
        const size_t end = std::min(keys.size(), start + static_cast<size_t>(random.between(2, 5)));
        const auto from = keys.begin() + static_cast<std::ptrdiff_t>(start);
        const auto to = keys.begin() + static_cast<std::ptrdiff_t>(end);
        if (random.between(0, 1))
            std::sort(from, to);
        else
            std::sort(from, to, [](int32_t a, int32_t b) { return a > b; });
        start = end;
    }
    return keys;
}

// A Fibonacci tree of the greatest height that size allows, each node's
// taller side drawn at random, listed level by level: inserted in that order
// the tree takes that shape with no rotation, since every prefix of a level
// order of an AVL tree is balanced. The keys beyond the Fibonacci tree's go
// to the root's taller side only (no AVL tree of that size is taller, so
// they cannot make it so), which leaves the shorter side a Fibonacci tree
// whose shallowest leaf a deletion can take with a rotation on every level.
std::vector<int32_t> FibonacciOrder(int32_t size, KeyRange range, Random &random) {
    int32_t h = 0;
    while (FewestNodes(h + 1) <= size)
        h++;
    std::vector<int32_t> core = RandomKeys(static_cast<uint32_t>(FewestNodes(h)), random.next(), range, {});
    std::sort(core.begin(), core.end());
    std::vector<int32_t> order;
    bool rootTallLeft = true;
    struct Subtree { int32_t height, low; };  // its ranks: low .. low + N(height) - 1
    std::deque<Subtree> queue{{h, 0}};
    while (!queue.empty()) {
        const Subtree s = queue.front();
        queue.pop_front();
        if (s.height <= 0)
            continue;
        const bool tallLeft = random.between(0, 1) == 1 || s.height == 1;
        if (order.empty())
            rootTallLeft = tallLeft;
        const int32_t lh = tallLeft ? s.height - 1 : s.height - 2;
        const int32_t rh = tallLeft ? s.height - 2 : s.height - 1;
        const int32_t rank = s.low + FewestNodes(lh);
        order.push_back(core[static_cast<size_t>(rank)]);
        queue.push_back({lh, s.low});
        queue.push_back({rh, rank + 1});
    }
    const auto extra = static_cast<uint32_t>(size - FewestNodes(h));
    if (extra > 0) {
        const KeyRange taller = rootTallLeft ? KeyRange{range.low, order[0] - 1} : KeyRange{order[0] + 1, range.high};
        std::vector<int32_t> more = RandomKeys(extra, random.next(), taller, core);
        if (more.size() < extra) {  // a side too narrow: the rest from anywhere
            std::vector<int32_t> present = core;
            present.insert(present.end(), more.begin(), more.end());
            const std::vector<int32_t> rest =
                RandomKeys(extra - static_cast<uint32_t>(more.size()), random.next(), range, present);
            more.insert(more.end(), rest.begin(), rest.end());
        }
        order.insert(order.end(), more.begin(), more.end());
    }
    return order;
}

std::vector<int32_t> TreeKeys(TreeKind kind, int32_t size, KeyRange range, Random &random) {
    if (kind == TreeKind::Fibonacci)
        return FibonacciOrder(size, range, random);
    std::vector<int32_t> keys = RandomKeys(static_cast<uint32_t>(size), random.next(), range, {});
    return kind == TreeKind::SortedRuns ? SortedRuns(std::move(keys), random) : keys;
}

// The operations to try on a tree of keys: every deletion and, unless the
// case is a deletion's, one insertion into each gap between neighbouring
// keys that has a free key; shuffled.
std::vector<std::pair<ExerciseOp, int32_t>> Candidates(const std::vector<int32_t> &keys, KeyRange range,
                                                        CaseFilter filter, Random &random) {
    std::vector<std::pair<ExerciseOp, int32_t>> ops;
    for (int32_t key : keys)
        ops.emplace_back(ExerciseOp::Delete, key);
    if (filter == CaseFilter::AnyRotation || filter == CaseFilter::DoubleRotation) {
        std::vector<int64_t> sorted(keys.begin(), keys.end());
        sorted.push_back(int64_t{range.low} - 1);
        sorted.push_back(int64_t{range.high} + 1);
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 1; i < sorted.size(); i++)
            if (sorted[i] - sorted[i - 1] > 1)
                ops.emplace_back(ExerciseOp::Insert,
                                 random.between(static_cast<int32_t>(sorted[i - 1] + 1),
                                                static_cast<int32_t>(sorted[i] - 1)));
    }
    for (size_t i = ops.size(); i > 1; i--)
        std::swap(ops[i - 1], ops[static_cast<size_t>(random.between(0, static_cast<int32_t>(i) - 1))]);
    return ops;
}

}  // namespace

bool Covers(const std::vector<Decision> &decisions, CaseFilter filter) {
    int32_t rotations = 0, doubles = 0;
    bool twoChildren = false, removal = false;
    for (const Decision &d : decisions) {
        if (d.kind == DecisionKind::Rotation) {
            rotations++;
            doubles += d.right.rotation == RotationName::LR || d.right.rotation == RotationName::RL;
        }
        if (d.kind == DecisionKind::Replace) {
            removal = true;
            twoChildren = d.why == TREE_WHY_LEFT_HIGHER || d.why == TREE_WHY_RIGHT_HIGHER;
        }
    }
    switch (filter) {
    case CaseFilter::AnyRotation: return rotations > 0;
    case CaseFilter::DoubleRotation: return doubles > 0 && doubles == rotations;
    case CaseFilter::TwoChildren: return removal && twoChildren;
    case CaseFilter::SeveralRotations: return removal && rotations >= 2;
    }
    return false;
}

Generated GenerateExercise(TreeKind kind, int32_t size, CaseFilter filter, uint64_t seed) {
    size = std::clamp(size, 1, kMaxExerciseSize);
    const KeyRange range{1, std::max(99, 4 * size)};
    Random random(seed);
    for (int32_t attempt = 0; attempt < kGeneratorTries; attempt++) {
        const std::vector<int32_t> keys = TreeKeys(kind, size, range, random);
        for (const auto &[op, key] : Candidates(keys, range, filter, random)) {
            Exercise quick;
            quick.keys = keys;
            quick.op = op;
            quick.key = key;
            if (Covers(DecisionPoints(quick, false), filter)) {
                Exercise exercise = MakeExercise(keys, op, key);
                exercise.seed = seed;
                return Generated{true, std::move(exercise)};
            }
        }
    }
    return Generated{};
}

std::vector<uint64_t> SessionSeeds(uint64_t seed, int32_t n) {
    Random random(seed);
    std::vector<uint64_t> seeds;
    for (int32_t i = 0; i < n; i++)
        seeds.push_back(random.next());
    return seeds;
}

std::vector<Exercise> GenerateSession(TreeKind kind, int32_t size, CaseFilter filter, uint64_t seed,
                                      int32_t n) {
    std::vector<Exercise> exercises;
    for (uint64_t s : SessionSeeds(seed, n)) {
        Generated g = GenerateExercise(kind, size, filter, s);
        if (g.found)
            exercises.push_back(std::move(g.exercise));
    }
    return exercises;
}

uint64_t Fnv1a64(const std::string &text) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

uint64_t SeedFromText(const std::string &text) {
    if (text.empty() || text.size() > 20 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Fnv1a64(text);
    uint64_t value = 0;
    for (char c : text) {
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10)
            return Fnv1a64(text);  // past 2^64 - 1: a text like any other
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace lab
