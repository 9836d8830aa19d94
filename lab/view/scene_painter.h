// lab/view/scene_painter.h: draws one picture of an operation, or a moment
// between two, with QPainter. Used by the window, the export and --render.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include "../model/layout.h"
#include "../model/step.h"

class QPainter;

namespace lab {

struct PaintOptions {
    bool showHeight = false;
    bool showBalance = true;
    bool presentation = false;  // larger text, thicker lines (projector)
    bool legend = true;         // the legend of the marks' meanings
};

// Scene coordinates: logical pixels at zoom 1. Column and row pitch grow in
// the presentation look. sceneRect() covers the whole tree with a margin.
struct SceneMetrics {
    double column = 44;
    double row = 64;
    double radius = 17;
    double margin = 24;
    static SceneMetrics For(const PaintOptions &options);
};

// One moment: `from` moving towards `to` at t in [0, 1] (t = 1 is `to`
// itself). Nodes are matched by key: a key in both moves, one only in `to`
// fades in, one only in `from` fades out.
struct Moment {
    const Step *from = nullptr;  // may be null: `to` alone
    const Step *to = nullptr;    // never null
    double t = 1;
};

class ScenePainter {
public:
    // The scene rectangle of a step's tree (or of both ends of a moment).
    static QRectF SceneRect(const Moment &moment, const PaintOptions &options);
    // Paints the tree and marks in scene coordinates; the painter's world
    // transform maps them to the device. Only what meets `exposed` (scene
    // coordinates) is drawn; below a readable size a node is a mark without text.
    static void Paint(QPainter &painter, const Moment &moment, const PaintOptions &options,
                      const QRectF &exposed);
};

}  // namespace lab
