#include "platform/sysio.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

int SystemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int SystemMkostemp(char* pattern, int flags) { return ::mkostemp(pattern, flags); }
int SystemFstat(int fd, struct stat* st) { return ::fstat(fd, st); }
ssize_t SystemRead(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t SystemWrite(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }
int SystemFsync(int fd) { return ::fsync(fd); }
int SystemClose(int fd) { return ::close(fd); }
int SystemRename(const char* from, const char* to) { return ::rename(from, to); }
int SystemUnlink(const char* path) { return ::unlink(path); }

}  // namespace

constexpr SysIo kSystemIo = {SystemOpen,  SystemMkostemp, SystemFstat,  SystemRead,  SystemWrite,
                             SystemFsync, SystemClose,    SystemRename, SystemUnlink};

SysIo g_sysIo = kSystemIo;
