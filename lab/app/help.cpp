// lab/app/help.cpp: the Help menu's panels.
#include "help.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "keys_dialog.h"

namespace lab {

// Opens the help panels over the main window. The keys panel is built on first request from the
// window's menus and then reused, its words refreshed before each showing; a language change
// before that has nothing to update.
void Help::showKeys() {
    if (keys_ == nullptr) {
        // Submenu openers, separators and actions without a shortcut are left out, and an action
        // found in two menus is listed once.
        QList<QAction *> all;
        for (QMenu *menu : window_->menuBar()->findChildren<QMenu *>())
            for (QAction *a : menu->actions())
                if (!all.contains(a) && a->menu() == nullptr && !a->isSeparator() && !a->shortcuts().isEmpty()) all << a;
        keys_ = new KeysDialog(all, window_);
    }
    keys_->refresh();
    keys_->show();
    keys_->raise();
    keys_->activateWindow();
}

void Help::showAbout() {
    QMessageBox::about(window_, tr("About Veltrom Lab"),
                       tr("<h3>Veltrom Lab %1</h3>"
                          "<p>Shows step by step how an AVL tree keeps its balance: the search path, the heights, "
                          "the node out of balance and the rotation that mends it.</p>"
                          "<p>Copyright © the Veltrom authors. Free software under the MIT licence.</p>")
                           .arg(QStringLiteral(VELTROM_VERSION)));
}

void Help::refresh() {
    if (keys_ != nullptr) keys_->refresh();
}

}  // namespace lab
