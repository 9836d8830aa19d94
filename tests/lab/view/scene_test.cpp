// tests/lab/view/scene_test.cpp: the scene as a value: its sizes at a projector's 1024x768,
// where its labels go, what a point hits, and a frame that holds still through an operation.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>

#include "lab/model/lab_tree.h"
#include "lab/model/layout.h"
#include "lab/model/operations.h"
#include "lab/view/scene.h"
#include "lab/view/scene_painter.h"
#include "view_test_support.h"

using namespace lab;

namespace {

// The tree box of `--render --presentation --size 1024x768` (a caption band under it), and the
// legend under the tree, as in the exported picture.
Scene Presented(const Step &step, double zoom = 1) {
    PaintOptions o;
    o.presentation = true;
    SceneFrame frame;
    frame.canvas = QSizeF(1024, 768 - 80);
    frame.zoom = zoom;
    Moment m;
    m.to = &step;
    return Scene::Build(m, o, frame);
}

std::vector<int32_t> OneTo(int32_t n) {
    std::vector<int32_t> keys;
    for (int32_t k = 1; k <= n; ++k) keys.push_back(k);
    return keys;
}

// 256 keys of ten digits, signed, as the classic program's key file holds them.
std::vector<int32_t> ClassicKeys() {
    std::mt19937 random(256);
    std::uniform_int_distribution<int32_t> digits(1000000000, 2147483647);
    std::vector<int32_t> keys;
    while (keys.size() < 256) {
        const int32_t k = random() % 2 ? digits(random) : -digits(random);
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    }
    return keys;
}

// Whether segment l meets rectangle r, touching included: r's corners on both sides of the line
// and the boxes overlapping.
bool Meets(const QLineF &l, const QRectF &r) {
    if (std::max(l.x1(), l.x2()) < r.left() || std::min(l.x1(), l.x2()) > r.right() ||
        std::max(l.y1(), l.y2()) < r.top() || std::min(l.y1(), l.y2()) > r.bottom())
        return false;
    auto side = [&](QPointF p) { return (l.x2() - l.x1()) * (p.y() - l.y1()) - (l.y2() - l.y1()) * (p.x() - l.x1()); };
    const double s[4] = {side(r.topLeft()), side(r.topRight()), side(r.bottomLeft()), side(r.bottomRight())};
    return *std::min_element(s, s + 4) <= 0 && *std::max_element(s, s + 4) >= 0;
}

}  // namespace

// Whether the layout is the tidy one: in 4(2(1, 3), 5), 3 stands under 4 (no row holds both),
// where the in-order layout gives each its own column.
bool TidyLayout() {
    const Step step = labtest::StepOf({4, 2, 5, 1, 3});
    const Layout layout = LayoutOf(*step.shape);
    return std::abs(layout.at[size_t(step.shape->find(3))].x - layout.at[size_t(step.shape->find(4))].x) < 0.5;
}

// The sizes a class at a projector reads: font sizes in pixels, the whole tree on 1024x768. The
// classic 256 keys are read zoomed: at zoom 4 the tree is at most four views wide, so a quarter
// of its width, with every row, is on screen, and a window of the view's size anywhere along it
// holds about a quarter of its nodes.
struct SizeTarget {
    const char *name;
    const char *tree;
    std::vector<int32_t> (*keys)();
    double zoom;
    double leastKey;
};

void PrintTo(const SizeTarget &row, std::ostream *out) { *out << row.tree; }

class SceneSizes : public testing::TestWithParam<SizeTarget> {};

