// lab/model/session.h: the tree of a session and the history of its operations.
#pragma once

#include <cstddef>
#include <vector>

#include "lab_tree.h"
#include "keys.h"
#include "operations.h"

namespace lab {

// A linear history of operations with a position: entries [0, position) are
// done, the rest can be redone. Undo and redo restore the recorded trees
// exactly (an AVL deletion does not undo an insertion's shape).
class Session {
public:
    const LabTree &tree() const { return tree_; }

    // Carries out command as the entry after the current position, dropping
    // the entries that could have been redone. Returns the new entry.
    const Operation &run(const Command &command, const Captions &say = {});

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < entries_.size(); }
    // Step the position by one entry; false when there is nothing to do.
    bool undo();
    bool redo();
    size_t position() const { return position_; }
    const std::vector<Operation> &entries() const { return entries_; }
    // Drops the whole history and empties the tree.
    void reset();

    KeyRange randomRange() const { return range_; }
    void setRandomRange(KeyRange range) { range_ = range; }

private:
    LabTree tree_;
    std::vector<Operation> entries_;
    size_t position_ = 0;
    KeyRange range_;
};

}  // namespace lab
