// lab/lesson/lesson.h: lesson files, read and written.
//
// A lesson is UTF-8 text, one command a line, `#` starting a comment:
//   title TEXT | insert K... | delete K... | find K... | random N [seed S]
//   clear | say TEXT | say.en TEXT | say.zh TEXT
// `say` lines give the caption of the next command line's operations.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "../model/command.h"
#include "../model/session.h"

namespace lab {

enum class LessonVerb : uint8_t { Insert, Delete, Find, Random, Clear };

// One command line of a lesson, with the captions the `say` lines before it gave.
struct LessonLine {
    LessonVerb verb = LessonVerb::Insert;
    std::vector<int32_t> keys;  // Insert, Delete, Find
    uint32_t count = 0;         // Random
    uint64_t seed = 0;          // Random, when seeded
    bool seeded = false;
    Captions say;
    int line = 0;               // 1-based line number in the file
    bool operator==(const LessonLine &o) const;
};

struct Lesson {
    std::string title;
    std::vector<LessonLine> lines;
};

enum class LessonErrorKind : uint8_t {
    UnknownCommand, MissingArgument, ExtraArgument, BadNumber, KeyOutOfRange,
    CountTooLarge, LineTooLong, NotText, TooLarge, NotRegularFile, CannotRead,
};

// line is 1-based, 0 for errors of the whole file; detail is the offending
// word or the system's message.
struct LessonError {
    LessonErrorKind kind = LessonErrorKind::UnknownCommand;
    int line = 0;
    std::string detail;
};

struct LessonParse {
    Lesson lesson;
    std::vector<LessonError> errors;  // non-empty: nothing of the lesson may run
    bool ok() const { return errors.empty(); }
};

LessonParse ParseLesson(std::string_view text);
// Opens without blocking, refuses what is not a regular file or is larger
// than 1 MiB, then parses.
LessonParse ReadLessonFile(const std::string &path);
std::string WriteLesson(const Lesson &lesson);
// An English one-line message: "line 3: unknown command 'jump'".
std::string DescribeError(const LessonError &error);

// Entries [0, position) of a session's history as a lesson that gives the same
// tree and the same steps again.
Lesson LessonOf(const Session &session, const std::string &title);
// Runs every line's operations on session, one per key; an unseeded random
// takes its seed from chooseSeed.
void RunLesson(Session &session, const Lesson &lesson, const std::function<uint64_t()> &chooseSeed);

}  // namespace lab
