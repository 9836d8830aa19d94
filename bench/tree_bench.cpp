// Benchmark of the balanced tree library against std::set<int32_t> and
// boost::intrusive::avl_set, for N = 1e3, 1e5 and 1e6 distinct random keys.
//
// One benchmark is one round of one contender at one N. A round keeps one
// tree live: it builds it, finds every key, probes N absent keys and removes
// every key again, pass after pass, every pass with its own insertion, lookup
// and removal orders (a repeated order is learnt by the branch predictor).
// Passes repeat until each phase has timed at least 2e5 operations; the
// phases are timed apart and summed. Before timing, the round fills and
// empties its tree once, so every contender runs on a recycled heap.
// Rounds are repeated and interleaved in random order with
// --benchmark_repetitions=R --benchmark_enable_random_interleaving=true;
// the table at the end gives the medians in ns per operation and, in
// brackets, std::set's time over the contender's (above 1: faster).
#include <benchmark/benchmark.h>

#include <boost/intrusive/avl_set.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "tree/tree.h"

namespace {

namespace bi = boost::intrusive;

const size_t kSizes[] = {1000, 100000, 1000000};
const char *const kPhases[] = {"insert", "find_hit", "find_miss", "erase"};
const char *const kContenders[] = {"std_set", "boost_avl_array", "veltrom_default", "veltrom_array",
                                   "veltrom_observed"};

// 2n distinct random keys: the first n go into the tree, the rest are misses.
struct Keys {
    std::vector<int32_t> present, absent;
};

const Keys &keys_for(size_t n)
{
    static std::map<size_t, Keys> cache;
    auto it = cache.find(n);
    if (it != cache.end())
        return it->second;
    std::mt19937 rng(static_cast<uint32_t>(n) * 2654435761u);
    std::unordered_set<int32_t> seen;
    Keys &keys = cache[n];
    while (keys.present.size() + keys.absent.size() < 2 * n) {
        int32_t k = static_cast<int32_t>(rng());
        if (seen.insert(k).second)
            (keys.present.size() < n ? keys.present : keys.absent).push_back(k);
    }
    return keys;
}

// ---- The contenders: one tree each, with the same operations. ------------

struct StdSet {
    std::set<int32_t> set;
    explicit StdSet(size_t) {}
    void begin_pass() {}
    void insert(int32_t k) { set.insert(k); }
    bool find(int32_t k) { return set.find(k) != set.end(); }
    void erase(int32_t k) { set.erase(k); }
    void clear() { set.clear(); }
};

struct BoostNode : bi::avl_set_base_hook<bi::link_mode<bi::normal_link>> {
    int32_t key;
    friend bool operator<(const BoostNode &a, const BoostNode &b) { return a.key < b.key; }
};
struct BoostKeyLess {
    bool operator()(int32_t a, const BoostNode &b) const { return a < b.key; }
    bool operator()(const BoostNode &a, int32_t b) const { return a.key < b; }
};

struct BoostAvl {  // nodes from a preallocated array
    std::vector<BoostNode> pool;
    size_t used = 0;
    bi::avl_set<BoostNode> set;
    explicit BoostAvl(size_t n) : pool(n) {}
    ~BoostAvl() { set.clear(); }
    void begin_pass() { used = 0; }
    void insert(int32_t k)
    {
        BoostNode &node = pool[used++];
        node.key = k;
        set.insert(node);
    }
    bool find(int32_t k) { return set.find(k, BoostKeyLess()) != set.end(); }
    void erase(int32_t k) { set.erase(k, BoostKeyLess()); }
    void clear() { set.clear(); }
};

// The operations both library contenders share; they differ in where nodes come from.
struct VeltromTree {
    Tree tree;
    VeltromTree() { tree_init(&tree); }
    void insert(int32_t k) { tree_insert(&tree, k, 0); }
    bool find(int32_t k) { return tree_find(&tree, k, nullptr) != nullptr; }
    void erase(int32_t k) { tree_remove(&tree, k, 1); }
};

struct VeltromDefault : VeltromTree {  // default callbacks: an allocation and a free per node
    explicit VeltromDefault(size_t) {}
    ~VeltromDefault() { tree_clear(&tree); }
    void begin_pass() {}
    void clear() { tree_clear(&tree); }
};

TreeNode *g_next_node;  // the array alloc_node hands out nodes from here on
TreeNode *array_alloc(int32_t, uint32_t) { return g_next_node++; }
int32_t array_keep(TreeNode *) { return 1; }

struct VeltromArray : VeltromTree {  // alloc_node from a preallocated array, nothing freed
    std::vector<TreeNode> pool;
    explicit VeltromArray(size_t n) : pool(n)
    {
        tree.alloc_node = array_alloc;
        tree.release_node = array_keep;
    }
    void begin_pass() { g_next_node = pool.data(); }
    void clear() { tree_clear(&tree); }
};

// The default callbacks, every call observed by an observer that has no callback: what the
// observed bodies cost where nobody listens.
struct VeltromObserved : VeltromDefault {
    TreeObserver observer{};
    using VeltromDefault::VeltromDefault;
    void insert(int32_t k) { tree_insert_observed(&tree, k, 0, &observer); }
    bool find(int32_t k) { return tree_find_observed(&tree, k, &observer) != nullptr; }
    void erase(int32_t k) { tree_remove_observed(&tree, k, 1, &observer); }
};

// Passes per round, so that every phase times at least 2e5 operations.
size_t passes_for(size_t n) { return std::max<size_t>(1, 200000 / n); }

template <class C>
void bm_round(benchmark::State &state, size_t n)
{
    using clock = std::chrono::steady_clock;
    static std::map<size_t, uint32_t> rounds_run;  // gives every round its own orders
    const Keys &keys = keys_for(n);
    const size_t passes = passes_for(n);
    std::vector<int32_t> insert_order = keys.present, find_order = keys.present,
                         miss_order = keys.absent, erase_order = keys.present;
    double phase_ns[4] = {};
    size_t found = 0;
    for (auto _ : state) {
        std::mt19937 rng(static_cast<uint32_t>(n) ^ (rounds_run[n]++ * 0x9e3779b9u));
        C c(n);
        c.begin_pass();  // warm the heap (and the pool) before anything is timed
        for (int32_t k : insert_order) c.insert(k);
        c.clear();
        double total = 0;
        for (size_t p = 0; p < passes; p++) {
            std::shuffle(insert_order.begin(), insert_order.end(), rng);
            std::shuffle(find_order.begin(), find_order.end(), rng);
            std::shuffle(miss_order.begin(), miss_order.end(), rng);
            std::shuffle(erase_order.begin(), erase_order.end(), rng);
            c.begin_pass();
            clock::time_point t[5];
            t[0] = clock::now();
            for (int32_t k : insert_order) c.insert(k);
            t[1] = clock::now();
            for (int32_t k : find_order) found += c.find(k);
            t[2] = clock::now();
            for (int32_t k : miss_order) found += c.find(k);
            t[3] = clock::now();
            for (int32_t k : erase_order) c.erase(k);
            t[4] = clock::now();
            for (int i = 0; i < 4; i++) {
                double ns = std::chrono::duration<double, std::nano>(t[i + 1] - t[i]).count();
                phase_ns[i] += ns;
                total += ns;
            }
        }
        state.SetIterationTime(total * 1e-9);
    }
    benchmark::DoNotOptimize(found);
    if (found != state.iterations() * passes * n)
        state.SkipWithError("wrong number of finds");
    for (int i = 0; i < 4; i++)
        state.counters[kPhases[i]] = phase_ns[i] / static_cast<double>(state.iterations() * passes * n);
}

// Console output as usual, then the table of medians and ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            std::string name = run.run_name.function_name;
            for (const char *phase : kPhases) {
                auto c = run.counters.find(phase);
                if (c == run.counters.end())
                    continue;
                if (median || !medians_.count(name + phase))
                    medians_[name + phase] = c->second.value;
                if (!median) {
                    auto &range = ranges_[name + phase];
                    if (range.first == 0 || c->second.value < range.first) range.first = c->second.value;
                    if (c->second.value > range.second) range.second = c->second.value;
                }
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nMedian ns per operation [min-max of the rounds]; in brackets std::set's time / "
                    "this one's (above 1: faster); for veltrom_array also boost's time / its own\n");
        for (size_t n : kSizes) {
            std::printf("\nN = %zu\n%-16s", n, "");
            for (const char *phase : kPhases) std::printf("%30s", phase);
            std::printf("\n");
            for (const char *c : kContenders) {
                std::printf("%-16s", c);
                for (const char *phase : kPhases) {
                    auto key = [&](const char *who) { return std::string(who) + "/" + std::to_string(n) + phase; };
                    auto mine = medians_.find(key(c)), base = medians_.find(key("std_set")),
                         boost = medians_.find(key("boost_avl_array"));
                    char cell[64] = "-";
                    if (mine != medians_.end()) {
                        auto range = ranges_[key(c)];
                        int len = std::snprintf(cell, sizeof cell, "%.1f [%.0f-%.0f] (", mine->second,
                                                range.first, range.second);
                        if (base != medians_.end())
                            len += std::snprintf(cell + len, sizeof cell - len, "%.2f", base->second / mine->second);
                        if (std::string(c) == "veltrom_array" && boost != medians_.end())
                            len += std::snprintf(cell + len, sizeof cell - len, "; %.2f", boost->second / mine->second);
                        std::snprintf(cell + len, sizeof cell - len, ")");
                    }
                    std::printf("%30s", cell);
                }
                std::printf("\n");
            }
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, std::pair<double, double>> ranges_;
};

template <class C>
void register_contender(const char *name, size_t n)
{
    std::string full = std::string(name) + "/" + std::to_string(n);
    benchmark::RegisterBenchmark(full.c_str(), [n](benchmark::State &s) { bm_round<C>(s, n); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseManualTime();
}

}  // namespace

int main(int argc, char **argv)
{
    for (size_t n : kSizes) {
        keys_for(n);
        register_contender<StdSet>("std_set", n);
        register_contender<BoostAvl>("boost_avl_array", n);
        register_contender<VeltromDefault>("veltrom_default", n);
        register_contender<VeltromArray>("veltrom_array", n);
        register_contender<VeltromObserved>("veltrom_observed", n);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