TEST_P(SceneSizes, KeysReadFromTheBackOfTheRoom) {
    const SizeTarget &row = GetParam();
    const std::vector<int32_t> keys = row.keys();
    const Step step = labtest::StepOfKeys(keys);
    const Scene s = Presented(step, row.zoom);
    EXPECT_GE(s.labelPixels, 0.7 * s.keyPixels) << row.tree;
    EXPECT_GE(s.keyPixels, row.leastKey) << row.tree;
    for (const SceneNode &n : s.nodes) {
        // Every key written; a long one in a crowded tree elided: its sign, an ellipsis for its
        // first figures, and at least its last figure.
        const QString full = KeyText(n.key), written = n.written();
        ASSERT_FALSE(written.isEmpty()) << row.tree;
        if (!n.elided.isEmpty()) {
            const int sign = n.key < 0 ? 1 : 0;
            const QString tail = n.elided.mid(sign + 1);
            EXPECT_TRUE(n.elided.left(sign + 1) == full.left(sign) + QChar(0x2026) && !tail.isEmpty() &&
                        full.endsWith(tail))
                << row.tree << " " << n.key << " as " << n.elided.toStdString();
        }
        // Elided only where long keys crowd a tree; never in the perfect trees.
        if (keys.size() < 256) {
            EXPECT_TRUE(n.elided.isEmpty()) << row.tree << " " << n.key;
        }
    }
    if (row.zoom == 1) return;
    // Zoomed: a quarter of the tree's width and all its rows on a screen of the view's size, and
    // each quarter of its width holds nearly a quarter of the nodes whole.
    const QSizeF view(1024, 768 - 80);
    EXPECT_LE(s.tree.width(), row.zoom * view.width()) << row.tree;
    EXPECT_LE(s.tree.height(), view.height()) << row.tree;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const QRectF screen(QPointF(s.tree.left() + quarter * s.tree.width() / 4, s.tree.top()), view);
        const size_t inside = size_t(std::count_if(s.nodes.begin(), s.nodes.end(),
                                                   [&](const SceneNode &n) { return screen.contains(n.box); }));
        EXPECT_GE(inside, keys.size() / 5) << row.tree << ", quarter " << quarter;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presentation, SceneSizes,
    testing::Values(SizeTarget{"Perfect31", "1 ... 31", [] { return OneTo(31); }, 1, 18},
                    SizeTarget{"Perfect63", "1 ... 63", [] { return OneTo(63); }, 1, 14},
                    SizeTarget{"Perfect127", "1 ... 127", [] { return OneTo(127); }, 1, 8},
                    SizeTarget{"Classic256Zoomed", "256 classic keys, a quarter on screen", ClassicKeys, 4, 12}),
    [](const testing::TestParamInfo<SizeTarget> &info) { return std::string(info.param.name); });

// The classic 256 keys: at fit too small to write; zoomed, their pills set anew for the zoomed
// size, shorter elisions at each step in, until there is room for every key whole. The font
// never shrinks as the zoom grows, and no key is written smaller than another.
TEST(Scene, ZoomingInGivesLongKeysTheirRoom) {
    const Step step = labtest::StepOfKeys(ClassicKeys());
    EXPECT_LT(Presented(step).keyPixels, kReadablePixels);
    double last = 0;
    int longestKept = 0;
    for (double zoom = 1; zoom <= 16; zoom *= 1.25) {
        const Scene s = Presented(step, zoom);
        EXPECT_GE(s.keyPixels, last - 1e-9) << "zoom " << zoom;
        last = s.keyPixels;
        for (const SceneNode &n : s.nodes) {
            EXPECT_NEAR(n.box.height(), s.nodes[0].box.height(), 1e-9);
            longestKept = std::max(longestKept, int(n.written().size()));
        }
    }
    const Scene roomy = Presented(step, 16);
    for (const SceneNode &n : roomy.nodes) EXPECT_TRUE(n.elided.isEmpty()) << n.key;
    EXPECT_EQ(longestKept, 11);  // −2131554798
}

