// lab/view/scene.cpp: where every node, edge, label and legend entry of a
// moment goes.
//
// A node is a pill as wide as its key's text, all keys in one font size. The
// layout places the pills in layout units of one font size (em); the fit then
// turns ems into pixels with one scale for x and another for the rows, so that
// the tree uses the canvas' width and height alike, the rows' spacing staying
// within a range. The balance and height labels go on a side of their node
// that no edge and no other label takes.
#include "scene.h"

#include "fonts.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace lab {

// ---- Proportions, in ems (the key font's pixel size) ----------------------

namespace {

constexpr double kPadEm = 0.6;          // a pill's width beyond its text
constexpr double kBoxEm = 1.5;          // a pill's height, and its least width
constexpr double kGapEm = 0.5;          // the least room between two pills of a row
constexpr double kCompactPadEm = 0.35;  // the same in a crowded tree
constexpr double kCompactGapEm = 0.2;
constexpr double kCompactBelowPixels = 14;  // crowded: a fit below this key size
constexpr double kLabelRatio = 0.72;    // label font over key font
constexpr double kMinPitchEm = 3.3;     // rows' spacing: at least (room for the labels)
constexpr double kMaxPitchEm = 4.6;     // and at most this at the largest key size (a small tree does not stretch)
constexpr double kMaxSpread = 2.2;      // x may spread to this many times the font size
// A long key's box in a tree crowded by long keys: about five figures, then fewer at each
// further look, down to the first two or three.
constexpr double kElideEm[] = {4.6, 3.7, 2.9};
constexpr double kElideBelowPixels = 12;  // crowded: a fit below this key size

double MaxKeyPixels(const PaintOptions &o) { return o.presentation ? 30 : 17; }
double LegendPixels(const PaintOptions &o) { return o.presentation ? 17 : 12.5; }
double Margin(const PaintOptions &o) { return o.presentation ? 18 : 12; }

}  // namespace

// ---- What the cache holds --------------------------------------------------

namespace {

// Advances of the key font's characters at 100 px: keys are digits and a
// minus sign, whose widths add up (no kerning between figures).
struct Advances {
    double digit[10] = {};
    double minus = 0;
    double ellipsis = 0;
    Advances() {
        const QFontMetricsF fm(KeyFont(100));
        for (int d = 0; d < 10; ++d) digit[d] = fm.horizontalAdvance(QChar(u'0' + d)) / 100;
        minus = fm.horizontalAdvance(QChar(0x2212)) / 100;
        ellipsis = fm.horizontalAdvance(QChar(0x2026)) / 100;
    }
    double em(int32_t key) const {
        double w = key < 0 ? minus : 0;
        int64_t v = key < 0 ? -int64_t(key) : int64_t(key);
        do {
            w += digit[v % 10];
            v /= 10;
        } while (v);
        return w;
    }
};

const Advances &KeyAdvances() {
    static const Advances a;  // the font is the same for every scene
    return a;
}

// How tightly the pills are set: with room; close (a crowded tree); close,
// and long keys elided to kElideEm[look - Elided] (a tree crowded by them).
enum class Look : uint8_t { Roomy, Compact, Elided, Shorter, Shortest, Count };
static_assert(size_t(Look::Count) - size_t(Look::Elided) == std::size(kElideEm), "a box width per elided look");

double PadOf(Look look) { return look == Look::Roomy ? kPadEm : kCompactPadEm; }
double GapOf(Look look) { return look == Look::Roomy ? kGapEm : kCompactGapEm; }
// The widest box of a look; 0: as wide as the key.
double ElideOf(Look look) { return look >= Look::Elided ? kElideEm[size_t(look) - size_t(Look::Elided)] : 0; }

// A shape's pills laid out, in ems.
struct Placed {
    std::vector<double> widths;  // per node, its box width
    std::vector<Place> at;       // per node, its centre (x) and row (y)
    double left = 0, right = 0;
    int32_t rows = 0;
};

Placed PlacedOf(const Shape &s, Look look) {
    Placed p;
    const Advances &a = KeyAdvances();
    p.widths.resize(s.nodes.size());
    for (size_t i = 0; i < s.nodes.size(); ++i) {
        double w = std::max(kBoxEm, a.em(s.nodes[i].key) + PadOf(look));
        if (ElideOf(look) > 0) w = std::min(w, ElideOf(look));
        p.widths[i] = w;
    }
    Layout l = LayoutOf(s, p.widths, GapOf(look));
    p.left = l.left;
    p.right = l.right;
    p.at = std::move(l.at);
    p.rows = l.rows;
    return p;
}

struct Pairing {
    std::vector<int32_t> match;    // per node of `to`: its index in `from`, or -1
    std::vector<int32_t> fromTo;   // per node of `from`: its index in `to`, or -1
    std::vector<char> edgeBefore;  // per node of `to`: `from` had the edge from its parent
    std::vector<int32_t> gone;     // nodes of `from` that `to` lacks
    std::vector<std::pair<int32_t, int32_t>> fromOnlyEdges;  // (parent, child) in `from`
};

std::vector<int32_t> ParentsOf(const Shape &s) {
    std::vector<int32_t> parent(s.nodes.size(), -1);
    for (size_t i = 0; i < s.nodes.size(); ++i) {
        if (s.nodes[i].left >= 0) parent[size_t(s.nodes[i].left)] = int32_t(i);
        if (s.nodes[i].right >= 0) parent[size_t(s.nodes[i].right)] = int32_t(i);
    }
    return parent;
}

Pairing PairingOf(const Shape &from, const Shape &to) {
    Pairing p;
    std::unordered_map<int32_t, int32_t> fromIndex;
    fromIndex.reserve(from.nodes.size() * 2);
    for (size_t i = 0; i < from.nodes.size(); ++i) fromIndex.emplace(from.nodes[i].key, int32_t(i));
    p.match.assign(to.nodes.size(), -1);
    p.fromTo.assign(from.nodes.size(), -1);
    for (size_t i = 0; i < to.nodes.size(); ++i) {
        const auto f = fromIndex.find(to.nodes[i].key);
        if (f == fromIndex.end()) continue;
        p.match[i] = f->second;
        p.fromTo[size_t(f->second)] = int32_t(i);
    }
    const std::vector<int32_t> fromParent = ParentsOf(from), toParent = ParentsOf(to);
    p.edgeBefore.assign(to.nodes.size(), 0);
    for (size_t i = 0; i < to.nodes.size(); ++i) {
        const int32_t tp = toParent[i];
        p.edgeBefore[i] = tp >= 0 && p.match[i] >= 0 && p.match[size_t(tp)] >= 0 &&
                          fromParent[size_t(p.match[i])] == p.match[size_t(tp)];
    }
    for (size_t j = 0; j < from.nodes.size(); ++j) {
        if (p.fromTo[j] < 0) p.gone.push_back(int32_t(j));
        const int32_t fp = fromParent[j];
        if (fp < 0) continue;
        const int32_t tc = p.fromTo[j], tpOfChild = tc >= 0 ? toParent[size_t(tc)] : -1;
        const bool still = tpOfChild >= 0 && tpOfChild == p.fromTo[size_t(fp)];
        if (!still) p.fromOnlyEdges.push_back({fp, int32_t(j)});
    }
    return p;
}

// The frame of a list of shapes: each one's offset (ems) that keeps its
// nodes where the shape before had them, and the union of their extents.
struct Frame {
    std::vector<ShapePtr> shapes;  // distinct, in the steps' order
    std::vector<double> offset;
    double left = 0, right = 0;
    int32_t rows = 0;
    Look look = Look::Roomy;
};

}  // namespace

