// tests/lab/view/painter_test.cpp: what ScenePainter draws, recorded primitive by primitive.
#include <QPainter>
#include <gtest/gtest.h>
#include <set>

#include "lab/view/scene_painter.h"
#include "view_test_support.h"

using namespace lab;
using labtest::Drawn;
using labtest::Recording;
using labtest::RecordingDevice;

namespace {

// Paints moment on a recording device at scale, the whole scene exposed unless given.
Recording Record(const Moment &m, const PaintOptions &o, double scale, QRectF exposed = QRectF()) {
    RecordingDevice device(QSize(4000, 4000));
    QPainter p(&device);
    p.scale(scale, scale);
    if (exposed.isNull()) exposed = ScenePainter::SceneRect(m, o);
    ScenePainter::Paint(p, m, o, exposed);
    p.end();
    return device.record;
}

Recording Record(const Step &step, const PaintOptions &o, double scale = 1) {
    Moment m;
    m.to = &step;
    return Record(m, o, scale);
}

std::vector<int32_t> Range(int32_t n) {
    std::vector<int32_t> keys;
    for (int32_t k = 1; k <= n; ++k) keys.push_back(k * 10);
    return keys;
}

}  // namespace

TEST(ScenePainter, EveryKeyAndItsBalanceAreWritten) {
    const Step step = labtest::StepOf({20, 10, 30, 40});
    PaintOptions o;
    o.showBalance = true;
    const Recording d = Record(step, o);
    for (const char *key : {"10", "20", "30", "40"}) EXPECT_TRUE(d.hasText(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(d.hasText(QStringLiteral("\u22121")));  // 20: left 1, right 2
    EXPECT_TRUE(d.hasText(QStringLiteral("0")));
}

// Colour says nothing that is not written: without the balance labels, every node has one fill.
TEST(ScenePainter, NoBalanceColoursWithoutTheBalanceWritten) {
    const Step step = labtest::StepOf({20, 10, 30, 40});
    for (bool shown : {true, false}) {
        PaintOptions o;
        o.showBalance = shown;
        o.legend = false;
        const Recording d = Record(step, o);
        std::set<QRgb> fills;
        for (const Drawn &x : d.drawn)
            if ((x.kind == Drawn::Ellipse || x.kind == Drawn::Path) && x.brush.isValid()) fills.insert(x.brush.rgb());
        EXPECT_EQ(fills.size() > 1, shown);
        EXPECT_EQ(d.hasText(QStringLiteral("\u22121")), shown);
    }
}

// Each role adds its own outline or sign to the node, and its line to the legend.
TEST(ScenePainter, EachRoleIsDrawnAndExplained) {
    struct Row {
        Role role;
        const char *legend;
    };
    const Row rows[] = {
        {Role::Path, "search path"},     {Role::Current, "compared now"}, {Role::Found, "found"},
        {Role::NewLeaf, "new leaf"},     {Role::Height, "height updated"}, {Role::Unbalanced, "out of balance"},
        {Role::Pivot, "in the rotation"}, {Role::Replacement, "replacement"}, {Role::Removed, "removed"},
        {Role::Visited, "visited"},
    };
    PaintOptions o;
    o.legend = false;
    const Step plain = labtest::StepOf({20, 10, 30});
    const Recording base = Record(plain, o);
    std::set<std::vector<std::pair<int, int>>> looks;
    for (const Row &row : rows) {
        const Step marked = labtest::StepOf({20, 10, 30}, {{10, row.role}});
        PaintOptions with;
        with.legend = false;
        const Recording d = Record(marked, with);
        EXPECT_GT(d.drawn.size(), base.drawn.size()) << row.legend;
        // What the role adds, by kind and line style: no two roles look alike but for colour.
        std::vector<std::pair<int, int>> look;
        for (size_t i = 0; i < d.drawn.size(); ++i) look.push_back({d.drawn[i].kind, d.drawn[i].penStyle});
        looks.insert(look);
        with.legend = true;
        EXPECT_TRUE(Record(marked, with).hasText(QString::fromLatin1(row.legend))) << row.legend;
        EXPECT_FALSE(Record(plain, with).hasText(QString::fromLatin1(row.legend))) << row.legend;
    }
    EXPECT_EQ(looks.size(), std::size(rows));
}

// Below a readable size a node is a mark without text; below a pixel, marks merge.
TEST(ScenePainter, TextOnlyWhereReadable) {
    const std::vector<int32_t> keys = Range(200);
    const Step step = labtest::StepOfKeys(keys);
    PaintOptions o;
    struct Row {
        double scale;
        bool text;
        size_t mostPrimitives;
    };
    const Row rows[] = {{1.0, true, 100000}, {0.3, false, 100000}, {0.001, false, 150}};  // 200 nodes and 199 edges on 9 x 8 pixels
    for (const Row &row : rows) {
        const Recording d = Record(step, o, row.scale);
        EXPECT_EQ(!d.texts().empty(), row.text) << row.scale;
        EXPECT_LE(d.drawn.size(), row.mostPrimitives) << row.scale;
        if (row.text) {
            for (int32_t k : keys) EXPECT_TRUE(d.hasText(QString::number(k))) << k;
        }
    }
}

// A small exposed corner of a wide tree: only what lies near it is drawn.
TEST(ScenePainter, NothingFarFromTheExposedRectangle) {
    const Step step = labtest::StepOfKeys(Range(500));
    PaintOptions o;
    Moment m;
    m.to = &step;
    const Scene scene = Scene::Build(m, o);
    const QRectF exposed(0, 300, 400, 300);  // the lowest levels' left end
    const Recording d = Record(m, o, 1, exposed);
    const double reach = 4 * scene.keyPixels;  // one node's rings, badges and labels
    const QRectF near = exposed.adjusted(-reach, -reach, reach, reach);
    ASSERT_FALSE(d.drawn.empty());
    for (const Drawn &x : d.drawn)
        EXPECT_TRUE(near.intersects(x.bounds.adjusted(-0.5, -0.5, 0.5, 0.5)))
            << x.kind << " " << x.text.toStdString() << " at " << x.bounds.x() << "," << x.bounds.y();
    EXPECT_LT(d.texts().size(), 60u);
}

// Between two steps a kept key moves, a new one fades in, a gone one fades out.
TEST(ScenePainter, MomentsMatchNodesByKey) {
    const Step from = labtest::StepOf({10, 20});        // 10 at the root, 20 right of it
    const Step to = labtest::StepOf({10, 20, 30});      // 20 at the root after the rotation
    const Step gone = labtest::StepOf({20, 30});
    PaintOptions o;
    o.legend = false;
    o.showBalance = false;
    auto textAt = [](const Recording &d, const QString &t) {
        for (const Drawn &x : d.drawn)
            if (x.kind == Drawn::Text && x.text == t) return x;
        ADD_FAILURE() << "no " << t.toStdString();
        return Drawn{};
    };
    Moment a{&from, &to, 0.0}, half{&from, &to, 0.5}, b{&from, &to, 1.0};
    const Recording d0 = Record(a, o, 1), dh = Record(half, o, 1), d1 = Record(b, o, 1);
    // 10 goes down a level, 20 up a level and to the right.
    auto at = [&](const Recording &d, const char *key) { return textAt(d, QString::fromLatin1(key)).bounds.center(); };
    for (const char *key : {"10", "20"}) {
        const QPointF p0 = at(d0, key), p1 = at(d1, key), ph = at(dh, key);
        EXPECT_GT(std::abs(p0.y() - p1.y()), 20) << key;
        EXPECT_NEAR(ph.x(), (p0.x() + p1.x()) / 2, 1.0) << key;
        EXPECT_NEAR(ph.y(), (p0.y() + p1.y()) / 2, 1.0) << key;
    }
    EXPECT_NEAR(textAt(dh, QStringLiteral("30")).opacity, 0.5, 1e-6);
    EXPECT_NEAR(textAt(dh, QStringLiteral("10")).opacity, 1.0, 1e-6);

    Moment out{&to, &gone, 0.25};
    EXPECT_NEAR(textAt(Record(out, o, 1), QStringLiteral("10")).opacity, 0.75, 1e-6);
}

// Sharp at a device pixel ratio of 2: the same scene on twice the pixels, lines as thick in logical units.
TEST(ScenePainter, SameSceneAtDoubleDensity) {
    const Step step = labtest::StepOf({20, 10, 30});
    PaintOptions o;
    Moment m;
    m.to = &step;
    const QRectF r = ScenePainter::SceneRect(m, o);
    QImage one(r.size().toSize(), QImage::Format_RGB32), two(r.size().toSize() * 2, QImage::Format_RGB32);
    two.setDevicePixelRatio(2);
    for (QImage *img : {&one, &two}) {
        img->fill(Qt::white);
        QPainter p(img);
        ScenePainter::Paint(p, m, o, r);
    }
    // Compare the double one scaled down with the single one: the same picture.
    const QImage down = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            if (std::abs(qGray(down.pixel(x, y)) - qGray(one.pixel(x, y))) > 96) ++differing;
    EXPECT_LT(differing, one.width() * one.height() / 100);
}
