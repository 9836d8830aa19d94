// The files that documents and the program's own data are read from and written to.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
//
// All of that file traffic goes through CFile, and CFile uses nothing but the plain
// system calls open, fstat, read, write, fsync and close, and stat to look before it opens,
// and for a replacing write mkostemp, fchmod, rename and unlink, all through the table of
// sysio.h, which tests replace, so that the whole of it is in this one small place. (Only
// the listing of a folder for leftovers of such writes reads the folder directly.)
//
// Only a regular file (or a link to one) is ever a document. Anything else at the path (a
// pipe, a socket, a device, a folder) is refused before any data moves, and nothing here
// waits: a pipe without a writer, or a device, would make a plain open or read wait for ever.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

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
  // The system's error number of the first failure of Open, Write, Flush or Close since the
  // last Open; 0 when there was none, or when Open refused something that is no regular file.
  int LastError() const { return m_error; }

  // Whether a regular file (or a link to one) is at path, by looking only.
  static bool IsRegularFile(const char* path);
  // Whether two paths lead to one and the same existing file.
  static bool IsSameFile(const char* path, const char* other);
  // Whether something that is not a regular file (a pipe, a socket, a device, a folder) is at
  // path, through a link. Nothing there, or a regular file, is not.
  static bool IsOtherThanFile(const char* path);
  // Whether something is at path (through a link) that this user may not write.
  static bool IsWriteProtected(const char* path);

  // What a replacing write keeps of the file it replaces.
  enum class ReplaceMode {
    plainNew,      // the new file gets the permissions of any new file (the umask's)
    keepExisting,  // a regular file at path lends the new one its permissions
  };
  // Writes size bytes of data to path whole or not at all: they go to a new file in path's
  // folder (".NAME.XXXXXX" for a path ending in NAME), which is flushed to disk and closed,
  // then renamed over path, and the folder is flushed. A link at path is replaced, not
  // followed. mayReplace, when given, is asked just before the rename; false keeps whatever
  // is at path. Returns 0 when the bytes are at path, otherwise the system's error number of
  // the failure (EEXIST when mayReplace said no); the new file is then removed again and path
  // is left as it was.
  static int ReplaceWhole(const std::string& path, const void* data, std::size_t size, ReplaceMode mode,
                          const std::function<bool()>& mayReplace = nullptr);
  // ReplaceWhole for a file that the user names (a picture, a PDF): a link to a regular file
  // is followed, so that the file it names is the one replaced; a file this user may not
  // write stays as it is (EACCES, or EROFS on a read-only disk), as it would for a write in
  // place; the new file takes the old one's permissions. The result is ReplaceWhole's.
  static int ReplaceUsersFile(const std::string& path, const void* data, std::size_t size);
  // Removes what a replacing write of path that never ended (the program was killed during
  // it) left in path's folder: regular files of this user named exactly as its new files are
  // named (".NAME." and six letters or digits). Anything else of such a name (a link, a
  // folder, another user's file) stays.
  static void RemoveLeftoversOf(const std::string& path);

 private:
  // Notes the failure whose error number errno holds, unless an earlier one is noted.
  void NoteFailure();

  int m_fd = -1;
  bool m_failed = false;
  int m_error = 0;
};
