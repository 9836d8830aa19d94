// lab/model/session.cpp: the history as lines of commands, checkpoints and replays.
#include "session.h"

#include <algorithm>
#include <new>
#include <stdexcept>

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

Session::Session() { reset(); }

Session::~Session() = default;

const Session::Line *Session::findLine(size_t id) const {
    // lines_ stays in the order of ids.
    auto it = std::lower_bound(lines_.begin(), lines_.end(), id, [](const Line &l, size_t i) { return l.id < i; });
    return it != lines_.end() && it->id == id ? &*it : nullptr;
}

const Session::Line &Session::line(size_t id) const { return *findLine(id); }

const Session::Line &Session::ownerAt(const Line &l, size_t i) const {
    const Line *owner = &l;
    while (i < owner->from && owner->parent != SIZE_MAX)
        owner = &line(owner->parent);
    return *owner;
}

const Session::Entry &Session::entryOn(const Line &l, size_t i) const {
    if (i >= l.end())
        throw std::out_of_range("no such entry");
    const Line &owner = ownerAt(l, i);
    return owner.entries[i - owner.from];
}

const Session::Entry &Session::entry(size_t i) const { return entryOn(line(position_.line), i); }

const Captions &Session::captions(size_t i) const {
    const Entry &e = entry(i);
    return e.say ? *e.say : NoCaptions();
}

size_t Session::lastChangeBefore(size_t position) const {
    const Line &l = line(position_.line);
    for (size_t i = position; i-- > 0;)
        if (entryOn(l, i).changed)
            return i;
    return SIZE_MAX;
}

size_t Session::firstChangeFrom(size_t position) const {
    const Line &l = line(position_.line);
    for (size_t i = position; i < l.end(); i++)
        if (entryOn(l, i).changed)
            return i;
    return SIZE_MAX;
}

Session::Entry Session::makeEntry(const Command &command, const Captions &say, int lessonLine) const {
    Entry made;
    made.command = command;
    made.lessonLine = lessonLine;
    if (!say.empty()) {
        const Line &l = line(position_.line);
        const size_t p = position_.index;
        const Entry *before = p > 0 ? &entryOn(l, p - 1) : nullptr;
        if (before && before->say && *before->say == say)
            made.say = before->say;
        else
            made.say = std::make_shared<const Captions>(say);
    }
    return made;
}

size_t Session::groupStart(size_t i) const {
    const Line &l = line(position_.line);
    while (i > 0 && entryOn(l, i).joined)
        i--;
    return i;
}

size_t Session::groupEnd(size_t position) const {
    const Line &l = line(position_.line);
    while (position > 0 && position < l.end() && entryOn(l, position).joined)
        position++;
    return position;
}

void Session::run(const Command &command, const Captions &say, int lessonLine) {
    add(command, say, lessonLine, 0, false);
}

void Session::add(const Command &command, const Captions &say, int lessonLine, int tag, bool joined) {
    const HistoryPosition before = position_;
    Entry made;
    try {
        if (!joined)
            position_.index = groupEnd(position_.index);
        settle();
        made = makeEntry(command, say, lessonLine);
    } catch (...) {
        position_ = before;  // nothing ran
        throw;
    }
    made.group = static_cast<uint16_t>(tag);
    made.joined = joined;
    Line &current = line(position_.line);
    if (position_.index == current.end()) {
        // Room for the entry first: once the library has changed the tree, recording
        // the change must not fail, or the tree would be one step ahead of its history.
        if (current.entries.size() == current.entries.capacity())
            current.entries.reserve(std::max<size_t>(64, 2 * current.entries.capacity()));
        append(current, std::move(made));
        return;
    }
    // A detour: everything it needs is made before anything changes.
    const size_t p = position_.index;
    Line detour;
    detour.id = nextId_;
    detour.from = p;
    detour.entries.reserve(64);
    Eviction eviction;
    if (detours() >= kMaxDetours)
        eviction = prepareEviction();
    lines_.reserve(lines_.size() + 1);
    // From here on nothing allocates.
    if (eviction.victim != SIZE_MAX)
        evict(eviction);
    // The detour leaves from the line that holds the entry just before the
    // position, so that it shows under that entry's row.
    detour.parent = p > 0 ? ownerAt(line(position_.line), p - 1).id : kMainLine;
    lines_.push_back(std::move(detour));
    nextId_++;
    position_ = treeAt_ = HistoryPosition{lines_.back().id, p};
    append(lines_.back(), std::move(made));
}

