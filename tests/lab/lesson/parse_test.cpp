// Lesson texts and what they parse to: the errors of bad ones, by kind and line,
// and the lines of good ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/lesson/lesson.h"

namespace {

using lab::LessonErrorKind;
using lab::LessonVerb;
using lab::ParseLesson;

// Feeds lesson texts to ParseLesson and compares the result with tables of expected errors or
// lines. Bad texts are checked by error kind and line, and some also by the message DescribeError
// makes; good ones are checked against LessonLine values built by the small helpers in the middle.
// The last two tests send lessons through WriteLesson and parse the output, so a change to the
// syntax must keep the parser, the writer and these tables in step.
struct Expected {
    LessonErrorKind kind;
    // Counted from 1; 0 stands for the file as a whole, as in the "too large" row.
    int line;
};

struct ErrorCase {
    const char *name;
    // A std::string rather than a C string, since some rows hold NUL bytes in the middle.
    std::string text;
    std::vector<Expected> errors;
};

// Repeats a whole string, where the std::string constructor repeats one byte; the character 中
// takes three bytes in UTF-8.
std::string Repeat(const std::string &piece, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; i++)
        out += piece;
    return out;
}

TEST(LessonParse, BadLessonsGiveTheirErrorsAndNoLines) {
    using K = LessonErrorKind;
    const std::vector<ErrorCase> cases = {
        {"unknown command", "insert 1\njump 5\n", {{K::UnknownCommand, 2}}},
        {"unknown say language", "say.fr bonjour\ninsert 1\n", {{K::UnknownCommand, 1}}},
        {"keys missing", "insert\n", {{K::MissingArgument, 1}}},
        {"only commas", "delete , ,\n", {{K::MissingArgument, 1}}},
        {"word among keys", "insert 5 x 6\n", {{K::BadNumber, 1}}},
        {"key too large", "insert 2147483648\n", {{K::KeyOutOfRange, 1}}},
        {"key too small", "find 1, -2147483649\n", {{K::KeyOutOfRange, 1}}},
        {"clear with argument", "clear now\n", {{K::ExtraArgument, 1}}},
        {"random without count", "random\n", {{K::MissingArgument, 1}}},
        {"random negative", "random -1\n", {{K::CountOutOfRange, 1}}},
        {"random sign alone", "random -\n", {{K::BadNumber, 1}}},
        {"random not a number", "random 1e3\n", {{K::BadNumber, 1}}},
        {"random past the limit", "random " + std::to_string(lab::kLessonMaxRandom + 1) + "\n", {{K::CountOutOfRange, 1}}},
        {"random a billion", "random 1000000000 seed 1\n", {{K::CountOutOfRange, 1}}},
        {"random beyond 64 bits", "random 99999999999999999999999\n", {{K::CountOutOfRange, 1}}},
        {"random word after count", "random 5 7\n", {{K::ExtraArgument, 1}}},
        {"seed without number", "random 5 seed\n", {{K::MissingArgument, 1}}},
        {"seed beyond 64 bits", "random 5 seed 18446744073709551616\n", {{K::SeedOutOfRange, 1}}},
        {"seed negative", "random 5 seed -3\n", {{K::SeedOutOfRange, 1}}},
        {"range without its end", "random 5 from 1\n", {{K::MissingArgument, 1}}},
        {"range without to", "random 5 from 1 up 9\n", {{K::ExtraArgument, 1}}},
        {"range end not a key", "random 5 from 1 to x\n", {{K::BadNumber, 1}}},
        {"range past the keys", "random 5 from 1 to 2147483648\n", {{K::KeyOutOfRange, 1}}},
        {"range after the seed", "random 5 seed 1 from 1 to 9\n", {{K::ExtraArgument, 1}}},
        {"word after seed", "random 5 seed 7 8\n", {{K::ExtraArgument, 1}}},
        {"title without text", "title   # none\n", {{K::MissingArgument, 1}}},
        {"a language's title without text", "title.zh\ntitle.en  \n", {{K::MissingArgument, 1}, {K::MissingArgument, 2}}},
        {"say without text", "say\ninsert 1\n", {{K::MissingArgument, 1}}},
        {"say at the end", "insert 1\nsay.en left over\n", {{K::CaptionWithoutCommand, 2}}},
        {"say left over before a later error", "insert 1\nsay a\ntitle\n", {{K::CaptionWithoutCommand, 2}, {K::MissingArgument, 3}}},
        {"say before an unknown command", "say a\njump\n", {{K::UnknownCommand, 2}}},
        {"say twice", "say.en a\nsay.zh b\nsay.en c\ninsert 1\n", {{K::DuplicateCaption, 3}}},
        {"line numbers past blanks and comments", "insert 1\n\n# note\n  find x\n", {{K::BadNumber, 4}}},
        {"CRLF counts one line", "insert 1\r\n\r\nfind x\r\n", {{K::BadNumber, 3}}},
        {"CR alone ends a line", "insert 1\rjump\r", {{K::UnknownCommand, 2}}},
        {"CR alone counted by the text check", std::string("insert 1\rinsert 2\rsay \0\n", 24), {{K::NotText, 3}}},
        {"doubled byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBFinsert 1\n", {{K::ByteOrderMark, 1}}},
        {"byte-order mark on a later line", "\xEF\xBB\xBFinsert 1\nclear\nsay \xEF\xBB\xBFhi\n", {{K::ByteOrderMark, 3}}},
        {"every bad line", "jump\ninsert 1\nfind\nclear 2\n", {{K::UnknownCommand, 1}, {K::MissingArgument, 3}, {K::ExtraArgument, 4}}},
        {"line too long", "insert 1\n# " + std::string(4095, 'x') + "\n", {{K::LineTooLong, 2}}},
        {"long in characters", "say " + Repeat("中", 4093) + "\ninsert 1\n", {{K::LineTooLong, 1}}},
        {"NUL byte", std::string("insert 1\ninsert 2\0\n", 19), {{K::NotText, 2}}},
        {"invalid UTF-8", "insert 1\nsay \xff\ninsert 2\n", {{K::NotText, 2}}},
        {"overlong UTF-8", "say \xc0\xaf\ninsert 1\n", {{K::NotText, 1}}},
        {"UTF-16 surrogate", "say \xed\xa0\x80\ninsert 1\n", {{K::NotText, 1}}},
        {"cut UTF-8", "say \xe4\xb8", {{K::NotText, 1}}},
        {"escape character", "say \x1b[31m\ninsert 1\n", {{K::NotText, 1}}},
        {"too large", std::string(lab::kLessonMaxBytes + 1, '\n'), {{K::TooLarge, 0}}},
        {"too many operations", "random " + std::to_string(lab::kLessonMaxOperations) + "\nclear\n", {{K::TooManyOperations, 2}}},
        {"pause with an argument", "insert 1\npause 2\n", {{K::ExtraArgument, 2}}},
        {"pause alone among keys", "insert pause\n", {{K::MissingArgument, 1}}},
        {"pause word with a key stuck to it", "insert 1 pause2\n", {{K::BadNumber, 1}}},
        {"stop without at", "stop\n", {{K::MissingArgument, 1}}},
        {"stop at something else", "stop at deletions on\n", {{K::NotAChoice, 1}}},
        {"stop at rotations without a value", "stop at rotations\n", {{K::MissingArgument, 1}}},
        {"stop at rotations maybe", "stop at rotations maybe\n", {{K::NotAChoice, 1}}},
        {"stop with an extra word", "stop at rotations on now\n", {{K::ExtraArgument, 1}}},
        {"traverse without an order", "insert 1\ntraverse\n", {{K::MissingArgument, 2}}},
        {"traverse sideways", "traverse sideways\n", {{K::NotAChoice, 1}}},
        {"traverse with an extra word", "traverse in 5\n", {{K::ExtraArgument, 1}}},
        {"say before a pause and nothing after", "insert 1\nsay a\npause\n", {{K::CaptionWithoutCommand, 2}}},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        const lab::LessonParse parse = ParseLesson(c.text);
        // One error empties the lesson, even where the text also has good lines such as "insert
        // 1".
        EXPECT_TRUE(parse.lesson.lines.empty());
        // Fatal on a mismatch, because the loop below indexes both lists by the same i.
        ASSERT_EQ(parse.errors.size(), c.errors.size());
        for (size_t i = 0; i < c.errors.size(); i++) {
            EXPECT_EQ(parse.errors[i].kind, c.errors[i].kind) << lab::DescribeError(parse.errors[i]);
            EXPECT_EQ(parse.errors[i].line, c.errors[i].line) << lab::DescribeError(parse.errors[i]);
        }
    }
}

