// lab/lesson/playback.h: a lesson as it plays, one operation after another,
// with the places where playback stops. No Qt.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "../model/session.h"
#include "../model/stops.h"
#include "lesson.h"

namespace lab {

// One operation of a lesson's playback: an entry of the session's history,
// or a traversal of the tree after the entries before it (no entry of its own).
struct PlayItem {
    size_t entry = 0;        // the entry; for a traversal, how many entries come before it
    bool traversal = false;
    Traversal order = Traversal::InOrder;
    Captions say;            // a traversal's captions (an entry's are the session's)
    int lessonLine = 0;      // the lesson line it came from, 0 when typed
    StopMarks marks;
};

// The operations a lesson plays, in order, as RunLesson makes them.
struct LessonPlayback {
    std::vector<PlayItem> items;

    // The entry just made at the end of the session's history, from lesson
    // line `line`, or a traversal after `entries` entries.
    void addEntry(size_t entry, int line, bool atRotations);
    void addTraversal(size_t entries, const LessonLine &line, bool atRotations);
    // A pause after the last item added (none when nothing was added yet).
    void pauseHere();
    // Item i's operation: the session's entry, or the traversal built on the
    // tree after its entries. Null when i is out of range. Throws
    // std::bad_alloc when memory runs out.
    OperationPtr operation(const Session &session, size_t i) const;
    // The entry whose tree item i shows at its end: its own, or for a
    // traversal the entry before it (SIZE_MAX when none is, or out of range).
    size_t entryShown(size_t i) const;
};

// Entries [first, last) of a session as playback: each a lesson line of its
// own when typed (lessonLine 0), else with the neighbours of its line.
LessonPlayback PlaybackOf(const Session &session, size_t first, size_t last);

}  // namespace lab
