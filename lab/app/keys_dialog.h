// lab/app/keys_dialog.h: the keys-and-controls panel (F1).
#pragma once

#include <QDialog>
#include <QList>

class QAction;
class QTableWidget;
class QLabel;

namespace lab {

// Lists every command of the menus with its shortcut, and the controls of the mouse and the
// key field. Built from the actions themselves, so it always says what the menus do.
class KeysDialog : public QDialog {
    Q_OBJECT
public:
    KeysDialog(const QList<QAction *> &actions, QWidget *parent = nullptr);
    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    QList<QAction *> actions_;
    QTableWidget *table_;
    QLabel *controls_;
};

}  // namespace lab
