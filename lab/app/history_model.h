// lab/app/history_model.h: the session's history as the rows of the History list.
#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <vector>

#include "lab/model/session.h"

namespace lab {

// The tags the window runs its groups with (Session::runGroup), by which the History list
// names a group's row. A sample's tag is kSampleGroup plus its SampleKind.
enum HistoryGroup : int { kRandomTreeGroup = 1, kSampleGroup = 16 };

// The session's rows (Session::rows()): the empty tree, the main line, each detour under the
// row it left from. The session owns the history; this only shows it. An entry that changed
// nothing (a find, a present key, an absent key) is shown dimmed; it is no step of Undo.
class HistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        DepthRole = Qt::UserRole,  // int: 0 for the main line, one more for each detour level
        NoOpRole,                  // bool: the entry changed nothing
    };

    explicit HistoryModel(const Session *session, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Reads the session's rows again. When only the current row moved, the rows stay and
    // only the two that changed are told; otherwise the list is laid out anew. Without the
    // memory for them, the list is empty until the next refresh.
    void refresh();
    // The words changed language: every row is told.
    void retranslate();
    const HistoryRow &row(int i) const { return rows_[size_t(i)]; }
    int currentRow() const { return current_; }  // 0 (the start) when the list is empty

    // The history's words for command, in the lab's language now.
    static QString TextFor(const Command &command);
    // The words of a row: its command's, or its group's.
    static QString TextFor(const HistoryRow &row);

private:
    const Session *session_;
    std::vector<HistoryRow> rows_;
    int current_ = 0;
};

// Draws each row of the History list indented by its depth, so that a detour stands under
// the row it left from.
class HistoryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kIndent = 20;  // pixels per level

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

}  // namespace lab
