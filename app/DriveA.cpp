/*
 * Turns a path on drive A: into a host path. MapDrivePath checks the drive letter, asks
 * ResolveDriveA for the root folder and appends the rest with its slashes turned. The root is
 * looked up anew on each call, so a changed environment takes effect at once.
 */
#include "app/DriveA.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/sysio.h"
#include "platform/userfolders.h"

namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return g_sysIo.stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Creates path and the folders above it that are missing, private to the user as per-user
// data folders are.
bool MakeFolders(const std::string& path) {
  // Starting at 1 skips a leading slash: "/x/y" gives "/x", then the whole path once find returns
  // npos.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    // EEXIST also covers a plain file of that name, so the IsFolder check at the end decides.
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return IsFolder(path);
}

}  // namespace

bool ResolveDriveA(std::string* folder) {
  if (const char* named = NonEmptyEnv("VELTROM_DRIVE_A")) {
    if (!IsFolder(named)) return false;
    *folder = named;
    return true;
  }
  const std::string data = UserBaseFolder("XDG_DATA_HOME", "/.local/share");
  if (data.empty()) return false;
  const std::string path = data + "/veltrom/a";
  if (!MakeFolders(path)) return false;
  *folder = path;
  return true;
}

bool MapDrivePath(const char* drivePath, std::string* hostPath, std::string* hostFolder) {
  if (!((drivePath[0] == 'a' || drivePath[0] == 'A') && drivePath[1] == ':')) return false;
  std::string root;
  if (!ResolveDriveA(&root)) return false;
  std::string rest(drivePath + 2);
  for (char& c : rest)
    if (c == '\\') c = '/';
  // "a:avl.txt" becomes "/avl.txt", so the root and the name cannot run together.
  if (rest.empty() || rest[0] != '/') rest.insert(rest.begin(), '/');
  *hostPath = root + rest;
  *hostFolder = hostPath->substr(0, hostPath->rfind('/'));
  if (hostFolder->empty()) *hostFolder = "/";
  return true;
}
