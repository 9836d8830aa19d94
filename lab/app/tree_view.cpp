// lab/app/tree_view.cpp: the tree, painted by the scene painter, zoomed, fitted, panned and clicked.
#include "tree_view.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <new>

#include "lab/view/scene_painter.h"
#include "lab/view/shape_words.h"
#include "player.h"

namespace lab {
namespace {

// Shows the player's moment as a scene built on demand and painted inside a scroll area. Painting,
// hit tests and queries go through rebuild(), which returns early while the moment is the one last
// built; zooming, resizing and new options force a build. The scroll bars hold the pan, and
// origin() turns them, or the centring of a small picture, into the offset that painting, clicks
// and zooming share. The scroll bars' ranges must follow a new scene before a position is set,
// because a value outside the range is cut to it.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 256;
constexpr int kFollowMs = 350;

}  // namespace

TreeView::TreeView(const Player *player, QWidget *parent)
    : QAbstractScrollArea(parent), player_(player), scroll_(new QVariantAnimation(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt no longer clears the viewport before a paint, so paintEvent() has to fill the exposed
    // rectangle itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::OpenHandCursor);
    setMinimumSize(200, 150);
    scroll_->setDuration(kFollowMs);
    scroll_->setEasingCurve(QEasingCurve::InOutCubic);
    // One animated point drives both bars, so they ease together. Each change of a bar reaches
    // scrollContentsBy(), which repaints.
    connect(scroll_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        const QPointF at = v.toPointF();
        horizontalScrollBar()->setValue(int(std::lround(at.x())));
        verticalScrollBar()->setValue(int(std::lround(at.y())));
    });
}

TreeView::~TreeView() = default;

void TreeView::describe(const QString &caption) {
    const QString shape = player_->hasOperation() ? ShapeWords(*player_->step().shape) : ShapeWords(lab::Shape());
    // A caption that ends a sentence of its own is followed by the shape at once.
    const bool ended = !caption.isEmpty() && caption.back().isPunct();
    // Both values go into one arg() call, so a "%2" inside the caption is not taken for a place
    // marker. "Insert 5" gets a full stop before the shape; "Balanced!" gets only a space.
    const QString text = (ended ? tr("%1 %2", "the caption, then the tree's shape")
                                : tr("%1. %2", "the caption, then the tree's shape"))
                             .arg(caption, shape);
    // An unchanged text is not set again, so that assistive tools are not told of a change that
    // did not happen.
    if (text != accessibleDescription()) setAccessibleDescription(text);
}

void TreeView::setPaintOptions(const PaintOptions &options) {
    // rebuild() does not compare the options with those last drawn; the flag is what marks the
    // scene as stale.
    options_ = options;
    dirty_ = true;
    sceneChanged();
}

QSize TreeView::treePort() const {
    const bool visits = player_->hasOperation() && player_->step().order;
    // Rounded up so that the legend is not cut: a viewport 600 high with a band of 23.4 leaves 576
    // for the tree. The height stays at least 1, even when the band is taller than the viewport.
    const int band = int(std::ceil(Scene::LegendBand(options_, visits)));
    const QSize port = viewport()->size();
    return QSize(port.width(), std::max(1, port.height() - band));
}

void TreeView::rebuild(bool force) {
    const Moment m = player_->moment();
    const ShapePtr to = m.to ? m.to->shape : nullptr, from = m.from ? m.from->shape : nullptr;
    // Steps are compared as well as shapes, since two steps can share one shape and still differ
    // in their marks. Zoom, size and options are not looked at here: whoever changes them must
    // force the build or set dirty_.
    if (!force && !dirty_ && to == builtTo_ && from == builtFrom_ && m.to == builtToStep_ &&
        m.from == builtFromStep_ && m.t == builtT_)
        return;
    SceneFrame frame;
    frame.canvas = QSizeF(treePort());
    frame.zoom = zoom_;
    frame.legendUnderTree = false;
    frame.labelled = labelledPart();
    if (player_->hasOperation()) frame.steps = &player_->operation().steps;
    if (!buildScene(m, frame, &scene_)) return;  // the last picture stays, and the next paint tries again
    builtTo_ = to;
    builtFrom_ = from;
    builtToStep_ = m.to;
    builtFromStep_ = m.from;
    builtT_ = m.t;
    dirty_ = false;
}

bool TreeView::buildScene(const Moment &moment, const SceneFrame &frame, Scene *out) {
    // Out of memory, the view keeps what it shows rather than fail the step that changed it.
    try {
        *out = Scene::Build(moment, options_, frame, &cache_);
        return true;
    } catch (const std::bad_alloc &) {
        // This also applies when the scene was only a scratch one for follow(): the next rebuild()
        // then builds again even if the moment is the same.
        dirty_ = true;
        return false;
    }
}

QRectF TreeView::labelledPart() const {
    // Zoomed, the labels of what is on screen and of half a screen around it:
    // a big tree's labels all placed would cost a step far more than its picture.
    if (fitting_) return QRectF();
    const QSizeF port(treePort());
    // -origin() is the scene point at the viewport's top left. With a port of 800 by 600 scrolled
    // to (1000, 500), the part starts at (600, 200) and is 1600 by 1200.
    return QRectF(-origin(), port).adjusted(-port.width() / 2, -port.height() / 2, port.width() / 2, port.height() / 2);
}

void TreeView::keepLabelled() {
    // A null rectangle means that all labels were placed, and a dirty scene is due for a build
    // anyway.
    if (fitting_ || scene_.labelled.isNull() || dirty_) return;
    // Scrolling by less than half a screen from where the scene was built costs no new build. The
    // build leaves the scroll bars alone, so calling this from scrollContentsBy() does not loop.
    if (!scene_.labelled.contains(QRectF(-origin(), QSizeF(treePort())))) rebuild(true);
}

const Scene &TreeView::scene() {
    rebuild(false);
    return scene_;
}

// An empty scene has no keys to read and counts as readable.
bool TreeView::keysReadable() { return scene().empty || ScenePainter::Readable(scene(), 1); }

QRectF TreeView::visibleSceneRect() {
    // origin() depends on the size of the scene, so the scene has to be current first.
    rebuild(false);
    const QSize port = treePort();
    return QRectF(-origin(), QSizeF(port));
}

// The anchor has no effect here, because setZoom() puts both bars at 0 when fitting.
void TreeView::fit() { setZoom(1, true, QPointF()); }

// The anchor is the middle of the tree's part, not of the whole viewport, which includes the
// legend.
void TreeView::zoomIn() { zoomBy(kZoomStep, QRectF(QPointF(0, 0), QSizeF(treePort())).center()); }

void TreeView::zoomOut() { zoomBy(1 / kZoomStep, QRectF(QPointF(0, 0), QSizeF(treePort())).center()); }

void TreeView::zoomBy(double factor, QPointF anchor) { setZoom(zoom_ * factor, false, anchor); }

void TreeView::setZoom(double zoom, bool fitting, QPointF anchor) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // A scroll still running would overwrite the position set below.
    scroll_->stop();
    // The node nearest the anchor stays under it. The tree does not grow
    // evenly (its pills are set anew for the zoom, and a big tree's rows stay
    // on screen), so the scene point alone would drift off it.
    const QPointF before = scenePoint(anchor);
    // Squared distances are enough to compare. The index stays -1 when there is no node, and the
    // plain scene point is used instead.
    int32_t nearest = -1;
    double nearestDistance = 0;
    for (size_t i = 0; i < scene_.own; ++i) {
        const QPointF d = scene_.nodes[i].centre() - before;
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (nearest < 0 || distance < nearestDistance) {
            nearest = int32_t(i);
            nearestDistance = distance;
        }
    }
    // The node is remembered by key, since the build below replaces the list and an index could
    // then mean another node. The offset and the key size must be taken before that build too.
    const int32_t key = nearest >= 0 ? scene_.nodes[size_t(nearest)].key : 0;
    const QPointF offset = nearest >= 0 ? before - scene_.nodes[size_t(nearest)].centre() : before;
    const double was = scene_.keyPixels;
    const double ratio = zoom / zoom_;
    zoom_ = zoom;
    // Arriving at exactly 1 turns fitting on again: one step in and one out gives 1.25 * 0.8 = 1.
    fitting_ = fitting || zoom == 1.0;
    rebuild(true);
    // The new ranges come first; with the old ones, a position further out in an enlarged scene
    // would be cut short.
    updateScrollBars();
    if (!fitting_) {
        // The node may be gone if the build picked up a new moment; the scene point scaled by the
        // zoom ratio then serves.
        const int32_t i = nearest >= 0 ? scene_.indexOf(key) : -1;
        const QPointF want = i >= 0 ? scene_.nodes[size_t(i)].centre() + offset * (was > 0 ? scene_.keyPixels / was : ratio) - anchor
                                    : before * ratio - anchor;
        // Say the node moved from (100, 100) to (180, 150), the anchor (50, 40) was over (110,
        // 100), and keys grew from 10 to 20 pixels. The offset (10, 0) becomes (20, 0), so the
        // bars go to (200, 150) - (50, 40) = (150, 110).
        horizontalScrollBar()->setValue(static_cast<int>(std::lround(want.x())));
        verticalScrollBar()->setValue(static_cast<int>(std::lround(want.y())));
    } else {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    // The build above chose the labelled part from the old scroll position, so it is checked again
    // now that the bars have moved.
    keepLabelled();
    viewport()->update();
    emit zoomChanged(zoom_, fitting_);
}

void TreeView::sceneChanged() {
    const QRectF before = scene_.rect;
    rebuild(true);
    if (scene_.rect != before) updateScrollBars();
    if (!fitting_) follow();
    viewport()->update();
}

void TreeView::follow() {
    // The marked nodes of the step the player is heading to, where they will be.
    if (!player_->hasOperation()) return;
    SceneFrame frame;
    frame.canvas = QSizeF(treePort());
    frame.zoom = zoom_;
    frame.legendUnderTree = false;
    frame.steps = &player_->operation().steps;
    frame.labelled = QRectF(-2, -2, 1, 1);  // none: only where the nodes go is asked
    // The scene shown is that step's own unless the nodes are still on their way.
    const Moment shown = player_->moment();
    // While nodes are between two steps, scene_ holds passing positions; scrolling to those would
    // miss where the nodes end up.
    const bool moving = shown.from && shown.t < 1;
    Scene built;
    if (moving) {
        Moment at;
        // With no step to come from, the scene has the nodes at their final places.
        at.to = &player_->step();
        if (!buildScene(at, frame, &built)) return;
    }
    const Scene &target = moving ? built : scene_;
    // All of them when they fit on screen; else those that say what happens now (not the
    // path already passed, nor the nodes visited before).
    const unsigned background = (1u << unsigned(Role::Path)) | (1u << unsigned(Role::Visited));
    const double margin = target.keyPixels * 2;
    const QSize port = treePort();
    // When even those are too far apart, the lowest of them: where the operation works.
    QRectF all, strong, lowest;
    for (size_t i = 0; i < target.own; ++i) {
        const unsigned roles = target.nodes[i].roles;
        if (!roles) continue;
        const QRectF &box = target.nodes[i].box;
        all |= box;
        // A node is left out only if it has no role but the background ones; a node on the path
        // that also has another role counts as strong.
        if (!(roles & ~background)) continue;
        strong |= box;
        // y grows downwards, so the greatest top is the lowest node. Among equals the first is
        // kept.
        if (lowest.isNull() || box.top() > lowest.top()) lowest = box;
    }
    // The margin counts on both sides: with keys of 12 pixels it is 24, so marks 760 wide need 808
    // and do not fit a port of 800.
    auto fits = [&](const QRectF &r) {
        return r.width() + 2 * margin <= port.width() && r.height() + 2 * margin <= port.height();
    };
    QRectF marked = fits(all) || strong.isNull() ? all : fits(strong) ? strong : lowest;
    // No node is marked, so the view stays where the user left it.
    if (marked.isNull()) return;
    marked.adjust(-margin, -margin, margin, margin);
    const QPointF now(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF visible(now, QSizeF(port));
    if (visible.contains(marked)) return;
    // The least move that brings them on screen; centred when they cannot all be.
    auto axis = [](double lo, double hi, double from, double size) {
        // With 800 pixels showing 100 to 900, marks at 850 to 1000 give 200, marks at 50 to 150
        // give 50, and marks at 0 to 1000 are centred at 100.
        if (hi - lo > size) return (lo + hi - size) / 2;
        if (lo < from) return lo;
        if (hi > from + size) return hi - size;
        return from;
    };
    const QPointF want(axis(marked.left(), marked.right(), now.x(), port.width()),
                       axis(marked.top(), marked.bottom(), now.y(), port.height()));
    scrollTo(want.toPoint());
}

void TreeView::scrollTo(QPoint value) {
    // The margin can push the target past the edge of the scene, to -24 for example, which becomes
    // 0. The maximum is never below 0, as std::clamp requires.
    value.setX(std::clamp(value.x(), 0, horizontalScrollBar()->maximum()));
    value.setY(std::clamp(value.y(), 0, verticalScrollBar()->maximum()));
    const QPointF now(horizontalScrollBar()->value(), verticalScrollBar()->value());
    scroll_->stop();
    if (player_->instant()) {
        horizontalScrollBar()->setValue(value.x());
        verticalScrollBar()->setValue(value.y());
        return;
    }
    // Starting from the bars' present values lets a new target take over from an interrupted
    // scroll without a jump.
    scroll_->setStartValue(now);
    scroll_->setEndValue(QPointF(value));
    scroll_->start();
}

void TreeView::updateScrollBars() {
    const QSize port = treePort();
    // Rounded up so that the last part of a pixel can be reached: a scene 1000.3 wide in a port of
    // 800 scrolls to 201.
    const int h = std::max(0, static_cast<int>(std::ceil(scene_.rect.width() - port.width())));
    const int v = std::max(0, static_cast<int>(std::ceil(scene_.rect.height() - port.height())));
    horizontalScrollBar()->setRange(0, h);
    verticalScrollBar()->setRange(0, v);
    horizontalScrollBar()->setPageStep(port.width());
    verticalScrollBar()->setPageStep(port.height());
    horizontalScrollBar()->setSingleStep(std::max(1, port.width() / 20));
    verticalScrollBar()->setSingleStep(std::max(1, port.height() / 20));
}

// Each axis is decided by itself: a scene 600 wide in a port of 800 starts at x = 100 while its
// height may still scroll. Scrolled down by 250, it starts at y = -250.
QPointF TreeView::origin() const {
    const QSize port = treePort();
    const double width = scene_.rect.width(), height = scene_.rect.height();
    // A picture smaller than the viewport is centred; a larger one follows the scroll bars.
    const double x = width < port.width() ? (port.width() - width) / 2 : -horizontalScrollBar()->value();
    const double y = height < port.height() ? (port.height() - height) / 2 : -verticalScrollBar()->value();
    return QPointF(x, y);
}

QPointF TreeView::scenePoint(QPointF viewportPoint) {
    rebuild(false);
    return viewportPoint - origin();
}

void TreeView::paintEvent(QPaintEvent *event) {
    rebuild(false);
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().base());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSize port = treePort();
    painter.save();
    // The clip keeps a scrolled tree out of the legend's band. It and the translation are undone
    // before the legend and the note, which are placed in viewport pixels.
    painter.setClipRect(QRect(QPoint(0, 0), port));
    painter.translate(origin());
    // The exposed rectangle is cut to the tree's part and then moved into scene coordinates, which
    // the painter expects after the translation.
    const QRectF exposed = QRectF(event->rect()).intersected(QRectF(QPointF(0, 0), QSizeF(port))).translated(-origin());
    ScenePainter::Paint(painter, scene_, exposed);
    painter.restore();
    // The legend has its own place, under the tree, whatever the zoom and scroll.
    if (event->rect().bottom() >= port.height()) ScenePainter::PaintLegend(painter, scene_, QPointF(0, port.height()));
    if (!scene_.empty && !ScenePainter::Readable(scene_, 1)) {
        const QString note = tr("zoom in to read the keys");
        QFont f = font();
        painter.setFont(f);
        const QRectF box = QRectF(QPointF(0, 0), QSizeF(port)).adjusted(8, 6, -8, -6);
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(box, Qt::AlignTop | Qt::AlignRight | Qt::TextSingleLine, note);
    }
    if (hasFocus()) {
        // Focus stays visible: the platform's focus frame inside the viewport's edge.
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = viewport()->rect().adjusted(1, 1, -1, -1);
        option.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TreeView::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    dirty_ = true;
    // The build comes before the bars, since their ranges are taken from the new scene's size.
    rebuild(true);
    updateScrollBars();
}

bool TreeView::event(QEvent *event) {
    // The focus frame is drawn on the viewport, so a change of focus on this widget has to repaint
    // the viewport.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) viewport()->update();
    return QAbstractScrollArea::event(event);
}

bool TreeView::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        // Over a node, its full key (an elided one too), balance and height.
        auto *help = static_cast<QHelpEvent *>(event);
        const Scene &s = scene();
        if (const std::optional<int32_t> key = s.nodeAt(scenePoint(help->pos()))) {
            const SceneNode &n = s.nodes[size_t(s.indexOf(*key))];
            QToolTip::showText(help->globalPos(),
                               tr("Key %1: balance %2, height %3").arg(*key).arg(n.balance).arg(n.height), this);
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TreeView::wheelEvent(QWheelEvent *event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const double steps = event->angleDelta().y() / 120.0;
        // A usual wheel notch is 120 units, one zoom step. Finer devices give fractions: 60 zooms
        // by the square root of 1.25, so two such events equal one notch. A purely sideways turn
        // gives 0 and leaves the zoom alone.
        if (steps != 0) zoomBy(std::pow(kZoomStep, steps), event->position());
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void TreeView::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        dragging_ = false;
        // pressAt_ stays put to measure whether this is a drag; dragFrom_ moves on with each
        // event.
        pressAt_ = dragFrom_ = event->position().toPoint();
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void TreeView::mouseMoveEvent(QMouseEvent *event) {
    if (pressed_) {
        const QPoint at = event->position().toPoint();
        // Once past the threshold, the press stays a drag until release, even if the pointer
        // returns to its start.
        if (!dragging_ && (at - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            scroll_->stop();
            viewport()->setCursor(Qt::ClosedHandCursor);
        }
        if (dragging_) {
            // dragFrom_ is still the press point on the first drag event, so the distance used up
            // by the threshold is not lost.
            const QPoint delta = at - dragFrom_;
            dragFrom_ = at;
            // Subtracted so that the picture goes with the pointer: 10 pixels to the right lower
            // the bar's value by 10.
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
            verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void TreeView::mouseReleaseEvent(QMouseEvent *event) {
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        viewport()->setCursor(Qt::OpenHandCursor);
        if (!dragging_) {
            const QPointF at = scenePoint(event->position());
            const Scene &s = scene();
            // A node wins over an empty child place at the same point, so one click sends at most
            // one signal.
            if (const std::optional<int32_t> key = s.nodeAt(at))
                emit nodeClicked(*key);
            else if (const std::optional<Slot> slot = s.slotAt(at))
                emit slotClicked(slot->parentKey, slot->side);
        }
        dragging_ = false;
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TreeView::scrollContentsBy(int, int) {
    keepLabelled();
    // The whole viewport is repainted, because shifting its pixels would carry along the legend
    // and the note, which stay in place.
    viewport()->update();
}

}  // namespace lab
