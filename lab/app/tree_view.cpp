// lab/app/tree_view.cpp: the tree, painted by the scene painter, zoomed, fitted and panned.
#include "tree_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "player.h"

namespace lab {
namespace {

// Shows the player's current moment in a scrollable viewport. scene_ caches the picture's bounds,
// zoom_ scales them and the scroll bars hold the offset; origin() combines the three into the
// position that paintEvent() draws from. Zoom changes go through setZoom(), which also updates the
// scroll bars and tells listeners. The owner has to call sceneChanged() when the player's steps
// change, since the view connects to no player signal.
constexpr double kZoomStep = 1.25;
// Stays above zero because setZoom() divides by the current zoom.
constexpr double kMinZoom = 1e-4;
constexpr double kMaxZoom = 8;
// A fitted tree of a few nodes is not blown up beyond this.
constexpr double kMaxFitZoom = 2;

}  // namespace

// The player must be non-null and outlive the view: it is read here and at every paint.
TreeView::TreeView(const Player *player, QWidget *parent) : QAbstractScrollArea(parent), player_(player) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt does not clear the background with this attribute, so paintEvent() must fill all of the
    // exposed area.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::OpenHandCursor);
    setMinimumSize(200, 150);
    scene_ = ScenePainter::SceneRect(player_->moment(), options_);
}

void TreeView::setPaintOptions(const PaintOptions &options) {
    options_ = options;
    sceneChanged();
}

double TreeView::fitZoom() const {
    const QSize port = viewport()->size();
    if (scene_.width() <= 0 || scene_.height() <= 0 || port.isEmpty()) return 1;
    // The tighter side decides: an 800 by 600 viewport and a 1000 by 400 scene give min(0.8, 1.5)
    // = 0.8.
    const double z = std::min(port.width() / scene_.width(), port.height() / scene_.height());
    return std::clamp(z, kMinZoom, kMaxFitZoom);
}

void TreeView::fit() { setZoom(fitZoom(), true, QPointF()); }

void TreeView::zoomIn() { zoomBy(kZoomStep, QRectF(viewport()->rect()).center()); }

void TreeView::zoomOut() { zoomBy(1 / kZoomStep, QRectF(viewport()->rect()).center()); }

void TreeView::zoomBy(double factor, QPointF anchor) { setZoom(zoom_ * factor, false, anchor); }

void TreeView::setZoom(double zoom, bool fitting, QPointF anchor) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // The scene point under the anchor stays under it.
    const QPointF scenePoint = (anchor - origin()) / zoom_;
    zoom_ = zoom;
    fitting_ = fitting;
    // The ranges have to grow first, because a scroll bar clamps setValue() to its range.
    updateScrollBars();
    if (!fitting) {
        // Going from zoom 1 to 2 with the anchor at 100 and the origin at 0, scene offset 100
        // lands at 200, so the bar moves to 100.
        const QPointF want = scenePoint * zoom_ - anchor;
        horizontalScrollBar()->setValue(static_cast<int>(std::lround(want.x())));
        verticalScrollBar()->setValue(static_cast<int>(std::lround(want.y())));
    }
    viewport()->update();
    emit zoomChanged(zoom_, fitting_);
}

void TreeView::sceneChanged() {
    const QRectF scene = ScenePainter::SceneRect(player_->moment(), options_);
    if (scene != scene_) {
        scene_ = scene;
        // Fitting recomputes the zoom for the new bounds; otherwise the user's zoom stays and the
        // scroll ranges change.
        if (fitting_)
            setZoom(fitZoom(), true, QPointF());
        else
            updateScrollBars();
    }
    viewport()->update();
}

void TreeView::updateScrollBars() {
    const QSize port = viewport()->size();
    const double width = scene_.width() * zoom_, height = scene_.height() * zoom_;
    // Rounded up so that the last fraction of a pixel can be reached; 0 when the picture fits, as
    // with 700 wide in 800.
    const int h = std::max(0, static_cast<int>(std::ceil(width - port.width())));
    const int v = std::max(0, static_cast<int>(std::ceil(height - port.height())));
    horizontalScrollBar()->setRange(0, h);
    verticalScrollBar()->setRange(0, v);
    horizontalScrollBar()->setPageStep(port.width());
    verticalScrollBar()->setPageStep(port.height());
    horizontalScrollBar()->setSingleStep(std::max(1, port.width() / 20));
    verticalScrollBar()->setSingleStep(std::max(1, port.height() / 20));
}

QPointF TreeView::origin() const {
    const QSize port = viewport()->size();
    const double width = scene_.width() * zoom_, height = scene_.height() * zoom_;
    // A picture smaller than the viewport is centred; a larger one follows the scroll bars.
    const double x = width < port.width() ? (port.width() - width) / 2 : -horizontalScrollBar()->value();
    const double y = height < port.height() ? (port.height() - height) / 2 : -verticalScrollBar()->value();
    return QPointF(x, y);
}

void TreeView::paintEvent(QPaintEvent *event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().base());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QTransform transform;
    // Applied to a point from the last call to the first: the scene's corner goes to zero, then
    // comes the scale, then the move to origin().
    transform.translate(origin().x(), origin().y());
    transform.scale(zoom_, zoom_);
    transform.translate(-scene_.left(), -scene_.top());
    painter.setTransform(transform);
    const QRectF exposed = transform.inverted().mapRect(QRectF(event->rect()));
    ScenePainter::Paint(painter, player_->moment(), options_, exposed);
    if (hasFocus()) {
        // Focus stays visible: a frame inside the viewport's edge.
        painter.resetTransform();
        QPen pen(palette().color(QPalette::Highlight), 2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Inset by half the pen's width of 2, so the whole stroke lies inside the viewport.
        painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
    }
}

void TreeView::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    if (fitting_)
        setZoom(fitZoom(), true, QPointF());
    else
        updateScrollBars();
}

void TreeView::wheelEvent(QWheelEvent *event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // 120 units are one notch of a usual wheel; a finer device sending 60 gives half a step, a
        // factor of about 1.118.
        const double steps = event->angleDelta().y() / 120.0;
        if (steps != 0) zoomBy(std::pow(kZoomStep, steps), event->position());
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void TreeView::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragFrom_ = event->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void TreeView::mouseMoveEvent(QMouseEvent *event) {
    if (dragging_) {
        const QPoint at = event->position().toPoint();
        const QPoint delta = at - dragFrom_;
        dragFrom_ = at;
        // Subtracted, so the picture follows the pointer: a drag 10 pixels right lowers the value
        // by 10.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void TreeView::mouseReleaseEvent(QMouseEvent *event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        viewport()->setCursor(Qt::OpenHandCursor);
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TreeView::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace lab
