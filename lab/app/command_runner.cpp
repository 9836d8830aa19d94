// lab/app/command_runner.cpp: the session's commands, and the player showing the session's line.
#include "command_runner.h"

#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <new>

#include "lab/lesson/lesson.h"
#include "lab/lesson/playback.h"
#include "history_model.h"
#include "lesson_runner.h"
#include "lab/model/operations.h"
#include "memory_guard.h"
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

CommandRunner::CommandRunner(Session *session, Player *player, MemoryGuard *memory, QObject *parent)
    : QObject(parent), session_(session), player_(player), memory_(memory) {
    connect(player_, &Player::stepChanged, this, &CommandRunner::onStepChanged);
    // Once the traversal playing has ended, the operations typed meanwhile; later, not inside
    // the player's own call.
    connect(player_, &Player::playingChanged, this, &CommandRunner::runWaiting, Qt::QueuedConnection);
}

void CommandRunner::run(const std::vector<Command> &commands) { carryOut(commands, true, 0); }

void CommandRunner::carryOut(const std::vector<Command> &commands, bool mayPlay, int group) {
    if (commands.empty()) return;
    if (!lineShown_ && player_->playing()) {
        // A traversal plays: it is no entry of the history, and the operations wait for its end.
        waiting_.push_back(Waiting{commands, mayPlay, group});
        return;
    }
    // While the line plays, the new operations go to its end, after everything playing.
    const bool queue = lineShown_ && player_->playing();
    if (queue)
        session_->goTo(session_->size());
    else
        noteLeaving();
    // Playback standing inside a group: the new operations go after it, the group being one change.
    session_->goTo(session_->groupEnd(session_->position()));
    const size_t first = session_->position();
    const bool whole = memory_->run(
        [this, &commands, group] {
            if (group != 0)
                session_->runGroup(commands, group);
            else
                session_->run(commands);
        },
        QString());
    const size_t done = session_->position() - first;
    if (done > 0) emit ran();
    if (queue) {
        try {
            shown_ = lineItems();
        } catch (const std::bad_alloc &) {
            memory_->report(tr("The steps of this operation cannot be shown."));
        }
        player_->extend(shown_->items.size());
        const size_t entry = shown_->entryShown(size_t(player_->operationIndex()));
        session_->goTo(entry == SIZE_MAX ? 0 : entry + 1);  // back to the operation on screen
        emit historyChanged();
    } else if (done == 0) {
        showPosition();
    } else if (mayPlay && done <= kPlayAtMost) {
        showLine(first, 0, true);
    } else {
        showLine(session_->size() - 1, -1, false);
    }
    if (!whole) memory_->report(tr("%1 of the %2 operations were carried out.").arg(done).arg(commands.size()));
}

void CommandRunner::runWaiting() {
    if (player_->playing() || waiting_.empty()) return;
    std::vector<Waiting> waiting;
    waiting.swap(waiting_);
    for (const Waiting &w : waiting) carryOut(w.commands, w.mayPlay, w.group);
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
    // The tree at once: its keys are not played one by one.
    carryOut(commands, false, kRandomTreeGroup);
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
    carryOut(commands, true, kSampleGroup + int(kind));
}

void CommandRunner::traversal(Traversal order) {
    OperationPtr traversal;
    if (!memory_->run([&] { traversal = std::make_shared<const Operation>(BuildTraversal(session_->tree(), order)); },
                      tr("The traversal cannot be shown.")))
        return;
    lineShown_ = false;
    player_->setOperations({traversal}, 0, 0, true);
}

void CommandRunner::runLesson(const Lesson &lesson) {
    waiting_.clear();  // typed before the lesson: it replaces them with the rest of the history
    auto playback = std::make_shared<LessonPlayback>();
    // The lesson's pictures start from an empty tree, as its author saw them.
    const bool whole = memory_->run(
        [&] {
            session_->reset();
            RunLesson(*session_, lesson, playback.get());
        },
        QString());
    lessonPlayback_ = playback;
    left_ = Place{};
    session_->goTo(0);
    // Playback stands at the lesson's first step, waiting for the teacher.
    if (session_->size() > 0)
        showLine(0, 0, false);
    else
        showPosition();
    emit historyChanged();
    if (!whole)
        memory_->report(
            tr("Only the first %n operation(s) of the lesson were carried out.", nullptr, int(session_->size())));
}

