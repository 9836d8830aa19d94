// lab/app/tree_view.h: the tree, painted by the scene painter, zoomed, fitted, panned and clicked.
#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QPointer>
#include <QRectF>

#include "lab/view/scene.h"

class QVariantAnimation;

namespace lab {

class Player;

// Paints the player's moment. Fit to window is the default: the tree fills the viewport, its rows
// spread over the height, and follows the tree as it grows, until the user zooms; fit() turns it
// on again. When zoomed, each step scrolls smoothly to bring its marked nodes on screen. The
// scroll bars and a drag pan the picture; a press that hardly moves is a click on a node or on an
// empty child place. Each paint draws only the exposed rectangle.
class TreeView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TreeView(const Player *player, QWidget *parent = nullptr);
    ~TreeView() override;

    const PaintOptions &paintOptions() const { return options_; }
    void setPaintOptions(const PaintOptions &options);
    // 1 at fit; above 1 the tree is drawn that many times larger.
    double zoom() const { return zoom_; }
    bool fitting() const { return fitting_; }
    // The zoom at which the whole tree fits the viewport.
    static constexpr double fitZoom() { return 1; }
    // The scene shown, in viewport pixels less the scroll.
    const Scene &scene();
    QRectF sceneRect() { return scene().rect; }
    // The part of the scene on screen.
    QRectF visibleSceneRect();
    // Whether the keys are large enough to be written.
    bool keysReadable();

    void fit();
    void zoomIn();
    void zoomOut();
    // Zooms by factor keeping the scene point under `anchor` (viewport pixels) in place.
    void zoomBy(double factor, QPointF anchor);

    // The player moved to another pair of steps: the scene may have grown, and a zoomed view
    // follows the step's marked nodes.
    void sceneChanged();
    // What a screen reader hears of the tree: the step's caption, then the shape of the tree
    // shown ("root 20; 20: left 10, right 30; ..."), as the accessible description.
    void describe(const QString &caption);

signals:
    void zoomChanged(double zoom, bool fitting);
    void nodeClicked(int32_t key);
    void slotClicked(int32_t parentKey, lab::Side side);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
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
    // The scene for the player's moment, built when it changed.
    void rebuild(bool force);
    // One scene built; false, and *out untouched, when memory runs out.
    bool buildScene(const Moment &moment, const SceneFrame &frame, Scene *out);
    // The viewport's part for the tree, above the legend's band.
    QSize treePort() const;
    // Viewport pixel of the scene's top left corner.
    QPointF origin() const;
    QPointF scenePoint(QPointF viewportPoint);
    // The part of the scene whose nodes get their labels: all of it at fit.
    QRectF labelledPart() const;
    // Builds the scene again when the part on screen has left the labelled part.
    void keepLabelled();
    // Scrolls smoothly so that the step's marked nodes are on screen.
    void follow();
    void scrollTo(QPoint value);

    const Player *player_;
    PaintOptions options_;
    SceneCache cache_;
    Scene scene_;
    bool dirty_ = true;
    // What scene_ was built from: the shapes are held, so no other can take their place.
    ShapePtr builtTo_, builtFrom_;
    const Step *builtToStep_ = nullptr, *builtFromStep_ = nullptr;
    double builtT_ = -1;
    double zoom_ = 1;
    bool fitting_ = true;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressAt_, dragFrom_;
    QVariantAnimation *scroll_ = nullptr;
};

}  // namespace lab
