// The files that documents and the program's own data are read from and written to.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
//
// All of that file traffic goes through CFile, and CFile uses nothing but the plain
// system calls open, fstat, read, write, fsync and close, and stat to look before it opens,
// all through the table of sysio.h, which tests replace, so that the whole of it is in this
// one small place.
//
// Only a regular file (or a link to one) is ever a document. Anything else at the path (a
// pipe, a socket, a device, a folder) is refused before any data moves, and nothing here
// waits: a pipe without a writer, or a device, would make a plain open or read wait for ever.
#pragma once

#include <cstddef>

#include "platform/types.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,    // read an existing file
    modeWrite = 0x0001,   // write an existing file from its start, keeping its length
    modeCreate = 0x1000,  // with modeWrite: create the file, or empty the one that is there
  };
  // Why Open failed.
  enum class OpenError { none, notRegular, failed };

  CFile() = default;
  // An open file is closed without looking at the result; call Close to know it.
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens the regular file at path. False, nothing opened and *error (if given) set, when
  // there is something else there (notRegular) or the file cannot be opened (failed).
  // Opening never waits, whatever stands at path.
  bool Open(const char* path, UINT flags, OpenError* error = nullptr);
  // Takes over fd, a regular file the caller has opened (a temporary file, say), to write,
  // flush and close it as any other. False, and fd left to the caller, when a file is open.
  bool Adopt(int fd);

  // Up to count bytes into buffer: how many were read, 0 at the end, -1 on an error.
  long Read(void* buffer, std::size_t count);
  // All count bytes, or false (and the file remembers the failure for Close).
  bool Write(const void* data, std::size_t count);
  // What was written is on the disk; false when the system says it may not be.
  bool Flush();
  // Closes the file. True only when the close succeeded and no write or flush failed before.
  bool Close();

  // Whether a regular file (or a link to one) is at path, by looking only.
  static bool IsRegularFile(const char* path);
  // Whether two paths lead to one and the same existing file.
  static bool IsSameFile(const char* path, const char* other);

 private:
  int m_fd = -1;
  bool m_failed = false;
};