void CommandRunner::undo() {
    if (session_->undo()) showPosition();
}

void CommandRunner::redo() {
    if (session_->redo()) showPosition();
}

void CommandRunner::goTo(HistoryPosition position) {
    noteLeaving();
    if (session_->goTo(position)) showPosition();
}

void CommandRunner::backToLesson() {
    if (!session_->backToLesson()) return;
    const Place left = left_;
    if (left.position == session_->position() && left.operation >= 0) {
        showItems(size_t(left.operation), left.step, false);
        emit historyChanged();
    } else {
        showPosition();
    }
}

std::shared_ptr<const LessonPlayback> CommandRunner::lineItems() const {
    auto items = std::make_shared<LessonPlayback>();
    size_t covered = 0;  // the entries the lesson's own playback holds
    if (lessonPlayback_ && session_->onMainLine()) {
        *items = *lessonPlayback_;
        for (const PlayItem &item : items->items)
            if (!item.traversal) covered = std::max(covered, item.entry + 1);
    }
    // What was typed plays through to the end of what is there: only a lesson's lines stop it.
    for (PlayItem &item : PlaybackOf(*session_, std::min(covered, session_->size()), session_->size()).items) {
        if (item.lessonLine == 0) item.marks.lineEnd = false;
        items->items.push_back(std::move(item));
    }
    if (!items->items.empty()) items->items.back().marks.lineEnd = true;
    return items;
}

void CommandRunner::showLine(size_t entry, int step, bool play) {
    std::shared_ptr<const LessonPlayback> items;
    try {
        items = lineItems();
    } catch (const std::bad_alloc &) {
        // Nothing of the line can be listed: the empty picture, and the caption line says why.
        shown_.reset();
        lineShown_ = false;
        player_->showNothing();
        QTimer::singleShot(0, this, [this] { memory_->report(tr("The steps of this operation cannot be shown.")); });
        emit historyChanged();
        return;
    }
    size_t item = 0;
    for (size_t i = 0; i < items->items.size(); i++)
        if (!items->items[i].traversal && items->items[i].entry == entry) item = i;
    shown_ = std::move(items);
    showItems(item, step, play);
}

void CommandRunner::showItems(size_t item, int step, bool play) {
    if (!shown_ || shown_->items.empty()) {
        showPosition();
        return;
    }
    // The list is shown_, which a queued operation may replace by a longer one (extend): both
    // ask it at each call. The session makes an entry's steps when the player shows it. Should
    // memory run out, the player shows the empty picture and the caption line says why, once
    // the step is shown.
    auto source = [this](size_t i) -> OperationPtr {
        try {
            return shown_ ? shown_->operation(*session_, i) : nullptr;
        } catch (const std::bad_alloc &) {
            QTimer::singleShot(0, this, [this] { memory_->report(tr("The steps of this operation cannot be shown.")); });
            return nullptr;
        }
    };
    auto stops = [this](size_t i) { return shown_ && i < shown_->items.size() ? shown_->items[i].marks : StopMarks{}; };
    lineShown_ = true;
    const size_t count = shown_->items.size();
    player_->setOperations(count, source, int(std::min(item, count - 1)), step, play, stops);
    emit historyChanged();
}

void CommandRunner::showPosition() {
    const size_t p = session_->position();
    if (p > 0) {
        showLine(p - 1, -1, false);
        return;
    }
    lineShown_ = false;
    player_->showNothing();
    emit historyChanged();
}

void CommandRunner::onStepChanged() {
    if (!lineShown_ || !player_->hasOperation() || !shown_) return;
    const size_t entry = shown_->entryShown(size_t(player_->operationIndex()));
    const size_t p = entry == SIZE_MAX ? 0 : entry + 1;
    if (session_->position() == p) return;
    session_->goTo(p);
    emit historyChanged();
}

void CommandRunner::noteLeaving() {
    if (!session_->onMainLine()) return;
    left_.position = session_->position();
    left_.operation = lineShown_ && player_->hasOperation() ? player_->operationIndex() : -1;
    left_.step = player_->stepIndex();
}

}  // namespace lab