// No balance or height label touches an edge or another label, over the scenes of 10^3 random
// trees, in both looks and at a projector's and a laptop's size.
TEST(Scene, LabelsKeepClearOfEdgesAndOfEachOther) {
    std::mt19937 random(1000);
    int labelled = 0;
    for (int i = 0; i < 1000; ++i) {
        const int n = 1 + int(random() % 32);
        std::vector<int32_t> keys;
        std::uniform_int_distribution<int32_t> key(i % 3 == 0 ? -999 : 1, 999);
        for (int j = 0; j < n; ++j) keys.push_back(key(random));
        const Step step = labtest::StepOfKeys(keys);
        PaintOptions o;
        o.presentation = i % 2;
        o.showHeight = i % 4 < 2;
        SceneFrame frame;
        frame.canvas = i % 5 ? QSizeF(1024, 688) : QSizeF(1280, 900);
        Moment m;
        m.to = &step;
        const Scene s = Scene::Build(m, o, frame);
        ASSERT_GE(s.keyPixels, kReadablePixels) << "seed 1000, tree " << i;
        ASSERT_EQ(s.labels.size(), s.own * (o.showHeight ? 2 : 1)) << "tree " << i;
        const std::vector<SceneEdge> edges = s.edges();
        for (size_t a = 0; a < s.labels.size(); ++a) {
            const QRectF &box = s.labels[a].box;
            for (const SceneEdge &e : edges)
                ASSERT_FALSE(Meets(e.line, box)) << "tree " << i << ": label " << s.labels[a].text.toStdString()
                                                 << " of " << s.nodes[size_t(s.labels[a].node)].key;
            for (size_t b = a + 1; b < s.labels.size(); ++b)
                ASSERT_FALSE(box.intersects(s.labels[b].box))
                    << "tree " << i << ": " << s.labels[a].text.toStdString() << " of "
                    << s.nodes[size_t(s.labels[a].node)].key << " and " << s.labels[b].text.toStdString() << " of "
                    << s.nodes[size_t(s.labels[b].node)].key;
            for (size_t k = 0; k < s.own; ++k) ASSERT_FALSE(box.intersects(s.nodes[k].box)) << "tree " << i;
            ++labelled;
        }
    }
    EXPECT_GT(labelled, 20000);
}

// A point asks the scene which node or which empty child place it is on.
TEST(Scene, PointsFindNodesAndEmptyPlaces) {
    const Step step = labtest::StepOf({20, 10, 30, 25});
    Moment m;
    m.to = &step;
    SceneFrame frame;
    frame.canvas = QSizeF(800, 600);
    const Scene s = Scene::Build(m, PaintOptions(), frame);
    for (int32_t key : {10, 20, 25, 30}) {
        const QRectF box = s.nodes[size_t(s.indexOf(key))].box;
        EXPECT_EQ(s.nodeAt(box.center()), key);
        EXPECT_EQ(s.nodeAt(box.topLeft() + QPointF(box.height() * 0.5, 1)), key);
        EXPECT_FALSE(s.slotAt(box.center())) << key;
    }
    EXPECT_FALSE(s.nodeAt(QPointF(1, 1)));
    EXPECT_FALSE(s.slotAt(QPointF(1, 1)));
    // Every empty child place, and only those: 10's two, 30's right, 25's two.
    struct Row {
        int32_t parent;
        Side side;
        bool empty;
    };
    const Row rows[] = {{10, Side::Left, true},  {10, Side::Right, true}, {30, Side::Left, false},
                        {30, Side::Right, true}, {25, Side::Left, true},  {25, Side::Right, true}};
    for (const Row &row : rows) {
        const Slot slot{row.parent, row.side};
        const std::optional<Slot> at = s.slotAt(s.slotBox(slot).center());
        if (row.empty) {
            EXPECT_EQ(at, slot) << row.parent;
        } else {
            EXPECT_NE(at, slot) << row.parent;
        }
    }
}

