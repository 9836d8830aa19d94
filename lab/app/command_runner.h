// lab/app/command_runner.h: the session's commands, and the player showing the session's line.
#pragma once

#include <QObject>
#include <vector>

#include "lab/model/command.h"
#include "lab/model/keys.h"
#include "lab/model/session.h"
#include "lab/model/step.h"
#include "samples.h"

namespace lab {

class MemoryGuard;
class Player;
struct Lesson;
struct LessonPlayback;

// Carries commands out on the session, which owns the history, and hands the player the
// session's current line. What the player shows and where the session stands are one: while
// the player shows operation i of the line, at any of its steps, the session stands just
// after entry i, so the History list marks it, Undo takes it back and a new operation goes
// after it (a detour when the line goes on from there).
class CommandRunner : public QObject {
    Q_OBJECT
public:
    CommandRunner(Session *session, Player *player, MemoryGuard *memory, QObject *parent);

    // Carries out commands one per operation; they join the history. Long runs open at their
    // end, short ones play. While the line is playing they join its end and play after what
    // is playing, so that no step of it goes unseen; while a traversal plays they wait for its end. What was carried out before memory ran
    // out joins the history all the same.
    void run(const std::vector<Command> &commands);
    // One command of `kind` for each key.
    void runKeys(CommandKind kind, const std::vector<int32_t> &keys);
    // Inserts a key of range not yet in the tree; false when every key of the range is in it.
    bool insertRandomKey(KeyRange range);
    // Starts again with n distinct keys of range, one entry each, shown at their end; the
    // keys drawn (fewer when the range holds fewer), or -1 when memory ran out before any was.
    int randomTree(int n, KeyRange range);
    void clear();
    // Starts again with the sample's keys.
    void sample(SampleKind kind);
    // Plays the traversal of the tree; it is no entry of the history.
    void traversal(Traversal order);
    // Starts the lesson: the history is dropped, the lesson's operations become its main
    // line, from an empty tree as its author saw them, and the player stands at its first step.
    void runLesson(const Lesson &lesson);

    // Undo and Redo: the session's, then the tree after it shown.
    void undo();
    void redo();
    // A row of the History list clicked: the tree after that entry.
    void goTo(HistoryPosition position);
    // Back on the lesson's line where it was left, at the step that was shown then.
    void backToLesson();
    // The playback of the lesson opened last (its traversals and stops), null before any.
    const LessonPlayback *lessonPlayback() const { return lessonPlayback_.get(); }

signals:
    // The history, or where the session stands in it, changed.
    void historyChanged();
    // Operations were carried out and joined the history (not a lesson started).
    void ran();

private:
    // run(), or a random tree when mayPlay is false: shown at its end, never played. A group
    // (not 0: its HistoryGroup tag) is one row of the History list and one step of Undo.
    void carryOut(const std::vector<Command> &commands, bool mayPlay, int group);
    // The player shown the current line at the operation of entry `entry`, its step `step`
    // (-1: its last).
    void showLine(size_t entry, int step, bool play);
    // The same at item `item` of the line as it plays (its entries, and a lesson's traversals).
    void showItems(size_t item, int step, bool play);
    // The current line as it plays: on the main line, the lesson's own playback (its
    // traversals and its stops) and the entries typed after it; on a detour, its entries, each
    // stopping at the end of its lesson line.
    std::shared_ptr<const LessonPlayback> lineItems() const;
    // The tree at the session's position: the last step of the entry before it.
    void showPosition();
    void onStepChanged();
    // The operations that waited for a traversal, once it no longer plays.
    void runWaiting();
    // Before the session may leave the main line: the step shown, to come back to.
    void noteLeaving();

    struct Place {
        size_t position = SIZE_MAX;  // the session's position on the main line; SIZE_MAX: none
        int operation = -1;         // the operation shown, -1: none
        int step = 0;
    };

    struct Waiting {
        std::vector<Command> commands;
        bool mayPlay = true;
        int group = 0;
    };

    Session *session_;
    Player *player_;
    MemoryGuard *memory_;
    bool lineShown_ = false;  // the player shows the session's line, not a traversal
    std::shared_ptr<const LessonPlayback> lessonPlayback_;  // the lesson opened last
    std::shared_ptr<const LessonPlayback> shown_;           // the line the player shows
    Place left_;              // where the main line was left
    std::vector<Waiting> waiting_;
};

}  // namespace lab
