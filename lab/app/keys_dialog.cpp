// lab/app/keys_dialog.cpp: the keys-and-controls panel (F1).
#include "keys_dialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lab {

// Shows a read-only table of commands and shortcuts under a paragraph on the mouse and the key
// field. The constructor builds the widgets once and leaves the words to refresh(), which empties
// the table and refills it from the action pointers in actions_, so those actions must still exist
// whenever it runs. A language change calls refresh() again, and the owner may call it too.
KeysDialog::KeysDialog(const QList<QAction *> &actions, QWidget *parent)
    : QDialog(parent), actions_(actions), table_(new QTableWidget(this)), controls_(new QLabel(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(controls_);
    layout->addWidget(table_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    controls_->setWordWrap(true);
    table_->setColumnCount(2);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    resize(560, 620);
    refresh();
}

void KeysDialog::refresh() {
    setWindowTitle(tr("Keys and Controls"));
    controls_->setText(
        tr("Type keys in the key field and press Enter to insert them; a list (30 20 10) is carried out one key "
           "at a time. Drag the tree to pan it, or use the scroll bars; Ctrl+wheel zooms. Tab moves between "
           "the controls."));
    table_->setHorizontalHeaderLabels({tr("Command"), tr("Shortcut")});
    table_->setRowCount(0);
    for (QAction *action : actions_) {
        // Skipped actions take no row, so the row number comes from the table and not from the
        // place in actions_.
        if (action->isSeparator() || action->menu() != nullptr || action->text().isEmpty()) continue;
        const int row = table_->rowCount();
        table_->insertRow(row);
        QString name = action->text();
        // Menu marks go: "&Open Lesson..." is listed as "Open Lesson". Both the three dots and the
        // single ellipsis character are taken out.
        name.remove(QLatin1Char('&'));
        name.remove(QStringLiteral("..."));
        name.remove(QStringLiteral("…"));
        QStringList keys;
        for (const QKeySequence &key : action->shortcuts()) keys << key.toString(QKeySequence::NativeText);
        table_->setItem(row, 0, new QTableWidgetItem(name));
        table_->setItem(row, 1, new QTableWidgetItem(keys.join(tr(" or "))));
    }
    table_->resizeColumnToContents(0);
}

void KeysDialog::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) refresh();
    QDialog::changeEvent(event);
}

}  // namespace lab
