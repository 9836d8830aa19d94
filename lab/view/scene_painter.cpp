// lab/view/scene_painter.cpp: a scene drawn with QPainter.
//
// A node is a pill filled by its balance (Okabe-Ito colours, the balance also
// written beside it); a role is an outline, a box or a cross in its own line
// style, and a small badge above the node, explained by the legend. Where the
// keys would be smaller than a readable size on the device a node is a plain
// mark without text, and where it is below a few pixels the marks are merged
// pixel by pixel, which keeps 10^5 nodes at fit cheap. The paint reads the
// scene and draws it: every place and word was decided when it was built.
#include "scene_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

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
constexpr double kMergedBoxPixels = 3.0;  // device pixels of a box's height: below this, merged marks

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
    case Role::Visited: return kGreen.darker(115);
    }
    return kInk;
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

void Pill(QPainter &p, const QRectF &r) {
    const double rad = std::min(r.width(), r.height()) / 2;
    p.drawRoundedRect(r, rad, rad);
}

// A role's outline around the pill `box`.
void DrawRing(QPainter &p, Role role, const QRectF &box, double ring) {
    const QColor col = RoleColour(role);
    QPen pen(col, ring);
    pen.setCapStyle(Qt::FlatCap);
    p.setBrush(Qt::NoBrush);
    const double g = ring * 0.5 + 1.5;
    const QRectF r = box.adjusted(-g, -g, g, g);
    switch (role) {
    case Role::Path:
        pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        Pill(p, r);
        break;
    case Role::Current:
        p.setPen(pen);
        Pill(p, r);
        break;
    case Role::Found: {  // a double outline
        p.setPen(pen);
        Pill(p, r);
        pen.setWidthF(ring * 0.6);
        p.setPen(pen);
        const double e = ring * 1.2;
        Pill(p, r.adjusted(-e, -e, e, e));
        break;
    }
    case Role::NewLeaf:
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        Pill(p, r);
        break;
    case Role::Height:
        break;  // the emphasised height label
    case Role::Visited:  // a solid outline in its own colour and a tick
        pen.setStyle(Qt::DashDotDotLine);
        p.setPen(pen);
        Pill(p, r);
        break;
    case Role::Unbalanced:
        pen.setWidthF(ring * 1.3);
        p.setPen(pen);
        Pill(p, r);
        break;
    case Role::Pivot:  // a square-cornered box
        p.setPen(pen);
        p.drawRect(r);
        break;
    case Role::Replacement: {  // pointed ends
        pen.setStyle(Qt::DashDotLine);
        p.setPen(pen);
        QPainterPath d;
        const double q = r.height() / 2, y = r.center().y();
        d.moveTo(r.left() - q * 0.5, y);
        d.lineTo(r.left() + q * 0.5, r.top());
        d.lineTo(r.right() - q * 0.5, r.top());
        d.lineTo(r.right() + q * 0.5, y);
        d.lineTo(r.right() - q * 0.5, r.bottom());
        d.lineTo(r.left() + q * 0.5, r.bottom());
        d.closeSubpath();
        p.drawPath(d);
        break;
    }
    case Role::Removed: {  // a cross over the node
        p.setPen(QPen(col, ring, Qt::SolidLine, Qt::RoundCap));
        const QRectF x = box.adjusted(box.width() * 0.1, box.height() * 0.05, -box.width() * 0.1, -box.height() * 0.05);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.bottomLeft(), x.topRight());
        break;
    }
    }
}

// The strong mark of the node a traversal visits now: a thick outline.
void DrawVisitedNow(QPainter &p, const QRectF &box, double ring) {
    const double g = ring * 1.6 + 1.5;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, ring * 1.8));
    Pill(p, box.adjusted(-g, -g, g, g));
}

