// lab/view/scene.h: the geometry of one moment of an operation, as a value.
//
// A scene is built once for a moment (a step, or between two steps) and a
// canvas, then asked questions (which node is under a point, which empty child
// place) and painted by ScenePainter. Scene coordinates are device pixels of
// the canvas: x and y are scaled apart so that a tree fills the canvas, while
// every key is written in one font size for the whole tree.
#pragma once

#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "../model/conventions.h"
#include "../model/layout.h"
#include "../model/step.h"

namespace lab {

struct PaintOptions {
    bool showHeight = false;
    bool showBalance = true;
    bool presentation = false;  // larger text, thicker lines (projector)
    bool legend = true;         // the legend of the marks' meanings
    Conventions conventions;    // how the balance and height labels are written
};

// One moment: `from` moving towards `to` at t in [0, 1] (t = 1 is `to`
// itself). Nodes are matched by key: a key in both moves, one only in `to`
// fades in, one only in `from` fades out.
struct Moment {
    const Step *from = nullptr;  // may be null: `to` alone
    const Step *to = nullptr;    // never null
    double t = 1;
};

// What the scene is built for.
struct SceneFrame {
    // The canvas the tree is fitted into; empty: the tree at its largest text.
    QSizeF canvas;
    // The steps of the moment's operation: the scale and the tree's place are
    // fixed by all of them, so that the picture holds still between its steps
    // and moves only as its nodes move. Null: the moment's own steps.
    const std::vector<Step> *steps = nullptr;
    // Above 1: a zoomed view, its keys at least that many times as large as at fit,
    // their pills set anew with the room the zoom gives them (long keys less
    // elided, or whole), and a big tree's rows kept as close as at fit. The
    // canvas grows to the tree, at most zoom times, at least the canvas.
    double zoom = 1;
    // The legend goes under the tree (an exported picture); otherwise it is
    // placed from (0, 0), to be drawn by the view in a band of its own.
    bool legendUnderTree = true;
    // Where the balance and height labels are wanted (scene coordinates of
    // this frame): only the nodes that meet it get theirs, as a zoomed view
    // needs for the part it shows of a big tree. Null: every node.
    QRectF labelled;
};

// A mark beyond the model's roles: the node a traversal visits at this step.
constexpr unsigned kVisitedNowBit = 1u << 10;

struct SceneNode {
    QRectF box;             // the pill: as wide as the key's text, rounded ends
    int32_t key = 0;
    int32_t height = 1;
    int32_t balance = 0;
    unsigned roles = 0;     // bit per Role, and kVisitedNowBit
    double alpha = 1;       // below 1: fading in or out
    int row = 0;
    int32_t parent = -1;    // index in Scene::nodes, for the nodes of `to`
    float edgeAlpha = 1;    // of the edge from the parent: below 1 while it fades in
    int32_t left = -1, right = -1;  // children, indices in Scene::nodes
    QString elided;         // the key elided (…) when its box is too narrow for it; else empty
    QPointF centre() const { return box.center(); }
    // The key as the node shows it.
    QString written() const;
};

// An edge of `from` that `to` lacks, fading out. (The edges of `to` are the
// nodes' parent links.) Edges run centre to centre; the boxes cover their ends.
struct SceneEdge {
    QLineF line;
    double alpha = 1;
};

struct SceneLabel {
    enum Kind : uint8_t { Balance, Height } kind = Balance;
    QRectF box;
    QString text;
    bool emphasised = false;  // out of balance, or the height just updated
    int32_t node = -1;
};

// The legend's entries, their words already translated.
struct SceneLegend {
    struct Entry {
        QPointF at;          // top left, relative to the legend's box
        unsigned role = 0;   // the role's bit; 0 for the balance key, or for words alone
        QString text;        // the role's words; with role 0, words alone (empty: the balance key)
    };
    QRectF box;              // where the legend sits (scene coordinates when under the tree)
    double rowHeight = 0;
    double font = 0;
    double sample = 0;       // radius of a sample node
    std::vector<Entry> entries;
    QString balanceWord;     // "balance = height(left) − height(right):"
    // The samples' values as the conventions write them, for the library's 0, +1, −1 and ±2.
    std::vector<QString> balanceValues;
};

enum class Side : uint8_t { Left, Right };

// An empty child place: under `parentKey`, on `side`.
struct Slot {
    int32_t parentKey = 0;
    Side side = Side::Left;
    bool operator==(const Slot &o) const { return parentKey == o.parentKey && side == o.side; }
    bool operator!=(const Slot &o) const { return !(*this == o); }
};

class SceneCache;

class Scene {
public:
    // The scene of moment. cache (may be null) keeps layouts and pairings of
    // the shapes it has seen, for the next moments of the same steps.
    static Scene Build(const Moment &moment, const PaintOptions &options, const SceneFrame &frame = {},
                       SceneCache *cache = nullptr);