struct SceneCache::Data {
    struct PlacedEntry {
        ShapePtr shape;
        Look look = Look::Roomy;
        std::shared_ptr<const Placed> placed;
    };
    struct PairEntry {
        ShapePtr from, to;
        std::shared_ptr<const Pairing> pairing;
    };
    std::array<PlacedEntry, 8> placed;
    unsigned nextPlaced = 0;
    std::array<PairEntry, 8> pairs;
    unsigned nextPair = 0;
    std::array<std::shared_ptr<const Frame>, size_t(Look::Count)> frames;  // the last one of each look
};

SceneCache::SceneCache() : data_(std::make_unique<Data>()) {}
SceneCache::~SceneCache() = default;

namespace {

std::shared_ptr<const Placed> PlacedFor(SceneCache::Data *c, const ShapePtr &s, Look look) {
    if (!c) return std::make_shared<const Placed>(PlacedOf(*s, look));
    for (const auto &e : c->placed)
        if (e.shape == s && e.look == look && e.placed) return e.placed;
    auto &e = c->placed[c->nextPlaced++ % c->placed.size()];
    e = {s, look, std::make_shared<const Placed>(PlacedOf(*s, look))};
    return e.placed;
}

std::shared_ptr<const Pairing> PairingFor(SceneCache::Data *c, const ShapePtr &from, const ShapePtr &to) {
    if (!c) return std::make_shared<const Pairing>(PairingOf(*from, *to));
    for (const auto &e : c->pairs)
        if (e.from == from && e.to == to && e.pairing) return e.pairing;
    auto &e = c->pairs[c->nextPair++ % c->pairs.size()];
    e = {from, to, std::make_shared<const Pairing>(PairingOf(*from, *to))};
    return e.pairing;
}

Frame FrameOf(SceneCache::Data *c, const std::vector<ShapePtr> &shapes, Look look) {
    Frame f;
    f.shapes = shapes;
    f.look = look;
    f.offset.assign(shapes.size(), 0);
    for (size_t j = 0; j < shapes.size(); ++j) {
        const std::shared_ptr<const Placed> p = PlacedFor(c, shapes[j], look);
        if (j > 0) {
            // The mean shift of the nodes both shapes hold: with it, the nodes
            // that stay in place do not move.
            const std::shared_ptr<const Placed> q = PlacedFor(c, shapes[j - 1], look);
            const std::shared_ptr<const Pairing> pair = PairingFor(c, shapes[j - 1], shapes[j]);
            double sum = 0;
            size_t n = 0;
            for (size_t i = 0; i < pair->match.size(); ++i) {
                if (pair->match[i] < 0) continue;
                sum += q->at[size_t(pair->match[i])].x - p->at[i].x;
                ++n;
            }
            f.offset[j] = f.offset[j - 1] + (n ? sum / double(n) : 0);
        }
        if (shapes[j]->nodes.empty()) continue;
        const double lo = p->left + f.offset[j], hi = p->right + f.offset[j];
        const bool first = f.rows == 0;
        f.left = first ? lo : std::min(f.left, lo);
        f.right = first ? hi : std::max(f.right, hi);
        f.rows = std::max(f.rows, p->rows);
    }
    return f;
}

std::shared_ptr<const Frame> FrameFor(SceneCache::Data *c, const std::vector<ShapePtr> &shapes, Look look) {
    std::shared_ptr<const Frame> *kept = c ? &c->frames[size_t(look)] : nullptr;
    if (kept && *kept && (*kept)->shapes == shapes) return *kept;
    auto f = std::make_shared<const Frame>(FrameOf(c, shapes, look));
    if (kept) *kept = f;
    return f;
}

// ---- Words ---------------------------------------------------------------

QString RoleText(unsigned bit) {
    if (bit == kVisitedNowBit) return QCoreApplication::translate("lab::ScenePainter", "visited now");
    int index = 0;
    while (index < 31 && !(bit & (1u << index))) ++index;
    switch (Role(index)) {
    case Role::Path: return QCoreApplication::translate("lab::ScenePainter", "search path");
    case Role::Current: return QCoreApplication::translate("lab::ScenePainter", "compared now");
    case Role::Found: return QCoreApplication::translate("lab::ScenePainter", "found");
    case Role::NewLeaf: return QCoreApplication::translate("lab::ScenePainter", "new leaf");
    case Role::Height: return QCoreApplication::translate("lab::ScenePainter", "height updated");
    case Role::Unbalanced: return QCoreApplication::translate("lab::ScenePainter", "out of balance");
    case Role::Pivot: return QCoreApplication::translate("lab::ScenePainter", "in the rotation");
    case Role::Replacement: return QCoreApplication::translate("lab::ScenePainter", "replacement");
    case Role::Removed: return QCoreApplication::translate("lab::ScenePainter", "removed");
    case Role::Visited: return QCoreApplication::translate("lab::ScenePainter", "visited");
    }
    return QString();
}

QString SignedText(int b) {
    if (b > 0) return QStringLiteral("+%1").arg(b);
    if (b < 0) return QStringLiteral("\u2212%1").arg(-b);  // a true minus sign
    return QStringLiteral("0");
}

}  // namespace

