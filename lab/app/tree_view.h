// lab/app/tree_view.h: the tree, painted by the scene painter, zoomed, fitted and panned.
#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRectF>

#include "lab/view/scene_painter.h"

namespace lab {

class Player;

// Paints the player's moment. Fit to window is the default and follows the tree as it grows,
// until the user zooms; fit() turns it on again. The scroll bars and a drag pan the picture.
// Each paint draws only the exposed rectangle.
class TreeView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TreeView(const Player *player, QWidget *parent = nullptr);

    const PaintOptions &paintOptions() const { return options_; }
    void setPaintOptions(const PaintOptions &options);
    double zoom() const { return zoom_; }
    bool fitting() const { return fitting_; }
    QRectF sceneRect() const { return scene_; }
    // The zoom at which the whole scene fits the viewport.
    double fitZoom() const;

    void fit();
    void zoomIn();
    void zoomOut();
    // Zooms by factor keeping the scene point under `anchor` (viewport pixels) in place.
    void zoomBy(double factor, QPointF anchor);

    // The player moved to another pair of steps: the scene may have grown.
    void sceneChanged();

signals:
    void zoomChanged(double zoom, bool fitting);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void setZoom(double zoom, bool fitting, QPointF anchor);
    void updateScrollBars();
    // Viewport pixel of the scene's top left corner.
    QPointF origin() const;

    const Player *player_;
    PaintOptions options_;
    QRectF scene_;
    double zoom_ = 1;
    bool fitting_ = true;
    bool dragging_ = false;
    QPoint dragFrom_;
};

}  // namespace lab
