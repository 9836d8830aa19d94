// The system calls that files are read and written with, gathered in one table so that a
// test can replace any of them (to make it fail, say) and see what the caller does. Every
// entry starts as the system's own call; a call through the table costs what any call
// through a pointer costs, and nothing else. Free of any toolkit.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

struct SysIo {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*mkostemp)(char* pattern, int flags);
  int (*fstat)(int fd, struct stat* st);
  ssize_t (*read)(int fd, void* buffer, size_t size);
  ssize_t (*write)(int fd, const void* buffer, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*stat)(const char* path, struct stat* st);
  int (*eaccess)(const char* path, int mode);  // access with the effective user and group
  int (*fchmod)(int fd, mode_t mode);
};

// The table every file access of the layer and the program goes through.
extern SysIo g_sysIo;

// The system's own calls, for a test to put back or to call from its replacements.
extern const SysIo kSystemIo;