// Every role of a node: outlines, then its badges in a row above it (inside
// it for the legend's samples).
void DrawRoles(QPainter &p, unsigned roles, const QRectF &box, double ring, bool badgesInside = false) {
    int badges = 0;
    for (int role = 0; role < kRoleCount; ++role) {
        if (!(roles & (1u << role))) continue;
        DrawRing(p, Role(role), box, ring);
        badges += HasBadge(Role(role));
    }
    if (roles & kVisitedNowBit) {
        DrawVisitedNow(p, box, ring);
        ++badges;
    }
    const double q = box.height() * 0.21, pitch = q * 2.6;
    double x = box.center().x() - (badges - 1) * pitch / 2;
    const double y = badgesInside ? box.center().y() : box.top() - ring * 2.2 - q;
    for (int role = 0; role < kRoleCount; ++role) {
        if (!(roles & (1u << role)) || !HasBadge(Role(role))) continue;
        DrawBadge(p, Role(role), QPointF(x, y), q, ring);
        x += pitch;
    }
    if (roles & kVisitedNowBit) DrawBadge(p, Role::Current, QPointF(x, y), q, ring);
}

void DrawNode(QPainter &p, const Scene &s, const SceneNode &n, bool text, const QFont &key, bool byBalance) {
    const bool removed = n.roles & (1u << unsigned(Role::Removed));
    p.setOpacity(n.alpha * (removed ? 0.75 : 1.0));
    p.setPen(QPen(kInk, s.line));
    p.setBrush(BalanceFill(n.balance, byBalance));
    Pill(p, n.box);
    if (n.roles) DrawRoles(p, n.roles, n.box, s.ring);
    if (!text) return;
    p.setFont(key);
    p.setPen(kInk);
    p.drawText(n.box, Qt::AlignCenter | Qt::TextSingleLine, n.written());
}

// Nodes below a few pixels: merged per device pixel and drawn in device space.
void DrawMerged(QPainter &p, const Scene &s, const QRectF &exposed, bool byBalance) {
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
    // Edges to each node from its parent, merged where they fall on the same
    // pixels as the one before in the node's row (a pre-order lists each
    // row's nodes from left to right, so equal edges come together).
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
    for (size_t i = 0; i < s.own; ++i) {
        const SceneNode &n = s.nodes[i];
        if (n.parent >= 0) addLine(s.nodes[size_t(n.parent)].centre(), n.centre(), n.row);
    }
    for (const SceneEdge &e : s.goneEdges) addLine(e.line.p1(), e.line.p2(), -1);

    // Points per colour class: balance classes, and marked nodes on top.
    QVector<QPointF> points[5];
    struct Ring {
        QPointF at;
        unsigned roles;
        bool path;  // on the search path only: a smaller mark
    };
    std::vector<Ring> rings;
    std::vector<double> lastX;  // per row, the last device x drawn
    for (const SceneNode &n : s.nodes) {
        const QPointF c = n.centre();
        if (!meets(c, c)) continue;
        const QPointF px = snap(c);
        const int cls = n.roles ? 4 : (!byBalance ? 0 : n.balance == 0 ? 0 : n.balance == 1 ? 1 : n.balance == -1 ? 2 : 3);
        if (cls != 4) {
            if (size_t(n.row) >= lastX.size()) lastX.resize(size_t(n.row) + 1, -1);
            if (lastX[size_t(n.row)] == px.x()) continue;
            lastX[size_t(n.row)] = px.x();
        }
        points[cls].push_back(px);
        // What the step is about stays findable in a tree of dots: a ring around it (not
        // around a traversal's earlier visits, which may be every node).
        const unsigned strong = n.roles & ~(1u << unsigned(Role::Visited));
        if (strong && n.alpha > 0) rings.push_back({px, strong, strong == (1u << unsigned(Role::Path))});
    }

    p.save();
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kEdge, 0));
    p.drawLines(lines);
    const QColor fills[5] = {byBalance ? kGreen : kInk, kSkyBlue.darker(120), kOrange, kVermillion, kBlue};
    for (int c = 0; c < 5; ++c) {
        if (points[c].isEmpty()) continue;
        p.setPen(QPen(fills[c], c == 4 ? 3 : 2));
        p.drawPoints(points[c]);
    }
    if (!rings.empty()) {
        // The legend's own marks, at the size of its samples (a search path's, smaller).
        p.setRenderHint(QPainter::Antialiasing, true);
        const double legendRing = s.edge * 0.6;
        for (const Ring &r : rings) {
            const double half = (s.legend.sample > 0 ? s.legend.sample : s.edge * 3) * (r.path ? 0.5 : 0.8);
            DrawRoles(p, r.roles, QRectF(r.at - QPointF(half, half), QSizeF(2 * half, 2 * half)), legendRing, true);
        }
    }
    p.restore();
}

