// lab/app/command_runner.cpp: the session's commands, with the undo stack kept in step.
#include "command_runner.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QUndoStack>
#include <QUndoView>
#include <new>

#include "lab/lesson/lesson.h"
#include "lesson_runner.h"
#include "lab/model/operations.h"
#include "lab/model/session.h"
#include "memory_guard.h"
#include "operation_command.h"
#include "player.h"

namespace lab {
namespace {

// A list of more operations than this opens at its end instead of playing.
constexpr size_t kPlayAtMost = 16;

uint64_t ChooseSeed() { return QRandomGenerator::global()->generate64(); }

std::vector<int32_t> KeysOf(const Shape &shape) {
    std::vector<int32_t> keys;
    keys.reserve(shape.nodes.size());
    for (const ShapeNode &node : shape.nodes) keys.push_back(node.key);
    return keys;
}

}  // namespace

CommandRunner::CommandRunner(Session *session, QUndoStack *stack, Player *player, QUndoView *history,
                             MemoryGuard *memory, QObject *parent)
    : QObject(parent), session_(session), stack_(stack), player_(player), history_(history), memory_(memory) {
    connect(stack_, &QUndoStack::indexChanged, this, &CommandRunner::onIndexChanged);
}

void CommandRunner::run(const std::vector<Command> &commands) {
    if (commands.empty()) return;
    const size_t first = session_->position();
    const bool whole = memory_->run([this, &commands] { session_->run(commands); }, QString());
    const size_t done = session_->position() - first;
    pushEntriesFrom(first);
    showEntries(first, session_->position(), done <= kPlayAtMost ? Show::Play : Show::End);
    if (!whole) memory_->report(tr("%1 of the %2 operations were carried out.").arg(done).arg(commands.size()));
}

void CommandRunner::runKeys(CommandKind kind, const std::vector<int32_t> &keys) {
    std::vector<Command> commands;
    for (int32_t key : keys) commands.push_back(Command{kind, key});
    run(commands);
}

bool CommandRunner::insertRandomKey(KeyRange range) {
    std::vector<int32_t> keys;
    if (!memory_->run([&] { keys = RandomKeys(1, ChooseSeed(), range, KeysOf(session_->tree().shape())); },
                      tr("No key was inserted.")))
        return true;
    if (keys.empty()) return false;
    run({Command{CommandKind::Insert, keys[0]}});
    return true;
}

int CommandRunner::randomTree(int n, KeyRange range) {
    std::vector<Command> commands;
    std::vector<int32_t> keys;
    if (!memory_->run(
            [&] {
                if (session_->tree().size() > 0) commands.push_back(Command{CommandKind::Clear, 0});
                keys = RandomKeys(uint32_t(n), ChooseSeed(), range, {});
                for (int32_t key : keys) commands.push_back(Command{CommandKind::Insert, key});
            },
            tr("No tree was made.")))
        return -1;
    runRandomTree(commands, int(keys.size()));
    return int(keys.size());
}

void CommandRunner::clear() {
    bool some = false;
    if (!memory_->run([&] { some = session_->tree().size() > 0; }, tr("The tree was not cleared."))) return;
    if (some) run({Command{CommandKind::Clear, 0}});
}

void CommandRunner::sample(SampleKind kind) {
    std::vector<Command> commands;
    if (!memory_->run(
            [&] {
                if (session_->tree().size() > 0) commands.push_back(Command{CommandKind::Clear, 0});
                for (const Command &c : SampleCommands(kind)) commands.push_back(c);
            },
            tr("The sample was not started.")))
        return;
    run(commands);
}

void CommandRunner::traversal(Traversal order) {
    OperationPtr traversal;
    if (!memory_->run([&] { traversal = std::make_shared<const Operation>(BuildTraversal(session_->tree(), order)); },
                      tr("The traversal cannot be shown.")))
        return;
    player_->setOperations({traversal}, 0, 0, true);
}

void CommandRunner::runLesson(const Lesson &lesson) {
    const size_t first = session_->position();
    size_t lessonStart = first;
    auto playback = std::make_shared<LessonPlayback>();
    // The lesson's pictures start from an empty tree, as its author saw them.
    const bool whole = memory_->run(
        [&] {
            if (session_->tree().size() > 0) session_->run(Command{CommandKind::Clear, 0});
            lessonStart = session_->position();
            RunLesson(*session_, lesson, playback.get());
        },
        QString());
    pushEntriesFrom(first);
    // Playback stands at the lesson's first step, waiting for the teacher.
    lessonPlayback_ = playback;
    showLesson(playback);
    if (!whole)
        memory_->report(tr("Only the first %n operation(s) of the lesson were carried out.", nullptr,
                           int(session_->position() - lessonStart)));
}

void CommandRunner::runRandomTree(const std::vector<Command> &commands, int keys) {
    // One row of the history, and the tree at once: its keys are not played one by one.
    const size_t first = session_->position();
    const bool whole = memory_->run([this, &commands] { session_->run(commands); }, QString());
    if (!whole) {
        // Not the tree asked for: what was made are rows of their own, as typed keys are.
        const size_t done = session_->position() - first;
        pushEntriesFrom(first);
        showEntries(first, session_->position(), Show::End);
        memory_->report(tr("%1 of the %2 operations were carried out.").arg(done).arg(commands.size()));
        return;
    }
    pushing_ = true;
    stack_->push(OperationCommand::RandomTree(session_, keys, session_->position() - first));
    pushing_ = false;
    emit historyChanged();
    showEntries(first, session_->position(), Show::End);
}

void CommandRunner::pushEntriesFrom(size_t first) {
    // The history view rebuilds its list at every push: for a long run it looks once, at the end.
    const bool many = session_->position() - first > 1;
    if (many) history_->setStack(nullptr);
    pushing_ = true;
    for (size_t i = first; i < session_->position(); i++)
        stack_->push(new OperationCommand(session_, session_->command(i)));
    pushing_ = false;
    if (many) history_->setStack(stack_);
    emit historyChanged();
}

void CommandRunner::showEntries(size_t first, size_t end, Show show) {
    if (first >= end) {
        player_->showNothing();
        return;
    }
    // The session makes an entry's steps when the player shows it. Should memory run out, the
    // player shows the empty picture and the caption line says why, once the step is shown.
    auto source = [this, first](size_t i) -> OperationPtr {
        try {
            return session_->operation(first + i);
        } catch (const std::bad_alloc &) {
            QTimer::singleShot(0, this, [this] { memory_->report(tr("The steps of this operation cannot be shown.")); });
            return nullptr;
        }
    };
    if (show == Show::End)
        player_->setOperations(end - first, source, int(end - first) - 1, -1, false);
    else
        player_->setOperations(end - first, source, 0, 0, show == Show::Play);
}

void CommandRunner::showLesson(std::shared_ptr<const LessonPlayback> playback) {
    if (playback->items.empty()) {
        player_->showNothing();
        return;
    }
    auto source = [this, playback](size_t i) -> OperationPtr {
        try {
            return playback->operation(*session_, i);
        } catch (const std::bad_alloc &) {
            QTimer::singleShot(0, this, [this] { memory_->report(tr("The steps of this operation cannot be shown.")); });
            return nullptr;
        }
    };
    auto stops = [playback](size_t i) { return playback->items[i].marks; };
    player_->setOperations(playback->items.size(), source, 0, 0, false, stops);
}

void CommandRunner::onIndexChanged() {
    if (pushing_) return;
    // The stack has just undone or redone to its index; the session followed it.
    // (A random tree is one command of the stack and many entries of the session.)
    const size_t position = session_->position();
    if (position == 0)
        player_->showNothing();
    else
        showEntries(position - 1, position, Show::End);
    emit historyChanged();
}

}  // namespace lab
