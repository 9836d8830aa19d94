// lab/model/session.cpp: run, undo, redo and reset.
#include "session.h"

namespace lab {

const Operation &Session::run(const Command &command, const Captions &say) {
    entries_.resize(position_);
    Operation operation = Build(tree_, command);
    operation.say = say;
    entries_.push_back(std::move(operation));
    position_ = entries_.size();
    return entries_.back();
}

bool Session::undo() {
    if (!canUndo())
        return false;
    if (!tree_.restore(entries_[position_ - 1].before))
        return false;
    position_--;
    return true;
}

bool Session::redo() {
    if (!canRedo())
        return false;
    if (!tree_.restore(entries_[position_].after))
        return false;
    position_++;
    return true;
}

void Session::reset() {
    entries_.clear();
    position_ = 0;
    tree_.clear();
}

}  // namespace lab
