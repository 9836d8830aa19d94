#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/sysio.h"

namespace {
enum class Kind { missing, regular, other };

Kind KindAt(const char* path) {
  struct stat st;
  if (path == nullptr || g_sysIo.stat(path, &st) != 0) return Kind::missing;
  return S_ISREG(st.st_mode) ? Kind::regular : Kind::other;
}

// Where a replacing write of path puts its new file: path's folder ("" for the current one,
// else ending in a slash, or "." to open it), and the start of the new file's name, which
// mkstemp's six letters or digits complete.
struct TempPlace {
  std::string folder;      // "" or ending in '/'
  std::string folderName;  // the folder as a name to open
  std::string start;       // ".NAME."
};

TempPlace TempPlaceOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  TempPlace place;
  place.folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  place.folderName = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  // Short enough that the whole name, with its dot and six characters, is a name the system
  // takes however long NAME is.
  constexpr std::size_t kRoom = NAME_MAX - 8;
  place.start = "." + path.substr(slash + 1, kRoom) + ".";
  return place;
}

bool IsTempSuffix(const char* text) {
  for (int i = 0; i < 6; ++i) {
    const char c = text[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return text[6] == '\0';
}

// The folder's entries (a rename, a new file) on disk, so they outlast a crash.
void SyncFolder(const std::string& folder) {
  const int fd = g_sysIo.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  g_sysIo.fsync(fd);
  g_sysIo.close(fd);
}
}  // namespace

CFile::~CFile() {
  if (m_fd >= 0) g_sysIo.close(m_fd);
}

bool CFile::Open(const char* path, UINT flags, OpenError* error) {
  auto fail = [error](OpenError why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (error != nullptr) *error = OpenError::none;
  m_error = 0;
  if (m_fd >= 0 || path == nullptr || *path == '\0') return fail(OpenError::failed);
  // Look first, so that nothing but a regular file is ever opened (opening a device can have
  // effects of its own) or emptied.
  if (KindAt(path) == Kind::other) return fail(OpenError::notRegular);

  // O_NONBLOCK: should a pipe or a device have taken the file's place since the look above,
  // the open returns at once instead of waiting for the other end; fstat then refuses it. On
  // a regular file it changes nothing.
  int mode = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (flags & modeWrite)
    mode |= O_WRONLY | ((flags & modeCreate) ? O_CREAT | O_TRUNC : 0);
  else
    mode |= O_RDONLY;
  int fd;
  do {
    fd = g_sysIo.open(path, mode, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENXIO) return fail(OpenError::notRegular);
    m_error = errno;
    return fail(OpenError::failed);
  }
  struct stat st;
  const bool known = g_sysIo.fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    if (!known) m_error = errno;
    g_sysIo.close(fd);
    return fail(known ? OpenError::notRegular : OpenError::failed);
  }
  m_fd = fd;
  m_failed = false;
  return true;
}

bool CFile::Adopt(int fd) {
  if (m_fd >= 0 || fd < 0) return false;
  m_fd = fd;
  m_failed = false;
  m_error = 0;
  return true;
}

void CFile::NoteFailure() {
  m_failed = true;
  if (m_error == 0) m_error = errno != 0 ? errno : EIO;
}

long CFile::Read(void* buffer, std::size_t count) {
  if (m_fd < 0) return -1;
  ssize_t n;
  do {
    n = g_sysIo.read(m_fd, buffer, count);
  } while (n < 0 && errno == EINTR);
  return long(n);
}

bool CFile::Write(const void* data, std::size_t count) {
  if (m_fd < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  while (count > 0) {
    const ssize_t n = g_sysIo.write(m_fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that moves nothing without saying why is a full disk.
      if (n == 0) errno = ENOSPC;
      NoteFailure();
      return false;
    }
    bytes += n;
    count -= std::size_t(n);
  }
  return true;
}

bool CFile::Flush() {
  if (m_fd < 0) return false;
  if (g_sysIo.fsync(m_fd) != 0) NoteFailure();
  return !m_failed;
}

bool CFile::Close() {
  if (m_fd < 0) return false;
  const int fd = m_fd;
  m_fd = -1;
  // A close that fails (even with EINTR) has still let the descriptor go: never retry it.
  const bool closed = g_sysIo.close(fd) == 0;
  if (!closed) NoteFailure();
  return closed && !m_failed;
}

bool CFile::IsRegularFile(const char* path) { return KindAt(path) == Kind::regular; }

bool CFile::IsSameFile(const char* path, const char* other) {
  struct stat a;
  struct stat b;
  return path != nullptr && other != nullptr && g_sysIo.stat(path, &a) == 0 &&
         g_sysIo.stat(other, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool CFile::IsOtherThanFile(const char* path) { return KindAt(path) == Kind::other; }

bool CFile::IsWriteProtected(const char* path) {
  struct stat st;
  return path != nullptr && g_sysIo.stat(path, &st) == 0 && g_sysIo.eaccess(path, W_OK) != 0;
}

int CFile::ReplaceWhole(const std::string& path, const void* data, std::size_t size, ReplaceMode mode,
                        const std::function<bool()>& mayReplace) {
  const TempPlace place = TempPlaceOf(path);
  mode_t permissions;
  struct stat existing;
  if (mode == ReplaceMode::keepExisting && g_sysIo.stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    permissions = existing.st_mode & 07777;
  } else {
    // The permissions a plain new file would get, rather than mkstemp's owner-only ones.
    const mode_t mask = umask(0);
    umask(mask);
    permissions = 0666 & ~mask;
  }
  std::string temp = place.folder + place.start + "XXXXXX";
  const int fd = g_sysIo.mkostemp(&temp[0], O_CLOEXEC);
  if (fd < 0) return errno != 0 ? errno : EIO;
  g_sysIo.fchmod(fd, permissions);
  CFile file;
  file.Adopt(fd);
  const bool written = file.Write(data, size) && file.Flush();
  const bool closed = file.Close();
  int error = 0;
  if (!written || !closed)
    error = file.LastError() != 0 ? file.LastError() : EIO;
  else if (mayReplace && !mayReplace())
    error = EEXIST;
  else if (g_sysIo.rename(temp.c_str(), path.c_str()) != 0)
    error = errno != 0 ? errno : EIO;
  if (error != 0) {
    g_sysIo.unlink(temp.c_str());
    return error;
  }
  SyncFolder(place.folderName);
  return 0;
}

int CFile::ReplaceUsersFile(const std::string& path, const void* data, std::size_t size) {
  std::string target = path;
  if (IsRegularFile(path.c_str()))
    if (char* real = realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  struct stat st;
  if (g_sysIo.stat(target.c_str(), &st) == 0 && g_sysIo.eaccess(target.c_str(), W_OK) != 0)
    return errno != 0 ? errno : EACCES;
  return ReplaceWhole(target, data, size, ReplaceMode::keepExisting);
}

void CFile::RemoveLeftoversOf(const std::string& path) {
  const TempPlace place = TempPlaceOf(path);
  DIR* folder = opendir(place.folderName.c_str());
  if (folder == nullptr) return;
  const uid_t user = geteuid();
  while (const dirent* entry = readdir(folder)) {
    const char* name = entry->d_name;
    if (std::strncmp(name, place.start.c_str(), place.start.size()) != 0 || !IsTempSuffix(name + place.start.size()))
      continue;
    const std::string leftover = place.folder + name;
    // Looked at without following a link and without opening what is there (a device's open
    // can have effects of its own).
    const int fd = g_sysIo.open(leftover.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) continue;
    struct stat st;
    const bool own = g_sysIo.fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == user;
    g_sysIo.close(fd);
    if (own) g_sysIo.unlink(leftover.c_str());
  }
  closedir(folder);
}
