// lab/app/lesson_runner.h: lessons run on a session, and a session's history
// as a lesson. No Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "../lesson/lesson.h"
#include "../lesson/playback.h"
#include "../model/session.h"

namespace lab {

// Runs every line's operations on session, one per key. A random line draws
// from its own range with its own seed (LessonLine::seed): the same lesson
// gives the same tree in the window, in --render and in a handout. No steps
// are made (Session::run): the ones shown are made when asked for.
// Traversals, pauses and stops make no entries: playback, when given, gets
// every operation played with the places where playback stops, item by item
// as they are run (so it holds what was run should memory run out).
void RunLesson(Session &session, const Lesson &lesson, LessonPlayback *playback = nullptr);

// Entries [0, position) of a session's history as a lesson that gives the same
// tree and the same steps again, run on an empty session; neighbouring entries
// of one kind with the same captions share a line.
Lesson LessonOf(const Session &session, const std::string &title, const Captions &titles = {});
// Entries [first, position) alone, as the lines of a lesson without a title.
Lesson LessonLinesOf(const Session &session, size_t first);
// Entries [0, position) as operations, each with the lesson line it came from.
std::vector<LessonOperation> OperationsOf(const Session &session);

// Entries [0, position) as the text of a lesson file. `opened` is the text of
// the lesson file the history began with ("" for none): where the history
// still follows it, its own bytes are kept (KeepLessonText), comments and
// blank lines included, and the rest is written after them as lines. Without
// it, or when it does not parse, a new lesson with title and titles.
std::string LessonTextOf(const Session &session, const std::string &title, const Captions &titles,
                         std::string_view opened);

}  // namespace lab
