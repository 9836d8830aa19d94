// The lab view's benchmark: one frame at fit on a 1920x1080 offscreen image,
// at 10^3 and 10^5 nodes, and the animation frames between the steps of an
// insertion into a 10^3-node tree (t in (0, 1)), through the same path as the
// window: the scene built for the canvas (its cache kept, as the view keeps
// it), then painted. See README.md for the command and figures.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <vector>

#include "lab/model/keys.h"
#include "lab/model/operations.h"
#include "lab/view/scene_painter.h"

namespace {

constexpr lab::KeyRange kRange{1, 1000000000};

lab::Step TreeStep(int64_t n, lab::LabTree &tree) {
    for (int32_t k : lab::RandomKeys(static_cast<uint32_t>(n), 7, kRange, {})) tree.insert(k);
    lab::Step step;
    step.shape = std::make_shared<const lab::Shape>(tree.shape());
    return step;
}

// Builds the scene of moment fitted to the image, as the window's fit does, and paints it.
void Frame(QImage &image, const lab::Moment &moment, const lab::PaintOptions &options, lab::SceneCache &cache) {
    image.fill(Qt::white);
    QPainter p(&image);
    lab::SceneFrame frame;
    frame.canvas = QSizeF(image.size());
    const lab::Scene scene = lab::Scene::Build(moment, options, frame, &cache);
    lab::ScenePainter::Paint(p, scene, scene.rect);
}

void BM_FrameAtFit(benchmark::State &state) {
    lab::LabTree tree;
    const lab::Step step = TreeStep(state.range(0), tree);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    lab::PaintOptions options;
    options.showHeight = true;
    lab::Moment moment;
    moment.to = &step;
    lab::SceneCache cache;
    for (auto _ : state) {
        Frame(image, moment, options, cache);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A 1920x1080 window on the middle of the tree at its natural size: readable
// nodes, the rest of the tree outside the exposed rectangle, labels placed
// around the window only.
void BM_FrameZoomed(benchmark::State &state) {
    lab::LabTree tree;
    const lab::Step step = TreeStep(state.range(0), tree);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    lab::PaintOptions options;
    options.showHeight = true;
    lab::Moment moment;
    moment.to = &step;
    lab::SceneCache cache;
    const QRectF whole = lab::Scene::Build(moment, options, {}, &cache).rect;
    const QRectF exposed(whole.center().x() - 960, 0, 1920, 1080);
    // The labels of the window and of half a window around it, as the view asks.
    lab::SceneFrame frame;
    frame.labelled = exposed.adjusted(-960, -540, 960, 540);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(-exposed.topLeft());
        lab::ScenePainter::Paint(p, lab::Scene::Build(moment, options, frame, &cache), exposed);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The frames between the steps of insertions with rotations, each at several t.
void BM_AnimationFrame(benchmark::State &state) {
    lab::LabTree tree;
    TreeStep(state.range(0), tree);
    std::vector<lab::Operation> ops;
    for (int32_t k : lab::RandomKeys(20, 11, kRange, {})) ops.push_back(lab::BuildInsert(tree, k));
    std::vector<lab::Moment> moments;
    for (const lab::Operation &op : ops)
        for (size_t i = 1; i < op.steps.size(); ++i)
            for (double t : {0.2, 0.5, 0.8}) moments.push_back({&op.steps[i - 1], &op.steps[i], t});
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    lab::PaintOptions options;
    lab::SceneCache cache;
    size_t i = 0;
    for (auto _ : state) {
        Frame(image, moments[i++ % moments.size()], options, cache);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["moments"] = static_cast<double>(moments.size());
}

BENCHMARK(BM_FrameAtFit)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameZoomed)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimationFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
