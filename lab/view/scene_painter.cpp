// lab/view/scene_painter.cpp: the tree of a moment, drawn with QPainter.
#include "scene_painter.h"

#include <QPainter>

namespace lab {

SceneMetrics SceneMetrics::For(const PaintOptions &options) {
    SceneMetrics m;
    if (options.presentation) {
        m.column = 60;
        m.row = 84;
        m.radius = 24;
        m.margin = 32;
    }
    return m;
}

QRectF ScenePainter::SceneRect(const Moment &moment, const PaintOptions &options) {
    const SceneMetrics m = SceneMetrics::For(options);
    (void)moment;
    return QRectF(0, 0, 2 * m.margin, 2 * m.margin);
}

void ScenePainter::Paint(QPainter &painter, const Moment &moment, const PaintOptions &options,
                         const QRectF &exposed) {
    (void)painter;
    (void)moment;
    (void)options;
    (void)exposed;
}

}  // namespace lab