QString BalanceRuleText(const Conventions &c) {
    return c.balance == Conventions::Balance::LeftMinusRight
               ? QCoreApplication::translate("lab::ScenePainter", "balance = height(left) \u2212 height(right)")
               : QCoreApplication::translate("lab::ScenePainter", "balance = height(right) \u2212 height(left)");
}

QString LeafHeightText(const Conventions &c) {
    return QCoreApplication::translate("lab::ScenePainter", "a leaf has height %1").arg(c.leafHeight == 0 ? 0 : 1);
}

namespace {

// ---- Label placement -----------------------------------------------------

// Edges and boxes in cells of a uniform grid, to find what a label would meet.
class Grid {
public:
    Grid(const QRectF &area, double cell) : area_(area), cell_(std::max(cell, 1.0)) {
        cols_ = std::max(1, int(std::ceil(area.width() / cell_)) + 1);
        rows_ = std::max(1, int(std::ceil(area.height() / cell_)) + 1);
        cells_.resize(size_t(cols_) * size_t(rows_));
    }
    // A segment goes in the cells it crosses, column by column: a long shallow
    // edge near the root of a wide tree crosses few rows.
    void addLine(const QLineF &l) {
        lines_.push_back(l);
        const int32_t id = int32_t(lines_.size() - 1) * 2;
        QPointF a = l.p1(), b = l.p2();
        if (a.x() > b.x()) std::swap(a, b);
        int c0, c1, r0, r1;
        span(QRectF(a, b).normalized(), &c0, &c1, &r0, &r1);
        const double slope = b.x() > a.x() ? (b.y() - a.y()) / (b.x() - a.x()) : 0;
        for (int c = c0; c <= c1; ++c) {
            const double x0 = std::max(a.x(), area_.left() + c * cell_), x1 = std::min(b.x(), area_.left() + (c + 1) * cell_);
            const double y0 = b.x() > a.x() ? a.y() + (x0 - a.x()) * slope : a.y();
            const double y1 = b.x() > a.x() ? a.y() + (x1 - a.x()) * slope : b.y();
            int d0, d1, e0, e1;
            span(QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized(), &d0, &d1, &e0, &e1);
            for (int r = e0; r <= e1; ++r) cells_[size_t(r) * size_t(cols_) + size_t(c)].push_back(id);
        }
    }
    void addBox(const QRectF &b) {
        boxes_.push_back(b);
        add(b, int32_t(boxes_.size() - 1) * 2 + 1);
    }
    bool free(const QRectF &r) const {
        int c0, c1, r0, r1;
        span(r, &c0, &c1, &r0, &r1);
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                for (int32_t id : cells_[size_t(y) * size_t(cols_) + size_t(x)]) {
                    const bool hit = id % 2 ? boxes_[size_t(id / 2)].intersects(r) : Meets(lines_[size_t(id / 2)], r);
                    if (hit) return false;
                }
        return true;
    }
    static bool Meets(const QLineF &l, const QRectF &r) {
        if (std::max(l.x1(), l.x2()) < r.left() || std::min(l.x1(), l.x2()) > r.right() ||
            std::max(l.y1(), l.y2()) < r.top() || std::min(l.y1(), l.y2()) > r.bottom())
            return false;
        return ClipSegment(l, r);
    }

private:
    void span(const QRectF &r, int *c0, int *c1, int *r0, int *r1) const {
        auto col = [&](double x) { return std::clamp(int(std::floor((x - area_.left()) / cell_)), 0, cols_ - 1); };
        auto row = [&](double y) { return std::clamp(int(std::floor((y - area_.top()) / cell_)), 0, rows_ - 1); };
        *c0 = col(r.left());
        *c1 = col(r.right());
        *r0 = row(r.top());
        *r1 = row(r.bottom());
    }
    void add(const QRectF &r, int32_t id) {
        int c0, c1, r0, r1;
        span(r, &c0, &c1, &r0, &r1);
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x) cells_[size_t(y) * size_t(cols_) + size_t(x)].push_back(id);
    }
    QRectF area_;
    double cell_;
    int cols_ = 1, rows_ = 1;
    std::vector<std::vector<int32_t>> cells_;
    std::vector<QLineF> lines_;
    std::vector<QRectF> boxes_;
};

