/*
 * Gives each system call a plain function of the exact type its table slot needs and fills both
 * tables with them.
 */
#include "platform/sysio.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// The system's open takes a variable argument list, so its address does not fit the slot; mode
// counts only when flags create a file.
int SystemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int SystemMkostemp(char* pattern, int flags) { return ::mkostemp(pattern, flags); }
int SystemFstat(int fd, struct stat* st) { return ::fstat(fd, st); }
ssize_t SystemRead(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t SystemWrite(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }
int SystemFsync(int fd) { return ::fsync(fd); }
int SystemClose(int fd) { return ::close(fd); }
int SystemRename(const char* from, const char* to) { return ::rename(from, to); }
int SystemUnlink(const char* path) { return ::unlink(path); }
int SystemStat(const char* path, struct stat* st) { return ::stat(path, st); }
int SystemEaccess(const char* path, int mode) { return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS); }
int SystemFchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }

}  // namespace

// The entries are matched by position and must keep the order of the members in SysIo.
constexpr SysIo kSystemIo = {SystemOpen,   SystemMkostemp, SystemFstat, SystemRead,
                             SystemWrite,  SystemFsync,    SystemClose, SystemRename,
                             SystemUnlink, SystemStat,     SystemEaccess, SystemFchmod};

// Copied from a constant table, so it is ready before any static object's constructor runs.
SysIo g_sysIo = kSystemIo;
