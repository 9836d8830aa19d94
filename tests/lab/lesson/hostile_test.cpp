// Lesson files that try to hurt: FIFOs, directories, huge and sparse files,
// binary bytes, CRLF with a BOM, a million lines, a billion random keys. Each
// is refused or read, quickly, without blocking and without running anything.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "lab/lesson/lesson.h"
#include "lab/app/lesson_runner.h"

namespace {

// Runs ReadLessonFile on real files in a fresh temporary directory and checks whether each is read
// or refused. The fixture makes the directory before a test and removes it after, so a test builds
// its file under dir_, by Write or by system calls, and passes the path to the reader. Refusals
// for a file's kind, size or bytes go through OnlyError, which wants exactly one error and no
// lines.
class LessonFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "lesson-XXXXXX";
        // mkdtemp puts the chosen name over the six X's in place, so it needs the string's own
        // writable buffer; afterwards pattern holds the real path.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string Write(const std::string &name, const std::string &bytes) {
        const std::string path = dir_ + "/" + name;
        // Binary mode keeps CRLF and NUL bytes as given. The unnamed stream is destroyed at the
        // end of this statement, which flushes and closes the file before a test reads it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Uses EXPECT because ASSERT returns without a value and does not compile in a function that
    // returns one. An empty error list gives UnknownCommand, which no test here expects, so the
    // caller's comparison fails too and errors[0] is not read.
    static lab::LessonErrorKind OnlyError(const lab::LessonParse &parse) {
        EXPECT_EQ(parse.errors.size(), 1u);
        EXPECT_TRUE(parse.lesson.lines.empty());
        return parse.errors.empty() ? lab::LessonErrorKind::UnknownCommand : parse.errors[0].kind;
    }

    std::string dir_;
};

TEST_F(LessonFile, FifoWithoutWriterIsRefusedAtOnce) {
    const std::string path = dir_ + "/pipe.lesson";
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(OnlyError(lab::ReadLessonFile(path)), lab::LessonErrorKind::NotRegularFile);
}

TEST_F(LessonFile, WhatIsNoRegularFileOrCannotBeOpenedIsRefused) {
    EXPECT_EQ(OnlyError(lab::ReadLessonFile(dir_)), lab::LessonErrorKind::NotRegularFile);
    EXPECT_EQ(OnlyError(lab::ReadLessonFile("/dev/zero")), lab::LessonErrorKind::NotRegularFile);
    const lab::LessonParse missing = lab::ReadLessonFile(dir_ + "/none.lesson");
    EXPECT_EQ(OnlyError(missing), lab::LessonErrorKind::CannotRead);
    EXPECT_EQ(lab::DescribeError(missing.errors.at(0)), "cannot read the file: No such file or directory");
    if (::geteuid() != 0) {  // root reads any file
        const std::string path = Write("locked.lesson", "insert 1\n");
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
        EXPECT_EQ(OnlyError(lab::ReadLessonFile(path)), lab::LessonErrorKind::CannotRead);
    }
}

TEST_F(LessonFile, FilesPastOneMebibyteAreRefusedUnread) {
    const std::string path = dir_ + "/huge.lesson";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 40), 0);  // sparse: a terabyte of zero bytes
    ::close(fd);
    EXPECT_EQ(OnlyError(lab::ReadLessonFile(path)), lab::LessonErrorKind::TooLarge);

    // "clear\n" is 6 bytes, so this file has exactly kLessonMaxBytes and is read; the next one has
    // a single newline more and is refused.
    const std::string limit = Write("limit.lesson", std::string(lab::kLessonMaxBytes - 6, '\n') + "clear\n");
    EXPECT_TRUE(lab::ReadLessonFile(limit).ok());
    const std::string over = Write("over.lesson", std::string(lab::kLessonMaxBytes - 5, '\n') + "clear\n");
    EXPECT_EQ(OnlyError(lab::ReadLessonFile(over)), lab::LessonErrorKind::TooLarge);
}

TEST_F(LessonFile, BinaryBytesAreNoText) {
    // The length is given because a plain literal would end at its first NUL: 9 bytes of insert
    // line, three NULs and a newline make 13.
    const std::string nul = Write("nul.lesson", std::string("insert 1\n\0\0\0\n", 13));
    const lab::LessonParse parse = lab::ReadLessonFile(nul);
    EXPECT_EQ(OnlyError(parse), lab::LessonErrorKind::NotText);
    EXPECT_EQ(parse.errors.at(0).line, 2);
    const std::string utf16 = Write("utf16.lesson", std::string("\xff\xfei\0n\0s\0", 8));
    EXPECT_EQ(OnlyError(lab::ReadLessonFile(utf16)), lab::LessonErrorKind::NotText);
}

TEST_F(LessonFile, BomAndCrlfAreRead) {
    const std::string path = Write("windows.lesson", "\xEF\xBB\xBFtitle Über\r\nsay.zh 你好\r\ninsert 3, 1\r\n");
    const lab::LessonParse parse = lab::ReadLessonFile(path);
    ASSERT_TRUE(parse.ok()) << lab::DescribeError(parse.errors.front());
    EXPECT_EQ(parse.lesson.title, "Über");
    ASSERT_EQ(parse.lesson.lines.size(), 1u);
    EXPECT_EQ(parse.lesson.lines[0].say.at("zh"), "你好");
    EXPECT_EQ(parse.lesson.lines[0].keys, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(parse.lesson.lines[0].line, 3);
}

// A million lines within the size limit: every 200th one a command, the last
// on line 1,000,000.
TEST_F(LessonFile, AMillionLinesAreRead) {
    std::string text;
    // 5,000 lines of 7 bytes and 995,000 of one byte make 1,030,000 bytes.
    for (int line = 1; line <= 1000000; line++)
        text += line % 200 == 0 ? "find 1\n" : "\n";
    ASSERT_LE(text.size(), lab::kLessonMaxBytes);
    const lab::LessonParse parse = lab::ReadLessonFile(Write("million.lesson", text));
    ASSERT_TRUE(parse.ok()) << lab::DescribeError(parse.errors.front());
    ASSERT_EQ(parse.lesson.lines.size(), 5000u);
    EXPECT_EQ(parse.lesson.lines.back().line, 1000000);
}

// A billion random keys are refused while parsing; so are many lines of the
// largest count, which together pass the lesson's limit.
TEST_F(LessonFile, HugeRandomCountsAreRefusedBeforeAnythingRuns) {
    std::string manyLines = "insert 1\n";
    for (int i = 0; i < 2000; i++)
        manyLines += "random " + std::to_string(lab::kLessonMaxRandom) + "\n";
    for (const std::string &text : {std::string("insert 1\nrandom 1000000000\n"), manyLines}) {
        const lab::LessonParse parse = lab::ReadLessonFile(Write("random.lesson", text));
        ASSERT_FALSE(parse.ok());
        // The insert at the top is valid by itself, yet it is dropped with the rest of the refused
        // lesson.
        EXPECT_TRUE(parse.lesson.lines.empty());
        lab::Session session;
        if (parse.ok())
            lab::RunLesson(session, parse.lesson);
        EXPECT_EQ(session.size(), 0u);
    }
}

}  // namespace
