// lab/model/session.h: the tree of a session and the history of its operations, with its detours.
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

// A place in the history: a line (kMainLine or a detour's id) and a position
// on it, the number of entries done along that line from the start.
struct HistoryPosition {
    size_t line = 0;
    size_t index = 0;
    bool operator==(const HistoryPosition &o) const { return line == o.line && index == o.index; }
    bool operator!=(const HistoryPosition &o) const { return !(*this == o); }
};

// One row of the History list: the start (the empty tree) or one entry.
struct HistoryRow {
    static constexpr size_t kStart = SIZE_MAX;
    size_t line = 0;            // the line holding the entry
    size_t index = kStart;      // the entry's index along its line; kStart for the start row
    int depth = 0;              // indentation: the main line 0, a detour one more than the line it left
    bool noOp = false;          // the entry changed nothing (a find, a present key, an absent key)
    int group = 0;              // a group's row: the tag it was run with (runGroup); 0 for one entry
    size_t entries = 1;         // the entries the row stands for: a group's all, else 1
    size_t inserts = 0;         // how many of them are insertions
    bool current = false;       // the tree shown is the one after this row
    int lessonLine = 0;         // the lesson line the entry came from, 0 when typed
    Command command;            // the entry's command, a group's first (nothing for the start row)
    HistoryPosition target;     // where a click goes: just after the entry, or the group (the start row: the current line's start)
};

// The history of a session: lines of entries and a position on one of them.
// The first line of work (a lesson's, or what was typed into an empty session)
// is the main line. An operation run where the position is not at the end of
// its line starts a detour: a new line that shares the entries before the
// position and holds the new entry; at the end of a detour, an operation goes
// on it. No line ever loses an entry for a new one: the main line stays whole,
// and a detour goes only when more than kMaxDetours would be kept, the oldest
// first, with the detours branching from it (see run()).
//
// A line's entries are indexed along the line from the start, the entries it
// shares with the line it left included: entry i of a detour that left its
// line at position p is that line's entry i when i < p. The API without a line
// (size(), command(), goTo(size_t), undo()...) is the one of the current line,
// the line holding the position.
//
// An entry keeps its command and captions only; the trees between entries are
// kept at checkpoints, and any other tree is a checkpoint's with the commands
// after it carried out again through the library, which gives exactly the
// trees it gave the first time (an AVL deletion does not undo an insertion's
// shape: undo goes back to the tree before, never runs an inverse). Each line
// takes its own checkpoints, when the entries that changed the tree since its
// last one reach max(64, size / 16), size being the tree's then, and at every
// Clear (an empty tree costs nothing); the main line's first is the empty
// tree, and a detour's trees before its first checkpoint come from the tree at
// its branch point. Reaching any point replays about that many library
// operations at most (6,206 at 10^5 keys) past the nearest checkpoint, and the
// trees kept hold at most 16 nodes per changing entry (about 17 per key of a
// tree grown by insertions: 1.6 million for 10^5): a detour costs its own
// entries and checkpoints only.
// An entry's steps are made only when asked for (operation()). Moving the
// position costs nothing until the tree is next looked at, so that undoing a
// thousand entries one by one makes one tree, not a thousand.
// Should memory run out while a tree is made, std::bad_alloc is thrown and
// the history is as it was before the operation that ran out of it.
class Session {
public:
    static constexpr size_t kMainLine = 0;
    // The most detours kept.
    static constexpr size_t kMaxDetours = 32;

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
    // position: on the current line when the position is at its end, else as
    // the first entry of a new detour branching from the position (the line
    // left keeps all its entries). When that would keep more than kMaxDetours
    // detours, the oldest detour not holding the position goes, with the
    // detours branching from it. Should every detour lead to the position, the
    // outermost one goes instead, the detour under it taking over the entries
    // it shares with it: only that detour's entries after the branch point and
    // the detours leaving from them are lost. lessonLine is the lesson line the
    // command came from (0: typed). No pictures are made: an insertion costs
    // the library's insertion, so a random tree of 10^5 keys is a matter of
    // milliseconds.
    void run(const Command &command, const Captions &say = {}, int lessonLine = 0);
    // The same for each command in turn, all with the same captions.
    void run(const std::vector<Command> &commands, const Captions &say = {}, int lessonLine = 0);
    // The same as one group: one entry each, but one change for undo and redo
    // and one row of the History list, its end the row's target. tag (1 to
    // 65535) is the caller's word for what the group is, given back in its row.
    // Should memory run out midway, the entries made are the group.
    void runGroup(const std::vector<Command> &commands, int tag, const Captions &say = {}, int lessonLine = 0);
    // A group is one change: a position inside one (playback may stand
    // there) is no place for a new entry, which goes after the group's last.
    // The position where an entry run at `position` of the current line goes:
    // the group's end when inside one, else position itself.
    size_t groupEnd(size_t position) const;

    // The current line: its number of entries, done or not, and each entry.
    size_t size() const { return line(position_.line).end(); }
    const Command &command(size_t i) const { return entry(i).command; }
    const Captions &captions(size_t i) const;
    // Whether entry i changed the tree.
    bool changed(size_t i) const { return entry(i).changed; }
    // The lesson line entry i came from, 0 when typed.
    int lessonLine(size_t i) const { return entry(i).lessonLine; }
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

