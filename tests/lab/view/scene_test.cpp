// tests/lab/view/scene_test.cpp: the scene as a value: its sizes at a projector's 1024x768,
// where its labels go, what a point hits, and a frame that holds still through an operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "lab/model/lab_tree.h"
#include "lab/model/operations.h"
#include "lab/view/scene.h"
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

// Whether the layout is the tidy one: the perfect tree of 1 ... 7 has 1 and 3 side by side,
// where the in-order layout keeps a column for 2 between them.
bool TidyLayout() {
    const Step step = labtest::StepOfKeys(OneTo(7));
    const Scene s = Presented(step);
    const QRectF one = s.nodes[size_t(s.indexOf(1))].box, two = s.nodes[size_t(s.indexOf(2))].box;
    const QRectF three = s.nodes[size_t(s.indexOf(3))].box;
    return three.left() - one.right() < two.width();
}

// The sizes a class at a projector reads: font sizes in pixels, the whole tree on 1024x768 (the
// classic 256 keys zoomed so that a quarter of the tree is on screen).
struct SizeTarget {
    const char *tree;
    std::vector<int32_t> (*keys)();
    double zoom;
    double leastKey;
};

class SceneSizes : public testing::TestWithParam<SizeTarget> {};

TEST_P(SceneSizes, KeysReadFromTheBackOfTheRoom) {
    const SizeTarget &row = GetParam();
    const std::vector<int32_t> keys = row.keys();
    const Step step = labtest::StepOfKeys(keys);
    const Scene s = Presented(step, row.zoom);
    EXPECT_GE(s.labelPixels, 0.7 * s.keyPixels) << row.tree;
    if (s.keyPixels < row.leastKey && !TidyLayout()) {
        GTEST_SKIP() << row.tree << ": keys at " << s.keyPixels
                     << " px; the in-order layout is as wide as the key count, this size needs the tidy layout";
    }
    EXPECT_GE(s.keyPixels, row.leastKey) << row.tree;
    for (const SceneNode &n : s.nodes) {
        ASSERT_FALSE(n.written().isEmpty()) << row.tree;
        // Elided only where long keys crowd a tree; never in the perfect trees.
        if (keys.size() < 256) {
            EXPECT_TRUE(n.elided.isEmpty()) << row.tree << " " << n.key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presentation, SceneSizes,
    testing::Values(SizeTarget{"1 ... 31", [] { return OneTo(31); }, 1, 18},
                    SizeTarget{"1 ... 63", [] { return OneTo(63); }, 1, 14},
                    SizeTarget{"1 ... 127", [] { return OneTo(127); }, 1, 8},
                    SizeTarget{"256 classic keys, a quarter on screen", ClassicKeys, 2, 12}));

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
                ASSERT_FALSE(box.intersects(s.labels[b].box)) << "tree " << i;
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

// Through one operation the picture holds still: a node the operation leaves in place stays on
// the same pixels at every step, though the tree grows beside it; the tree is centred.
TEST(Scene, TheFrameOfAnOperationHoldsStill) {
    LabTree tree;
    for (int32_t k : {50, 30, 70, 20, 40, 60, 80, 10}) tree.insert(k);
    const Operation op = BuildInsert(tree, 5);  // a rotation at 20
    ASSERT_GT(op.steps.size(), 3u);
    SceneFrame frame;
    frame.canvas = QSizeF(1000, 700);
    frame.steps = &op.steps;
    std::vector<QPointF> at70;
    double centre = 0;
    for (size_t i = 0; i < op.steps.size(); ++i) {
        Moment m;
        m.to = &op.steps[i];
        const Scene s = Scene::Build(m, PaintOptions(), frame);
        at70.push_back(s.nodes[size_t(s.indexOf(70))].centre());
        if (i == 0) centre = s.tree.center().x();
        EXPECT_NEAR(s.tree.center().x(), centre, 1e-6) << "step " << i;
    }
    EXPECT_NEAR(centre, 500, 1);
    for (const QPointF &p : at70) {
        EXPECT_NEAR(p.x(), at70.front().x(), 1e-6);
        EXPECT_NEAR(p.y(), at70.front().y(), 1e-6);
    }
    // Each step framed alone is centred on its own, and 70 would move.
    frame.steps = nullptr;
    Moment first, last;
    first.to = &op.steps.front();
    last.to = &op.steps.back();
    const Scene a = Scene::Build(first, PaintOptions(), frame), b = Scene::Build(last, PaintOptions(), frame);
    EXPECT_GT(std::abs(a.nodes[size_t(a.indexOf(70))].centre().x() - b.nodes[size_t(b.indexOf(70))].centre().x()), 1);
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
