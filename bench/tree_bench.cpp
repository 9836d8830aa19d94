// Benchmark of the balanced tree library against std::set<int32_t> and
// boost::intrusive::avl_set, for N = 1e3, 1e5 and 1e6 distinct random keys:
// insert all N into an empty tree, find all N (hits), N misses, remove all N
// in random order, and a full walk (pre-order for this library, in-order
// iteration for the others). At the end it prints a table of medians in ns
// per operation with the ratio std::set / contender (above 1: faster).
#include <benchmark/benchmark.h>

#include <boost/intrusive/avl_set.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "tree/tree.h"

namespace {

namespace bi = boost::intrusive;

struct Keys {
    std::vector<int32_t> insert_order, find_order, misses, erase_order;
};

const Keys &keys_for(size_t n)
{
    static std::map<size_t, Keys> cache;
    auto it = cache.find(n);
    if (it != cache.end())
        return it->second;
    std::mt19937 rng(static_cast<uint32_t>(n) * 2654435761u);
    std::unordered_set<int32_t> seen;
    std::vector<int32_t> all;
    while (all.size() < 2 * n) {
        int32_t k = static_cast<int32_t>(rng());
        if (seen.insert(k).second)
            all.push_back(k);
    }
    Keys &keys = cache[n];
    keys.insert_order.assign(all.begin(), all.begin() + n);
    keys.misses.assign(all.begin() + n, all.end());
    keys.find_order = keys.insert_order;
    std::shuffle(keys.find_order.begin(), keys.find_order.end(), rng);
    keys.erase_order = keys.insert_order;
    std::shuffle(keys.erase_order.begin(), keys.erase_order.end(), rng);
    return keys;
}

// ---- The contenders: one tree each, with the same five operations. --------

struct StdSet {
    std::set<int32_t> set;
    explicit StdSet(size_t) {}
    void insert(int32_t k) { set.insert(k); }
    bool find(int32_t k) { return set.find(k) != set.end(); }
    void erase(int32_t k) { set.erase(k); }
    int64_t walk()
    {
        int64_t sum = 0;
        for (int32_t k : set) sum += k;
        return sum;
    }
    void clear() { set.clear(); }
    void begin_fill() {}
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
    void insert(int32_t k)
    {
        BoostNode &node = pool[used++];
        node.key = k;
        set.insert(node);
    }
    bool find(int32_t k) { return set.find(k, BoostKeyLess()) != set.end(); }
    void erase(int32_t k) { set.erase(k, BoostKeyLess()); }
    int64_t walk()
    {
        int64_t sum = 0;
        for (const BoostNode &n : set) sum += n.key;
        return sum;
    }
    void clear() { set.clear(); }
    void begin_fill() { used = 0; }
};

int32_t sum_visitor(TreeNode *node, void *context)
{
    *static_cast<int64_t *>(context) += node->key;
    return 1;
}

// The operations both library contenders share; they differ in where nodes come from.
struct VeltromTree {
    Tree tree;
    VeltromTree() { tree_init(&tree); }
    void insert(int32_t k) { tree_insert(&tree, k, 0); }
    bool find(int32_t k) { return tree_find(&tree, k, nullptr) != nullptr; }
    void erase(int32_t k) { tree_remove(&tree, k, 1); }
    int64_t walk()
    {
        int64_t sum = 0;
        tree_walk_preorder(tree.root, sum_visitor, &sum);
        return sum;
    }
};

struct VeltromDefault : VeltromTree {  // default callbacks: an allocation and a free per node
    explicit VeltromDefault(size_t) {}
    ~VeltromDefault() { tree_clear(&tree); }
    void clear() { tree_clear(&tree); }
    void begin_fill() {}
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
    void clear() { tree.root = nullptr; }
    void begin_fill() { g_next_node = pool.data(); }
};

template <class C>
void fill(C &c, const std::vector<int32_t> &keys)
{
    c.begin_fill();
    for (int32_t k : keys) c.insert(k);
}

// Trees per timed sample, so that every sample holds 1e5 operations or more.
size_t batch_for(size_t n) { return std::max<size_t>(1, 100000 / n); }

template <class C>
C &cached_tree(size_t n)
{
    static std::map<size_t, std::unique_ptr<C>> cache;
    auto &slot = cache[n];
    if (!slot) {
        slot = std::make_unique<C>(n);
        fill(*slot, keys_for(n).insert_order);
    }
    return *slot;
}

template <class C>
void bm_insert(benchmark::State &state, size_t n)
{
    const Keys &keys = keys_for(n);
    size_t batch = batch_for(n);
    std::vector<std::unique_ptr<C>> trees;
    for (size_t b = 0; b < batch; b++) trees.push_back(std::make_unique<C>(n));
    for (auto _ : state) {
        for (auto &t : trees) fill(*t, keys.insert_order);
        state.PauseTiming();
        for (auto &t : trees) t->clear();
        state.ResumeTiming();
    }
    state.counters["ops"] = static_cast<double>(n * batch);
}

template <class C>
void bm_erase(benchmark::State &state, size_t n)
{
    const Keys &keys = keys_for(n);
    size_t batch = batch_for(n);
    std::vector<std::unique_ptr<C>> trees;
    for (size_t b = 0; b < batch; b++) trees.push_back(std::make_unique<C>(n));
    for (auto _ : state) {
        state.PauseTiming();
        for (auto &t : trees) fill(*t, keys.insert_order);
        state.ResumeTiming();
        for (auto &t : trees)
            for (int32_t k : keys.erase_order) t->erase(k);
    }
    state.counters["ops"] = static_cast<double>(n * batch);
}

template <class C>
void bm_find(benchmark::State &state, size_t n, bool hits)
{
    const Keys &keys = keys_for(n);
    const std::vector<int32_t> &probe = hits ? keys.find_order : keys.misses;
    size_t batch = batch_for(n);
    C &tree = cached_tree<C>(n);
    size_t found = 0;
    for (auto _ : state) {
        for (size_t b = 0; b < batch; b++)
            for (int32_t k : probe) found += tree.find(k);
        benchmark::DoNotOptimize(found);
    }
    if (found != (hits ? state.iterations() * n * batch : 0))
        state.SkipWithError("wrong number of finds");
    state.counters["ops"] = static_cast<double>(n * batch);
}

template <class C>
void bm_walk(benchmark::State &state, size_t n)
{
    size_t batch = batch_for(n);
    C &tree = cached_tree<C>(n);
    for (auto _ : state)
        for (size_t b = 0; b < batch; b++) benchmark::DoNotOptimize(tree.walk());
    state.counters["ops"] = static_cast<double>(n * batch);
}

const char *const kOps[] = {"insert", "find_hit", "find_miss", "erase", "walk"};
const char *const kContenders[] = {"std_set", "boost_avl_array", "veltrom_default", "veltrom_array"};

template <class C>
void register_contender(const char *name, size_t n)
{
    auto reg = [&](const char *op, auto fn) {
        std::string full = std::string(op) + "/" + name + "/" + std::to_string(n);
        benchmark::RegisterBenchmark(full.c_str(), fn)->Unit(benchmark::kNanosecond)->MinTime(0.3);
    };
    reg("insert", [n](benchmark::State &s) { bm_insert<C>(s, n); });
    reg("find_hit", [n](benchmark::State &s) { bm_find<C>(s, n, true); });
    reg("find_miss", [n](benchmark::State &s) { bm_find<C>(s, n, false); });
    reg("erase", [n](benchmark::State &s) { bm_erase<C>(s, n); });
    reg("walk", [n](benchmark::State &s) { bm_walk<C>(s, n); });
}

// Console output as usual, then the table of medians and ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            auto ops = run.counters.find("ops");
            if (ops == run.counters.end() || run.error_occurred)
                continue;
            double ns = run.GetAdjustedRealTime() / ops->second.value;  // Unit is ns
            std::string name = run.run_name.function_name;
            if (median || !medians_.count(name))
                medians_[name] = ns;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nMedian ns per operation; in brackets std::set's time / this one's (above 1: faster)\n");
        for (size_t n : {size_t{1000}, size_t{100000}, size_t{1000000}}) {
            std::printf("\nN = %zu\n%-16s", n, "");
            for (const char *op : kOps) std::printf("%18s", op);
            std::printf("\n");
            for (const char *c : kContenders) {
                std::printf("%-16s", c);
                for (const char *op : kOps) {
                    auto key = [&](const char *who) {
                        return std::string(op) + "/" + who + "/" + std::to_string(n);
                    };
                    auto mine = medians_.find(key(c)), base = medians_.find(key("std_set"));
                    char cell[32] = "-";
                    if (mine != medians_.end() && base != medians_.end())
                        std::snprintf(cell, sizeof cell, "%.1f (%.2f)", mine->second, base->second / mine->second);
                    else if (mine != medians_.end())
                        std::snprintf(cell, sizeof cell, "%.1f", mine->second);
                    std::printf("%18s", cell);
                }
                std::printf("\n");
            }
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char **argv)
{
    for (size_t n : {size_t{1000}, size_t{100000}, size_t{1000000}}) {
        register_contender<StdSet>("std_set", n);
        register_contender<BoostAvl>("boost_avl_array", n);
        register_contender<VeltromDefault>("veltrom_default", n);
        register_contender<VeltromArray>("veltrom_array", n);
    }
    benchmark::Initialize(&argc, argv);
    // Build the trees that the finds and walks share before anything else, so
    // that every contender's nodes lie in a fresh heap in insertion order.
    for (size_t n : {size_t{1000}, size_t{100000}, size_t{1000000}}) {
        cached_tree<StdSet>(n);
        cached_tree<BoostAvl>(n);
        cached_tree<VeltromDefault>(n);
        cached_tree<VeltromArray>(n);
    }
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
