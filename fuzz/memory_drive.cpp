/*
 * Serves the file calls of the g_sysIo table from one flat folder held in memory. Calls with a
 * path are sorted by PlaceOf, calls with a descriptor by HandleOf and IsOurs, and what lies
 * outside the folder goes on to kSystemIo. g_files maps full paths to bytes that open handles
 * share, so a write or truncation through one descriptor shows in the others on that file. Install
 * comes first, since it names the folder and fills the table.
 */
#include "fuzz/memory_drive.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/sysio.h"

namespace {

// Above any descriptor the system hands out, so that a call the table does not carry (there
// should be none) fails with EBADF instead of reaching another file.
constexpr int kFirstDescriptor = 1 << 24;

using Bytes = std::shared_ptr<std::string>;

// An open file keeps its bytes when its name is removed or given to another file, as on disk.
struct Handle {
  bool open = false;
  bool writable = false;
  Bytes bytes;    // null for the folder
  size_t at = 0;  // where the next read or write starts
};

// Has no final slash, since PlaceOf looks for the slash right after it.
std::string g_folder;
std::map<std::string, Bytes> g_files;
std::vector<Handle> g_handles;  // descriptor kFirstDescriptor + index
unsigned g_temporaries = 0;     // for the names mkostemp makes

enum class Place { outside, folder, name, deeper };

// With the folder /mem, /mem/a is a name, /mem/a/b and /mem/ are deeper, and /memory is outside
// because no slash follows the prefix. A null path counts as outside.
Place PlaceOf(const char* path) {
  const size_t length = g_folder.size();
  if (path == nullptr || std::strncmp(path, g_folder.c_str(), length) != 0) return Place::outside;
  if (path[length] == '\0') return Place::folder;
  if (path[length] != '/') return Place::outside;
  const char* name = path + length + 1;
  return *name == '\0' || std::strchr(name, '/') ? Place::deeper : Place::name;
}

int Fail(int error) {
  errno = error;
  return -1;
}

// Null stands for a foreign descriptor as well as a closed one of ours; callers ask IsOurs to tell
// them apart. The pointer goes stale when NewHandle grows g_handles.
Handle* HandleOf(int fd) {
  if (fd < kFirstDescriptor) return nullptr;
  const size_t index = size_t(fd - kFirstDescriptor);
  return index < g_handles.size() && g_handles[index].open ? &g_handles[index] : nullptr;
}

bool IsOurs(int fd) { return fd >= kFirstDescriptor; }

// Takes the lowest closed slot: with indexes 0 and 2 open, the next is 1. It sets open itself, so
// callers pass false.
int NewHandle(Handle handle) {
  handle.open = true;
  size_t index = 0;
  while (index < g_handles.size() && g_handles[index].open) ++index;
  if (index == g_handles.size()) g_handles.emplace_back();
  g_handles[index] = std::move(handle);
  return kFirstDescriptor + int(index);
}

// The folder when bytes is null.
void FillStat(const Bytes& bytes, struct stat* st) {
  std::memset(st, 0, sizeof *st);
  st->st_dev = 0xD15C;
  // The address keeps this number the same across a rename and changes it when Put replaces the
  // file; the folder gets 0.
  st->st_ino = ino_t(uintptr_t(bytes.get()));  // a file is its bytes
  st->st_nlink = 1;
  st->st_mode = bytes ? S_IFREG | 0644 : S_IFDIR | 0700;
  if (bytes) st->st_size = off_t(bytes->size());
}

int Open(const char* path, int flags, mode_t mode) {
  const Place place = PlaceOf(path);
  if (place == Place::outside) return kSystemIo.open(path, flags, mode);
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  if (place == Place::folder) return writing ? Fail(EISDIR) : NewHandle({false, false, nullptr, 0});
  if (place == Place::deeper) return Fail(ENOENT);
  auto file = g_files.find(path);
  if (file == g_files.end()) {
    if (!(flags & O_CREAT)) return Fail(ENOENT);
    file = g_files.emplace(path, std::make_shared<std::string>()).first;
  } else if ((flags & O_CREAT) && (flags & O_EXCL)) {
    return Fail(EEXIST);
  }
  if (flags & O_DIRECTORY) return Fail(ENOTDIR);
  if (writing && (flags & O_TRUNC)) file->second->clear();
  return NewHandle({false, writing, file->second, 0});
}

int Mkostemp(char* pattern, int flags) {
  if (PlaceOf(pattern) != Place::name) return kSystemIo.mkostemp(pattern, flags);
  const size_t length = std::strlen(pattern);
  if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) return Fail(EINVAL);
  // With the counter at 7, /mem/kXXXXXX becomes /mem/k000007; names already taken are skipped.
  // Clear does not reset the counter.
  do {
    std::snprintf(pattern + length - 6, 7, "%06u", g_temporaries++ % 1000000);
  } while (g_files.count(pattern));
  const Bytes bytes = std::make_shared<std::string>();
  g_files.emplace(pattern, bytes);
  return NewHandle({false, true, bytes, 0});
}