void Session::run(const std::vector<Command> &commands, const Captions &say, int lessonLine) {
    for (const Command &command : commands)
        run(command, say, lessonLine);
}

void Session::runGroup(const std::vector<Command> &commands, int tag, const Captions &say, int lessonLine) {
    // Each entry after the first joins it at the end of the line the first went on.
    for (size_t k = 0; k < commands.size(); k++)
        add(commands[k], say, lessonLine, k == 0 ? tag : 0, k > 0);
}

void Session::append(Line &l, Entry made) {
    made.changed = Apply(tree_, made.command);
    l.entries.push_back(std::move(made));
    position_ = treeAt_ = HistoryPosition{l.id, l.end()};
    if (l.entries.back().changed)
        afterChange(l);
}

void Session::afterChange(Line &l) {
    l.changesSinceCheckpoint++;
    const bool clear = l.entries.back().command.kind == CommandKind::Clear;
    const size_t size = static_cast<size_t>(tree_.size());
    if (!clear && l.changesSinceCheckpoint < std::max(kCheckpointEvery, size / kCheckpointShare))
        return;
    // A checkpoint only saves replays: without memory for it, the next change tries again.
    try {
        l.checkpoints.push_back(Checkpoint{l.end(), clear ? EmptyShape() : tree_.shapePtr()});
        l.changesSinceCheckpoint = 0;
    } catch (const std::bad_alloc &) {
    }
}

Session::Eviction Session::prepareEviction() const {
    Eviction eviction;
    // The lines leading to the position, the current one first.
    std::vector<size_t> chain;
    for (const Line *l = &line(position_.line); l->parent != SIZE_MAX; l = &line(l->parent))
        chain.push_back(l->id);
    const auto leads = [&chain](size_t id) { return std::find(chain.begin(), chain.end(), id) != chain.end(); };
    for (size_t i = 1; i < lines_.size() && eviction.victim == SIZE_MAX; i++)
        if (!leads(lines_[i].id))
            eviction.victim = lines_[i].id;
    const Line *heir = nullptr;
    if (eviction.victim == SIZE_MAX) {
        // Every detour leads to the position: the outermost goes, the next one takes over.
        eviction.victim = chain.back();
        heir = &line(chain[chain.size() - 2]);
        eviction.heir = heir->id;
        const Line &victim = line(eviction.victim);
        eviction.entries.reserve(heir->end() - victim.from);
        eviction.entries.assign(victim.entries.begin(), victim.entries.begin() + (heir->from - victim.from));
        eviction.entries.insert(eviction.entries.end(), heir->entries.begin(), heir->entries.end());
        for (const Checkpoint &c : victim.checkpoints)
            if (c.position <= heir->from)
                eviction.checkpoints.push_back(c);
        eviction.checkpoints.insert(eviction.checkpoints.end(), heir->checkpoints.begin(), heir->checkpoints.end());
    }
    // The lines that go: the victim and the lines leaving from it, but for
    // those the heir takes over (leaving at or before its branch point).
    eviction.removed.assign(lines_.size(), 0);
    for (bool more = true; more;) {
        more = false;
        for (size_t i = 1; i < lines_.size(); i++) {
            const Line &l = lines_[i];
            if (eviction.removed[i])
                continue;
            bool goes = l.id == eviction.victim;
            if (l.parent == eviction.victim)
                goes = heir == nullptr || (l.id != heir->id && l.from > heir->from);
            else if (l.parent != kMainLine)
                goes = goes || eviction.removed[static_cast<size_t>(&line(l.parent) - lines_.data())] != 0;
            if (goes)
                eviction.removed[i] = more = true;
        }
    }
    return eviction;
}