void DrawLabels(QPainter &p, const Scene &s, const QRectF &exposed) {
    const QFont plain = SceneFont(s.labelPixels), bold = SceneFont(s.labelPixels, true);
    QFont underlined = bold;
    underlined.setUnderline(true);
    p.setOpacity(1);
    for (const SceneLabel &l : s.labels) {
        if (!l.box.intersects(exposed)) continue;
        const bool height = l.kind == SceneLabel::Height;
        p.setFont(!l.emphasised ? plain : height ? underlined : bold);
        p.setPen(l.emphasised && !height ? kVermillion.darker(130) : kInk);
        p.drawText(l.box, Qt::AlignCenter | Qt::TextSingleLine, l.text);
    }
}

}  // namespace

bool ScenePainter::Readable(const Scene &scene, double deviceScale) {
    return scene.keyPixels * deviceScale >= kReadablePixels;
}

namespace {

void DrawVisits(QPainter &p, const Scene &s, const QRectF &box) {
    p.setOpacity(1);
    p.setFont(SceneFont(s.legendUnderTree ? std::max(s.keyPixels, s.legend.font) : s.legend.font));
    p.setPen(kInk);
    // Under the tree it is centred as the tree is; in the view's band it starts at the left.
    const Qt::Alignment along = s.legendUnderTree ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(box, along | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetricsF(p.font()).elidedText(s.visits, Qt::ElideRight, box.width()));
}

}  // namespace

