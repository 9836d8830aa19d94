// lab/model/session.cpp: the history as commands, checkpoints and replays.
#include "session.h"

#include <algorithm>
#include <new>

namespace lab {

namespace {

// The fewest changing entries between two checkpoints, and the share of the
// tree's size that they grow to: a checkpoint of n nodes is paid for by at
// least n / 16 operations.
constexpr size_t kCheckpointEvery = 64;
constexpr size_t kCheckpointShare = 16;
// The operations made last that operation() keeps: the one shown and its neighbours.
constexpr size_t kOperationsKept = 3;

const Captions &NoCaptions() {
    static const Captions none;
    return none;
}

const ShapePtr &EmptyShape() {
    static const ShapePtr empty = std::make_shared<const Shape>();
    return empty;
}

// The library's change for command, as Build makes it (without pictures):
// true when the tree changed.
bool Apply(LabTree &tree, const Command &command) {
    switch (command.kind) {
    case CommandKind::Insert:
        return !tree.contains(command.key) && tree.insert(command.key);
    case CommandKind::Delete:
        return tree.remove(command.key);
    case CommandKind::Find:
        return false;
    case CommandKind::Clear:
        break;
    }
    const bool some = tree.size() > 0;
    tree.clear();
    return some;
}

}  // namespace

Session::Session() : checkpoints_{Checkpoint{0, EmptyShape()}}, scratchAt_(0) {}

Session::~Session() = default;

const Captions &Session::captions(size_t i) const {
    const Entry &entry = entries_.at(i);
    return entry.say ? *entry.say : NoCaptions();
}

void Session::run(const Command &command, const Captions &say) {
    settle();
    dropFrom(position_);
    Entry entry;
    entry.command = command;
    if (!say.empty()) {
        if (!entries_.empty() && entries_.back().say && *entries_.back().say == say)
            entry.say = entries_.back().say;
        else
            entry.say = std::make_shared<const Captions>(say);
    }
    // Room for the entry first: once the library has changed the tree, recording
    // the change must not fail, or the tree would be one step ahead of its history.
    if (entries_.size() == entries_.capacity())
        entries_.reserve(std::max<size_t>(64, 2 * entries_.capacity()));
    entry.changed = Apply(tree_, command);
    entries_.push_back(std::move(entry));
    position_ = treeAt_ = entries_.size();
    if (entries_.back().changed)
        afterChange();
}

void Session::run(const std::vector<Command> &commands, const Captions &say) {
    for (const Command &command : commands)
        run(command, say);
}

void Session::afterChange() {
    changesSinceCheckpoint_++;
    if (entries_.back().command.kind == CommandKind::Clear) {
        checkpoints_.push_back(Checkpoint{position_, EmptyShape()});
        changesSinceCheckpoint_ = 0;
        return;
    }
    const size_t size = static_cast<size_t>(tree_.size());
    if (changesSinceCheckpoint_ >= std::max(kCheckpointEvery, size / kCheckpointShare)) {
        checkpoints_.push_back(Checkpoint{position_, tree_.shapePtr()});
        changesSinceCheckpoint_ = 0;
    }
}

void Session::dropFrom(size_t position) {
    if (position >= entries_.size())
        return;
    entries_.resize(position);
    while (checkpoints_.back().position > position)
        checkpoints_.pop_back();
    changesSinceCheckpoint_ = 0;
    for (size_t i = checkpoints_.back().position; i < position; i++)
        changesSinceCheckpoint_ += entries_[i].changed;
    made_.erase(std::remove_if(made_.begin(), made_.end(), [position](const auto &m) { return m.first >= position; }),
                made_.end());
    if (scratchAt_ != SIZE_MAX && scratchAt_ > position)
        scratchAt_ = SIZE_MAX;
}

size_t Session::checkpointBefore(size_t position) const {
    // The first checkpoint is at 0, so there is always one.
    auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), position,
                                  [](size_t p, const Checkpoint &c) { return p < c.position; });
    return static_cast<size_t>(after - checkpoints_.begin()) - 1;
}

void Session::reach(LabTree &tree, size_t at, size_t position) const {
    const Checkpoint &checkpoint = checkpoints_[checkpointBefore(position)];
    size_t from = checkpoint.position;
    if (at != SIZE_MAX && at <= position && at >= from)
        from = at;
    else if (!tree.restore(checkpoint.tree))
        throw std::bad_alloc();
    for (size_t i = from; i < position; i++) {
        const Entry &entry = entries_[i];
        // An entry that changed nothing (a find, a present key) has nothing to replay.
        if (entry.changed && !Apply(tree, entry.command))
            throw std::bad_alloc();  // the library refuses only for want of memory here
    }
}

void Session::settle() const {
    if (treeAt_ == position_)
        return;
    const size_t at = treeAt_;
    treeAt_ = SIZE_MAX;  // until reached
    reach(tree_, at, position_);
    treeAt_ = position_;
}

bool Session::goTo(size_t position) {
    if (position > entries_.size())
        return false;
    position_ = position;
    return true;
}

bool Session::undo() { return canUndo() && goTo(position_ - 1); }

bool Session::redo() { return canRedo() && goTo(position_ + 1); }

OperationPtr Session::operation(size_t i) const {
    if (i >= entries_.size())
        return nullptr;
    for (const auto &m : made_)
        if (m.first == i)
            return m.second;
    const size_t at = scratchAt_;
    scratchAt_ = SIZE_MAX;  // until reached
    reach(scratch_, at, i);
    Operation op = Build(scratch_, entries_[i].command);
    // The library does what it did the first time; should memory have run
    // out then or now, the scratch tree is not the tree after entry i.
    scratchAt_ = op.changed == entries_[i].changed ? i + 1 : SIZE_MAX;
    op.say = captions(i);
    auto made = std::make_shared<const Operation>(std::move(op));
    if (made_.size() >= kOperationsKept)
        made_.erase(made_.begin());
    made_.emplace_back(i, made);
    return made;
}

ShapePtr Session::treeAt(size_t position) const {
    if (position > entries_.size())
        return nullptr;
    if (position == position_)
        return tree().shapePtr();
    const size_t at = scratchAt_;
    scratchAt_ = SIZE_MAX;  // until reached
    reach(scratch_, at, position);
    scratchAt_ = position;
    return scratch_.shapePtr();
}

void Session::reset() {
    entries_.clear();
    checkpoints_.assign(1, Checkpoint{0, EmptyShape()});
    position_ = treeAt_ = 0;
    changesSinceCheckpoint_ = 0;
    tree_.clear();
    scratch_.clear();
    scratchAt_ = 0;
    made_.clear();
}

size_t Session::storedNodes() const {
    size_t nodes = 0;
    for (const Checkpoint &checkpoint : checkpoints_)
        nodes += checkpoint.tree->nodes.size();
    return nodes;
}

}  // namespace lab
