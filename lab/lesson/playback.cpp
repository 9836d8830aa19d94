// lab/lesson/playback.cpp: a lesson as it plays, with the places where playback stops.
#include "playback.h"

#include <new>

#include "../model/operations.h"

namespace lab {

namespace {

// Items a and b are of one lesson line: both from the same line of a lesson.
bool SameLine(const PlayItem &a, const PlayItem &b) { return a.lessonLine != 0 && a.lessonLine == b.lessonLine; }

void Append(std::vector<PlayItem> &items, PlayItem item) {
    if (!items.empty() && SameLine(items.back(), item))
        items.back().marks.lineEnd = false;
    item.marks.lineEnd = true;
    items.push_back(std::move(item));
}

}  // namespace

void LessonPlayback::addEntry(size_t entry, int line, bool atRotations) {
    PlayItem item;
    item.entry = entry;
    item.lessonLine = line;
    item.marks.atRotations = atRotations;
    Append(items, std::move(item));
}

void LessonPlayback::addTraversal(size_t entries, const LessonLine &line, bool atRotations) {
    PlayItem item;
    item.entry = entries;
    item.traversal = true;
    item.order = line.order;
    item.say = line.say;
    item.lessonLine = line.line;
    item.marks.atRotations = atRotations;
    Append(items, std::move(item));
}

// Marks the item added last, so it must be called after that item and before the next; a second
// call in a row changes nothing.
void LessonPlayback::pauseHere() {
    if (!items.empty())
        items.back().marks.pause = true;
}

OperationPtr LessonPlayback::operation(const Session &session, size_t i) const {
    if (i >= items.size())
        return nullptr;
    const PlayItem &item = items[i];
    if (!item.traversal)
        return session.operation(item.entry);
    const ShapePtr tree = session.treeAt(item.entry);
    if (!tree)
        return nullptr;
    // The traversal is rebuilt on a scratch copy at each call, so the session's own tree and
    // history stay untouched.
    LabTree scratch;
    if (!scratch.restore(*tree))
        throw std::bad_alloc();
    auto op = std::make_shared<Operation>(BuildTraversal(scratch, item.order));
    op->say = item.say;
    return op;
}

size_t LessonPlayback::entryShown(size_t i) const {
    if (i >= items.size())
        return SIZE_MAX;
    const PlayItem &item = items[i];
    if (!item.traversal)
        return item.entry;
    // Turns a count into an index: after 3 entries the tree shown is entry 2's.
    return item.entry == 0 ? SIZE_MAX : item.entry - 1;
}

LessonPlayback PlaybackOf(const Session &session, size_t first, size_t last) {
    LessonPlayback playback;
    // A `last` past the history's end is cut to its size. Pauses and rotation stops are not
    // recovered here, only line ends.
    for (size_t i = first; i < last && i < session.size(); i++)
        playback.addEntry(i, session.lessonLine(i), false);
    return playback;
}

}  // namespace lab
