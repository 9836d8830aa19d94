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
// of one kind with the same captions share a line. playback, when given, is
// the one of the lesson the session's main line was started with (RunLesson):
// where the history still follows that lesson (its leading entries from a
// lesson line), its traversals, pauses and stops at rotations are written
// back among the entries, and its lines are kept apart, so that the lesson
// saved stops where the one opened did.
Lesson LessonOf(const Session &session, const std::string &title, const Captions &titles = {},
                const LessonPlayback *playback = nullptr);
// Entries [first, position) alone, as the lines of a lesson without a title.
// written is the playback of what stands before these lines (null: nothing):
// the first of playback's items that it holds are written already, and its
// last item's stops are the ones these lines go on from.
Lesson LessonLinesOf(const Session &session, size_t first, const LessonPlayback *playback = nullptr,
                     const LessonPlayback *written = nullptr);
// Entries [0, position) as operations, each with the lesson line it came from.
std::vector<LessonOperation> OperationsOf(const Session &session);

// Entries [0, position) as the text of a lesson file. `opened` is the text of
// the lesson file the history began with ("" for none): where the history
// still follows it, its own bytes are kept (KeepLessonText), comments and
// blank lines included, and the rest is written after them as lines. Without
// it, or when it does not parse, a new lesson with title and titles. playback
// as for LessonOf: the lesson's traversals, pauses and stops at rotations that
// the kept text lost are written back where the history still follows it, and
// the file's code line when the text kept lost it.
std::string LessonTextOf(const Session &session, const std::string &title, const Captions &titles,
                         std::string_view opened, const LessonPlayback *playback = nullptr);

}  // namespace lab
