// A lesson's `code` line: which code the window shows beside the picture.
#include <gtest/gtest.h>

#include "lab/lesson/lesson.h"

namespace lab {
namespace {

// Checks how a lesson's code choice is parsed, written and refused. Rows of text go through
// ParseLesson; the good ones are then written by WriteLesson and parsed again, so the choice must
// survive the round trip, and Unset must come back as Unset rather than as Off. The keyword and
// its value are read in either case, a comment may follow them, and a later code line overrides an
// earlier one.
TEST(LessonCode, TheLastCodeLineCountsAndIsWrittenBack) {
    const struct {
        const char *text;
        LessonCode code;
    } rows[] = {
        {"insert 1\n", LessonCode::Unset},
        {"code pseudo\ninsert 1\n", LessonCode::Pseudo},
        {"CODE C  # the library\ninsert 1\n", LessonCode::C},
        {"code c\ninsert 1\ncode off\n", LessonCode::Off},
        {"say before code\ncode pseudo\ninsert 1\n", LessonCode::Pseudo},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const LessonParse parse = ParseLesson(row.text);
        // The streamed message is built only when the assertion fails, so front() is not called on
        // an empty error list.
        ASSERT_TRUE(parse.ok()) << DescribeError(parse.errors.front());
        EXPECT_EQ(parse.lesson.code, row.code);
        ASSERT_EQ(parse.lesson.lines.size(), 1u);  // no operation of its own
        const LessonParse again = ParseLesson(WriteLesson(parse.lesson));
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again.lesson.code, row.code);
        EXPECT_EQ(again.lesson.lines, parse.lesson.lines);
    }
    // A say before code belongs to the next command line.
    EXPECT_EQ(ParseLesson("say before code\ncode pseudo\ninsert 1\n").lesson.lines[0].say.at(""), "before code");
}

TEST(LessonCode, BadCodeLinesAreErrorsNamingTheWord) {
    const struct {
        const char *text;
        LessonErrorKind kind;
        const char *message;
    } rows[] = {
        {"code\n", LessonErrorKind::MissingArgument, "line 1: missing argument after \u201c" "code\u201d"},
        {"insert 1\ncode java\n", LessonErrorKind::BadCodeChoice, "line 2: \u201cjava\u201d is not pseudo, c or off"},
        {"code c now\n", LessonErrorKind::ExtraArgument, "line 1: extra argument \u201cnow\u201d"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const LessonParse parse = ParseLesson(row.text);
        ASSERT_EQ(parse.errors.size(), 1u);
        EXPECT_EQ(parse.errors[0].kind, row.kind);
        EXPECT_EQ(DescribeError(parse.errors[0]), row.message);
        // A code line with an error sets nothing: "code c now" starts with a valid choice, yet the
        // lesson stays Unset.
        EXPECT_EQ(parse.lesson.code, LessonCode::Unset);
    }
}

}  // namespace
}  // namespace lab
