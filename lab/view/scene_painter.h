// lab/view/scene_painter.h: paints a scene with QPainter. Used by the window,
// the export and --render.
#pragma once

#include <QPointF>
#include <QRectF>

#include "scene.h"

class QPainter;

namespace lab {

class ScenePainter {
public:
    // Paints the scene's tree, labels and marks in scene coordinates (the
    // painter's world transform maps them to the device), and its legend when
    // it lies under the tree. Only what meets `exposed` (scene coordinates) is
    // drawn. Where the keys would be smaller than a readable size on the
    // device, a node is a mark without text.
    static void Paint(QPainter &painter, const Scene &scene, const QRectF &exposed);
    // Paints the scene's legend with its top left corner at `at`.
    static void PaintLegend(QPainter &painter, const Scene &scene, QPointF at);
    // Whether the scene's keys are written at the painter's scale.
    static bool Readable(const Scene &scene, double deviceScale);

    // For pictures made once: the scene of moment at its natural size, and
    // that scene painted.
    static QRectF SceneRect(const Moment &moment, const PaintOptions &options);
    static void Paint(QPainter &painter, const Moment &moment, const PaintOptions &options,
                      const QRectF &exposed);
};

}  // namespace lab
