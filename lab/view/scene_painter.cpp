// lab/view/scene_painter.cpp: the tree of a moment, drawn with QPainter.
//
// Every node sits in the column of its in-order rank and the row of its depth,
// so no two boxes overlap and no edges cross. A node is a circle filled by its
// balance (Okabe-Ito colours, the balance also written beside it); a role is a
// ring, a box or a cross in its own line style, and a small badge above the
// node, explained by the legend under the tree. Where a node would be smaller
// than a readable size on the device it becomes a plain mark without text, and
// where it is below a pixel the marks are merged pixel by pixel, which keeps
// 10^5 nodes at fit cheap.
#include "scene_painter.h"

#include "fonts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

namespace lab {

namespace {

// Okabe and Ito's palette, which readers with any common colour-vision
// deficiency can tell apart.
const QColor kOrange(0xE6, 0x9F, 0x00);
const QColor kSkyBlue(0x56, 0xB4, 0xE9);
const QColor kGreen(0x00, 0x9E, 0x73);
const QColor kBlue(0x00, 0x72, 0xB2);
const QColor kVermillion(0xD5, 0x5E, 0x00);
const QColor kPurple(0xCC, 0x79, 0xA7);
const QColor kInk(0x22, 0x22, 0x22);
const QColor kEdge(0x70, 0x70, 0x70);
const QColor kNeutral(0xF2, 0xF2, 0xF2);

constexpr int kRoleCount = 10;
constexpr double kReadableRadius = 7.0;  // device pixels: below this, no text
constexpr double kPixelRadius = 1.5;     // device pixels: below this, merged marks

QColor Tint(const QColor &c, double amount) {
    return QColor::fromRgbF(float(1 - (1 - c.redF()) * amount), float(1 - (1 - c.greenF()) * amount),
                            float(1 - (1 - c.blueF()) * amount));
}

// The fill of a node with balance b; colour says no more than the written balance.
QColor BalanceFill(int b, bool byBalance) {
    if (!byBalance) return kNeutral;
    if (b == 0) return Tint(kGreen, 0.35);
    if (b == 1) return Tint(kSkyBlue, 0.45);
    if (b == -1) return Tint(kOrange, 0.45);
    return Tint(kVermillion, 0.6);
}

QColor RoleColour(Role role) {
    switch (role) {
    case Role::Path: return kBlue;
    case Role::Current: return kBlue;
    case Role::Found: return kGreen;
    case Role::NewLeaf: return kPurple;
    case Role::Height: return kInk;
    case Role::Unbalanced: return kVermillion;
    case Role::Pivot: return kOrange;
    case Role::Replacement: return kPurple;
    case Role::Removed: return kVermillion;
    case Role::Visited: return kInk;
    }
    return kInk;
}

QString RoleText(Role role) {
    switch (role) {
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

// A node's height label, "h3"; with no number, the sign alone.
QString HeightText(const QString &height) {
    return QCoreApplication::translate("lab::ScenePainter", "h%1").arg(height);
}

struct Style {
    double line;   // node outline
    double ring;   // role rings
    double edge;
    double key;    // key font, pixels
    double label;  // height/balance font
};

Style StyleFor(const PaintOptions &o, const SceneMetrics &m) {
    if (o.presentation) return {2.0, 4.5, 3.0, m.radius * 0.85, m.radius * 0.55};
    return {1.2, 3.0, 1.6, m.radius * 0.8, m.radius * 0.6};
}

QFont SceneFont(double pixels, bool bold = false) { return LabFont(pixels, bold); }

// The layout of a shape, kept for the last few shapes painted: a window
// paints the same steps many times.
std::shared_ptr<const Layout> LayoutFor(const ShapePtr &shape) {
    struct Entry {
        std::weak_ptr<const Shape> shape;
        const Shape *raw = nullptr;
        std::shared_ptr<const Layout> layout;
    };
    static thread_local Entry cache[4];
    static thread_local unsigned next = 0;
    for (Entry &e : cache)
        if (e.raw == shape.get() && !e.shape.expired()) return e.layout;
    Entry &e = cache[next++ % 4];
    e.shape = shape;
    e.raw = shape.get();
    e.layout = std::make_shared<const Layout>(LayoutOf(*shape));
    return e.layout;
}

// How the nodes of two pictures match by key: computed once for a pair of
// steps and kept while their animation paints it frame after frame.
struct Pairing {
    std::vector<int32_t> match;       // per node of `to`: its index in `from`, or -1
    std::vector<int32_t> fromTo;      // per node of `from`: its index in `to`, or -1
    std::vector<char> edgeBefore;     // per node of `to`: `from` had the edge from its parent
    std::vector<int32_t> gone;        // nodes of `from` that `to` lacks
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

std::shared_ptr<const Pairing> PairingFor(const ShapePtr &from, const ShapePtr &to) {
    struct Entry {
        std::weak_ptr<const Shape> from, to;
        const Shape *rawFrom = nullptr, *rawTo = nullptr;
        std::shared_ptr<const Pairing> pairing;
    };
    static thread_local Entry cache[2];
    static thread_local unsigned next = 0;
    for (Entry &e : cache)
        if (e.rawFrom == from.get() && e.rawTo == to.get() && !e.from.expired() && !e.to.expired()) return e.pairing;
    Entry &e = cache[next++ % 2];
    e.from = from;
    e.to = to;
    e.rawFrom = from.get();
    e.rawTo = to.get();
    e.pairing = std::make_shared<const Pairing>(PairingOf(*from, *to));
    return e.pairing;
}

// One node as it shows at this moment.
struct Item {
    QPointF at;
    int32_t key = 0;
    int32_t height = 1;
    int32_t balance = 0;
    unsigned roles = 0;  // bit per Role
    double alpha = 1;
    int row = 0;
    double rank = 0;
    int32_t parent = -1;  // index in Scene::items, for the nodes of `to`
};

struct Line {
    QPointF a, b;
    double alpha = 1;
    bool fromOnly = false;  // an edge of `from` that `to` lacks
};

// How much of a scene to make: its bounds only; its nodes with their edges
// kept as parent links (merged marks); or every node and edge.
enum class Detail { Bounds, Marks, Full };

struct Scene {
    std::vector<Item> items;  // the nodes of `to` (in its order), then those fading out
    size_t own = 0;
    std::vector<Line> lines;
    QRectF tree;          // the nodes' area, with the margin
    QRectF visitsBox;     // the visit sequence, when there is one
    QString visits;
    QRectF legendBox;
    std::vector<Role> legendRoles;
    bool balanceKey = false;
    bool empty = true;
};

QPointF Centre(const Place &p, const SceneMetrics &m) {
    return {m.margin + m.radius + p.x * m.column, m.margin + m.radius + 6 + p.y * m.row};
}

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

struct LegendGeometry {
    double rowHeight;
    double sample;
    double font;
};

LegendGeometry LegendFor(const SceneMetrics &m, const PaintOptions &o) {
    const double f = m.radius * (o.presentation ? 0.8 : 0.75);
    return {f * 2.0, f * 0.7, f};
}

double LegendEntryWidth(const QString &text, const LegendGeometry &g) {
    QFontMetricsF fm(SceneFont(g.font));
    return g.sample * 2 + g.font * 0.6 + fm.horizontalAdvance(text) + g.font * 1.4;
}

QStringList BalanceValues() {
    return {SignedText(0), SignedText(1), SignedText(-1), QStringLiteral("\u00b12")};
}

QString BalanceKeyText() {
    return QCoreApplication::translate("lab::ScenePainter", "balance:");
}

// Places the legend's entries in rows of at most `width`, from `top`.
// Returns the box; fills positions when given.
QRectF PlaceLegend(const Scene &s, const SceneMetrics &m, const PaintOptions &o, double left, double top,
                   double width, std::vector<QPointF> *positions) {
    const LegendGeometry g = LegendFor(m, o);
    std::vector<double> widths;
    if (s.balanceKey) {
        QFontMetricsF fm(SceneFont(g.font));
        double w = fm.horizontalAdvance(BalanceKeyText()) + g.font * 0.6;
        for (const QString &v : BalanceValues()) w += g.sample * 2 + g.font * 1.3 + fm.horizontalAdvance(v);
        widths.push_back(w + g.font * 0.4);
    }
    for (Role r : s.legendRoles) widths.push_back(LegendEntryWidth(RoleText(r), g));
    if (widths.empty()) return {};
    double x = 0, y = 0, widest = 0;
    for (double w : widths) {
        if (x > 0 && x + w > width) {
            x = 0;
            y += g.rowHeight;
        }
        if (positions) positions->push_back({left + x, top + y});
        x += w;
        widest = std::max(widest, x);
    }
    return QRectF(left, top, widest, y + g.rowHeight);
}

// The node holding key: a search down the tree, and a look at every node
// should a picture ever not be in search order.
int32_t IndexOf(const Shape &shape, int32_t key) {
    const int32_t i = shape.find(key);
    if (i >= 0) return i;
    for (int32_t j = 0; j < shape.size(); ++j)
        if (shape.nodes[size_t(j)].key == key) return j;
    return -1;
}

// The roles that show at this moment: marks on nodes of `to`, and those of
// `from` on nodes fading out.
unsigned PresentRoles(const Step &to, const Step *from) {
    unsigned present = 0;
    for (const Mark &mk : to.marks)
        if (IndexOf(*to.shape, mk.key) >= 0) present |= 1u << unsigned(mk.role);
    if (from)
        for (const Mark &mk : from->marks)
            if (IndexOf(*to.shape, mk.key) < 0 && IndexOf(*from->shape, mk.key) >= 0)
                present |= 1u << unsigned(mk.role);
    return present;
}

void AddRoles(std::vector<Item> &items, const Shape &shape, const std::vector<Mark> &marks) {
    for (const Mark &mk : marks) {
        const int32_t i = IndexOf(shape, mk.key);
        if (i >= 0) items[size_t(i)].roles |= 1u << unsigned(mk.role);
    }
}

Scene Build(const Moment &moment, const PaintOptions &o, const SceneMetrics &m, Detail detail) {
    Scene s;
    const Step &to = *moment.to;
    const Shape &shape = *to.shape;
    const double t = std::clamp(moment.t, 0.0, 1.0);
    const Step *from = (moment.from && moment.from->shape && t < 1) ? moment.from : nullptr;
    const std::shared_ptr<const Layout> layout = LayoutFor(to.shape);
    const std::shared_ptr<const Layout> fl = from ? LayoutFor(from->shape) : nullptr;

    // The bounds: both ends' places.
    double right = 0, bottom = 0;
    auto grow = [&](const Layout &l) {
        for (const Place &pl : l.at) {
            const QPointF c = Centre(pl, m);
            right = std::max(right, c.x());
            bottom = std::max(bottom, c.y());
        }
    };
    grow(*layout);
    if (fl) grow(*fl);
    s.empty = shape.nodes.empty() && (!from || from->shape->nodes.empty());
    s.own = detail == Detail::Bounds ? 0 : shape.nodes.size();

    if (detail != Detail::Bounds) {
        s.items.resize(shape.nodes.size());
        for (size_t i = 0; i < shape.nodes.size(); ++i) {
            const ShapeNode &n = shape.nodes[i];
            Item &it = s.items[i];
            it.at = Centre(layout->at[i], m);
            it.key = n.key;
            it.height = n.height;
            it.balance = shape.balance(int32_t(i));
            it.row = int(layout->at[i].y);
            it.rank = layout->at[i].x;
        }
        AddRoles(s.items, shape, to.marks);
        for (size_t i = 0; i < shape.nodes.size(); ++i) {
            if (shape.nodes[i].left >= 0) s.items[size_t(shape.nodes[i].left)].parent = int32_t(i);
            if (shape.nodes[i].right >= 0) s.items[size_t(shape.nodes[i].right)].parent = int32_t(i);
        }
    }

    if (detail == Detail::Bounds) {
    } else if (!from) {
        if (detail == Detail::Full) {
            s.lines.reserve(s.items.size());
            for (const Item &it : s.items)
                if (it.parent >= 0) s.lines.push_back({s.items[size_t(it.parent)].at, it.at, 1});
        }
    } else {
        const Shape &fs = *from->shape;
        const std::shared_ptr<const Pairing> pair = PairingFor(from->shape, to.shape);
        std::vector<QPointF> fromAt(fs.nodes.size());
        for (size_t i = 0; i < fs.nodes.size(); ++i) fromAt[i] = Centre(fl->at[i], m);
        for (size_t i = 0; i < shape.nodes.size(); ++i) {
            Item &it = s.items[i];
            const int32_t f = pair->match[i];
            if (f < 0) {
                it.alpha = t;  // fades in where it will be
                continue;
            }
            const QPointF a = fromAt[size_t(f)];
            it.at = QPointF(Lerp(a.x(), it.at.x(), t), Lerp(a.y(), it.at.y(), t));
        }
        if (detail == Detail::Full) {
            for (size_t i = 0; i < shape.nodes.size(); ++i) {
                const int32_t p = s.items[i].parent;
                if (p >= 0)
                    s.lines.push_back({s.items[size_t(p)].at, s.items[i].at, pair->edgeBefore[i] ? 1.0 : t});
            }
        }
        // What only `from` has fades out where it was; an edge of `from`
        // that `to` lacks fades out between its ends' current places.
        std::vector<int32_t> goneItem(fs.nodes.size(), -1);
        for (int32_t g : pair->gone) {
            Item it;
            it.at = fromAt[size_t(g)];
            it.key = fs.nodes[size_t(g)].key;
            it.height = fs.nodes[size_t(g)].height;
            it.balance = fs.balance(g);
            for (const Mark &mk : from->marks)
                if (mk.key == it.key) it.roles |= 1u << unsigned(mk.role);
            it.alpha = 1 - t;
            it.row = int(fl->at[size_t(g)].y);
            it.rank = fl->at[size_t(g)].x;
            goneItem[size_t(g)] = int32_t(s.items.size());
            s.items.push_back(it);
        }
        auto now = [&](int32_t j) {
            const int32_t ti = pair->fromTo[size_t(j)];
            return s.items[size_t(ti >= 0 ? ti : goneItem[size_t(j)])].at;
        };
        for (const auto &[parentIndex, childIndex] : pair->fromOnlyEdges)
            s.lines.push_back({now(parentIndex), now(childIndex), 1 - t, true});
    }

    const double treeRight = std::max(right + m.radius + m.margin, 2 * m.margin + 12 * m.radius);
    const double treeBottom = s.empty ? 2 * m.margin + 3 * m.radius : bottom + m.radius + m.margin;
    s.tree = QRectF(0, 0, treeRight, treeBottom);
    double y = treeBottom;

    const size_t visited = to.order ? std::min<size_t>(size_t(std::max(to.visited, 0)), to.order->size()) : 0;
    if (visited > 0) {
        QString text = QCoreApplication::translate("lab::ScenePainter", "Visited:");
        const size_t shown = std::min<size_t>(visited, 200);
        for (size_t i = 0; i < shown; ++i) text += QLatin1Char(' ') + QString::number((*to.order)[i]);
        if (shown < visited) text += QStringLiteral(" \u2026");
        s.visits = text;
        const double h = StyleFor(o, m).key * 1.6;
        s.visitsBox = QRectF(m.margin, y - m.margin * 0.5, treeRight - 2 * m.margin, h);
        y = s.visitsBox.bottom() + m.margin * 0.5;
    }

    if (o.legend) {
        const unsigned present = PresentRoles(to, from);
        for (int r = 0; r < kRoleCount; ++r)
            if (present & (1u << r)) s.legendRoles.push_back(Role(r));
        s.balanceKey = o.showBalance && !s.empty;
        const double width = std::max(treeRight - 2 * m.margin, 24 * m.radius);
        s.legendBox = PlaceLegend(s, m, o, m.margin, y, width, nullptr);
    }
    return s;
}

QRectF Bounds(const Scene &s, const SceneMetrics &m) {
    QRectF r = s.tree;
    if (!s.visitsBox.isEmpty()) r |= s.visitsBox.adjusted(0, 0, m.margin, m.margin * 0.5);
    if (!s.legendBox.isEmpty()) r |= s.legendBox.adjusted(-m.margin, 0, m.margin, m.margin * 0.5);
    return r;
}

// Liang and Barsky's clipping of a line to a rectangle; false when it misses.
bool ClipLine(const QLineF &line, const QRectF &r, QLineF *out) {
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
    *out = QLineF(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
    return true;
}

double DeviceScale(const QPainter &p) {
    const QTransform &w = p.worldTransform();
    return std::sqrt(std::abs(w.determinant()));
}

bool HasBadge(Role role) {
    return role == Role::Current || role == Role::NewLeaf || role == Role::Unbalanced || role == Role::Visited;
}

// A role's small sign centred at b, of size q.
void DrawBadge(QPainter &p, Role role, QPointF b, double q, double ring) {
    const QColor col = RoleColour(role);
    switch (role) {
    case Role::Current: {  // an arrow pointing down at the node
        QPainterPath a;
        a.moveTo(b.x() - q * 0.75, b.y() - q * 0.6);
        a.lineTo(b.x() + q * 0.75, b.y() - q * 0.6);
        a.lineTo(b.x(), b.y() + q * 0.6);
        a.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        p.drawPath(a);
        break;
    }
    case Role::NewLeaf:  // a plus
        p.setPen(QPen(col, ring * 0.9, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(b.x() - q * 0.7, b.y()), QPointF(b.x() + q * 0.7, b.y()));
        p.drawLine(QPointF(b.x(), b.y() - q * 0.7), QPointF(b.x(), b.y() + q * 0.7));
        break;
    case Role::Unbalanced:  // an exclamation mark
        p.setPen(QPen(col, ring * 0.9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(b.x(), b.y() - q * 0.75), QPointF(b.x(), b.y() + q * 0.2));
        p.drawPoint(QPointF(b.x(), b.y() + q * 0.7));
        break;
    case Role::Visited:  // a filled dot
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        p.drawEllipse(b, q * 0.5, q * 0.5);
        break;
    default:
        break;
    }
}

// A role's outline around a node of radius r at c.
void DrawRing(QPainter &p, Role role, QPointF c, double r, double ring) {
    const QColor col = RoleColour(role);
    QPen pen(col, ring);
    pen.setCapStyle(Qt::FlatCap);
    p.setBrush(Qt::NoBrush);
    const double rr = r + ring * 0.5 + 1.5;
    switch (role) {
    case Role::Path:
        pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawEllipse(c, rr, rr);
        break;
    case Role::Current:
        p.setPen(pen);
        p.drawEllipse(c, rr, rr);
        break;
    case Role::Found:  // a double ring
        p.setPen(pen);
        p.drawEllipse(c, rr, rr);
        pen.setWidthF(ring * 0.6);
        p.setPen(pen);
        p.drawEllipse(c, rr + ring * 1.2, rr + ring * 1.2);
        break;
    case Role::NewLeaf:
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawEllipse(c, rr, rr);
        break;
    case Role::Height:
    case Role::Visited:
        break;  // the emphasised height label; the badge
    case Role::Unbalanced:
        pen.setWidthF(ring * 1.3);
        p.setPen(pen);
        p.drawEllipse(c, rr, rr);
        break;
    case Role::Pivot:  // a rounded box
        p.setPen(pen);
        p.drawRoundedRect(QRectF(c.x() - rr, c.y() - rr, 2 * rr, 2 * rr), rr * 0.3, rr * 0.3);
        break;
    case Role::Replacement: {  // a diamond
        pen.setStyle(Qt::DashDotLine);
        p.setPen(pen);
        QPainterPath d;
        const double q = rr * 1.25;
        d.moveTo(c.x(), c.y() - q);
        d.lineTo(c.x() + q, c.y());
        d.lineTo(c.x(), c.y() + q);
        d.lineTo(c.x() - q, c.y());
        d.closeSubpath();
        p.drawPath(d);
        break;
    }
    case Role::Removed: {  // a cross over the node
        p.setPen(QPen(col, ring, Qt::SolidLine, Qt::RoundCap));
        const double q = r * 0.9;
        p.drawLine(QPointF(c.x() - q, c.y() - q), QPointF(c.x() + q, c.y() + q));
        p.drawLine(QPointF(c.x() - q, c.y() + q), QPointF(c.x() + q, c.y() - q));
        break;
    }
    }
}

// Every role of a node: outlines, then its badges in a row above it (inside
// it for the legend's samples).
void DrawRoles(QPainter &p, unsigned roles, QPointF c, double r, double ring, bool badgesInside = false) {
    int badges = 0;
    for (int role = 0; role < kRoleCount; ++role) {
        if (!(roles & (1u << role))) continue;
        DrawRing(p, Role(role), c, r, ring);
        badges += HasBadge(Role(role));
    }
    const double q = r * 0.42, pitch = q * 2.6;
    double x = c.x() - (badges - 1) * pitch / 2;
    const double y = badgesInside ? c.y() : c.y() - r - ring * 2.2 - q;
    for (int role = 0; role < kRoleCount; ++role) {
        if (!(roles & (1u << role)) || !HasBadge(Role(role))) continue;
        DrawBadge(p, Role(role), QPointF(x, y), q, ring);
        x += pitch;
    }
}

// The fonts of one paint, made once: every key in one size (the one that
// fits the widest key of the tree into its circle), so that the glyphs are
// rendered once per frame, not once per node.
struct Fonts {
    QFont key, label, labelBold, labelUnderlined;
    Fonts(const Scene &s, const Style &st, const SceneMetrics &m) {
        key = SceneFont(st.key, true);
        int32_t low = 0, high = 0;
        for (size_t i = 0; i < s.items.size(); ++i) {
            low = i ? std::min(low, s.items[i].key) : s.items[i].key;
            high = i ? std::max(high, s.items[i].key) : s.items[i].key;
        }
        const QFontMetricsF fm(key);
        const double w = std::max(fm.horizontalAdvance(QString::number(low)), fm.horizontalAdvance(QString::number(high)));
        const double room = 2 * m.radius * 0.86;
        if (w > room) key.setPixelSize(std::max(1, int(st.key * room / w)));
        label = SceneFont(st.label);
        labelBold = SceneFont(st.label, true);
        labelUnderlined = labelBold;
        labelUnderlined.setUnderline(true);
    }
};

void DrawNode(QPainter &p, const Item &it, const PaintOptions &o, const SceneMetrics &m, const Style &st,
              const Fonts *fonts) {
    const double r = m.radius;
    const bool removed = it.roles & (1u << unsigned(Role::Removed));
    p.setOpacity(it.alpha * (removed ? 0.75 : 1.0));
    p.setPen(QPen(kInk, st.line));
    p.setBrush(BalanceFill(it.balance, o.showBalance));
    p.drawEllipse(it.at, r, r);
    if (it.roles) DrawRoles(p, it.roles, it.at, r, st.ring);
    if (!fonts) return;

    p.setFont(fonts->key);
    p.setPen(kInk);
    p.drawText(QRectF(it.at.x() - r, it.at.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(it.key));

    // Labels beside the node's upper half, where no edge passes.
    const bool unbalanced = it.roles & (1u << unsigned(Role::Unbalanced));
    const bool heightMark = it.roles & (1u << unsigned(Role::Height));
    const double lh = st.label * 1.3;
    if (o.showBalance || unbalanced) {
        p.setFont(unbalanced ? fonts->labelBold : fonts->label);
        p.setPen(unbalanced ? kVermillion.darker(130) : kInk);
        p.drawText(QRectF(it.at.x() + r + st.ring + 2, it.at.y() - r * 0.95 - lh / 2, r * 1.4, lh),
                   Qt::AlignLeft | Qt::AlignVCenter, SignedText(it.balance));
    }
    if (o.showHeight || heightMark) {
        p.setFont(heightMark ? fonts->labelUnderlined : fonts->label);
        p.setPen(kInk);
        p.drawText(QRectF(it.at.x() - r - st.ring - 2 - r * 1.4, it.at.y() - r * 0.95 - lh / 2, r * 1.4, lh),
                   Qt::AlignRight | Qt::AlignVCenter, HeightText(QString::number(it.height)));
    }
}

// Nodes below a pixel: merged per device pixel and drawn in device space.
void DrawMerged(QPainter &p, const Scene &s, const QRectF &exposed, const PaintOptions &o) {
    const QTransform w = p.worldTransform();
    const bool plain = w.type() <= QTransform::TxScale;  // the view's own: no rotation
    const double sx = w.m11(), sy = w.m22(), dx = w.dx(), dy = w.dy();
    auto snap = [&](QPointF q) {
        const QPointF d = plain ? QPointF(q.x() * sx + dx, q.y() * sy + dy) : w.map(q);
        return QPointF(std::floor(d.x()) + 0.5, std::floor(d.y()) + 0.5);
    };
    const double ex0 = exposed.left() - 1, ex1 = exposed.right() + 1, ey0 = exposed.top() - 1,
                 ey1 = exposed.bottom() + 1;
    auto meets = [&](QPointF a, QPointF b) {
        return std::max(a.x(), b.x()) >= ex0 && std::min(a.x(), b.x()) <= ex1 && std::max(a.y(), b.y()) >= ey0 &&
               std::min(a.y(), b.y()) <= ey1;
    };
    // In-order rank is the x order: the nodes of `to` by rank without a sort,
    // then those fading out.
    std::vector<const Item *> order(s.own, nullptr);
    for (size_t i = 0; i < s.own; ++i) {
        const size_t r = size_t(s.items[i].rank);
        if (r < s.own && !order[r]) order[r] = &s.items[i];
        else order.push_back(&s.items[i]);
    }
    for (size_t i = s.own; i < s.items.size(); ++i) order.push_back(&s.items[i]);

    // Edges to each node from its parent, merged where they fall on the same
    // pixels as the one before in the node's row (neighbours in a row have
    // their parents in the same order, so equal edges come together).
    QVector<QLineF> lines;
    std::vector<QLineF> lastInRow;
    auto addLine = [&](QPointF a, QPointF b, int row) {
        if (!meets(a, b)) return;
        const QLineF d(snap(a), snap(b));
        if (row >= 0) {
            if (size_t(row) >= lastInRow.size()) lastInRow.resize(size_t(row) + 1);
            if (lastInRow[size_t(row)] == d) return;
            lastInRow[size_t(row)] = d;
        }
        lines.push_back(d);
    };
    for (const Item *it : order)
        if (it && it->parent >= 0) addLine(s.items[size_t(it->parent)].at, it->at, it->row);
    for (const Line &l : s.lines)
        if (l.fromOnly) addLine(l.a, l.b, -1);

    // Points per colour class: balance classes, and marked nodes on top.
    QVector<QPointF> points[5];
    std::vector<double> lastX;  // per row, the last device x drawn
    for (const Item *it : order) {
        if (!it || !meets(it->at, it->at)) continue;
        const QPointF px = snap(it->at);
        const int cls = it->roles ? 4 : (!o.showBalance ? 0 : it->balance == 0 ? 0 : it->balance == 1 ? 1 : it->balance == -1 ? 2 : 3);
        if (cls != 4) {
            if (size_t(it->row) >= lastX.size()) lastX.resize(size_t(it->row) + 1, -1);
            if (lastX[size_t(it->row)] == px.x()) continue;
            lastX[size_t(it->row)] = px.x();
        }
        points[cls].push_back(px);
    }

    p.save();
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kEdge, 0));
    p.drawLines(lines);
    const QColor fills[5] = {o.showBalance ? kGreen : kInk, kSkyBlue.darker(120), kOrange, kVermillion, kBlue};
    for (int c = 0; c < 5; ++c) {
        if (points[c].isEmpty()) continue;
        QPen pen(fills[c], c == 4 ? 3 : 2);
        p.setPen(pen);
        p.drawPoints(points[c]);
    }
    p.restore();
}

void DrawLegend(QPainter &p, const Scene &s, const PaintOptions &o, const SceneMetrics &m, const Style &st) {
    std::vector<QPointF> at;
    const double width = std::max(s.tree.width() - 2 * m.margin, 24 * m.radius);
    PlaceLegend(s, m, o, s.legendBox.left(), s.legendBox.top(), width, &at);
    const LegendGeometry g = LegendFor(m, o);
    const QFont f = SceneFont(g.font);
    p.setOpacity(1);
    size_t k = 0;
    auto textAt = [&](double x, double y, const QString &text) {
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRectF(x, y, 1e4, g.rowHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
        return x + QFontMetricsF(f).horizontalAdvance(text);
    };
    if (s.balanceKey) {
        const QPointF o0 = at[k++];
        double x = textAt(o0.x(), o0.y(), BalanceKeyText()) + g.font * 0.6;
        const int values[4] = {0, 1, -1, 2};
        const QStringList texts = BalanceValues();
        for (int i = 0; i < 4; ++i) {
            const QPointF c(x + g.sample, o0.y() + g.rowHeight / 2);
            p.setPen(QPen(kInk, st.line * 0.8));
            p.setBrush(BalanceFill(values[i], true));
            p.drawEllipse(c, g.sample, g.sample);
            x = textAt(x + g.sample * 2 + g.font * 0.3, o0.y(), texts[i]) + g.font * 1.0;
        }
    }
    for (Role r : s.legendRoles) {
        const QPointF o0 = at[k++];
        const QPointF c(o0.x() + g.sample + st.ring, o0.y() + g.rowHeight / 2);
        p.setPen(QPen(kInk, st.line * 0.8));
        p.setBrush(kNeutral);
        p.drawEllipse(c, g.sample, g.sample);
        if (r == Role::Height) {
            QFont hf = SceneFont(g.sample * 1.2, true);
            hf.setUnderline(true);
            p.setFont(hf);
            p.setPen(kInk);
            p.drawText(QRectF(c.x() - g.sample, c.y() - g.sample, 2 * g.sample, 2 * g.sample), Qt::AlignCenter,
                       HeightText(QString()));
        } else {
            DrawRoles(p, 1u << unsigned(r), c, g.sample, st.ring * 0.7, true);
        }
        textAt(c.x() + g.sample + g.font * 0.8, o0.y(), RoleText(r));
    }
}

}  // namespace

SceneMetrics SceneMetrics::For(const PaintOptions &options) {
    SceneMetrics m;
    if (options.presentation) {
        m.column = 58;
        m.row = 84;
        m.radius = 23;
        m.margin = 32;
    }
    return m;
}

QRectF ScenePainter::SceneRect(const Moment &moment, const PaintOptions &options) {
    const SceneMetrics m = SceneMetrics::For(options);
    if (!moment.to || !moment.to->shape) return QRectF(0, 0, 2 * m.margin, 2 * m.margin);
    return Bounds(Build(moment, options, m, Detail::Bounds), m);
}

void ScenePainter::Paint(QPainter &painter, const Moment &moment, const PaintOptions &options,
                         const QRectF &exposed) {
    if (!moment.to || !moment.to->shape) return;
    const SceneMetrics m = SceneMetrics::For(options);
    const Style st = StyleFor(options, m);
    const double scale = DeviceScale(painter);
    const double deviceRadius = m.radius * scale;
    const Scene s = Build(moment, options, m, deviceRadius < kPixelRadius ? Detail::Marks : Detail::Full);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    if (s.empty) {
        painter.setFont(SceneFont(st.key));
        painter.setPen(kEdge);
        painter.drawText(s.tree, Qt::AlignCenter,
                         QCoreApplication::translate("lab::ScenePainter", "The tree is empty."));
    } else if (deviceRadius < kPixelRadius) {
        DrawMerged(painter, s, exposed, options);
    } else {
        // A node is drawn when what it draws (rings, badges above, labels
        // beside) meets the exposed rectangle.
        const double sideways = m.radius * 2.5 + st.ring + 3, up = m.radius * 2 + st.ring * 3, down = m.radius * 1.2 + st.ring * 3;
        const QRectF hit = exposed.adjusted(-sideways, -down, sideways, up);
        const bool text = deviceRadius >= kReadableRadius;
        QPen edge(kEdge, st.edge);
        // Flat ends (they lie under the circles): Qt's raster engine strokes
        // round caps through its path stroker, several times slower.
        edge.setCapStyle(Qt::FlatCap);
        if (deviceRadius < kReadableRadius) edge.setWidthF(std::max(st.edge, 1.0 / scale));
        painter.setBrush(Qt::NoBrush);
        QVector<QLineF> solid;
        // Edges are cut to the exposed rectangle: near the root of a large
        // tree one may be a million pixels long at zoom 1.
        const QRectF clip = exposed.adjusted(-st.edge, -st.edge, st.edge, st.edge);
        for (const Line &l : s.lines) {
            QLineF cut;
            if (!ClipLine(QLineF(l.a, l.b), clip, &cut)) continue;
            if (l.alpha >= 1) {
                solid.push_back(cut);
                continue;
            }
            painter.setOpacity(l.alpha);
            painter.setPen(edge);
            painter.drawLine(cut);
        }
        painter.setOpacity(1);
        painter.setPen(edge);
        painter.drawLines(solid);
        const std::optional<Fonts> fonts = text ? std::optional<Fonts>(Fonts(s, st, m)) : std::nullopt;
        for (const Item &it : s.items) {
            if (!hit.contains(it.at) || it.alpha <= 0) continue;
            DrawNode(painter, it, options, m, st, fonts ? &*fonts : nullptr);
        }
        painter.setOpacity(1);
    }

    // The visit sequence and the legend are text: drawn only where readable.
    const bool readable = st.label * scale >= 4;
    if (readable && !s.visits.isEmpty() && s.visitsBox.intersects(exposed)) {
        painter.setOpacity(1);
        painter.setFont(SceneFont(st.key));
        painter.setPen(kInk);
        painter.drawText(s.visitsBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetricsF(painter.font()).elidedText(s.visits, Qt::ElideRight, s.visitsBox.width()));
    }
    if (readable && !s.legendBox.isEmpty() && s.legendBox.intersects(exposed)) DrawLegend(painter, s, options, m, st);
    painter.restore();
}

}  // namespace lab