    // The height of a band that holds the legend (two rows), and a traversal's
    // visit sequence, beside a fitted scene.
    static double LegendBand(const PaintOptions &options, bool visits);

    // The key of the node whose box holds point, if any.
    std::optional<int32_t> nodeAt(QPointF point) const;
    // The empty child place nearest point, within a node's reach of it.
    std::optional<Slot> slotAt(QPointF point) const;
    // The box where an empty child place's new node would go.
    QRectF slotBox(const Slot &slot) const;
    // The node holding key, its index in nodes; -1 when none.
    int32_t indexOf(int32_t key) const;

    QRectF rect;                   // the whole picture, from (0, 0)
    QRectF tree;                   // the nodes' area
    std::vector<SceneNode> nodes;  // the nodes of `to` (in its order), then those fading out
    size_t own = 0;                // how many of nodes are `to`'s
    std::vector<SceneEdge> goneEdges;
    // Every edge as it is drawn: the parent links of `to`, then the gone edges.
    std::vector<SceneEdge> edges() const;
    std::vector<SceneLabel> labels;
    SceneLegend legend;
    QString visits;                // "Visited: …" for a traversal
    QRectF visitsBox;
    QString emptyText;             // "The tree is empty."
    double keyPixels = 0;          // the keys' font size
    double labelPixels = 0;        // the labels' font size
    double rowPitch = 0;
    bool empty = true;
    bool balanceFill = true;       // nodes filled by their balance (shown with it written)
    bool legendUnderTree = true;   // painted with the tree; else the view places it
    QRectF labelled;               // the frame's, where the nodes have their labels; null: everywhere

    // Line widths of this look.
    double line = 1.2, ring = 3.0, edge = 1.6;
};

// What Build keeps between moments: the layouts of the last few shapes and the
// pairing of the last pairs of steps, held by their shared pointers, and the
// frame of the last operation. Owned by whoever builds scenes again and again
// (the view, the exporter); not to be shared between threads.
class SceneCache {
public:
    SceneCache();
    ~SceneCache();
    SceneCache(const SceneCache &) = delete;
    SceneCache &operator=(const SceneCache &) = delete;

    struct Data;
    Data &data() { return *data_; }

private:
    std::unique_ptr<Data> data_;
};

// The legend's words for the conventions in use: "balance = height(left) − height(right)",
// "a leaf has height 1".
QString BalanceRuleText(const Conventions &conventions);
QString LeafHeightText(const Conventions &conventions);

// A key as the picture writes it, with a true minus sign.
QString KeyText(int32_t key);

// The font of every text of the pictures, at a pixel size (unhinted, so that
// it scales with the picture).
QFont SceneFont(double pixels, bool bold = false);
// The keys' font: the same, a little narrower where the system has such a face.
QFont KeyFont(double pixels);

// Liang and Barsky's clipping of a segment to a rectangle (its edges
// included): false when it misses; the part inside in *out when given.
bool ClipSegment(const QLineF &line, const QRectF &rect, QLineF *out = nullptr);

// The font pixel size below which no key is written.
constexpr double kReadablePixels = 6.5;

}  // namespace lab
