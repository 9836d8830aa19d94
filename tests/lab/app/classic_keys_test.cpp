// The classic program's key file as the Samples menu reads it: only a regular file of 256
// keys counts, and nothing there can make the window wait.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "lab/app/classic_keys.h"

namespace {

// Gives distinct keys that all fit in 32 bits: the first is -1000000, and the 256th is 255 * 7919
// - 1000000 = 1019345.
std::string Lines(int count, const std::string &end = "\n") {
    std::string text;
    for (int i = 0; i < count; i++) text += std::to_string(i * 7919 - 1000000) + end;
    return text;
}

TEST(ClassicKeys, OnlyAFileOf256KeysIsRead) {
    struct Row {
        const char *name;
        std::function<void(const std::string &path)> make;
        size_t keys;
    };
    // The word and the out-of-range number each follow 255 good keys, so that last line alone
    // decides the result; 2147483648 is one more than an int32_t can hold. The huge file is a
    // mebibyte of digits without a line end. Opening a FIFO for reading normally blocks until a
    // writer comes, so a reader that waits would hang this test.
    const Row rows[] = {
        {"missing", [](const std::string &) {}, 0},
        {"256 keys", [](const std::string &p) { std::ofstream(p) << Lines(256); }, 256},
        {"256 keys, CR LF", [](const std::string &p) { std::ofstream(p) << Lines(256, "\r\n"); }, 256},
        {"255 keys", [](const std::string &p) { std::ofstream(p) << Lines(255); }, 0},
        {"a word", [](const std::string &p) { std::ofstream(p) << Lines(255) << "many\n"; }, 0},
        {"out of range", [](const std::string &p) { std::ofstream(p) << Lines(255) << "2147483648\n"; }, 0},
        {"huge", [](const std::string &p) { std::ofstream(p) << std::string(1 << 20, '1'); }, 0},
        {"a folder", [](const std::string &p) { mkdir(p.c_str(), 0700); }, 0},
        {"a FIFO nobody writes to", [](const std::string &p) { mkfifo(p.c_str(), 0600); }, 0},
    };
    for (const Row &row : rows) {
        // A new folder for each row, so the path does not exist until make creates something
        // there.
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/avl.txt";
        row.make(path);
        EXPECT_EQ(row.keys, lab::ReadClassicKeys(path).size()) << row.name;
    }
}

// Each step removes the variable that won before, which shows the order: VELTROM_DRIVE_A, then
// XDG_DATA_HOME, then HOME. Only the first names the file's folder directly; the others get a
// subfolder path added.
TEST(ClassicKeys, TheFileIsFoundWhereTheClassicProgramKeepsIt) {
    const QByteArray home = qgetenv("HOME"), data = qgetenv("XDG_DATA_HOME"), drive = qgetenv("VELTROM_DRIVE_A");
    qputenv("VELTROM_DRIVE_A", "/media/a");
    EXPECT_EQ("/media/a/avl.txt", lab::ClassicKeyFilePath());
    qunsetenv("VELTROM_DRIVE_A");
    qputenv("XDG_DATA_HOME", "/data");
    EXPECT_EQ("/data/veltrom/a/avl.txt", lab::ClassicKeyFilePath());
    qunsetenv("XDG_DATA_HOME");
    qputenv("HOME", "/home/t");
    EXPECT_EQ("/home/t/.local/share/veltrom/a/avl.txt", lab::ClassicKeyFilePath());
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", data);
    qputenv("VELTROM_DRIVE_A", drive);
}

TEST(ClassicKeys, WithoutAFileTheKeysAreFixedAndDistinct) {
    const std::vector<int32_t> keys = lab::FixedClassicKeys();
    EXPECT_EQ(keys, lab::FixedClassicKeys());
    // A set drops duplicates, so 256 entries left means 256 different keys.
    EXPECT_EQ(256u, std::set<int32_t>(keys.begin(), keys.end()).size());
}

}  // namespace