// Most texts here have no last line end, so the final line must be parsed without one. An overlong
// word is shortened in the message: of 100 nines, 40 are shown, followed by three dots.
TEST(LessonParse, MessagesNameTheLineAndTheWord) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"insert 1\njump 5", "line 2: unknown command \u201cjump\u201d"},
        {"insert 1 two", "line 1: \u201ctwo\u201d is not a number"},
        {"random 1000000000", "line 1: random count 1000000000 is out of range (0 to " + std::to_string(lab::kLessonMaxRandom) + ")"},
        {"random -1", "line 1: random count -1 is out of range (0 to " + std::to_string(lab::kLessonMaxRandom) + ")"},
        {"random 1 seed -1", "line 1: seed -1 is out of range (0 to 18446744073709551615)"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFinsert 1", "line 1: a byte-order mark inside the file"},
        {"insert 99999999999", "line 1: key 99999999999 is out of range (keys are -2147483648 to 2147483647)"},
        {"find " + std::string(100, '9'), "line 1: key " + std::string(40, '9') + "... is out of range (keys are -2147483648 to 2147483647)"},
        {std::string("\0", 1), "line 1: not a text file (NUL byte)"},
    };
    for (const auto &c : cases) {
        const lab::LessonParse parse = ParseLesson(c.text);
        // Must stop here when no error is found, since front() on an empty vector is undefined.
        ASSERT_FALSE(parse.ok()) << c.text;
        EXPECT_EQ(lab::DescribeError(parse.errors.front()), c.message);
    }
}