void Session::evict(Eviction &eviction) {
    const Line &victim = line(eviction.victim);
    const size_t victimParent = victim.parent;
    const size_t victimFrom = victim.from;
    if (eviction.heir != SIZE_MAX) {
        Line &heir = line(eviction.heir);
        for (Line &l : lines_)
            if (l.parent == eviction.victim && l.id != heir.id && l.from <= heir.from)
                l.parent = heir.id;
        heir.entries.swap(eviction.entries);
        heir.checkpoints.swap(eviction.checkpoints);
        heir.parent = victimParent;
        heir.from = victimFrom;
    }
    size_t kept = 0;
    for (size_t i = 0; i < lines_.size(); i++) {
        if (eviction.removed[i])
            continue;
        if (kept != i)
            lines_[kept] = std::move(lines_[i]);
        kept++;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(kept), lines_.end());
    // What was made on the lines gone, or on the victim's entries the heir took over, is forgotten.
    const auto gone = [this](size_t id) { return findLine(id) == nullptr; };
    made_.erase(std::remove_if(made_.begin(), made_.end(), [&](const auto &m) { return gone(m.first.line); }),
                made_.end());
    if (treeAt_ != kUnknown && gone(treeAt_.line))
        treeAt_ = kUnknown;
    if (scratchAt_ != kUnknown && gone(scratchAt_.line))
        scratchAt_ = kUnknown;
}

bool Session::onTheWay(HistoryPosition at, const Line &l, size_t position) const {
    if (at == kUnknown || at.index > position)
        return false;
    // Two lines share the entries before a position when the same line holds the last of them.
    return at.index == 0 || &ownerAt(line(at.line), at.index - 1) == &ownerAt(l, at.index - 1);
}

void Session::reach(LabTree &tree, HistoryPosition at, HistoryPosition to) const {
    const Line &target = line(to.line);
    // The nearest checkpoint on the way: the line holding the position's tree,
    // else, before its first, the line it left, up to its branch point.
    const Checkpoint *checkpoint = nullptr;
    size_t limit = to.index;
    const Line *l = &ownerAt(target, limit);
    for (;;) {
        auto after = std::upper_bound(l->checkpoints.begin(), l->checkpoints.end(), limit,
                                      [](size_t p, const Checkpoint &c) { return p < c.position; });
        if (after != l->checkpoints.begin()) {
            checkpoint = &*(after - 1);
            break;
        }
        // Only a detour has none this early; the main line's first is at 0.
        limit = l->from;
        l = &line(l->parent);
    }
    size_t from = checkpoint->position;
    if (onTheWay(at, target, to.index) && at.index >= from)
        from = at.index;
    else if (!tree.restore(checkpoint->tree))
        throw std::bad_alloc();
    for (size_t i = from; i < to.index; i++) {
        const Entry &e = entryOn(target, i);
        // An entry that changed nothing (a find, a present key) has nothing to replay.
        if (e.changed && !Apply(tree, e.command))
            throw std::bad_alloc();  // the library refuses only for want of memory here
    }
}

void Session::settle() const {
    if (treeAt_ == position_)
        return;
    const HistoryPosition at = treeAt_;
    treeAt_ = kUnknown;  // until reached
    reach(tree_, at, position_);
    treeAt_ = position_;
}

bool Session::goTo(size_t position) { return goTo(HistoryPosition{position_.line, position}); }

bool Session::goTo(HistoryPosition position) {
    const Line *l = findLine(position.line);
    if (l == nullptr || position.index > l->end())
        return false;
    position_ = position;
    return true;
}

bool Session::undo() {
    const size_t change = lastChangeBefore(position_.index);
    return change != SIZE_MAX && goTo(groupStart(change));
}

bool Session::redo() {
    const size_t change = firstChangeFrom(position_.index);
    return change != SIZE_MAX && goTo(groupEnd(change + 1));
}

bool Session::backToLesson() {
    if (onMainLine())
        return false;
    const Line *outermost = &line(position_.line);
    while (outermost->parent != kMainLine)
        outermost = &line(outermost->parent);
    position_ = HistoryPosition{kMainLine, outermost->from};
    return true;
}