// Through one operation the picture holds still: one scale for all its steps, the tree centred
// in its frame, and from one step to the next the nodes both hold do not slide as a whole (their
// mean move is nil); where a step keeps the tree, nothing moves at all.
TEST(Scene, TheFrameOfAnOperationHoldsStill) {
    LabTree tree;
    for (int32_t k : {50, 30, 70, 20, 40, 60, 80, 10}) tree.insert(k);
    const Operation op = BuildInsert(tree, 5);  // a rotation at 20
    ASSERT_GT(op.steps.size(), 3u);
    SceneFrame frame;
    frame.canvas = QSizeF(1000, 700);
    frame.steps = &op.steps;
    std::vector<Scene> scenes;
    for (const Step &step : op.steps) {
        Moment m;
        m.to = &step;
        scenes.push_back(Scene::Build(m, PaintOptions(), frame));
    }
    double slid = 0;  // how far a step alone would slide the shared nodes
    for (size_t i = 0; i < scenes.size(); ++i) {
        const Scene &s = scenes[i];
        EXPECT_EQ(s.keyPixels, scenes[0].keyPixels) << "step " << i;
        EXPECT_EQ(s.rowPitch, scenes[0].rowPitch) << "step " << i;
        EXPECT_NEAR(s.tree.center().x(), 500, 1) << "step " << i;
        if (i == 0) continue;
        const Scene &before = scenes[i - 1];
        double sum = 0;
        int shared = 0;
        for (size_t j = 0; j < s.own; ++j) {
            const int32_t b = before.indexOf(s.nodes[j].key);
            if (b < 0) continue;
            const double dx = s.nodes[j].centre().x() - before.nodes[size_t(b)].centre().x();
            if (op.steps[i].shape == op.steps[i - 1].shape) {
                EXPECT_EQ(dx, 0) << "step " << i << ", " << s.nodes[j].key;
            }
            sum += dx;
            ++shared;
        }
        ASSERT_GT(shared, 0);
        EXPECT_NEAR(sum / shared, 0, 1e-6) << "step " << i;
        Moment alone;
        alone.to = &op.steps[i];
        SceneFrame own = frame;
        own.steps = nullptr;
        const Scene a = Scene::Build(alone, PaintOptions(), own);
        slid = std::max(slid, std::abs(a.nodes[size_t(a.indexOf(70))].centre().x() -
                                       s.nodes[size_t(s.indexOf(70))].centre().x()));
    }
    EXPECT_GT(slid, 1) << "framed alone, a step would be centred on its own";
}

// A traversal leaves every node it visited marked, the one visited now more strongly, and the
// legend says both.
TEST(Scene, ATraversalKeepsItsVisitsMarked) {
    LabTree tree;
    for (int32_t k : {20, 10, 30, 5, 15}) tree.insert(k);
    const Operation op = BuildTraversal(tree, Traversal::InOrder);
    const Step &third = op.steps[2];  // 5, 10, 15 visited
    Moment m;
    m.to = &third;
    const Scene s = Scene::Build(m, PaintOptions());
    const unsigned visited = 1u << unsigned(Role::Visited);
    for (int32_t key : {5, 10, 15}) EXPECT_TRUE(s.nodes[size_t(s.indexOf(key))].roles & visited) << key;
    for (int32_t key : {20, 30}) EXPECT_FALSE(s.nodes[size_t(s.indexOf(key))].roles & visited) << key;
    EXPECT_TRUE(s.nodes[size_t(s.indexOf(15))].roles & kVisitedNowBit);
    EXPECT_FALSE(s.nodes[size_t(s.indexOf(10))].roles & kVisitedNowBit);
    std::vector<QString> words;
    for (const SceneLegend::Entry &e : s.legend.entries) words.push_back(e.text);
    EXPECT_NE(std::find(words.begin(), words.end(), QStringLiteral("visited")), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), QStringLiteral("visited now")), words.end());
}

