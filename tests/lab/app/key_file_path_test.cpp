// The Lab reads the classic program's key file where the classic program itself keeps it: the
// Lab's path and the classic program's drive A: agree in every environment, a missing, empty
// or relative HOME, XDG_DATA_HOME or VELTROM_DRIVE_A included.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/DriveA.h"
#include "lab/app/classic_keys.h"

namespace {

bool IsFolder(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The variables the rule reads, set as a row says for the row's time, then put back.
class Environment {
public:
    Environment() {
        for (const char *name : kNames) {
            const char *value = std::getenv(name);
            saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~Environment() {
        for (size_t i = 0; i < saved.size(); i++) Set(kNames[i], saved[i]);
    }
    static void Set(const char *name, const std::optional<std::string> &value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    static constexpr const char *kNames[] = {"VELTROM_DRIVE_A", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
};

// The folders of the user database's home that the classic program creates for drive A: and
// that were not there before, taken away again afterwards.
class UserDataFolders {
public:
    UserDataFolders() {
        const passwd *user = ::getpwuid(::getuid());
        if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/') return;
        std::string path = user->pw_dir;
        for (const char *part : {"/.local", "/share", "/veltrom", "/a"}) {
            path += part;
            if (!IsFolder(path)) missing.push_back(path);
        }
    }
    ~UserDataFolders() {
        for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) ::rmdir(folder->c_str());
    }

private:
    std::vector<std::string> missing;
};

TEST(KeyFilePath, TheLabAndTheClassicProgramAgree) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string tmp = dir.path().toStdString();
    ASSERT_EQ(0, ::mkdir((tmp + "/drive").c_str(), 0700));
    const passwd *user = ::getpwuid(::getuid());
    const std::string userHome = user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";

    using Value = std::optional<std::string>;
    const Value unset;
    struct Row {
        const char *name;
        Value drive, data, home;
        std::string expected;  // the key file's path; empty: there is none
    };
    const std::string homeFile = tmp + "/home/.local/share/veltrom/a/avl.txt";
    const std::string userFile = userHome.empty() || userHome[0] != '/' ? "" : userHome + "/.local/share/veltrom/a/avl.txt";
    const Row rows[] = {
        {"drive A: named", tmp + "/drive", tmp + "/data", tmp + "/home", tmp + "/drive/avl.txt"},
        {"drive A: empty, data folder", std::string(), tmp + "/data", tmp + "/home", tmp + "/data/veltrom/a/avl.txt"},
        {"data folder, no HOME", unset, tmp + "/data", unset, tmp + "/data/veltrom/a/avl.txt"},
        {"no data folder", unset, unset, tmp + "/home", homeFile},
        {"empty data folder", unset, std::string(), tmp + "/home", homeFile},
        {"relative data folder", unset, std::string("data"), tmp + "/home", homeFile},
        {"no HOME", unset, unset, unset, userFile},
        {"empty HOME", unset, unset, std::string(), userFile},
        {"relative HOME", unset, std::string("data"), std::string("home"), userFile},
    };
    Environment environment;
    UserDataFolders userFolders;
    for (const Row &row : rows) {
        Environment::Set("VELTROM_DRIVE_A", row.drive);
        Environment::Set("XDG_DATA_HOME", row.data);
        Environment::Set("HOME", row.home);
        std::string classic, folder;
        if (!MapDrivePath("a:\\avl.txt", &classic, &folder)) classic.clear();
        EXPECT_EQ(row.expected, classic) << row.name << " (the classic program)";
        EXPECT_EQ(classic, lab::ClassicKeyFilePath()) << row.name;
    }
}

// Where the classic program has no drive A: (VELTROM_DRIVE_A names no folder), the Lab's path
// names no file either, so both go without the key file.
TEST(KeyFilePath, WithoutDriveANeitherHasAFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Environment environment;
    const std::string missing = dir.path().toStdString() + "/missing";
    Environment::Set("VELTROM_DRIVE_A", missing);
    std::string classic, folder;
    EXPECT_FALSE(MapDrivePath("a:\\avl.txt", &classic, &folder));
    EXPECT_EQ(missing + "/avl.txt", lab::ClassicKeyFilePath());
    EXPECT_TRUE(lab::ReadClassicKeys(lab::ClassicKeyFilePath()).empty());
    EXPECT_FALSE(IsFolder(missing));
}

}  // namespace