OperationPtr Session::operation(size_t i) const {
    const Line &current = line(position_.line);
    if (i >= current.end())
        return nullptr;
    const HistoryPosition key{ownerAt(current, i).id, i};
    for (const auto &m : made_)
        if (m.first == key)
            return m.second;
    const HistoryPosition at = scratchAt_;
    scratchAt_ = kUnknown;  // until reached
    reach(scratch_, at, HistoryPosition{current.id, i});
    const Entry &e = entryOn(current, i);
    Operation op = Build(scratch_, e.command);
    // The library does what it did the first time; should memory have run
    // out then or now, the scratch tree is not the tree after entry i.
    scratchAt_ = op.changed == e.changed ? HistoryPosition{current.id, i + 1} : kUnknown;
    op.say = captions(i);
    auto made = std::make_shared<const Operation>(std::move(op));
    if (made_.size() >= kOperationsKept)
        made_.erase(made_.begin());
    made_.emplace_back(key, made);
    return made;
}

ShapePtr Session::treeAt(size_t position) const {
    if (position > size())
        return nullptr;
    if (position == position_.index)
        return tree().shapePtr();
    const HistoryPosition at = scratchAt_;
    scratchAt_ = kUnknown;  // until reached
    reach(scratch_, at, HistoryPosition{position_.line, position});
    scratchAt_ = HistoryPosition{position_.line, position};
    return scratch_.shapePtr();
}

std::vector<HistoryRow> Session::rows() const {
    std::vector<HistoryRow> rows;
    HistoryRow start;
    start.target = HistoryPosition{position_.line, 0};
    rows.push_back(start);
    // The row of the entry just before the position is the current one.
    const size_t p = position_.index;
    const HistoryPosition current = p == 0 ? HistoryPosition{SIZE_MAX, HistoryRow::kStart}
                                           : HistoryPosition{ownerAt(line(position_.line), p - 1).id, p - 1};
    rows[0].current = current.line == SIZE_MAX;
    // Depth first, by hand: a line's rows, each followed by the detours leaving after it.
    struct Pending {
        const Line *l;
        size_t next;  // the next own entry to list
        int depth;
    };
    std::vector<Pending> stack{{&lines_.front(), 0, 0}};
    std::vector<size_t> listed;  // the detours already listed
    while (!stack.empty()) {
        Pending &top = stack.back();
        const Line &l = *top.l;
        const size_t branchAt = l.from + top.next;  // detours leaving here come before the next entry
        const Line *detour = nullptr;
        for (const Line &d : lines_)
            if (d.parent == l.id && d.from == branchAt &&
                std::find(listed.begin(), listed.end(), d.id) == listed.end()) {
                detour = &d;
                break;
            }
        if (detour != nullptr) {
            listed.push_back(detour->id);
            const int depth = top.depth + 1;
            stack.push_back(Pending{detour, 0, depth});
            continue;
        }
        if (top.next == l.entries.size()) {
            stack.pop_back();
            continue;
        }
        const Entry &e = l.entries[top.next];
        HistoryRow row;
        row.line = l.id;
        row.index = branchAt;
        row.depth = top.depth;
        row.group = e.group;
        row.lessonLine = e.lessonLine;
        row.command = e.command;
        // A group's entries are one row; no detour leaves from inside a group (run()).
        size_t last = top.next;
        while (last + 1 < l.entries.size() && l.entries[last + 1].joined)
            last++;
        row.entries = last - top.next + 1;
        row.noOp = true;
        for (size_t k = top.next; k <= last; k++) {
            row.noOp = row.noOp && !l.entries[k].changed;
            row.inserts += l.entries[k].command.kind == CommandKind::Insert;
        }
        row.current = current.line == l.id && current.index >= branchAt && current.index <= l.from + last;
        row.target = HistoryPosition{l.id, l.from + last + 1};
        rows.push_back(row);
        top.next = last + 1;
    }
    return rows;
}

void Session::reset() {
    lines_.assign(1, Line{});
    lines_[0].checkpoints.assign(1, Checkpoint{0, EmptyShape()});
    nextId_ = 1;
    position_ = treeAt_ = HistoryPosition{kMainLine, 0};
    tree_.clear();
    scratch_.clear();
    scratchAt_ = HistoryPosition{kMainLine, 0};
    made_.clear();
}

size_t Session::storedNodes() const {
    size_t nodes = 0;
    for (const Line &l : lines_)
        for (const Checkpoint &checkpoint : l.checkpoints)
            nodes += checkpoint.tree->nodes.size();
    return nodes;
}

}  // namespace lab
