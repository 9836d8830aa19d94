// lab/app/history_dock.cpp: the History dock, the session's history as a list.
#include "history_dock.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusFrame>
#include <QListView>
#include <QStyle>
#include <QVBoxLayout>

#include "history_model.h"

namespace lab {

HistoryDock::HistoryDock(const Session *session, QWidget *parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("historyDock"));
    // The list in a margin of the style's focus frame, which is drawn round the list while it
    // has the focus.
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    const int h = style()->pixelMetric(QStyle::PM_FocusFrameHMargin), v = style()->pixelMetric(QStyle::PM_FocusFrameVMargin);
    column->setContentsMargins(h, v, h, v);
    model_ = new HistoryModel(session, this);
    view_ = new QListView(box);
    view_->setObjectName(QStringLiteral("historyView"));
    view_->setModel(model_);
    view_->setItemDelegate(new HistoryDelegate(view_));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setUniformItemSizes(true);  // thousands of rows are laid out without measuring each
    column->addWidget(view_);
    setWidget(box);
    auto *focusFrame = new QFocusFrame(box);
    // The list, not the dock: focus moves while the window is being taken down too.
    connect(qApp, &QApplication::focusChanged, focusFrame, [list = view_, focusFrame](QWidget *, QWidget *now) {
        focusFrame->setWidget(now == list ? list : nullptr);
    });
    connect(view_, &QListView::clicked, this, &HistoryDock::onRowChosen);
    connect(view_, &QListView::activated, this, &HistoryDock::onRowChosen);
}

void HistoryDock::refresh() {
    model_->refresh();
    const QModelIndex current = model_->index(model_->currentRow());
    view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(current);
}

void HistoryDock::retranslate() {
    setWindowTitle(tr("History"));
    setAccessibleName(tr("History"));
    view_->setAccessibleName(tr("Operations so far"));
    view_->setToolTip(tr("The operations so far, each detour under the row it left from; click one to go to it"));
    model_->retranslate();
}

void HistoryDock::onRowChosen(const QModelIndex &index) {
    if (index.isValid()) emit goToRequested(model_->row(index.row()).target);
}

}  // namespace lab
