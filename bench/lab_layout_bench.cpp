// The lab's tidy layout of a whole tree: a random tree of 10^3 and 10^5 keys
// (keys 1 to 10^9, seed 2024, as the steps benchmark draws them), its shape
// taken once, then LayoutOf timed alone, with unit boxes and with boxes as wide
// as each key's digits. See README.md for the command and the figures.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lab/model/keys.h"
#include "lab/model/lab_tree.h"
#include "lab/model/layout.h"

namespace {

lab::Shape RandomShape(int64_t n) {
    lab::LabTree tree;
    for (int32_t k : lab::RandomKeys(static_cast<uint32_t>(n), 2024, lab::KeyRange{1, 1000000000}, {}))
        tree.insert(k);
    return tree.shape();
}

void BM_Layout(benchmark::State &state) {
    const lab::Shape shape = RandomShape(state.range(0));
    std::vector<double> widths;
    if (state.range(1))
        for (const lab::ShapeNode &v : shape.nodes)
            widths.push_back(0.5 + 0.5 * static_cast<double>(std::to_string(v.key).size()));
    double extent = 0;
    for (auto _ : state) {
        const lab::Layout layout = lab::LayoutOf(shape, widths, 1);
        extent = layout.right;
        benchmark::DoNotOptimize(layout.at.data());
    }
    state.counters["width"] = extent;
}

// range(0): keys; range(1): 0 for unit boxes, 1 for boxes by digits.
BENCHMARK(BM_Layout)->Args({1000, 0})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
