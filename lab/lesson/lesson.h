// lab/lesson/lesson.h: lesson files, read and written.
//
// A lesson is UTF-8 text (a leading byte order mark is skipped), one command a
// line; LF, CRLF and CR all end a line. `#` starts a comment at the start of
// a line or after a blank ("say C# is..." keeps its `#`); blank lines are
// ignored. A byte-order mark anywhere but at the very start is an error. Command words are matched
// without regard to ASCII case.
//   title TEXT           the lesson's title, per language (plain `title` for
//   title.en TEXT        any language that has none of its own); a later
//   title.zh TEXT        title of one language replaces the earlier one
//   insert K...          one insertion per key
//   delete K...          one deletion per key
//   find K...            one search per key
//   random N [from A to B] [seed S]
//                        N random keys inserted (0 <= N <= kLessonMaxRandom),
//                        drawn from A..B (1..99 when not given), none already
//                        present; without a seed, the seed is LessonSeed of the
//                        file's text and the line's number, so one lesson gives
//                        one tree wherever it runs
//   clear                empties the tree
//   traverse in|pre|post|level
//                        plays the traversal of the tree as it stands (the tree
//                        is unchanged and the history gains no entry)
//   pause                playback stops after the operation before it; among
//                        the keys of insert, delete and find ("insert 30 20
//                        pause 10") it stops the line after the keys before it
//   stop at rotations on|off
//                        from here on, playback stops at every rotation too
//                        (off at the start); playback always stops at the end
//                        of each command line
//   code pseudo|c|off    the code beside the picture when the lesson opens: the
//                        pseudo-code, the library's C source, or none; the last
//                        code line counts
//   practice N [kind random|sorted|fibonacci] [seed S]
//                        N generated exercises (N <= kLessonMaxPractice),
//                        each its tree (clear, then its keys inserted) and its
//                        operation; without a seed, LessonSeed as for random
//   ask attach|unbalanced|rotation|final
//                        a question for the class before the next command
//                        line's operations: where the key goes (or what
//                        takes the deleted node's place), the first node out
//                        of balance, the rotation, the final tree; one or
//                        more lines, any order
//   say TEXT             the caption of the next command line's operations,
//   say.en TEXT          per language (plain `say` for any language that has
//   say.zh TEXT          none of its own); at most one of each per command;
//                        pause and stop lines pass the captions on
// Keys are decimal 32-bit signed integers, separated by spaces, tabs and/or
// commas ("30 20 10", "30, 20, 10"). In TEXT, `\#` stands for `#` and `\\`
// for `\`; any other backslash is itself. Leading and trailing blanks of TEXT
// are dropped.
//
// Limits: at most kLessonMaxBytes bytes, kLessonMaxLineChars characters a
// line, kLessonMaxOperations operations a lesson (random counting N).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "../model/command.h"
#include "../model/keys.h"
#include "../model/step.h"