// The places a label of size `size` may take beside box at a distance
// (ring) from it, nearest first: the upper corner away from the parent's edge,
// the other one, below, beside, above, and the lower corners.
std::array<QRectF, 8> Candidates(const QRectF &box, QSizeF size, bool parentLeft, double gap, int ring) {
    const double w = size.width(), h = size.height();
    const double g = gap + ring * h * 0.6;
    const QRectF aboveRight(box.right() + g - w * 0.25, box.top() - h - g + h * 0.35, w, h);
    const QRectF aboveLeft(box.left() - g - w * 0.75, aboveRight.top(), w, h);
    const QRectF belowRight(box.right() + g - w * 0.25, box.bottom() + g - h * 0.35, w, h);
    const QRectF belowLeft(box.left() - g - w * 0.75, belowRight.top(), w, h);
    return {parentLeft ? aboveRight : aboveLeft,
            parentLeft ? aboveLeft : aboveRight,
            QRectF(box.center().x() - w / 2, box.bottom() + g, w, h),    // below
            QRectF(box.right() + g, box.center().y() - h / 2, w, h),     // right
            QRectF(box.left() - g - w, box.center().y() - h / 2, w, h),  // left
            QRectF(box.center().x() - w / 2, box.top() - g - h, w, h),   // above
            belowRight,
            belowLeft};
}

void PlaceLabels(Scene &s, const PaintOptions &o, const QFontMetricsF &fm) {
    const double k = s.keyPixels, gap = k * 0.12;
    // Cells of about a row's pitch, fewer than twice the things to file.
    // Only what a label of the labelled part could meet is filed: edges and
    // boxes within a few rows of it.
    const bool part = !s.labelled.isNull();
    QRectF area = s.rect.adjusted(-4 * k, -4 * k, 4 * k, 4 * k);
    const double near = 2 * s.rowPitch + 8 * k;
    if (part) area &= s.labelled.adjusted(-near, -near, near, near);
    if (area.isEmpty()) return;
    auto filed = [&](const QRectF &r) { return !part || r.intersects(area); };
    size_t own = s.own;
    if (part)
        own = size_t(std::count_if(s.nodes.begin(), s.nodes.begin() + ptrdiff_t(s.own),
                                   [&](const SceneNode &n) { return n.box.intersects(area); }));
    const double things = 2.0 * double(own) + 2;
    Grid grid(area, std::max({s.rowPitch, 3 * k, std::sqrt(area.width() * area.height() / things)}));
    for (const SceneEdge &e : s.edges())
        if (filed(QRectF(e.line.p1(), e.line.p2()).normalized().adjusted(-1, -1, 1, 1))) grid.addLine(e.line);
    // A marked node's outline reaches beyond its box (the strongest, a traversal's node
    // visited now, about two and a half ring widths): labels keep clear of it.
    const double outline = s.ring * 2.6 + 1.5;
    auto reach = [&](const SceneNode &n) {
        const double o = n.roles ? outline : 0;
        return n.box.adjusted(-o, -o, o, o);
    };
    for (size_t i = 0; i < s.own; ++i)
        if (filed(s.nodes[i].box)) grid.addBox(reach(s.nodes[i]));
    const double h = s.labelPixels * 1.15;
    // A few texts ("+1", "h3") for many nodes: each made, translated and measured once.
    QHash<QString, double> widths;
    const QString heightFormat = QCoreApplication::translate("lab::ScenePainter", "h%1");
    std::vector<QString> balances(5), heights(40);
    auto textOf = [](std::vector<QString> &made, int32_t i, auto make) {
        if (i < 0 || size_t(i) >= made.size()) return make();
        if (made[size_t(i)].isEmpty()) made[size_t(i)] = make();
        return made[size_t(i)];
    };
    for (size_t i = 0; i < s.own; ++i) {
        const SceneNode &n = s.nodes[i];
        if (part && !n.box.intersects(s.labelled)) continue;
        const bool unbalanced = n.roles & (1u << unsigned(Role::Unbalanced));
        const bool heightMark = n.roles & (1u << unsigned(Role::Height));
        const bool parentLeft = n.parent >= 0 && s.nodes[size_t(n.parent)].box.center().x() < n.box.center().x();
        auto place = [&](SceneLabel::Kind kind, const QString &text, bool emphasised) {
            auto known = widths.constFind(text);
            if (known == widths.cend()) known = widths.insert(text, fm.horizontalAdvance(text));
            const QSizeF size(*known * (emphasised ? 1.1 : 1.0) + s.labelPixels * 0.3, h);
            // The nearest free place; where none is near, farther out (at the first place of
            // the farthest ring, should even those be taken).
            QRectF at;
            for (int ring = 0; ring < 12 && at.isNull(); ++ring)
                for (const QRectF &r : Candidates(reach(n), size, parentLeft, gap, ring))
                    if (grid.free(r)) {
                        at = r;
                        break;
                    }
            if (at.isNull()) at = Candidates(reach(n), size, parentLeft, gap, 11).front();
            grid.addBox(at);
            s.labels.push_back({kind, at, text, emphasised, int32_t(i)});
        };
        if (o.showBalance || unbalanced) place(SceneLabel::Balance, textOf(balances, n.balance + 2, [&] {
            return SignedText(o.conventions.balanceShown(n.balance));
        }), unbalanced);
        if (o.showHeight || heightMark)
            place(SceneLabel::Height, textOf(heights, n.height, [&] {
                return heightFormat.arg(o.conventions.heightShown(n.height));
            }), heightMark);
    }
}

