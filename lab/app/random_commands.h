// lab/app/random_commands.h: the window's random keys and random trees, and their range.
#pragma once

#include <QObject>

class QMainWindow;

namespace lab {

class CommandRunner;
class KeyField;
class LabSettings;
class TreeView;

// Draws keys from the range the settings hold (chosen in a dialog, remembered): one key into
// the tree, or a new tree of as many keys as the user asks for. What could not be drawn is
// said: in the key field's message when every key of the range is in the tree, in the status
// bar when the range holds fewer keys than were asked for.
class RandomCommands : public QObject {
    Q_OBJECT
public:
    RandomCommands(LabSettings *settings, CommandRunner *runner, TreeView *view, KeyField *keyField, QMainWindow *window);

    void insertKey();
    // Asks for the number of keys; the new tree is shown whole.
    void makeTree();
    void chooseRange();

signals:
    // A new tree replaced the history.
    void treeMade();

private:
    LabSettings *settings_;
    CommandRunner *runner_;
    TreeView *view_;
    KeyField *keyField_;
    QMainWindow *window_;
};

}  // namespace lab
