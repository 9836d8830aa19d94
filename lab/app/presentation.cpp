// lab/app/presentation.cpp: presentation mode, for a projector.
#include "presentation.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "caption_line.h"
#include "tree_view.h"

namespace lab {
namespace {

constexpr double kCaptionScale = 1.8;  // the caption, read from the back of the room

// A key that a presenter's remote sends, given to the action or taken back.
void AddKey(QAction *action, QKeySequence key, bool on) {
    QList<QKeySequence> keys = action->shortcuts();
    keys.removeAll(key);
    if (on) keys << key;
    action->setShortcuts(keys);
}

}  // namespace

Presentation::Presentation(const PresentationParts &parts)
    : parts_(parts), bar_(new QToolBar(parts.window)), blank_(new QWidget(parts.window)), leave_(new QAction(this)) {
    bar_->setObjectName(QStringLiteral("presentationBar"));
    bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar_->setAutoFillBackground(true);
    bar_->setMovable(false);  // no handle: it is nobody's to drag
    for (QAction *a : parts_.controls) {
        bar_->addAction(a);
        // Whatever moves the tree on brings a blanked screen back.
        connect(a, &QAction::triggered, this, &Presentation::unblank);
    }
    bar_->addSeparator();
    leave_->setObjectName(QStringLiteral("leavePresentation"));
    connect(leave_, &QAction::triggered, parts_.toggle, [this] { parts_.toggle->setChecked(false); });
    bar_->addAction(leave_);
    for (QAction *a : bar_->actions())
        if (QWidget *button = bar_->widgetForAction(a)) button->setFocusPolicy(Qt::TabFocus);
    bar_->hide();
    retranslate();

    blank_->setObjectName(QStringLiteral("presentationBlank"));
    blank_->setAutoFillBackground(true);
    QPalette black = blank_->palette();
    black.setColor(QPalette::Window, Qt::black);
    blank_->setPalette(black);
    blank_->setCursor(Qt::BlankCursor);
    blank_->hide();

    barTimer_.setSingleShot(true);
    barTimer_.setInterval(kBarMs);
    connect(&barTimer_, &QTimer::timeout, this, [this] {
        if (bar_->underMouse()) {
            barTimer_.start();
            return;
        }
        bar_->hide();
        setPointerShown(false);  // as slide programs do, until the mouse moves again
    });
    parts_.blank->setEnabled(false);
}

Presentation::~Presentation() {
    if (active_) qApp->removeEventFilter(this);
    setPointerShown(true);
}

void Presentation::retranslate() {
    leave_->setText(tr("Leave Presentation (Esc)"));
    bar_->setAccessibleName(tr("Presentation controls"));
}

bool Presentation::blanked() const { return blank_->isVisible(); }

void Presentation::set(bool on) {
    if (on == active_) return;
    if (on)
        enter();
    else
        leave();
}

void Presentation::enter() {
    QMainWindow *window = parts_.window;
    active_ = true;
    focus_ = QApplication::focusWidget();
    hidden_.clear();
    // The menu bar, the status bar, and every toolbar and dock that shows now.
    std::vector<QWidget *> chrome = {window->menuBar(), window->statusBar()};
    for (QToolBar *bar : window->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly))
        if (bar != bar_) chrome.push_back(bar);
    for (QDockWidget *dock : window->findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly))
        chrome.push_back(dock);
    for (QWidget *w : chrome)
        if (w->isVisible()) {
            hidden_.emplace_back(w);
            w->hide();
        }

    PaintOptions options = parts_.view->paintOptions();
    options.presentation = true;
    parts_.view->setPaintOptions(options);
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * kCaptionScale);
    parts_.caption->setFont(font);
    // Edge to edge: no margin round the tree, no frame, no focus frame on it before the room
    // (the caption takes the focus, and screen readers read it as it changes).
    QLayout *column = window->centralWidget()->layout();
    margins_ = column->contentsMargins();
    column->setContentsMargins(QMargins(0, 0, 0, 8));  // the caption clear of the screen's edge
    frame_ = parts_.view->frameShape();
    parts_.view->setFrameShape(QFrame::NoFrame);

    // Hovering shows the bar: the central widgets report moves without a button held.
    tracking_.clear();
    QWidget *central = window->centralWidget();
    QList<QWidget *> hover = central->findChildren<QWidget *>();
    hover << central;
    for (QWidget *w : hover)
        if (!w->hasMouseTracking()) {
            tracking_.emplace_back(w);
            w->setMouseTracking(true);
        }
    qApp->installEventFilter(this);

    setRemoteKeys(true);
    parts_.blank->setEnabled(true);
    wasMaximized_ = window->isMaximized();
    window->showFullScreen();
    parts_.caption->setFocus(Qt::OtherFocusReason);
    placeOverlays();
}

void Presentation::leave() {
    QMainWindow *window = parts_.window;
    active_ = false;
    qApp->removeEventFilter(this);
    barTimer_.stop();
    bar_->hide();
    setPointerShown(true);
    parts_.blank->setChecked(false);
    setBlank(false);
    parts_.blank->setEnabled(false);
    setRemoteKeys(false);
    for (const QPointer<QWidget> &w : tracking_)
        if (w) w->setMouseTracking(false);
    tracking_.clear();

    PaintOptions options = parts_.view->paintOptions();
    options.presentation = false;
    parts_.view->setPaintOptions(options);
    parts_.caption->setFont(QApplication::font());
    window->centralWidget()->layout()->setContentsMargins(margins_);
    parts_.view->setFrameShape(frame_);

    if (wasMaximized_)
        window->showMaximized();
    else
        window->showNormal();
    for (const QPointer<QWidget> &w : hidden_)
        if (w) w->show();
    hidden_.clear();
    if (focus_ && focus_->isVisible()) focus_->setFocus(Qt::OtherFocusReason);
}

void Presentation::setRemoteKeys(bool on) {
    // Page Down is Go On's own key, everywhere: it plays on to the next stop.
    AddKey(parts_.stepBack, QKeySequence(Qt::Key_PageUp), on);
    AddKey(parts_.toggle, QKeySequence(Qt::Key_Escape), on);
}

void Presentation::setBlank(bool blank) {
    if (blank && !active_) return;
    if (blank) {
        placeOverlays();
        blank_->show();
        blank_->raise();
        bar_->hide();
    } else {
        blank_->hide();
    }
}

void Presentation::unblank() {
    if (parts_.blank->isChecked()) parts_.blank->setChecked(false);
}

void Presentation::setPointerShown(bool shown) {
    if (shown == pointerShown_) return;
    pointerShown_ = shown;
    if (shown)
        QGuiApplication::restoreOverrideCursor();
    else
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
}

void Presentation::showBar() {
    setPointerShown(true);
    if (blanked()) return;
    placeOverlays();
    bar_->show();
    bar_->raise();
    barTimer_.start();
}

// The bar across the top of the screen, clear of the caption at its foot; the blank over all.
void Presentation::placeOverlays() {
    const QRect all = parts_.window->rect();
    bar_->setGeometry(all.left(), all.top(), all.width(), bar_->sizeHint().height());
    blank_->setGeometry(all);
}

bool Presentation::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parts_.window && event->type() == QEvent::Resize) placeOverlays();
    if (event->type() == QEvent::KeyPress && blanked()) {
        // A step key at either end of the steps moves nothing, yet the tree comes back.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) unblank();
    }
    if (event->type() == QEvent::MouseMove) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget != nullptr && widget->window() == parts_.window) showBar();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lab