    // Undo and redo step over the entries that changed nothing: undo goes back
    // to just before the last entry before the position that changed the tree,
    // redo on to just after the next one; over a group's entries all at once,
    // to its start or its end. False, nothing moved, when there is none.
    bool canUndo() const { return lastChangeBefore(position_.index) != SIZE_MAX; }
    bool canRedo() const { return firstChangeFrom(position_.index) != SIZE_MAX; }
    bool undo();
    bool redo();
    // Moves to any position in [0, size()] of the current line; false, nothing
    // changed, when out of range.
    bool goTo(size_t position);
    size_t position() const { return position_.index; }
    // Moves to a position of any line kept; false, nothing changed, when there
    // is no such line or position.
    bool goTo(HistoryPosition position);
    HistoryPosition at() const { return position_; }

    // Whether the position is on the main line; when not, the window offers a
    // way back to it.
    bool onMainLine() const { return position_.line == kMainLine; }
    bool awayFromLesson() const { return !onMainLine(); }
    // Back on the main line where the user left it: the branch point of the
    // outermost detour leading to the position, which is where the position
    // was on the main line when the first of these detours began. Redo goes on
    // along the main line from there. False, nothing moved, when on it already.
    bool backToLesson();
    // The detours kept.
    size_t detours() const { return lines_.size() - 1; }

    // The History list: the start row, then the main line's entries in order
    // (a group's as one row),
    // each detour's entries right after the row it left from (the start row
    // for a detour from the empty tree), one level deeper, detours leaving
    // from the same row in the order they began. Exactly one row is current.
    std::vector<HistoryRow> rows() const;

    // Drops the whole history and empties the tree. A lesson is started by a
    // reset, then its commands run as the main line, then goTo(0).
    void reset();

    // The nodes the checkpoints hold, all together: what the history costs
    // beyond its entries and the two trees (the live one and the scratch).
    size_t storedNodes() const;

private:
    struct Entry {
        Command command;
        bool changed = false;
        bool joined = false;  // of the group of the entry before it
        uint16_t group = 0;   // the first entry of a group: its tag; else 0 (in the padding: 32 bytes an entry)
        int lessonLine = 0;
        std::shared_ptr<const Captions> say;  // null: none; neighbours with equal captions share them
    };
    struct Checkpoint {
        size_t position = 0;  // the tree after entries [0, position) of the line
        ShapePtr tree;
    };
    struct Line {
        size_t id = 0;                          // kMainLine; detours are numbered as they begin: older is smaller
        size_t parent = SIZE_MAX;               // the line it left; SIZE_MAX for the main line
        size_t from = 0;                        // the position it left at: its own entries are [from, end())
        std::vector<Entry> entries;             // its own entries
        std::vector<Checkpoint> checkpoints;    // by position, all in [from, end()]
        size_t changesSinceCheckpoint = 0;      // changing entries since its last checkpoint or its branch point
        size_t end() const { return from + entries.size(); }
    };
    // How a detour goes to make room for a new one: prepared (allocating)
    // before anything is changed, then carried out without allocating.
    struct Eviction {
        size_t victim = SIZE_MAX;               // the line to remove
        size_t heir = SIZE_MAX;                 // the detour taking over its entries, or SIZE_MAX
        std::vector<Entry> entries;             // the heir's entries after taking over
        std::vector<Checkpoint> checkpoints;    // the same for its checkpoints
        std::vector<char> removed;              // by index into lines_: the lines that go
    };
    static constexpr HistoryPosition kUnknown{SIZE_MAX, SIZE_MAX};

    // The line of that id; null when none is kept.
    const Line *findLine(size_t id) const;
    // The line of an id known to be kept.
    const Line &line(size_t id) const;
    Line &line(size_t id) { return const_cast<Line &>(static_cast<const Session *>(this)->line(id)); }
    // The line along l's path that holds entry i of it, or whose checkpoints
    // can start the tree at position i: l or the nearest line it left from
    // with from <= i.
    const Line &ownerAt(const Line &l, size_t i) const;
    const Entry &entry(size_t i) const;
    const Entry &entryOn(const Line &l, size_t i) const;
    size_t lastChangeBefore(size_t position) const;
    size_t firstChangeFrom(size_t position) const;
    // Whether the tree at `at` is the tree at `position` of line l, or one on
    // the way to it (the same entries lead to it).
    bool onTheWay(HistoryPosition at, const Line &l, size_t position) const;
    // Makes tree the tree at `to`; `at` is where tree stands now (kUnknown:
    // unknown), used when nearer than a checkpoint.
    // Throws std::bad_alloc when a restore or a replayed operation failed.
    void reach(LabTree &tree, HistoryPosition at, HistoryPosition to) const;
    // Makes the live tree the tree at the position.
    void settle() const;
    Entry makeEntry(const Command &command, const Captions &say, int lessonLine) const;
    // The first entry of the group holding entry i of the current line (i itself when alone).
    size_t groupStart(size_t i) const;
    // run() for one command: tag and joined as the entry's group and joined.
    void add(const Command &command, const Captions &say, int lessonLine, int tag, bool joined);
    // Appends entry, carried out on the live tree, to line l, the position at its end.
    void append(Line &l, Entry entry);
    void afterChange(Line &l);
    Eviction prepareEviction() const;
    void evict(Eviction &eviction);

    mutable LabTree tree_;
    mutable HistoryPosition treeAt_;       // where tree_ stands (kUnknown: unknown)
    std::vector<Line> lines_;              // by id; the first is the main line
    size_t nextId_ = 1;
    HistoryPosition position_;

    // Made on demand by operation() and treeAt(), kept for the next asking.
    mutable LabTree scratch_;
    mutable HistoryPosition scratchAt_;    // where the scratch tree stands
    mutable std::vector<std::pair<HistoryPosition, OperationPtr>> made_;  // by (owning line, entry index)
};

}  // namespace lab