// ---- Legend --------------------------------------------------------------

// The legend: the balance key (its words saying which balance is written) or, without it, the
// balance's rule alone; the leaf's height; then the marks present. Nothing for an empty tree.
void BuildLegend(Scene &s, const PaintOptions &o, unsigned present, bool balanceKey, double width) {
    SceneLegend &g = s.legend;
    g.font = LegendPixels(o);
    g.rowHeight = g.font * 2.0;
    g.sample = g.font * 0.7;
    const QFontMetricsF fm(SceneFont(g.font));
    struct Item {
        unsigned bit;
        QString text;  // empty: the balance key
        double width;
    };
    std::vector<Item> items;
    const Conventions &c = o.conventions;
    if (balanceKey) {
        g.balanceWord = QCoreApplication::translate("lab::ScenePainter", "%1:").arg(BalanceRuleText(c));
        g.balanceValues = {SignedText(c.balanceShown(0)), SignedText(c.balanceShown(1)), SignedText(c.balanceShown(-1)),
                           QStringLiteral("\u00b12")};
        double w = fm.horizontalAdvance(g.balanceWord) + g.font * 0.6;
        for (const QString &v : g.balanceValues) w += g.sample * 2 + g.font * 1.3 + fm.horizontalAdvance(v);
        items.push_back({0, QString(), w + g.font * 0.4});
    }
    auto words = [&](const QString &text) { items.push_back({0, text, fm.horizontalAdvance(text) + g.font * 1.4}); };
    if (!s.empty) {
        if (!balanceKey) words(BalanceRuleText(c));
        words(LeafHeightText(c));
    }
    for (int r = 0; r <= 10; ++r) {
        const unsigned bit = 1u << r;
        if (!(present & bit)) continue;
        const QString text = RoleText(bit);
        items.push_back({bit, text, g.sample * 2 + g.font * 0.6 + fm.horizontalAdvance(text) + g.font * 1.4});
    }
    double x = 0, y = 0, widest = 0;
    for (const Item &item : items) {
        const double w = item.width;
        if (x > 0 && x + w > width) {
            x = 0;
            y += g.rowHeight;
        }
        g.entries.push_back({QPointF(x, y), item.bit, item.text});
        x += w;
        widest = std::max(widest, x);
    }
    g.box = items.empty() ? QRectF() : QRectF(0, 0, widest, y + g.rowHeight);
}

void AddRoles(std::vector<SceneNode> &nodes, const Shape &shape, const std::vector<Mark> &marks,
              const std::unordered_map<int32_t, int32_t> *index) {
    for (const Mark &mk : marks) {
        int32_t i = shape.find(mk.key);
        if (i < 0 && index) {
            const auto f = index->find(mk.key);
            i = f == index->end() ? -1 : f->second;
        }
        if (i >= 0) nodes[size_t(i)].roles |= 1u << unsigned(mk.role);
    }
}

// A traversal's visited nodes stay marked; the one visited now more strongly.
void AddVisits(std::vector<SceneNode> &nodes, const Shape &shape, const Step &step) {
    if (!step.order) return;
    const size_t visited = std::min<size_t>(size_t(std::max(step.visited, 0)), step.order->size());
    for (size_t v = 0; v < visited; ++v) {
        const int32_t i = shape.find((*step.order)[v]);
        if (i < 0) continue;
        nodes[size_t(i)].roles |= 1u << unsigned(Role::Visited);
        if (v + 1 == visited) nodes[size_t(i)].roles |= kVisitedNowBit;
    }
}

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// ---- Build ---------------------------------------------------------------

