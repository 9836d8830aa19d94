// lab/app/command_runner.h: the session's commands, with the undo stack kept in step.
#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "lab/model/command.h"
#include "lab/model/keys.h"
#include "lab/model/step.h"
#include "samples.h"

class QUndoStack;
class QUndoView;

namespace lab {

class MemoryGuard;
class Player;
class Session;
struct Lesson;
struct LessonPlayback;

// Carries commands out on the session, puts each entry the session made on the undo stack,
// and hands the entries to the player. When the stack undoes or redoes, the player shows the
// entry the session stands at.
class CommandRunner : public QObject {
    Q_OBJECT
public:
    CommandRunner(Session *session, QUndoStack *stack, Player *player, QUndoView *history, MemoryGuard *memory,
                  QObject *parent);

    // Carries out commands one per operation; they join the history. Long runs open at their
    // end, short ones play. What was carried out before memory ran out joins it all the same.
    void run(const std::vector<Command> &commands);
    // One command of `kind` for each key.
    void runKeys(CommandKind kind, const std::vector<int32_t> &keys);
    // Inserts a key of range not yet in the tree; false when every key of the range is in it.
    bool insertRandomKey(KeyRange range);
    // Starts again with n distinct keys of range, one entry of the undo stack; the keys drawn
    // (fewer when the range holds fewer), or -1 when memory ran out before any was.
    int randomTree(int n, KeyRange range);
    void clear();
    // Starts again with the sample's keys.
    void sample(SampleKind kind);
    // Plays the traversal of the tree; it is no entry of the history.
    void traversal(Traversal order);
    // The lesson's operations, from an empty tree as its author saw them, join the history;
    // playback stands at its first step.
    void runLesson(const Lesson &lesson);
    // The session's entries from first on join the undo stack, one row each.
    void pushEntriesFrom(size_t first);
    enum class Show { Play, Start, End };
    // Hands entries [first, end) to the player: playing, paused at the start, or at the end.
    void showEntries(size_t first, size_t end, Show show);
    // Hands a lesson's operations to the player, standing at the first step; Play stops
    // where the lesson says.
    void showLesson(std::shared_ptr<const LessonPlayback> playback);
    // The playback of the lesson opened last (its traversals and stops), null before any.
    const LessonPlayback *lessonPlayback() const { return lessonPlayback_.get(); }

signals:
    // The history or what it can do changed.
    void historyChanged();

private:
    void onIndexChanged();
    // The clear (if any) and the keys of a random tree, as one entry of the undo stack.
    void runRandomTree(const std::vector<Command> &commands, int keys);

    Session *session_;
    QUndoStack *stack_;
    Player *player_;
    QUndoView *history_;
    MemoryGuard *memory_;
    bool pushing_ = false;
    std::shared_ptr<const LessonPlayback> lessonPlayback_;
};

}  // namespace lab