// A small tree's walk is written whole under it, however narrow the tree: the line has the
// picture's width, not the tree's.
TEST(Scene, ASmallTreesWalkIsWrittenWhole) {
    LabTree tree;
    for (int32_t k : {50, 20, 60, 10, 30, 70, 25}) tree.insert(k);
    const Operation op = BuildTraversal(tree, Traversal::InOrder);
    const Scene s = Presented(op.steps.back());
    ASSERT_TRUE(s.visits.endsWith(QStringLiteral("10 20 25 30 50 60 70")));
    const double needed = QFontMetricsF(SceneFont(std::max(s.keyPixels, s.legend.font))).horizontalAdvance(s.visits);
    EXPECT_LE(needed, s.visitsBox.width());
}

// Asked for the labels of one part (a zoomed view's screen and around it), a scene of a big tree
// gives every node meeting that part its labels, clear of every edge and of each other, and no
// other node any.
TEST(Scene, LabelsOfOnePartOnly) {
    std::vector<int32_t> keys;
    std::mt19937 random(3000);
    std::uniform_int_distribution<int32_t> key(-99999, 99999);
    for (int i = 0; i < 3000; ++i) keys.push_back(key(random));
    const Step step = labtest::StepOfKeys(keys);
    PaintOptions o;
    o.showHeight = true;
    Moment m;
    m.to = &step;
    const QRectF whole = Scene::Build(m, o).rect;
    SceneFrame frame;
    frame.labelled = QRectF(whole.center().x() - 600, whole.height() * 0.4, 1200, whole.height() * 0.6);
    const Scene s = Scene::Build(m, o, frame);
    std::vector<int> labels(s.own, 0);
    for (const SceneLabel &l : s.labels) ++labels[size_t(l.node)];
    size_t labelled = 0;
    for (size_t i = 0; i < s.own; ++i) {
        const bool meets = s.nodes[i].box.intersects(frame.labelled);
        EXPECT_EQ(labels[i], meets ? 2 : 0) << s.nodes[i].key;
        labelled += meets;
    }
    EXPECT_GT(labelled, 30u);
    EXPECT_LT(labelled, s.own / 10);
    const std::vector<SceneEdge> edges = s.edges();
    for (size_t a = 0; a < s.labels.size(); ++a) {
        for (const SceneEdge &e : edges) ASSERT_FALSE(Meets(e.line, s.labels[a].box)) << s.labels[a].text.toStdString();
        for (size_t b = a + 1; b < s.labels.size(); ++b) ASSERT_FALSE(s.labels[a].box.intersects(s.labels[b].box));
    }
}

// At fit, a tree of 256 ten-digit keys is a tree of dots; the node a step is about still carries a
// mark as large as the legend's samples, and a plain node only its dot.
TEST(Scene, ADotStillShowsItsMark) {
    const std::vector<int32_t> keys = ClassicKeys();
    Step step = labtest::StepOfKeys(keys);
    step.marks = {{keys[100], Role::NewLeaf}};
    const Scene s = Presented(step);
    ASSERT_LT(s.keyPixels * 1.5, 3.0) << "not a tree of dots";
    labtest::RecordingDevice device(QSize(1024, 768));
    QPainter p(&device);
    ScenePainter::Paint(p, s, s.rect);
    p.end();
    const QPointF marked = s.nodes[size_t(s.indexOf(keys[100]))].centre();
    const QPointF plain = s.nodes[size_t(s.indexOf(keys[101]))].centre();
    double near = 0, nearPlain = 0;  // the largest thing drawn around each
    for (const labtest::Drawn &d : device.record.drawn) {
        if (d.kind == labtest::Drawn::Line) continue;  // the edges
        const double size = std::max(d.bounds.width(), d.bounds.height());
        if (d.bounds.adjusted(-1, -1, 1, 1).contains(marked)) near = std::max(near, size);
        if (d.bounds.adjusted(-1, -1, 1, 1).contains(plain)) nearPlain = std::max(nearPlain, size);
    }
    EXPECT_GE(near, s.legend.sample);
    EXPECT_LT(nearPlain, s.legend.sample);
}
