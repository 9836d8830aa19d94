// lab/lesson/replace_file.h: files written whole or not at all, with the
// system's reason when they are not.
//
// A file is written beside its target, flushed to the disk (fsync), closed,
// renamed onto the target and its folder flushed; each of these calls is
// checked, so a full disk, a quota met only at the flush or a read-only
// medium is reported with its own errno and the old file stays as it was.
// A new file takes the umask's permissions, a replaced one keeps its mode. A
// target that is there but is not a regular file (a folder, a FIFO, a device)
// is refused before anything is opened. No Qt: the window, the exporter and
// the lesson files all write through here.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lab {

// The system calls the writes make. Tests replace one to fail it.
struct FileCalls {
    int (*open)(const char *path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void *data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char *from, const char *to);
};
FileCalls &LabFileCalls();  // the calls in use; the system's own unless a test swapped one
FileCalls SystemFileCalls();

// error is 0 when done, else the errno of the call that failed (EINVAL for a
// target that is not a regular file); message is the system's text for it,
// or "not a regular file".
struct FileOutcome {
    int error = 0;
    std::string message;
    bool notRegular = false;
    bool ok() const { return error == 0; }
};

// Done when nothing is at path or a regular file is (a link is followed).
FileOutcome CheckTarget(const std::string &path);
// bytes in a new file beside target, flushed and closed; *temp is its name.
// On failure nothing is left behind. Holds no file open when it returns.
FileOutcome WriteBeside(const std::string &target, std::string_view bytes, std::string *temp);
// rename(from, to); the errno when it fails.
FileOutcome RenameOnto(const std::string &from, const std::string &to);
// The folder's entries flushed to the disk (a rename is durable only then).
FileOutcome SyncFolder(const std::string &folder);
std::string FolderOf(const std::string &path);  // "." for a bare name

// Files written beside their targets and then put in place together, or not
// at all: each old file is kept under a second name (a hard link, or moved
// aside where the file system has none) until every rename and the folders'
// flush are done; a failure puts every old file back and removes the new
// ones. Files holds no descriptor open between calls, however many it stages.
class FileStage {
public:
    FileStage() = default;
    ~FileStage() { rollBack(); }
    FileStage(const FileStage &) = delete;
    FileStage &operator=(const FileStage &) = delete;

    // bytes staged for target (WriteBeside); on failure nothing of it is left.
    FileOutcome add(const std::string &target, std::string_view bytes);
    // Every staged file renamed onto its target, then the folders flushed.
    // On failure, *failed names the file or folder of the call that failed
    // and everything is as it was before the stage began.
    FileOutcome commit(std::string *failed);
    // Takes back what is staged or renamed; whether every old file is back.
    bool rollBack();

private:
    struct Item {
        std::string target, temp, backup;
        bool linked = false;   // backup is a second name of the old file
        bool renamed = false;  // the new file is at target
    };
    std::vector<Item> items_;
};

// The whole write of one file, through a FileStage. A target that is a link
// to a regular file is replaced where the link points, so the link stays.
FileOutcome ReplaceFile(const std::string &path, std::string_view bytes);

}  // namespace lab
