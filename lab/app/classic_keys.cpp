// lab/app/classic_keys.cpp: the 256 keys of the classic program's key file, read safely.
#include "classic_keys.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "lab/model/keys.h"

namespace lab {
namespace {

// Finds and reads a key file: the path comes from the environment or the user database, the file
// is read whole under a size limit, and its lines are then parsed one by one. Reading is all or
// nothing, with an empty vector standing for failure, and a fixed set of keys can take its place.
constexpr int kKeys = 256;
// 256 lines of "-2147483648" with CR LF, and room for stray spaces.
constexpr size_t kMaxBytes = 16 * 1024;

// Only an absolute path names a folder: a relative HOME or XDG_DATA_HOME is taken as unset.
bool IsAbsolute(const char *path) { return path != nullptr && path[0] == '/'; }

// Accepts one key with blanks around it: "  42\r" is cut to "42". A line that yields an error, no
// key or two keys is refused, and *key is then left unset.
bool ParseLine(std::string line, int32_t *key) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) start++;
    const KeyList list = ParseKeys(line.substr(start));
    if (list.error != KeyError::None || list.keys.size() != 1) return false;
    *key = list.keys[0];
    return true;
}

}  // namespace

std::string ClassicKeyFilePath() {
    const char *drive = std::getenv("VELTROM_DRIVE_A");
    if (drive != nullptr && *drive != '\0') return std::string(drive) + "/avl.txt";
    const char *data = std::getenv("XDG_DATA_HOME");
    if (IsAbsolute(data)) return std::string(data) + "/veltrom/a/avl.txt";
    std::string home;
    if (const char *named = std::getenv("HOME"); IsAbsolute(named)) {
        home = named;
    } else if (const passwd *user = ::getpwuid(::getuid()); user != nullptr && IsAbsolute(user->pw_dir)) {
        home = user->pw_dir;
    }
    if (home.empty()) return std::string();
    return home + "/.local/share/veltrom/a/avl.txt";
}

std::vector<int32_t> ReadClassicKeys(const std::string &path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info;
    std::string text;
    // The checks are made on the open descriptor, not on the path, so the file that is checked is
    // the one that is read.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) <= kMaxBytes) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            text.append(buffer, static_cast<size_t>(got));
            if (text.size() > kMaxBytes) break;  // it grew while being read
        }
    } else {
        // One byte over the limit marks the file as refused, so this case leaves by the same size
        // test as a file that grew, after the descriptor is closed.
        text.assign(kMaxBytes + 1, '\0');
    }
    ::close(fd);
    if (text.size() > kMaxBytes) return {};
    std::vector<int32_t> keys;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        int32_t key;
        if (!ParseLine(text.substr(at, end - at), &key)) return {};
        keys.push_back(key);
        // A newline at the very end puts `at` at the text's size and ends the loop, so it adds no
        // empty line; a last line without one is still read.
        at = end + 1;
    }
    if (keys.size() != kKeys) return {};
    return keys;
}

std::vector<int32_t> FixedClassicKeys() {
    return RandomKeys(kKeys, 256, KeyRange{1, 9999}, {});
}

}  // namespace lab