Scene Scene::Build(const Moment &moment, const PaintOptions &o, const SceneFrame &frame, SceneCache *cache) {
    Scene s;
    SceneCache::Data *c = cache ? &cache->data() : nullptr;
    if (!moment.to || !moment.to->shape) return s;
    const Step &to = *moment.to;
    const Shape &shape = *to.shape;
    const double t = std::clamp(moment.t, 0.0, 1.0);
    const Step *from = (moment.from && moment.from->shape && t < 1) ? moment.from : nullptr;
    s.empty = shape.nodes.empty() && (!from || from->shape->nodes.empty());
    s.line = o.presentation ? 2.0 : 1.2;
    s.ring = o.presentation ? 4.0 : 2.6;
    s.edge = o.presentation ? 3.0 : 1.6;
    const double margin = Margin(o);
    s.balanceFill = o.showBalance;
    s.legendUnderTree = frame.legendUnderTree || frame.canvas.isEmpty();

    // The shapes whose frame this is.
    std::vector<ShapePtr> shapes;
    auto addShape = [&](const ShapePtr &p) {
        if (p && std::find(shapes.begin(), shapes.end(), p) == shapes.end()) shapes.push_back(p);
    };
    if (frame.steps)
        for (const Step &st : *frame.steps) addShape(st.shape);
    if (from) addShape(from->shape);
    addShape(to.shape);

    // The fit: the key size from the frame's width and rows, the rows' pitch
    // from the height left; then all of it times the zoom, the pills set for
    // the zoomed size (a zoomed tree has room for more of its keys).
    const bool fitted = !frame.canvas.isEmpty();
    const double z = fitted ? std::max(frame.zoom, 1e-3) : 1;
    const bool visits = to.order && to.visited > 0;
    const double band = fitted && s.legendUnderTree ? LegendBand(o, visits) : 0;
    const double W = fitted ? frame.canvas.width() : 0, H = fitted ? std::max(frame.canvas.height() - band, 1.0) : 0;
    auto fitKey = [&](const Frame &f) {
        double k = MaxKeyPixels(o);
        if (!fitted) return k;
        const double span = std::max(f.right - f.left, kBoxEm);
        k = std::min(k, (W - 2 * margin) / span);
        const double rowsEm = (std::max(f.rows, 1) - 1) * kMinPitchEm + kBoxEm + 1.2;
        return std::max(0.05, std::min(k, (H - 2 * margin) / rowsEm));
    };
    // A crowded tree sets its pills closer, then elides its long keys, shorter
    // and shorter, rather than make every key smaller: the keys' size at this
    // zoom is the largest of the roomy look's, the close look's up to
    // kCompactBelowPixels and the shortest elision's up to kElideBelowPixels
    // (so that it never falls as the zoom grows), in the roomiest look that
    // holds it. A look is only laid out where it might make the keys readable:
    // none narrows the tree more than the room of the longest key there can be.
    std::shared_ptr<const Frame> f = FrameFor(c, shapes, Look::Roomy);
    double k = fitKey(*f);
    if (fitted && k * z < kCompactBelowPixels) {
        auto room = [&](Look l) {
            const double w = KeyAdvances().em(std::numeric_limits<int32_t>::min()) + PadOf(l);
            return (ElideOf(l) > 0 ? std::min(w, ElideOf(l)) : w) + GapOf(l);
        };
        std::array<std::shared_ptr<const Frame>, size_t(Look::Count)> looks{f};
        std::array<double, size_t(Look::Count)> keys{k};
        auto keyOf = [&](Look l) {
            if (!looks[size_t(l)]) {
                looks[size_t(l)] = FrameFor(c, shapes, l);
                keys[size_t(l)] = fitKey(*looks[size_t(l)]);
            }
            return keys[size_t(l)] * z;
        };
        double want = std::max(k * z, std::min(keyOf(Look::Compact), kCompactBelowPixels));
        if (want < kElideBelowPixels && k * z * room(Look::Roomy) / room(Look::Shortest) >= kReadablePixels)
            want = std::max(want, std::min(keyOf(Look::Shortest), kElideBelowPixels));
        for (size_t l = 0; l < size_t(Look::Count); ++l) {
            if (keyOf(Look(l)) < want - 1e-9) continue;
            f = looks[l];
            k = want / z;
            break;
        }
    }
    const double span = std::max(f->right - f->left, kBoxEm);
    double sx = k;
    if (fitted) sx = std::clamp((W - 2 * margin) / span, k, k * kMaxSpread);
    const int32_t rows = std::max(f->rows, 1);
    double pitch = kMaxPitchEm * k;
    if (fitted && rows > 1)
        pitch = std::clamp((H - 2 * margin - (kBoxEm + 1.2) * k) / (rows - 1), kMinPitchEm * k,
                           std::max(kMinPitchEm * k, kMaxPitchEm * MaxKeyPixels(o)));
    // Zoomed, the rows spread no farther than at fit or at the roomy pitch of
    // the zoomed keys, whichever is more: a big tree spread over the height at
    // fit keeps its rows on screen as it widens.
    const double fitPitch = pitch;
    k *= z;
    sx *= z;
    pitch = std::min(pitch * z, std::max(fitPitch, kMaxPitchEm * k));
    const double m = std::max(margin, std::min(margin * z, 1.5 * k));  // room for the rings and labels
    s.keyPixels = k;
    s.labelPixels = k * kLabelRatio;
    s.rowPitch = pitch;
    // A mark's ring in proportion to small pills, so that it does not cover their neighbours.
    s.ring = std::clamp(k * 0.18, 1.2, s.ring);
    const double boxH = kBoxEm * k;
    const double treeW = span * sx + 2 * m;
    const double treeH = (rows - 1) * pitch + boxH + 1.2 * k + 2 * m;
    // The canvas zoomed: as large as the tree, and at least the view.
    const double canvasW = fitted ? std::max(W, std::min(W * z, treeW)) : 0;
    const double canvasH = fitted ? std::max(H, std::min(H * z, treeH)) : 0;
    const double left = fitted ? std::max(0.0, (canvasW - treeW) / 2) : 0;
    const double top = fitted ? std::max(0.0, (canvasH - treeH) / 2) : 0;
    const double x0 = left + m - f->left * sx;
    const double y0 = top + m + 0.6 * k + boxH / 2;
    s.tree = QRectF(left, top, treeW, treeH);

    auto offsetOf = [&](const ShapePtr &p) {
        for (size_t j = 0; j < f->shapes.size(); ++j)
            if (f->shapes[j] == p) return f->offset[j];
        return 0.0;
    };
    const std::shared_ptr<const Placed> tp = PlacedFor(c, to.shape, f->look);
    const double toOffset = offsetOf(to.shape);
    auto centreOf = [&](const Placed &p, size_t i, double offset) {
        return QPointF(x0 + (p.at[i].x + offset) * sx, y0 + p.at[i].y * pitch);
    };
    auto boxAt = [&](QPointF c0, double widthEm) {
        const double w = widthEm * k;
        return QRectF(c0.x() - w / 2, c0.y() - boxH / 2, w, boxH);
    };

    // Elided by the figures' own advances (no text shaping per node), and only where the keys
    // are written at all. The sign and the last figures are kept, the ellipsis standing for the
    // first ones: neighbours in a tree's order share their first figures, not their last.
    const Advances &adv = KeyAdvances();
    const bool written = k >= kReadablePixels;
    auto elidedOf = [&](int32_t key, double widthEm) {
        const double pad = PadOf(f->look);
        if (!written || adv.em(key) + pad <= widthEm + 1e-9) return QString();
        const QString full = KeyText(key);
        const int sign = key < 0 ? 1 : 0;
        double room = widthEm - pad * 0.6 - adv.ellipsis - (sign ? adv.minus : 0);
        int keep = 0;
        for (; keep < full.size() - sign; ++keep) {
            const double w = adv.digit[full[full.size() - 1 - keep].digitValue()];
            if (w > room) break;
            room -= w;
        }
        return full.left(sign) + QChar(0x2026) + full.right(keep);
    };
    s.own = shape.nodes.size();
    s.nodes.resize(shape.nodes.size());
    for (size_t i = 0; i < shape.nodes.size(); ++i) {
        const ShapeNode &n = shape.nodes[i];
        SceneNode &sn = s.nodes[i];
        sn.box = boxAt(centreOf(*tp, i, toOffset), tp->widths[i]);
        sn.key = n.key;
        sn.height = n.height;
        sn.balance = shape.balance(int32_t(i));
        sn.row = int(tp->at[i].y);
        sn.left = n.left;
        sn.right = n.right;
        sn.elided = elidedOf(n.key, tp->widths[i]);
    }
    for (size_t i = 0; i < shape.nodes.size(); ++i) {
        if (shape.nodes[i].left >= 0) s.nodes[size_t(shape.nodes[i].left)].parent = int32_t(i);
        if (shape.nodes[i].right >= 0) s.nodes[size_t(shape.nodes[i].right)].parent = int32_t(i);
    }
    AddRoles(s.nodes, shape, to.marks, nullptr);
    AddVisits(s.nodes, shape, to);

    if (from) {
        const Shape &fs = *from->shape;
        const std::shared_ptr<const Placed> fp = PlacedFor(c, from->shape, f->look);
        const double fromOffset = offsetOf(from->shape);
        const std::shared_ptr<const Pairing> pair = PairingFor(c, from->shape, to.shape);
        for (size_t i = 0; i < shape.nodes.size(); ++i) {
            SceneNode &n = s.nodes[i];
            const int32_t j = pair->match[i];
            if (j < 0) {
                n.alpha = t;  // fades in where it will be
                continue;
            }
            const QPointF a = centreOf(*fp, size_t(j), fromOffset), b = n.centre();
            n.box.moveCenter(QPointF(Lerp(a.x(), b.x(), t), Lerp(a.y(), b.y(), t)));
        }
        for (size_t i = 0; i < shape.nodes.size(); ++i) s.nodes[i].edgeAlpha = pair->edgeBefore[i] ? 1.0f : float(t);
        // What only `from` has fades out where it was; an edge of `from`
        // that `to` lacks fades out between its ends' current places.
        std::vector<int32_t> goneNode(fs.nodes.size(), -1);
        for (int32_t g : pair->gone) {
            SceneNode n;
            n.box = boxAt(centreOf(*fp, size_t(g), fromOffset), fp->widths[size_t(g)]);
            n.key = fs.nodes[size_t(g)].key;
            n.height = fs.nodes[size_t(g)].height;
            n.balance = fs.balance(g);
            n.elided = elidedOf(n.key, fp->widths[size_t(g)]);
            for (const Mark &mk : from->marks)
                if (mk.key == n.key) n.roles |= 1u << unsigned(mk.role);
            n.alpha = 1 - t;
            n.row = int(fp->at[size_t(g)].y);
            goneNode[size_t(g)] = int32_t(s.nodes.size());
            s.nodes.push_back(n);
        }
        auto now = [&](int32_t j) {
            const int32_t ti = pair->fromTo[size_t(j)];
            return s.nodes[size_t(ti >= 0 ? ti : goneNode[size_t(j)])].centre();
        };
        for (const auto &[parentIndex, childIndex] : pair->fromOnlyEdges)
            s.goneEdges.push_back({QLineF(now(parentIndex), now(childIndex)), 1 - t});
    }

    // The visit sequence and the legend: under the tree, or from (0, 0) of
    // the band where the view draws them.
    const bool underTree = s.legendUnderTree;
    double bottom = underTree ? s.tree.bottom() : 0;
    const size_t visited = to.order ? std::min<size_t>(size_t(std::max(to.visited, 0)), to.order->size()) : 0;
    if (visited > 0) {
        QString text = QCoreApplication::translate("lab::ScenePainter", "Visited:");
        const size_t shown = std::min<size_t>(visited, 200);
        for (size_t i = 0; i < shown; ++i) text += QLatin1Char(' ') + KeyText((*to.order)[i]);
        if (shown < visited) text += QStringLiteral(" \u2026");
        s.visits = text;
        const double h = (underTree ? std::max(k, LegendPixels(o)) : LegendPixels(o)) * 1.6;
        if (underTree) {
            // As wide as the picture, not only the tree: a small tree's walk is read whole.
            const double right = fitted ? std::max(canvasW, s.tree.right()) : s.tree.right();
            s.visitsBox = QRectF(margin, bottom - margin * 0.5, std::max(right - 2 * margin, 1.0), h);
        }
        else {
            s.visitsBox = QRectF(margin, 0, std::max(W - 2 * margin, 1.0), h);
        }
        bottom = s.visitsBox.bottom() + (underTree ? margin * 0.5 : 0);
    }
    s.rect = QRectF(0, 0, fitted ? std::max(canvasW, s.tree.right()) : s.tree.right(),
                    fitted ? std::max(canvasH + band, std::max(s.tree.bottom(), bottom)) : std::max(s.tree.bottom(), bottom));
    if (s.empty) s.emptyText = QCoreApplication::translate("lab::ScenePainter", "The tree is empty.");

    if (o.legend) {
        unsigned present = 0;
        for (const SceneNode &n : s.nodes)
            if (n.alpha > 0) present |= n.roles;
        const double width = underTree ? std::max(s.tree.width() - 2 * margin, 24 * LegendPixels(o))
                                       : std::max(W - 2 * margin, 1.0);
        BuildLegend(s, o, present, o.showBalance && !s.empty, width);
        if (!s.legend.box.isEmpty()) {
            s.legend.box.moveTopLeft(QPointF(underTree ? s.tree.left() + margin : margin, bottom));
            if (underTree)
                s.rect |= QRectF(0, 0, s.legend.box.right() + margin, s.legend.box.bottom() + margin * 0.5);
        }
    }

    s.labelled = frame.labelled;
    if (t >= 1 && k >= kReadablePixels) {
        QFont lf = SceneFont(s.labelPixels);
        PlaceLabels(s, o, QFontMetricsF(lf));
    }
    return s;
}

