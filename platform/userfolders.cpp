/*
 * Finds a per-user folder by trying its sources in order and taking the first absolute path.
 */
#include "platform/userfolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }
}  // namespace

std::string UserHomeFolder() {
  if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && IsAbsolute(pw->pw_dir)) return pw->pw_dir;
  return std::string();
}

std::string UserBaseFolder(const char* variable, const char* homeDefault) {
  if (const char* value = std::getenv(variable); IsAbsolute(value)) return value;
  const std::string home = UserHomeFolder();
  // homeDefault brings its own leading slash: /home/u and "/.local/share" give
  // /home/u/.local/share.
  return home.empty() ? std::string() : home + homeDefault;
}
