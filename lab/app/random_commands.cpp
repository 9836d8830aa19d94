// lab/app/random_commands.cpp: the window's random keys and random trees, and their range.
#include "random_commands.h"

#include <QInputDialog>
#include <QMainWindow>
#include <QStatusBar>
#include <algorithm>

#include "command_runner.h"
#include "key_field.h"
#include "lab_settings.h"
#include "range_dialog.h"
#include "tree_view.h"

namespace lab {
namespace {

// Carries out the random key commands: each reads the range from the settings when it runs, so a
// range accepted in the dialog applies from the next command on. Drawing and inserting are left to
// the runner, whose result decides which message the user sees. This constant caps the size of a
// random tree, however wide the range.
constexpr int kRandomTreeMax = 100000;

}  // namespace

RandomCommands::RandomCommands(LabSettings *settings, CommandRunner *runner, TreeView *view, KeyField *keyField,
                       QMainWindow *window)
    : QObject(window), settings_(settings), runner_(runner), view_(view), keyField_(keyField), window_(window) {}

void RandomCommands::insertKey() {
    const KeyRange range = settings_->randomRange();
    if (!runner_->insertRandomKey(range))
        keyField_->showMessage(tr("Every key from %1 to %2 is in the tree").arg(range.low).arg(range.high));
}

void RandomCommands::makeTree() {
    bool ok = false;
    const KeyRange range = settings_->randomRange();
    // At most as many keys as the range holds.
    const int most = int(std::min<int64_t>(kRandomTreeMax, int64_t(range.high) - range.low + 1));
    // Starts at 10, or at the range's size when that is smaller: 1 to 6 offers 6.
    const int n = QInputDialog::getInt(window_, tr("Random Tree"),
                                       tr("Number of keys (drawn from %1 to %2):").arg(range.low).arg(range.high),
                                       std::min(10, most), 1, most, 1, &ok);
    // Cancelling leaves both the tree and the view's fit as they were.
    if (!ok) return;
    view_->fit();  // a new tree is shown whole
    const int keys = runner_->randomTree(n, range);
    if (keys >= 0) emit treeMade();
    // A negative result gives neither signal nor message; a short count, such as 6 keys for 10
    // asked, gives both.
    if (keys >= 0 && keys < n)
        window_->statusBar()->showMessage(
            tr("The range %1 to %2 holds only %3 keys").arg(range.low).arg(range.high).arg(keys));
}

void RandomCommands::chooseRange() {
    RangeDialog dialog(settings_->randomRange(), window_);
    if (dialog.exec() == QDialog::Accepted) settings_->setRandomRange(dialog.range());
}

}  // namespace lab