// ---- Questions -----------------------------------------------------------

QString KeyText(int32_t key) {
    if (key < 0) return QChar(0x2212) + QString::number(-int64_t(key));
    return QString::number(key);
}

std::vector<SceneEdge> Scene::edges() const {
    std::vector<SceneEdge> all;
    all.reserve(own + goneEdges.size());
    for (size_t i = 0; i < own; ++i)
        if (nodes[i].parent >= 0) all.push_back({QLineF(nodes[size_t(nodes[i].parent)].centre(), nodes[i].centre()), nodes[i].edgeAlpha});
    all.insert(all.end(), goneEdges.begin(), goneEdges.end());
    return all;
}

QFont SceneFont(double pixels, bool bold) { return LabFont(pixels, bold); }

bool ClipSegment(const QLineF &line, const QRectF &r, QLineF *out) {
    const double x0 = line.x1(), y0 = line.y1(), dx = line.dx(), dy = line.dy();
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.left(), r.right() - x0, y0 - r.top(), r.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double u = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, u);
        else t1 = std::min(t1, u);
        if (t0 > t1) return false;
    }
    if (out) *out = QLineF(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
    return true;
}

QFont KeyFont(double pixels) {
    QFont f = SceneFont(pixels, false);
    f.setStretch(QFont::SemiCondensed);
    return f;
}

