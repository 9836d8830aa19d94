#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sysio.h"

namespace {
enum class Kind { missing, regular, other };

Kind KindAt(const char* path) {
  struct stat st;
  if (path == nullptr || g_sysIo.stat(path, &st) != 0) return Kind::missing;
  return S_ISREG(st.st_mode) ? Kind::regular : Kind::other;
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
  if (fd < 0) return fail(errno == ENXIO ? OpenError::notRegular : OpenError::failed);
  struct stat st;
  const bool known = g_sysIo.fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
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
  return true;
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
      m_failed = true;
      return false;
    }
    bytes += n;
    count -= std::size_t(n);
  }
  return true;
}

bool CFile::Flush() {
  if (m_fd < 0) return false;
  if (g_sysIo.fsync(m_fd) != 0) m_failed = true;
  return !m_failed;
}

bool CFile::Close() {
  if (m_fd < 0) return false;
  const int fd = m_fd;
  m_fd = -1;
  // A close that fails (even with EINTR) has still let the descriptor go: never retry it.
  const bool closed = g_sysIo.close(fd) == 0;
  return closed && !m_failed;
}

bool CFile::IsRegularFile(const char* path) { return KindAt(path) == Kind::regular; }

bool CFile::IsSameFile(const char* path, const char* other) {
  struct stat a;
  struct stat b;
  return path != nullptr && other != nullptr && g_sysIo.stat(path, &a) == 0 &&
         g_sysIo.stat(other, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
