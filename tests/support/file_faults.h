// The two tables of file trouble that the tests of every file the program reads or writes
// share: things at a path that are not regular files, and disks that refuse a write. Plain
// POSIX, header only, so that tests of any executable (the program run end to end too) can
// use it.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Something at a path that is not a regular file. make makes it at path, keeping in held any
// descriptor it needs open meanwhile; false when this system cannot make it.
struct NonFileKind {
  const char* name;
  std::function<bool(const std::string& path, std::vector<int>* held)> make;
};

inline void PrintTo(const NonFileKind& kind, std::ostream* out) { *out << kind.name; }

inline bool MakeFifo(const std::string& path, std::vector<int>*) { return mkfifo(path.c_str(), 0600) == 0; }

inline const std::vector<NonFileKind>& NonFileKinds() {
  static const std::vector<NonFileKind> kinds = {
      {"Fifo", MakeFifo},
      // A writer that sends nothing: a blocking read would wait for ever.
      {"FifoWithAWriter",
       [](const std::string& path, std::vector<int>* held) {
         if (!MakeFifo(path, held)) return false;
         const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
         if (fd >= 0) held->push_back(fd);
         return fd >= 0;
       }},
      {"Socket",
       [](const std::string& path, std::vector<int>* held) {
         sockaddr_un address = {};
         address.sun_family = AF_UNIX;
         if (path.size() >= sizeof address.sun_path) return false;
         std::strcpy(address.sun_path, path.c_str());
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         if (fd < 0) return false;
         held->push_back(fd);
         return bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 1) == 0;
       }},
      // A device that takes every write and one that refuses them all (a full disk).
      {"Device", [](const std::string& path, std::vector<int>*) { return symlink("/dev/zero", path.c_str()) == 0; }},
      {"FullDevice", [](const std::string& path, std::vector<int>*) { return symlink("/dev/full", path.c_str()) == 0; }},
      {"Folder", [](const std::string& path, std::vector<int>*) { return mkdir(path.c_str(), 0700) == 0; }},
      {"LinkToAFifo",
       [](const std::string& path, std::vector<int>* held) {
         return MakeFifo(path + ".fifo", held) && symlink((path + ".fifo").c_str(), path.c_str()) == 0;
       }},
  };
  return kinds;
}

// A disk that refuses to take a file: a tmpfs of its own, mounted over a folder, that is full
// or read-only. Mounting needs root (CI runs as root); elsewhere Mount says why not, and the
// test skips.
struct WriteFault {
  const char* name;
  int error;  // what the system says to a write there
};

inline void PrintTo(const WriteFault& fault, std::ostream* out) { *out << fault.name; }

inline const std::vector<WriteFault>& WriteFaults() {
  static const std::vector<WriteFault> faults = {{"FullDisk", ENOSPC}, {"ReadOnlyDisk", EROFS}};
  return faults;
}

class SmallDisk {
 public:
  SmallDisk() = default;
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
  }

  // A tmpfs of 256 KiB over folder, which must exist; false, with *why, when it cannot be made.
  bool Mount(const std::string& folder, std::string* why) {
    if (geteuid() != 0) {
      *why = "mounting a tmpfs needs root";
      return false;
    }
    if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755") != 0) {
      *why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return false;
    }
    m_folder = folder;
    m_mounted = true;
    return true;
  }

  // Makes the disk refuse writes as fault says: filled to the last byte, or made read-only.
  bool Break(const WriteFault& fault) {
    if (fault.error == EROFS)
      return mount("tmpfs", m_folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    const int fd = open((m_folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    static const char block[4096] = {};
    for (size_t size = sizeof block; size > 0; size /= 2)
      while (write(fd, block, size) == ssize_t(size)) {
      }
    close(fd);
    return true;
  }

 private:
  std::string m_folder;
  bool m_mounted = false;
};