QString SceneNode::written() const { return elided.isEmpty() ? KeyText(key) : elided; }

double Scene::LegendBand(const PaintOptions &options, bool visits) {
    return (options.legend ? LegendPixels(options) * 4.4 : LegendPixels(options) * 0.5) +
           (visits ? LegendPixels(options) * 1.6 : 0);
}

int32_t Scene::indexOf(int32_t key) const {
    for (size_t i = 0; i < own; ++i)
        if (nodes[i].key == key) return int32_t(i);
    return -1;
}

std::optional<int32_t> Scene::nodeAt(QPointF point) const {
    for (size_t i = 0; i < own; ++i)
        if (nodes[i].alpha > 0 && nodes[i].box.contains(point)) return nodes[i].key;
    return std::nullopt;
}

QRectF Scene::slotBox(const Slot &slot) const {
    const int32_t i = indexOf(slot.parentKey);
    if (i < 0) return {};
    const QRectF &b = nodes[size_t(i)].box;
    const double w = std::max(b.height(), keyPixels * kBoxEm);
    const double dx = std::max(b.width() * 0.5, w * 0.75) * (slot.side == Side::Left ? -1 : 1);
    QRectF r(0, 0, w, b.height());
    r.moveCenter(QPointF(b.center().x() + dx, b.center().y() + rowPitch));
    return r;
}

std::optional<Slot> Scene::slotAt(QPointF point) const {
    std::optional<Slot> best;
    double bestDistance = 0;
    for (size_t i = 0; i < own; ++i) {
        const SceneNode &n = nodes[i];
        for (Side side : {Side::Left, Side::Right}) {
            if ((side == Side::Left ? n.left : n.right) >= 0) continue;
            const Slot slot{n.key, side};
            const QRectF r = slotBox(slot);
            if (!r.adjusted(-keyPixels * 0.3, -keyPixels * 0.3, keyPixels * 0.3, keyPixels * 0.3).contains(point))
                continue;
            const QPointF d = r.center() - point;
            const double distance = d.x() * d.x() + d.y() * d.y();
            if (!best || distance < bestDistance) {
                best = slot;
                bestDistance = distance;
            }
        }
    }
    if (best && nodeAt(point)) return std::nullopt;  // a node there is a node
    return best;
}

}  // namespace lab
