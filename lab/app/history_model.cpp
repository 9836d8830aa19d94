// lab/app/history_model.cpp: the session's history as the rows of the History list.
#include "history_model.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <new>

#include "samples.h"

namespace lab {

// Holds a copy of the session's rows and answers the view from it, so a change in the session
// shows only once refresh() has read the rows again. refresh() weighs the new copy against the old
// one and either resets the whole model or tells just the two rows between which the current mark
// moved. current_ stays 0 after construction until the first refresh() finds the marked row. The
// delegate asks the model for DepthRole and turns it into an indent, both when it paints and when
// it measures.
HistoryModel::HistoryModel(const Session *session, QObject *parent) : QAbstractListModel(parent), session_(session) {
    rows_ = session_->rows();
}

int HistoryModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant HistoryModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return QVariant();
    const HistoryRow &r = rows_[size_t(index.row())];
    const bool start = r.index == HistoryRow::kStart;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return start ? tr("<empty tree>") : TextFor(r);
    case Qt::ToolTipRole:
        // The order decides: a row that changed nothing gets this tip whatever its depth or number
        // of entries.
        if (r.noOp) return tr("Changed nothing: kept for replay, skipped by Undo and Redo");
        if (r.entries > 1) return tr("%1 operations, one change: Undo and Redo take them together").arg(r.entries);
        return r.depth > 0 ? tr("A detour from the lesson; the lesson is kept whole") : QVariant();
    case Qt::ForegroundRole:
        if (r.noOp) return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return QVariant();
    case Qt::FontRole:
        if (r.noOp) {
            QFont font = QApplication::font();
            font.setItalic(true);
            return font;
        }
        return QVariant();
    case DepthRole:
        return r.depth;
    case NoOpRole:
        return r.noOp;
    default:
        return QVariant();
    }
}

void HistoryModel::refresh() {
    // Read into a local first, so that rows_ is still untouched if rows() throws.
    std::vector<HistoryRow> rows;
    try {
        rows = session_->rows();
    } catch (const std::bad_alloc &) {
        // Without memory for the list, it shows nothing until the next change; the history is whole.
        beginResetModel();
        // The swap gives the old storage back; clear() would keep the capacity.
        std::vector<HistoryRow>().swap(rows_);
        current_ = 0;
        endResetModel();
        return;
    }
    int current = 0;
    for (size_t i = 0; i < rows.size(); i++)
        if (rows[i].current) current = int(i);
    // Rows count as the same when their number, and each line and index in order, agree; the
    // current mark may differ.
    bool same = rows.size() == rows_.size();
    for (size_t i = 0; same && i < rows.size(); i++)
        same = rows[i].line == rows_[i].line && rows[i].index == rows_[i].index;
    if (!same) {
        beginResetModel();
        rows_ = std::move(rows);
        // Set inside the reset, so that whoever answers modelReset reads the new currentRow().
        current_ = current;
        endResetModel();
        return;
    }
    // Taken over even when the list is the same, because the marks inside the rows may have moved.
    // If the mark goes from row 4 to row 2, rows 4 and 2 are told and the view keeps its place.
    rows_ = std::move(rows);
    if (current == current_) return;
    const int before = current_;
    current_ = current;
    emit dataChanged(index(before), index(before));
    emit dataChanged(index(current), index(current));
}

void HistoryModel::retranslate() {
    // An empty list has no last row: the index would be asked for row -1.
    if (!rows_.empty()) emit dataChanged(index(0), index(int(rows_.size()) - 1));
}

QString HistoryModel::TextFor(const HistoryRow &row) {
    if (row.group == 0) return TextFor(row.command);
    // No English plural forms are installed: the words for one are their own.
    if (row.group == kRandomTreeGroup)
        return row.inserts == 1 ? tr("Random tree of 1 key") : tr("Random tree of %1 keys").arg(row.inserts);
    // A sample kind of value 2 has the tag 16 + 2 = 18. A tag that fits no sample falls through to
    // the plain count below.
    for (const Sample &sample : Samples())
        if (row.group == kSampleGroup + int(sample.kind)) return tr("Sample: %1").arg(SampleName(sample));
    return row.entries == 1 ? TextFor(row.command) : tr("%1 operations").arg(row.entries);
}

QString HistoryModel::TextFor(const Command &command) {
    const QString key = QString::number(command.key);
    switch (command.kind) {
    case CommandKind::Insert:
        return tr("Insert %1").arg(key);
    case CommandKind::Delete:
        return tr("Delete %1").arg(key);
    case CommandKind::Find:
        return tr("Find %1").arg(key);
    case CommandKind::Clear:
        break;
    }
    return tr("Clear");
}

void HistoryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    QStyleOptionViewItem indented = option;
    // Only the left edge moves, so the row gets narrower: at depth 2 it starts 40 pixels further
    // in and ends where it did.
    indented.rect.setLeft(option.rect.left() + kIndent * index.data(HistoryModel::DepthRole).toInt());
    QStyledItemDelegate::paint(painter, indented, index);
}

QSize HistoryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Widened by the same indent as paint() uses; the two must agree or deep rows would be cut
    // short.
    return QSize(size.width() + kIndent * index.data(HistoryModel::DepthRole).toInt(), size.height());
}

}  // namespace lab
