// lab/app/history_dock.h: the History dock, the session's history as a list.
#pragma once

#include <QDockWidget>

#include "lab/model/session.h"

class QListView;

namespace lab {

class HistoryModel;

// The session's rows in a list, each detour under the row it left from, with the current
// row selected and in view. The session owns the history; the dock only shows it. A click
// or Enter on a row asks to go there.
class HistoryDock : public QDockWidget {
    Q_OBJECT
public:
    explicit HistoryDock(const Session *session, QWidget *parent = nullptr);

    HistoryModel *model() const { return model_; }
    QListView *view() const { return view_; }

    // The session's rows read again, the current one selected and scrolled into view.
    void refresh();
    // Its words in the lab's language now.
    void retranslate();

signals:
    void goToRequested(HistoryPosition position);

private:
    void onRowChosen(const QModelIndex &index);

    HistoryModel *model_;
    QListView *view_;
};

}  // namespace lab
