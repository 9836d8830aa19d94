// Drive A: in memory, for the view fuzz target. Every read and write of the key file goes
// through the table of platform/sysio.h; with the drive installed, a call on a path in its
// folder, or on a descriptor it handed out, is answered from files held in this process, so
// that the loads of an input never wait on the kernel. Every other call still goes to the
// system. The folder is flat: it holds files and no folders.
#pragma once

#include <cstddef>
#include <string>

namespace memory_drive {

// Installs the drive in g_sysIo. From now on folder (an absolute path that names nothing on
// disk, without a trailing slash) is an empty folder.
void Install(const std::string& folder);

// The file at path, in the folder, now holds bytes.
void Put(const std::string& path, const std::string& bytes);

// Removes every file.
void Clear();

// The bytes of the file at path; false when there is none.
bool Get(const std::string& path, std::string* bytes);

// Descriptors handed out and not yet closed.
size_t OpenDescriptors();

// Files in the folder.
size_t Files();

}  // namespace memory_drive
