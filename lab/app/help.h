// lab/app/help.h: the Help menu's panels.
#pragma once

#include <QCoreApplication>

class QMainWindow;

namespace lab {

class KeysDialog;

// The keys-and-controls panel, made the first time it is asked for from the window's menus,
// and the about box.
class Help {
    Q_DECLARE_TR_FUNCTIONS(lab::Help)
public:
    explicit Help(QMainWindow *window) : window_(window) {}

    void showKeys();
    void showAbout();
    // The panel's words again, in the lab's language now.
    void refresh();

private:
    QMainWindow *window_;
    KeysDialog *keys_ = nullptr;  // owned by the window, once made
};

}  // namespace lab