void ScenePainter::PaintLegend(QPainter &p, const Scene &s, QPointF at) {
    const SceneLegend &g = s.legend;
    if (!s.legendUnderTree && !s.visits.isEmpty()) DrawVisits(p, s, s.visitsBox.translated(at));
    if (g.entries.empty()) return;
    const QFont f = SceneFont(g.font);
    const QFontMetricsF fm(f);
    p.save();
    p.setOpacity(1);
    auto textAt = [&](double x, double y, const QString &text) {
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRectF(x, y, 1e4, g.rowHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
        return x + fm.horizontalAdvance(text);
    };
    const double ring = s.ring * 0.7;
    for (const SceneLegend::Entry &e : g.entries) {
        const QPointF o0 = at + g.box.topLeft() + e.at;
        if (!e.role && !e.text.isEmpty()) {  // words alone
            textAt(o0.x(), o0.y(), e.text);
            continue;
        }
        if (!e.role) {
            double x = textAt(o0.x(), o0.y(), g.balanceWord) + g.font * 0.6;
            const int values[4] = {0, 1, -1, 2};
            for (size_t i = 0; i < g.balanceValues.size() && i < 4; ++i) {
                const QPointF c(x + g.sample, o0.y() + g.rowHeight / 2);
                p.setPen(QPen(kInk, s.line * 0.8));
                p.setBrush(BalanceFill(values[i], true));
                p.drawEllipse(c, g.sample, g.sample);
                x = textAt(x + g.sample * 2 + g.font * 0.3, o0.y(), g.balanceValues[i]) + g.font * 1.0;
            }
            continue;
        }
        const QRectF sample(o0.x() + ring, o0.y() + g.rowHeight / 2 - g.sample, 2 * g.sample, 2 * g.sample);
        p.setPen(QPen(kInk, s.line * 0.8));
        p.setBrush(kNeutral);
        Pill(p, sample);
        if (e.role == (1u << unsigned(Role::Height))) {
            QFont hf = SceneFont(g.sample * 1.2, true);
            hf.setUnderline(true);
            p.setFont(hf);
            p.setPen(kInk);
            p.drawText(sample, Qt::AlignCenter, e.text.isEmpty() ? QString() : QStringLiteral("h"));
        } else {
            DrawRoles(p, e.role, sample, ring, true);
        }
        textAt(sample.right() + g.font * 0.8, o0.y(), e.text);
    }
    p.restore();
}

void ScenePainter::Paint(QPainter &painter, const Scene &s, const QRectF &exposed) {
    const double scale = DeviceScale(painter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double boxPixels = s.keyPixels * 1.5 * scale;
    if (s.empty) {
        painter.setFont(SceneFont(std::max(s.keyPixels, 12.0)));
        painter.setPen(kEdge);
        painter.drawText(s.tree, Qt::AlignCenter, s.emptyText);
    } else if (boxPixels < kMergedBoxPixels) {
        DrawMerged(painter, s, exposed, s.balanceFill);
    } else {
        // A node is drawn when what it draws (outlines, badges above) meets
        // the exposed rectangle.
        const double reach = s.keyPixels * 2.5 + s.ring * 4;
        const QRectF hit = exposed.adjusted(-reach, -reach, reach, reach);
        const bool text = Readable(s, scale);
        QPen edge(kEdge, s.edge);
        // Flat ends (they lie under the boxes): Qt's raster engine strokes
        // round caps through its path stroker, several times slower.
        edge.setCapStyle(Qt::FlatCap);
        if (!text) edge.setWidthF(std::max(s.edge, 1.0 / scale));
        painter.setBrush(Qt::NoBrush);
        QVector<QLineF> solid;
        // Edges are cut to the exposed rectangle: near the root of a large
        // tree one may be a million pixels long.
        const QRectF clip = exposed.adjusted(-s.edge, -s.edge, s.edge, s.edge);
        auto add = [&](const QLineF &line, double alpha) {
            QLineF cut;
            if (!ClipSegment(line, clip, &cut)) return;
            if (alpha >= 1) {
                solid.push_back(cut);
                return;
            }
            painter.setOpacity(alpha);
            painter.setPen(edge);
            painter.drawLine(cut);
        };
        for (size_t i = 0; i < s.own; ++i) {
            const SceneNode &n = s.nodes[i];
            if (n.parent >= 0) add(QLineF(s.nodes[size_t(n.parent)].centre(), n.centre()), n.edgeAlpha);
        }
        for (const SceneEdge &l : s.goneEdges) add(l.line, l.alpha);
        painter.setOpacity(1);
        painter.setPen(edge);
        painter.drawLines(solid);
        const QFont key = KeyFont(s.keyPixels);
        for (const SceneNode &n : s.nodes) {
            if (n.alpha <= 0 || !hit.intersects(n.box)) continue;
            DrawNode(painter, s, n, text, key, s.balanceFill);
        }
        if (text) DrawLabels(painter, s, exposed);
        painter.setOpacity(1);
    }

    // The visit sequence and the legend are text: drawn only where readable.
    const bool readable = std::max(s.legend.font, s.keyPixels) * scale >= kReadablePixels;
    if (readable && s.legendUnderTree && !s.visits.isEmpty() && s.visitsBox.intersects(exposed))
        DrawVisits(painter, s, s.visitsBox);
    if (readable && s.legendUnderTree && !s.legend.box.isEmpty() && s.legend.box.intersects(exposed))
        PaintLegend(painter, s, QPointF(0, 0));
    painter.restore();
}

QRectF ScenePainter::SceneRect(const Moment &moment, const PaintOptions &options) {
    return Scene::Build(moment, options).rect;
}

void ScenePainter::Paint(QPainter &painter, const Moment &moment, const PaintOptions &options,
                         const QRectF &exposed) {
    Paint(painter, Scene::Build(moment, options), exposed);
}

}  // namespace lab