int Fstat(int fd, struct stat* st) {
  Handle* handle = HandleOf(fd);
  if (!handle) return IsOurs(fd) ? Fail(EBADF) : kSystemIo.fstat(fd, st);
  FillStat(handle->bytes, st);
  return 0;
}

ssize_t Read(int fd, void* buffer, size_t size) {
  Handle* handle = HandleOf(fd);
  if (!handle) return IsOurs(fd) ? Fail(EBADF) : kSystemIo.read(fd, buffer, size);
  if (!handle->bytes) return Fail(EISDIR);
  const std::string& bytes = *handle->bytes;
  // Another handle may have truncated the file below at; n is then 0, which reads as the end. With
  // 10 bytes and at 8, a request for 100 gives 2.
  const size_t n = handle->at < bytes.size() ? std::min(size, bytes.size() - handle->at) : 0;
  std::memcpy(buffer, bytes.data() + handle->at, n);
  handle->at += n;
  return ssize_t(n);
}

ssize_t Write(int fd, const void* buffer, size_t size) {
  Handle* handle = HandleOf(fd);
  if (!handle) return IsOurs(fd) ? Fail(EBADF) : kSystemIo.write(fd, buffer, size);
  // The folder's handle is never writable, so this also stops a write before its null bytes are
  // used.
  if (!handle->writable) return Fail(EBADF);
  std::string& bytes = *handle->bytes;
  // Only ever grows: 5 bytes with 3 written at 4 become 7. A gap left by a truncation fills with
  // zero bytes.
  if (bytes.size() < handle->at + size) bytes.resize(handle->at + size);
  std::memcpy(&bytes[handle->at], buffer, size);
  handle->at += size;
  return ssize_t(size);
}

int Fsync(int fd) {
  if (HandleOf(fd)) return 0;
  return IsOurs(fd) ? Fail(EBADF) : kSystemIo.fsync(fd);
}

int Close(int fd) {
  Handle* handle = HandleOf(fd);
  if (!handle) return IsOurs(fd) ? Fail(EBADF) : kSystemIo.close(fd);
  handle->open = false;
  return 0;
}

int Rename(const char* from, const char* to) {
  const Place a = PlaceOf(from);
  const Place b = PlaceOf(to);
  if (a == Place::outside && b == Place::outside) return kSystemIo.rename(from, to);
  if (a == Place::outside || b == Place::outside) return Fail(EXDEV);
  if (a != Place::name || b != Place::name) return Fail(a == Place::folder ? EBUSY : ENOENT);
  auto file = g_files.find(from);
  if (file == g_files.end()) return Fail(ENOENT);
  // Held here because erase drops the map's own reference; this also lets from and to be the same
  // name.
  Bytes bytes = file->second;
  g_files.erase(file);
  g_files[to] = std::move(bytes);
  return 0;
}

int Unlink(const char* path) {
  const Place place = PlaceOf(path);
  if (place == Place::outside) return kSystemIo.unlink(path);
  if (place == Place::folder) return Fail(EISDIR);
  return g_files.erase(path) ? 0 : Fail(ENOENT);
}

// Whether path is the folder or a file in it.
bool Exists(Place place, const char* path) {
  return place == Place::folder || (place == Place::name && g_files.count(path));
}

int Stat(const char* path, struct stat* st) {
  const Place place = PlaceOf(path);
  if (place == Place::outside) return kSystemIo.stat(path, st);
  if (!Exists(place, path)) return Fail(ENOENT);
  FillStat(place == Place::folder ? nullptr : g_files.find(path)->second, st);
  return 0;
}

int Eaccess(const char* path, int mode) {
  const Place place = PlaceOf(path);
  if (place == Place::outside) return kSystemIo.eaccess(path, mode);
  return Exists(place, path) ? 0 : Fail(ENOENT);  // the user may do anything in the folder
}

int Fchmod(int fd, mode_t mode) {
  // The mode is accepted but not kept; FillStat goes on reporting 0644.
  if (HandleOf(fd)) return 0;
  return IsOurs(fd) ? Fail(EBADF) : kSystemIo.fchmod(fd, mode);
}

}  // namespace

namespace memory_drive {

void Install(const std::string& folder) {
  g_folder = folder;
  Clear();
  // The functions are given by position, so their order must be that of SysIo's fields.
  g_sysIo = SysIo{Open,   Mkostemp, Fstat, Read, Write,   Fsync,
                  Close,  Rename,   Unlink, Stat, Eaccess, Fchmod};
}

// The path must be the full one, folder included, for Open to find it. Handles already open on
// that name keep the old bytes.
void Put(const std::string& path, const std::string& bytes) {
  g_files[path] = std::make_shared<std::string>(bytes);
}

// Drops the names only: open handles keep their bytes and still count in OpenDescriptors.
void Clear() { g_files.clear(); }

bool Get(const std::string& path, std::string* bytes) {
  auto file = g_files.find(path);
  if (file == g_files.end()) return false;
  *bytes = *file->second;
  return true;
}

size_t OpenDescriptors() {
  size_t open = 0;
  for (const Handle& handle : g_handles) open += handle.open ? 1 : 0;
  return open;
}

size_t Files() { return g_files.size(); }

}  // namespace memory_drive
