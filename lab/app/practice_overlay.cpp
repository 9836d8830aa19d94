// lab/app/practice_overlay.cpp: practice's marks over the tree view.
#include "practice_overlay.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "lab/view/hint_words.h"
#include "practice_controller.h"
#include "tree_view.h"

namespace lab {

// Draws a transparent layer over the tree view's viewport. The controller's changed signal
// schedules a repaint, and paintEvent then reads the targets and focus afresh, so no copy of the
// question is kept here. Target boxes come from the view's scene and are shifted into viewport
// coordinates. An event filter on the viewport keeps the layer the same size.
PracticeOverlay::PracticeOverlay(PracticeController *practice, TreeView *view)
    : QWidget(view->viewport()), practice_(practice), view_(view) {
    setObjectName(QStringLiteral("practiceOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(view->viewport()->rect());
    view->viewport()->installEventFilter(this);
    connect(practice_, &PracticeController::changed, this, qOverload<>(&QWidget::update));
    show();
}

bool PracticeOverlay::eventFilter(QObject *watched, QEvent *event) {
    // Qt does not resize a child along with its parent unless a layout does it, so the size is
    // copied here. The event still goes on to the viewport.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PracticeOverlay::paintEvent(QPaintEvent *) {
    if (!practice_->asking()) return;
    const std::vector<PracticeTarget> targets = practice_->targets();
    if (targets.empty()) return;
    const Scene &scene = view_->scene();
    // Scene to widget coordinates: with the visible rect starting at (100, 50), a box at (120, 80)
    // is drawn at (20, 30).
    const QPointF shift = -view_->visibleSceneRect().topLeft();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ring(0x1f, 0x6f, 0xd0);
    auto boxOf = [&](const PracticeTarget &t) {
        if (t.kind == PracticeTarget::Place) return scene.slotBox({t.key, t.side}).translated(shift);
        const int32_t i = scene.indexOf(t.key);
        // A key not in the scene gives an empty box, which the focus mark below skips.
        return i < 0 ? QRectF() : scene.nodes[size_t(i)].box.translated(shift);
    };
    for (const PracticeTarget &t : targets) {
        if (t.kind != PracticeTarget::Place) continue;
        const QRectF box = boxOf(t);
        // Three tenths of the shorter side, held to 4 to 12: a side of 30 gives 9, 10 gives 4, 60
        // gives 12.
        const double r = std::clamp(std::min(box.width(), box.height()) * 0.3, 4.0, 12.0);
        p.setPen(QPen(ring, 2, Qt::DashLine));
        p.setBrush(QColor(0x1f, 0x6f, 0xd0, 40));
        p.drawEllipse(box.center(), r, r);
    }
    const int focus = practice_->focus();
    if (focus < 0 || focus >= int(targets.size())) return;
    const PracticeTarget &t = targets[size_t(focus)];
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x6a, 0x00, 0xc8), 3));  // violet: no colour of the picture
    if (t.kind == PracticeTarget::Nothing) {
        // The question's "nothing" has no place in the tree: it is written in the corner.
        const QString text = QStringLiteral("\u25b8 ") + NothingText(practice_->run()->current()->kind);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        // The text's rect is relative to its baseline, so its top is negative; adding the ascent
        // brings it down inside the corner.
        const QRectF box = QFontMetricsF(f).boundingRect(text).adjusted(-6, -4, 6, 4).translated(12, 12 + QFontMetricsF(f).ascent());
        p.drawRoundedRect(box, 4, 4);
        p.drawText(box, Qt::AlignCenter, text);
        return;
    }
    const QRectF box = boxOf(t);
    if (box.isEmpty()) return;
    // The radius is half the grown height, so the ends are round: a box 40 high becomes 48, with
    // radius 24.
    p.drawRoundedRect(box.adjusted(-4, -4, 4, 4), box.height() / 2 + 4, box.height() / 2 + 4);
}

}  // namespace lab