// Each of the 1000 lines gives one error, so when the last error kept is on line kLessonMaxErrors,
// the first ones were kept and none was skipped. The limit must stay at or below 1000 for this to
// hold.
TEST(LessonParse, ErrorsStopAtTheLimit) {
    const lab::LessonParse parse = ParseLesson(Repeat("jump\n", 1000));
    ASSERT_EQ(parse.errors.size(), lab::kLessonMaxErrors);
    EXPECT_EQ(parse.errors.back().line, static_cast<int>(lab::kLessonMaxErrors));
}

// Leaves the source line number unset. The expected lines can therefore equal parsed ones only as
// long as LessonLine's equality passes over that field.
lab::LessonLine Line(LessonVerb verb, std::vector<int32_t> keys, lab::Captions say = {}) {
    lab::LessonLine line;
    line.verb = verb;
    line.keys = std::move(keys);
    line.say = std::move(say);
    return line;
}

// Each pause is stored as the number of keys before it. "insert 30 20 PAUSE 10" gives {2}; "delete
// pause 5, pause, 6 pause" gives {0, 1, 2}, where 0 is before the first key and 2, the number of
// keys, is after the last.
lab::LessonLine Paused(LessonVerb verb, std::vector<int32_t> keys, std::vector<uint32_t> pauses, lab::Captions say = {}) {
    lab::LessonLine line = Line(verb, std::move(keys), std::move(say));
    line.pauses = std::move(pauses);
    return line;
}

lab::LessonLine Traverse(lab::Traversal order, lab::Captions say = {}) {
    lab::LessonLine line = Line(LessonVerb::Traverse, {}, std::move(say));
    line.order = order;
    return line;
}

lab::LessonLine StopAtRotations(bool on) {
    lab::LessonLine line = Line(LessonVerb::StopAtRotations, {});
    line.on = on;
    return line;
}

// Works out ranged from the range: 1 to 99 leaves it false, as for a line without "from", and
// anything else, such as -10 to 10, sets it. An expected line that spells out 1 to 99 and is still
// ranged cannot be built with this helper.
lab::LessonLine Random(uint32_t count, bool seeded, uint64_t seed, lab::KeyRange range = {}) {
    lab::LessonLine line;
    line.range = range;
    line.ranged = range.low != 1 || range.high != 99;
    line.verb = LessonVerb::Random;
    line.count = count;
    line.seeded = seeded;
    line.seed = seed;
    return line;
}

