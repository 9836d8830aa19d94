// lab/lesson/replace_file.cpp: files written whole or not at all.
#include "replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lab {

namespace {

int OpenFile(const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); }

FileCalls &Current() {
    static FileCalls calls = SystemFileCalls();
    return calls;
}

FileOutcome Failed(int error) {
    if (error == 0) error = EIO;  // a call that failed without saying why
    return {error, std::strerror(error), false};
}

// The permissions of a file made now: 0666 less the umask (read without
// changing it for good: umask has no query of its own).
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A name beside target that no other writer of this process or another is
// likely to choose: the process id and a counter, mixed.
std::string TempName(const std::string &target, unsigned attempt) {
    static std::atomic<unsigned long> counter{0};
    const unsigned long n = counter.fetch_add(1) * 2654435761UL + static_cast<unsigned long>(::getpid()) + attempt;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".tmp%06lx", n & 0xFFFFFFUL);
    return target + suffix;
}

}  // namespace

FileCalls SystemFileCalls() { return {&OpenFile, &::write, &::fsync, &::close, &std::rename}; }

FileCalls &LabFileCalls() { return Current(); }

std::string FolderOf(const std::string &path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

FileOutcome CheckTarget(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return Failed(errno);
    }
    if (!S_ISREG(st.st_mode)) return {EINVAL, "not a regular file", true};
    return {};
}

FileOutcome WriteBeside(const std::string &target, std::string_view bytes, std::string *temp) {
    FileCalls &calls = Current();
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = replacing ? (old.st_mode & 07777) : NewFileMode();
    int fd = -1;
    std::string name;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; attempt++) {
        name = TempName(target, attempt);
        fd = calls.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno != EEXIST) return Failed(errno);
    }
    if (fd < 0) return Failed(EEXIST);
    int error = 0;
    // The mode is set before any byte is written; owner-only until then.
    if (::fchmod(fd, mode) != 0) error = errno;
    for (size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : EIO;
        else done += static_cast<size_t>(n);
    }
    if (error == 0 && calls.fsync(fd) != 0) error = errno;
    // A failed close has still let the descriptor go: it is never retried.
    if (calls.close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(name.c_str());
        return Failed(error);
    }
    *temp = name;
    return {};
}

FileOutcome RenameOnto(const std::string &from, const std::string &to) {
    if (Current().rename(from.c_str(), to.c_str()) != 0) return Failed(errno);
    return {};
}

FileOutcome SyncFolder(const std::string &folder) {
    FileCalls &calls = Current();
    const int fd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return Failed(errno);
    int error = 0;
    // A file system that cannot flush a folder (EINVAL) has nothing more to make durable.
    if (calls.fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (calls.close(fd) != 0 && error == 0) error = errno;
    return error == 0 ? FileOutcome{} : Failed(error);
}

FileOutcome FileStage::add(const std::string &target, std::string_view bytes) {
    Item item;
    item.target = target;
    if (FileOutcome written = WriteBeside(target, bytes, &item.temp); !written.ok()) return written;
    items_.push_back(std::move(item));
    return {};
}

FileOutcome FileStage::commit(std::string *failed) {
    std::vector<std::string> folders;
    for (Item &item : items_) {
        struct stat st {};
        if (::lstat(item.target.c_str(), &st) == 0) {
            // A hard link keeps the old file at its name until the rename; a
            // file system without links (FAT) has it moved aside instead.
            item.backup = item.temp + ".old";
            item.linked = ::link(item.target.c_str(), item.backup.c_str()) == 0;
            if (!item.linked) {
                if (FileOutcome moved = RenameOnto(item.target, item.backup); !moved.ok()) {
                    item.backup.clear();
                    *failed = item.target;
                    return moved;
                }
            }
        }
        if (FileOutcome renamed = RenameOnto(item.temp, item.target); !renamed.ok()) {
            *failed = item.target;
            return renamed;
        }
        item.renamed = true;
        const std::string folder = FolderOf(item.target);
        if (folders.empty() || folders.back() != folder) folders.push_back(folder);
    }
    for (const std::string &folder : folders)
        if (FileOutcome synced = SyncFolder(folder); !synced.ok()) {
            *failed = folder;
            return synced;
        }
    for (const Item &item : items_)
        if (!item.backup.empty()) ::unlink(item.backup.c_str());
    items_.clear();
    return {};
}

bool FileStage::rollBack() {
    bool whole = true;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const Item &item = *it;
        if (!item.renamed) ::unlink(item.temp.c_str());
        if (item.backup.empty()) {
            if (item.renamed) whole &= ::unlink(item.target.c_str()) == 0;
        } else if (item.linked && !item.renamed) {
            // The old file is still at its name: the second name only goes.
            ::unlink(item.backup.c_str());
        } else {
            whole &= std::rename(item.backup.c_str(), item.target.c_str()) == 0;
        }
    }
    items_.clear();
    return whole;
}

FileOutcome ReplaceFile(const std::string &path, std::string_view bytes) {
    if (FileOutcome refused = CheckTarget(path); !refused.ok()) return refused;
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        if (char *real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    FileStage stage;
    if (FileOutcome written = stage.add(target, bytes); !written.ok()) return written;
    std::string failed;
    return stage.commit(&failed);
}

}  // namespace lab
