// lab/model/session.h: the tree of a session and the history of its operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "lab_tree.h"
#include "keys.h"
#include "operations.h"

namespace lab {

using OperationPtr = std::shared_ptr<const Operation>;

// A linear history of operations with a position: entries [0, position) are
// done, the rest can be redone. An entry keeps its command and captions only;
// the trees between entries are kept at checkpoints, and any other tree is a
// checkpoint's with the commands after it carried out again through the
// library, which gives exactly the trees it gave the first time (an AVL
// deletion does not undo an insertion's shape: undo goes back to the tree
// before, never runs an inverse). A checkpoint is taken when the entries that
// changed the tree since the last one reach max(64, size / 16), size being
// the tree's then, and at every Clear (an empty tree costs nothing): reaching
// any point replays about that many library operations at most (6,206 at
// 10^5 keys), and the trees kept hold at most 16 nodes per changing entry
// (about 17 per key of a tree grown by insertions: 1.6 million for 10^5).
// An entry's steps are made only when asked for (operation()). Moving the
// position costs nothing until the tree is next looked at, so that undoing a
// thousand entries one by one makes one tree, not a thousand.
// Should memory run out while a tree is made, std::bad_alloc is thrown.
class Session {
public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The tree at the current position, the library's own.
    const LabTree &tree() const {
        settle();
        return tree_;
    }

    // Carries out command through the library as the entry after the current
    // position, dropping the entries that could have been redone. No pictures
    // are made: an insertion costs the library's insertion, so a random tree
    // of 10^5 keys is a matter of milliseconds.
    void run(const Command &command, const Captions &say = {});
    // The same for each command in turn, all with the same captions.
    void run(const std::vector<Command> &commands, const Captions &say = {});

    // The number of entries, done or not.
    size_t size() const { return entries_.size(); }
    const Command &command(size_t i) const { return entries_.at(i).command; }
    const Captions &captions(size_t i) const;
    // Whether entry i changed the tree.
    bool changed(size_t i) const { return entries_.at(i).changed; }
    // Entry i in steps, made from the tree before it on a scratch tree of the
    // session's, whose library operation ends it (so its last picture is the
    // library's tree after entry i). The last few asked for are kept, so
    // stepping through neighbouring entries makes each once; asking for the
    // entry after the last one made costs no replay. Null when i is out of
    // range.
    OperationPtr operation(size_t i) const;
    // The tree after the first `position` entries (position <= size()), made
    // as goTo would make it; null when out of range.
    ShapePtr treeAt(size_t position) const;

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < entries_.size(); }
    // Step the position by one entry; false when there is nothing to do.
    bool undo();
    bool redo();
    // Moves to any position in [0, size()]; false, nothing changed, when out of range.
    bool goTo(size_t position);
    size_t position() const { return position_; }
    // Drops the whole history and empties the tree.
    void reset();

    // The nodes the checkpoints hold, all together: what the history costs
    // beyond its entries and the two trees (the live one and the scratch).
    size_t storedNodes() const;

private:
    struct Entry {
        Command command;
        bool changed = false;
        std::shared_ptr<const Captions> say;  // null: none; neighbours with equal captions share them
    };
    struct Checkpoint {
        size_t position = 0;  // the tree after entries [0, position)
        ShapePtr tree;
    };

    // The index into checkpoints_ of the last checkpoint at or before position.
    size_t checkpointBefore(size_t position) const;
    // Makes tree the tree after the first `position` entries; `at` is where
    // tree stands now (SIZE_MAX: unknown), used when nearer than a checkpoint.
    // Throws std::bad_alloc when a restore or a replayed operation failed.
    void reach(LabTree &tree, size_t at, size_t position) const;
    // Makes the live tree the tree at the position.
    void settle() const;
    void dropFrom(size_t position);
    void afterChange();

    mutable LabTree tree_;
    mutable size_t treeAt_ = 0;            // tree_ is the tree after that many entries (SIZE_MAX: unknown)
    std::vector<Entry> entries_;
    std::vector<Checkpoint> checkpoints_;  // by position; the first is the empty tree at 0
    size_t position_ = 0;
    size_t changesSinceCheckpoint_ = 0;    // changing entries after the last checkpoint, up to the last entry

    // Made on demand by operation() and treeAt(), kept for the next asking.
    mutable LabTree scratch_;
    mutable size_t scratchAt_ = SIZE_MAX;  // the scratch tree is the tree after that many entries
    mutable std::vector<std::pair<size_t, OperationPtr>> made_;
};

}  // namespace lab
