// The lab model's benchmark: the steps of one insertion and of one deletion,
// carried out on the library tree and told in pictures, at 10^3 and 10^5 nodes.
// Each timed call includes the library's operation with its observer and every
// picture (the last one kept as the tree's shape, checked after the runs).
// The shape before is the tree's own, made by the change before as in a
// session; putting the key back or taking it out again is not timed. See
// README.md for the command and the figures.
// The session's rows: a random tree of 10^5 keys built (no pictures), its last
// insertion in steps, an undo across a checkpoint, and a far entry in steps.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "lab/model/keys.h"
#include "lab/model/operations.h"
#include "lab/model/session.h"

namespace {

constexpr lab::KeyRange kRange{1, 1000000000};

// Whether the shape the tree keeps, the last picture of the last operation,
// is the library's tree as a walk of it gives it.
bool KeptShapeIsTheLibrarys(const lab::LabTree &tree) { return *tree.shapePtr() == tree.shape(); }

// A tree of n random keys and as many random keys absent from it.
struct Fixture {
    lab::LabTree tree;
    std::vector<int32_t> present, absent;
    explicit Fixture(int64_t n) {
        const std::vector<int32_t> keys = lab::RandomKeys(static_cast<uint32_t>(2 * n), 2024, kRange, {});
        present.assign(keys.begin(), keys.begin() + n);
        absent.assign(keys.begin() + n, keys.end());
        for (int32_t k : present)
            tree.insert(k);
    }
};

void BM_InsertSteps(benchmark::State &state) {
    Fixture f(state.range(0));
    size_t i = 0, steps = 0;
    for (auto _ : state) {
        const int32_t key = f.absent[i++ % f.absent.size()];
        lab::Operation op = lab::BuildInsert(f.tree, key);
        steps += op.steps.size();
        benchmark::DoNotOptimize(op);
        state.PauseTiming();
        op = lab::Operation();
        f.tree.remove(key);
        f.tree.shapePtr();
        state.ResumeTiming();
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    if (!KeptShapeIsTheLibrarys(f.tree))
        state.SkipWithError("the kept shape differs from the library's tree");
}

void BM_DeleteSteps(benchmark::State &state) {
    Fixture f(state.range(0));
    size_t i = 0, steps = 0;
    for (auto _ : state) {
        const int32_t key = f.present[i++ % f.present.size()];
        lab::Operation op = lab::BuildDelete(f.tree, key);
        steps += op.steps.size();
        benchmark::DoNotOptimize(op);
        state.PauseTiming();
        op = lab::Operation();
        f.tree.insert(key);
        f.tree.shapePtr();
        state.ResumeTiming();
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    if (!KeptShapeIsTheLibrarys(f.tree))
        state.SkipWithError("the kept shape differs from the library's tree");
}

// The sparsest AVL tree of height h (a Fibonacci tree: left h - 1, right
// h - 2), keys 1.. in order, nodes in pre-order.
int32_t AddFibonacci(lab::Shape &shape, int32_t height, int32_t *next) {
    if (height <= 0)
        return -1;
    const auto at = static_cast<int32_t>(shape.nodes.size());
    shape.nodes.push_back(lab::ShapeNode{0, height, -1, -1});
    const int32_t left = AddFibonacci(shape, height - 1, next);
    shape.nodes[static_cast<size_t>(at)].key = (*next)++;
    const int32_t right = AddFibonacci(shape, height - 2, next);
    shape.nodes[static_cast<size_t>(at)].left = left;
    shape.nodes[static_cast<size_t>(at)].right = right;
    return at;
}

// Deleting the greatest key of a Fibonacci tree of 121,392 nodes (height 24)
// rebalances on the way up again and again: about the most pictures one
// deletion can need at that size.
void BM_DeleteStepsFibonacci(benchmark::State &state) {
    lab::Shape shape;
    int32_t next = 1;
    shape.root = AddFibonacci(shape, static_cast<int32_t>(state.range(0)), &next);
    const auto start = std::make_shared<const lab::Shape>(std::move(shape));
    lab::LabTree tree;
    tree.restore(start);
    size_t rotations = 0, nodes = static_cast<size_t>(start->size());
    for (auto _ : state) {
        lab::Operation op = lab::BuildDelete(tree, next - 1);
        for (const lab::Step &step : op.steps)
            rotations += step.caption.kind == lab::CaptionKind::RotateMoved;
        benchmark::DoNotOptimize(op);
        state.PauseTiming();
        op = lab::Operation();
        tree.restore(start);
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["rotations"] = benchmark::Counter(static_cast<double>(rotations), benchmark::Counter::kAvgIterations);
    if (!KeptShapeIsTheLibrarys(tree))
        state.SkipWithError("the kept shape differs from the library's tree");
}

// The random keys and their insertions, as Random Tree makes them: no step is
// made, the history keeps commands and checkpoints.
void BM_SessionRandomTree(benchmark::State &state) {
    const auto n = static_cast<uint32_t>(state.range(0));
    uint64_t seed = 1;
    size_t stored = 0;
    for (auto _ : state) {
        lab::Session session;
        std::vector<lab::Command> commands;
        for (int32_t key : lab::RandomKeys(n, seed++, kRange, {}))
            commands.push_back(lab::Command{lab::CommandKind::Insert, key});
        session.run(commands);
        benchmark::DoNotOptimize(session.tree().size());
        stored = session.storedNodes();
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["stored"] = static_cast<double>(stored);
}

// A session of n random insertions and where its checkpoints are (found by
// the nodes stored growing).
struct SessionFixture {
    lab::Session session;
    std::vector<size_t> checkpoints;
    explicit SessionFixture(int64_t n) {
        size_t stored = 0;
        for (int32_t key : lab::RandomKeys(static_cast<uint32_t>(n), 7, kRange, {})) {
            session.run(lab::Command{lab::CommandKind::Insert, key});
            if (session.storedNodes() != stored) {
                stored = session.storedNodes();
                checkpoints.push_back(session.position());
            }
        }
    }
};

// The last entry in steps, as the window shows it at the end of a random
// tree: the tree before it from a checkpoint and a replay, then its steps.
void BM_SessionLastEntrySteps(benchmark::State &state) {
    SessionFixture f(state.range(0));
    size_t steps = 0;
    for (auto _ : state) {
        const lab::OperationPtr op = f.session.operation(f.session.size() - 1);
        steps += op->steps.size();
        state.PauseTiming();
        // Drop what the session kept: a far entry, three times.
        for (size_t i = 0; i < 3; i++)
            f.session.operation(i);
        state.ResumeTiming();
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    if (!KeptShapeIsTheLibrarys(f.session.tree()))
        state.SkipWithError("the kept shape differs from the library's tree");
}

// Undo from the last checkpoint to the entry before it: the checkpoint
// before that restored, and the insertions between them replayed (the most an
// undo replays at this size).
void BM_SessionUndoAcrossCheckpoint(benchmark::State &state) {
    SessionFixture f(state.range(0));
    const size_t at = f.checkpoints.back();
    const size_t replayed = at - 1 - f.checkpoints[f.checkpoints.size() - 2];
    for (auto _ : state) {
        state.PauseTiming();
        f.session.goTo(at);
        benchmark::DoNotOptimize(f.session.tree().size());
        state.ResumeTiming();
        f.session.undo();
        benchmark::DoNotOptimize(f.session.tree().size());
    }
    state.counters["nodes"] = static_cast<double>(f.session.tree().size());
    state.counters["replayed"] = static_cast<double>(replayed);
}

BENCHMARK(BM_InsertSteps)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteSteps)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteStepsFibonacci)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SessionRandomTree)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionLastEntrySteps)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionUndoAcrossCheckpoint)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
