// Fuzz target of the lesson parser and writer. Any bytes parse without a fault:
// errors in line order and bounded, or a lesson that writes and reads back equal
// and runs. A small lesson is run on a session, saved from it, and run again on
// an empty one: the same tree and the same steps. Any text written as a title
// gives a lesson that reads back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "lab/lesson/lesson.h"
#include "lab/app/lesson_runner.h"
#include "tests/lab/lesson/lesson_support.h"

namespace {

// Runs bigger than this would spend the time in the model, which has tests of its own.
constexpr uint64_t kMostOperationsRun = 24;

uint64_t Operations(const lab::Lesson &lesson) {
    uint64_t n = 0;
    for (const lab::LessonLine &line : lesson.lines)
        n += line.verb == lab::LessonVerb::Random ? line.count
             : line.verb == lab::LessonVerb::Clear || line.verb == lab::LessonVerb::Traverse ? 1
                                                                                            : line.keys.size();
    return n;
}

void CheckErrors(const lab::LessonParse &parse, size_t size) {
    FUZZ_CHECK(parse.errors.size() <= lab::kLessonMaxErrors, "%zu errors", parse.errors.size());
    FUZZ_CHECK(parse.ok() || parse.lesson.lines.empty(), "a bad lesson kept lines");
    int last = 0;
    for (const lab::LessonError &error : parse.errors) {
        FUZZ_CHECK(error.line >= last, "errors out of line order");
        FUZZ_CHECK(static_cast<size_t>(error.line) <= size + 1, "error on line %d of %zu bytes", error.line, size);
        FUZZ_CHECK(error.detail.size() <= 4 * 40 + 3 || error.line == 0, "detail of %zu bytes", error.detail.size());
        FUZZ_CHECK(!lab::DescribeError(error).empty(), "no message");
        last = error.line;
    }
}

void CheckRoundTrip(const lab::Lesson &lesson) {
    FUZZ_CHECK(Operations(lesson) <= lab::kLessonMaxOperations, "too many operations passed");
    const std::string written = lab::WriteLesson(lesson);
    const lab::LessonParse again = lab::ParseLesson(written);
    FUZZ_CHECK(again.ok(), "written lesson does not read back: %s", lab::DescribeError(again.errors[0]).c_str());
    FUZZ_CHECK(again.lesson.title == lesson.title, "title changed");
    FUZZ_CHECK(again.lesson.lines == lesson.lines, "lines changed");
    FUZZ_CHECK(lab::WriteLesson(again.lesson) == written, "writing is not stable");
}

void CheckRun(const lab::Lesson &lesson) {
    lab::Session session;
    lab::RunLesson(session, lesson);
    const lab::LessonParse saved = lab::ParseLesson(lab::WriteLesson(lab::LessonOf(session, lesson.title)));
    FUZZ_CHECK(saved.ok(), "saved session does not read back");
    lab::Session again;
    lab::RunLesson(again, saved.lesson);
    FUZZ_CHECK(again.tree().shape() == session.tree().shape(), "saved session gives another tree");
    const std::string why = lab_test::HistoryDifference(session, session.position(), again);
    FUZZ_CHECK(why.empty(), "saved session gives other steps: %s", why.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const lab::LessonParse parse = lab::ParseLesson(text);
    CheckErrors(parse, size);
    if (parse.ok()) {
        CheckRoundTrip(parse.lesson);
        if (Operations(parse.lesson) <= kMostOperationsRun)
            CheckRun(parse.lesson);
    }

    // The same bytes as a title, as a program might set one (captions are written alike).
    lab::Lesson made;
    made.title = std::string(text.substr(0, 5000));
    const lab::LessonParse written = lab::ParseLesson(lab::WriteLesson(made));
    FUZZ_CHECK(written.ok(), "written texts do not read back: %s", lab::DescribeError(written.errors[0]).c_str());
    return 0;
}