namespace lab {

constexpr size_t kLessonMaxBytes = size_t{1} << 20;  // 1 MiB
constexpr size_t kLessonMaxLineChars = 4096;         // characters, line end not counted
// The session's history keeps commands, and a tree only now and then (some 17
// nodes for each node of the tree, 16 bytes each): 10^5 insertions into one
// tree hold a few tens of megabytes. A lesson stays within that.
constexpr uint32_t kLessonMaxRandom = 100000;
constexpr uint32_t kLessonMaxOperations = 100000;
// A practice line's exercises, each some twelve operations (its tree of ten keys).
constexpr uint32_t kLessonMaxPractice = 1000;
constexpr uint32_t kLessonPracticeSize = 10;  // keys in each exercise's tree
// A parse stops collecting errors after this many.
constexpr size_t kLessonMaxErrors = 100;

// The questions an `ask` line puts, as bits.
enum LessonAsk : unsigned { kAskAttach = 1, kAskUnbalanced = 2, kAskRotation = 4, kAskFinal = 8 };

enum class LessonVerb : uint8_t { Insert, Delete, Find, Random, Clear, Traverse, Pause, StopAtRotations, Practice };

// One command line of a lesson, with the captions the `say` lines before it gave.
struct LessonLine {
    LessonVerb verb = LessonVerb::Insert;
    std::vector<int32_t> keys;  // Insert, Delete, Find
    uint32_t count = 0;         // Random, Practice
    uint64_t seed = 0;          // Random, Practice: the given seed, else LessonSeed's
    bool seeded = false;
    KeyRange range;             // Random: the keys drawn from
    bool ranged = false;        // Random: the range was written (from A to B)
    // Insert, Delete, Find: a pause after the first n keys, for each n here
    // (ascending, no two equal; 0: before the line's first operation).
    std::vector<uint32_t> pauses;
    Traversal order = Traversal::InOrder;  // Traverse
    bool on = false;            // StopAtRotations
    uint8_t treeKind = 0;       // Practice: 0 random, 1 sorted runs, 2 Fibonacci trees
    Captions say;               // "" (plain say), "en", "zh"
    unsigned ask = 0;           // the questions of `ask` lines before it: LessonAsk bits
    int line = 0;               // 1-based line number in the file
    // Same command and captions; the line number is not compared, nor the
    // seed of an unseeded random.
    bool operator==(const LessonLine &o) const;
    bool operator!=(const LessonLine &o) const { return !(*this == o); }
};

// What a lesson's `code` line asks the window to show beside the picture.
enum class LessonCode : uint8_t { Unset, Pseudo, C, Off };

struct Lesson {
    std::string title;  // plain title
    Captions titles;    // "en", "zh": the title in that language
    LessonCode code = LessonCode::Unset;  // the last `code` line's choice
    std::vector<LessonLine> lines;
};

enum class LessonErrorKind : uint8_t {
    UnknownCommand,         // detail: the word
    MissingArgument,        // detail: the command (or "seed") lacking it
    ExtraArgument,          // detail: the first word too many
    BadNumber,              // detail: the word
    KeyOutOfRange,          // detail: the key as written
    CountOutOfRange,        // detail: the count as written (below 0 or past kLessonMaxRandom)
    SeedOutOfRange,         // detail: the seed as written (below 0 or past 2^64 - 1)
    TooManyOperations,      // the line where the lesson passes kLessonMaxOperations
    CaptionWithoutCommand,  // detail: the say command; no command line follows it
    DuplicateCaption,       // detail: the say command given twice for one command
    LineTooLong,            // more than kLessonMaxLineChars characters
    NotText,                // detail: "NUL byte", "invalid UTF-8" or "control character"
    ByteOrderMark,          // a byte-order mark past the file's first bytes
    TooLarge,               // line 0: more than kLessonMaxBytes bytes
    NotRegularFile,         // line 0: a directory, FIFO, device...
    CannotRead,             // line 0; detail: the system's message
    NotAChoice,             // detail: the word, where only some words may stand (on, off; in, pre, ...)
    BadCodeChoice,          // detail: the word after code that is not pseudo, c or off
};

// line is 1-based, 0 for errors of the whole file; detail is the offending
// word (at most 40 characters of it) or the system's message.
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

// Errors come in line order, at most kLessonMaxErrors of them. A file that is
// too large or not text gives that one error alone.
LessonParse ParseLesson(std::string_view text);
// Opens without blocking, refuses what is not a regular file or is larger
// than 1 MiB, then parses.
LessonParse ReadLessonFile(const std::string &path);
// The same, the file's bytes put in *text when it was read whole (else "").
LessonParse ReadLessonFile(const std::string &path, std::string *text);
// Text that ParseLesson reads back as an equal lesson. Texts are written on one
// line each, control characters other than tabs as spaces, invalid UTF-8 as
// U+FFFD and byte order marks left out; a key line too long for one line is
// split, its captions repeated.
std::string WriteLesson(const Lesson &lesson);
// The same without the heading comment and the titles: the lesson's lines alone.
std::string WriteLessonLines(const Lesson &lesson);

// One operation as a lesson runs it: its command, its captions, and the line
// of the lesson's file it came from (0: none).
struct LessonOperation {
    Command command;
    Captions say;
    int line = 0;
};

// What of a lesson's own text a history still follows.
struct KeptLesson {
    std::string text;       // the file's own bytes kept, to be followed by the rest as lines
    size_t operations = 0;  // how many of the history's first operations they give
    std::string lineEnd = "\n";  // the file's own: "\n", "\r\n" or "\r", for the lines after it
};

// The text of a lesson file, kept where a history still follows it, for a
// save that keeps the teacher's comments, blank lines and order. `ran` are the
// operations the text gives on an empty tree, `history` those to be saved (in
// both, only the command and the captions are compared):
//  - history is ran: the text itself, byte for byte;
//  - history is ran and more: the text, a line end added when it has none;
//    (a line end added is the file's first one, LF when it has none)
//  - otherwise: the text up to the last command line whose operations all
//    begin the history, then the file's title lines that stand after it; with
//    none, the comments, blank lines and titles that head the file, and its
//    other title lines.
// The rest of the history, from `operations` on, is to be written after it as
// lines (WriteLessonLines).
KeptLesson KeepLessonText(std::string_view text, const std::vector<LessonOperation> &ran,
                          const std::vector<LessonOperation> &history);

// The one table of the errors' texts, in English: %1 stands for the detail,
// %2 for the limit (LessonErrorLimit). The window translates them (context
// "lab::Captions").
const char *LessonErrorFormat(LessonErrorKind kind);
const char *LessonErrorLineFormat();  // "line %1: %2"
uint64_t LessonErrorLimit(LessonErrorKind kind);
// format with %1 and %2 replaced by one and two.
std::string FillLessonFormat(const std::string &format, const std::string &one, const std::string &two);
// An English one-line message: "line 3: unknown command “jump”".
std::string DescribeError(const LessonError &error);
// The seed of an unseeded random line: FNV-1a (64 bits) of the lesson's text,
// then of the line's number (four bytes, low first).
uint64_t LessonSeed(std::string_view text, int line);

// The lesson's title in lang, else its plain title ("" when it has neither).
std::string TitleFor(const Lesson &lesson, const std::string &lang);
}  // namespace lab
