// tests/lab/lesson/replace_file_test.cpp: the Lab's one write of a whole file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "lab/lesson/replace_file.h"

namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/lab-replace-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override {
        lab::LabFileCalls() = lab::SystemFileCalls();
        std::filesystem::remove_all(dir_);
    }
    std::string path(const char *name) const { return dir_ + "/" + name; }
    static std::string read(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }
    // The folder's entries, sorted, a line each.
    std::string entries() const {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        std::string out;
        for (const std::string &name : names) out += name + "\n";
        return out;
    }
    std::string dir_;
};

// What is not a regular file is refused before anything is opened, and stays as it was.
TEST_F(ReplaceFileTest, RefusesWhatIsNotARegularFile) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(path("folder").c_str(), 0700), 0);
    // No device of the system's: a fault here would replace it.
    for (const std::string &target : {path("pipe"), path("folder")}) {
        const lab::FileOutcome outcome = lab::ReplaceFile(target, "new");
        EXPECT_FALSE(outcome.ok()) << target;
        EXPECT_TRUE(outcome.notRegular) << target;
        EXPECT_EQ(outcome.message, "not a regular file");
    }
    struct stat st {};
    ASSERT_EQ(::stat(path("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(entries(), "folder\npipe\n");
}

// A link to a file stays a link: the file it points to is replaced, beside itself.
TEST_F(ReplaceFileTest, ALinkStaysALink) {
    write(path("real"), "old");
    ASSERT_EQ(::symlink("real", path("link").c_str()), 0);
    ASSERT_TRUE(lab::ReplaceFile(path("link"), "new").ok());
    struct stat st {};
    ASSERT_EQ(::lstat(path("link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(read(path("real")), "new");
    EXPECT_EQ(entries(), "link\nreal\n");
}

int FailingOpen(const char *, int, mode_t) {
    errno = EACCES;
    return -1;
}

ssize_t ShortWrites(int fd, const void *data, size_t size) { return ::write(fd, data, size < 3 ? size : 3); }

// The open's errno is the reason; writes the system takes a few bytes at a time still give
// the whole file.
TEST_F(ReplaceFileTest, TheFailingCallsErrnoAndShortWrites) {
    write(path("f"), "old");
    lab::LabFileCalls().open = &FailingOpen;
    const lab::FileOutcome refused = lab::ReplaceFile(path("f"), "new bytes");
    EXPECT_EQ(refused.error, EACCES);
    EXPECT_EQ(refused.message, std::strerror(EACCES));
    EXPECT_EQ(read(path("f")), "old");
    lab::LabFileCalls() = lab::SystemFileCalls();
    lab::LabFileCalls().write = &ShortWrites;
    ASSERT_TRUE(lab::ReplaceFile(path("f"), "new bytes").ok());
    EXPECT_EQ(read(path("f")), "new bytes");
    EXPECT_EQ(entries(), "f\n");
}

}  // namespace