// Besides plain commands, the rows fix some less obvious rules. A random count of 0 is accepted,
// and a range given backwards, "FROM 7 TO 3", is kept as {7, 3} rather than swapped or refused.
// Captions wait past title, pause and stop lines for the next command: "say.en walk" lands on
// "traverse in", two lines after the pause. A # starts a comment only at the start of a word, so
// "C#" and "fine#not" keep theirs.
TEST(LessonParse, GoodLessonsGiveTheirLines) {
    const struct {
        const char *name;
        std::string text;
        std::string title;
        lab::Captions titles;  // "en", "zh"
        // For the rows named "captions per language..." and "escapes" this list is only a
        // placeholder; the loop checks those two by hand and does not compare it.
        std::vector<lab::LessonLine> lines;
    } cases[] = {
        {"the example lesson",
         "# Rotations on insertion\ntitle Four rotations\ninsert 30 20 10        # LL\n"
         "say 20 rises: a single right rotation\ninsert 40 50\ndelete 20\nfind 25\nrandom 5 seed 7\nclear\n",
         "Four rotations", {},
         {Line(LessonVerb::Insert, {30, 20, 10}),
          Line(LessonVerb::Insert, {40, 50}, {{"", "20 rises: a single right rotation"}}),
          Line(LessonVerb::Delete, {20}), Line(LessonVerb::Find, {25}), Random(5, true, 7),
          Line(LessonVerb::Clear, {})}},
        {"separators, case and signs", "INSERT 1, 2,3\t+4 , -5 # five keys\nRandom 0\nrandom 3 SEED 18446744073709551615",
         "", {},
         {Line(LessonVerb::Insert, {1, 2, 3, 4, -5}), Random(0, false, 0), Random(3, true, UINT64_MAX)}},
        {"extremes of the keys", "delete -2147483648 2147483647", "", {},
         {Line(LessonVerb::Delete, {INT32_MIN, INT32_MAX})}},
        {"BOM and CRLF", "\xEF\xBB\xBFtitle T\r\ninsert 1\r\n", "T", {}, {Line(LessonVerb::Insert, {1})}},
        {"captions per language, for the next line only",
         "say x\nsay.en y\ntitle Between\nsay.zh 中文 \\# 二\ninsert 1\ninsert 2\n", "Between", {},
         {Line(LessonVerb::Insert, {1}), {}}},
        {"escapes", "say  a \\# b \\\\ c\\d \\\\ # comment\nclear\n", "", {}, {}},
        {"# inside a word is text", "say C# is\tfine#not a comment # but this is\nclear\n", "", {},
         {Line(LessonVerb::Clear, {}, {{"", "C# is\tfine#not a comment"}})}},
        {"a range for random", "random 5 from -10 to 10\nrandom 2 FROM 7 TO 3 seed 4\n", "", {},
         {Random(5, false, 0, {-10, 10}), Random(2, true, 4, {7, 3})}},
        {"longest line", "say " + std::string(4092, 'x') + "\nclear\n", "", {},
         {Line(LessonVerb::Clear, {}, {{"", std::string(4092, 'x')}})}},
        {"a million lines, mostly empty", Repeat("\n", 999999) + "find 1", "", {}, {Line(LessonVerb::Find, {1})}},
        {"titles per language, a later one of each replacing the earlier",
         "title.zh 旧\nTITLE.EN English\ntitle Plain\ntitle.zh 四种 \\# 旋转 \ntitle.en Later\nclear\n", "Plain",
         {{"en", "Later"}, {"zh", "四种 # 旋转"}}, {Line(LessonVerb::Clear, {})}},
        {"a language's title alone", "title.en Only English\nclear\n", "", {{"en", "Only English"}},
         {Line(LessonVerb::Clear, {})}},
        {"pauses among the keys, and a line of its own", "insert 30 20 PAUSE 10\ndelete pause 5, pause, 6 pause\npause\n",
         "", {},
         {Paused(LessonVerb::Insert, {30, 20, 10}, {2}), Paused(LessonVerb::Delete, {5, 6}, {0, 1, 2}),
          Line(LessonVerb::Pause, {})}},
        {"stops at rotations, on and off", "Stop At Rotations ON\ninsert 1\nstop at rotations off\n", "", {},
         {StopAtRotations(true), Line(LessonVerb::Insert, {1}), StopAtRotations(false)}},
        {"every traversal, captions passing over a pause and a stop", "say.en walk\npause\nstop at rotations on\n"
         "traverse in\ntraverse PRE\ntraverse post\ntraverse level # last\n", "", {},
         {Line(LessonVerb::Pause, {}), StopAtRotations(true), Traverse(lab::Traversal::InOrder, {{"en", "walk"}}),
          Traverse(lab::Traversal::PreOrder), Traverse(lab::Traversal::PostOrder),
          Traverse(lab::Traversal::LevelOrder)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const lab::LessonParse parse = ParseLesson(c.text);
        ASSERT_TRUE(parse.ok()) << lab::DescribeError(parse.errors.front());
        EXPECT_EQ(parse.lesson.title, c.title);
        EXPECT_EQ(parse.lesson.titles, c.titles);
        // rfind with position 0 matches only at the start of the name, so the later row "every
        // traversal, captions passing over..." is not caught. Renaming a row here or at the
        // "escapes" check changes what is tested.
        if (std::string(c.name).rfind("captions", 0) == 0) {
            ASSERT_EQ(parse.lesson.lines.size(), 2u);
            // The three says gather on one line, each under its own language, with the empty key
            // for the plain one. The title between them does not end the wait, and "\#" is read as
            // a bare #.
            const lab::Captions expected = {{"", "x"}, {"en", "y"}, {"zh", "中文 # 二"}};
            EXPECT_EQ(parse.lesson.lines[0].say, expected);
            // Captions are used up by the first insert and do not carry over to the second.
            EXPECT_TRUE(parse.lesson.lines[1].say.empty());
            continue;
        }
        if (std::string(c.name) == "escapes") {
            ASSERT_EQ(parse.lesson.lines.size(), 1u);
            // "\#" becomes # and a doubled backslash becomes one, while the single backslash in
            // "c\d" stays as it is. The last doubled backslash is read as a pair, so the # after
            // the space still starts a comment, which is cut off along with the space.
            EXPECT_EQ(parse.lesson.lines[0].say.at(""), "a # b \\ c\\d \\");
            continue;
        }
        // Line numbers are not covered by this comparison, so the check after the loop looks at
        // one by itself.
        EXPECT_EQ(parse.lesson.lines, c.lines);
    }
    EXPECT_EQ(ParseLesson(Repeat("\n", 999999) + "find 1").lesson.lines.at(0).line, 1000000);
}

// A parsed lesson written and parsed again is the same lesson, texts with
// escapes and every kind of line included.
TEST(LessonParse, WrittenLessonsReadBackEqual) {
    // The rows aim at what a writer could lose. The first holds "one" followed by three
    // backslashes and a #, which parses to one backslash and a #; written back without escapes,
    // the backslash would vanish on the second reading. Pauses stand before, between and after
    // keys, and the last row is the empty text, which is a valid lesson with no lines.
    const char *texts[] = {
        "title A \\# title\\\\ with \\ backslashes\nsay.en one\\\\\\#\nsay.zh 二\nsay 3\\\ninsert 1 2, 3\n"
        "delete 2\nfind 9\nrandom 4\nsay r\tand\ttabs\nrandom 4 seed 99\nclear\n",
        "insert -2147483648 2147483647 0\n",
        "title.zh 四种旋转\ntitle Four\ntitle.en Four \\# en\nclear\n",
        "title.en only\ninsert 1\n",
        "insert pause 1 2 pause 3 pause\npause\nstop at rotations on\nsay.zh 走\ntraverse level\n"
        "stop at rotations off\nfind 4 pause 5\n",
        "",
    };
    for (const char *text : texts) {
        const lab::LessonParse first = ParseLesson(text);
        ASSERT_TRUE(first.ok()) << text;
        // The two parsed lessons are compared, not the two texts, because commas and spacing in
        // the source need not come back as they were.
        const std::string written = lab::WriteLesson(first.lesson);
        const lab::LessonParse second = ParseLesson(written);
        ASSERT_TRUE(second.ok()) << written;
        EXPECT_EQ(second.lesson.title, first.lesson.title);
        EXPECT_EQ(second.lesson.titles, first.lesson.titles) << written;
        EXPECT_EQ(second.lesson.lines, first.lesson.lines) << written;
    }
}

// Builds a lesson in memory that no parsed text could give, since the parser would refuse its
// title and the length of its key line. The writer has to turn it into a text that parses without
// errors.
TEST(LessonParse, WriterSplitsLongKeyLinesAndCleansTexts) {
    lab::Lesson lesson;
    // Each part would break the written file if copied as is: the newline would make "lines" a
    // command of its own, \xff is not UTF-8, and a byte-order mark is refused inside a file. They
    // come back as a space, as the replacement character U+FFFD (EF BF BD) and as nothing.
    lesson.title = "two\nlines\xff\xEF\xBB\xBF";
    // Starts with # at the beginning of a word, so the caption would be read as a comment unless
    // the writer escapes it.
    lab::LessonLine line = Line(LessonVerb::Insert, {}, {{"en", "#1"}});
    // Each key takes 11 characters and a separator, about 12,000 in all, so one line of at most
    // 4096 cannot hold them.
    for (int32_t k = 0; k < 1000; k++)
        line.keys.push_back(-1000000000 - k);
    lesson.lines.push_back(line);
    const lab::LessonParse parse = ParseLesson(lab::WriteLesson(lesson));
    ASSERT_TRUE(parse.ok()) << lab::DescribeError(parse.errors.front());
    EXPECT_EQ(parse.lesson.title, "two lines\xEF\xBF\xBD");
    ASSERT_GT(parse.lesson.lines.size(), 1u);
    std::vector<int32_t> keys;
    for (const lab::LessonLine &l : parse.lesson.lines) {
        // The caption is repeated on each piece, so no part of the split insert loses it.
        EXPECT_EQ(l.say, line.say);
        keys.insert(keys.end(), l.keys.begin(), l.keys.end());
    }
    // Joined in order, the pieces give back the original keys, with none lost, doubled or moved at
    // a split.
    EXPECT_EQ(keys, line.keys);
}

}  // namespace
