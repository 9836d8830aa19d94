// Drive A: on a system without drive letters.
// Part of the program: it uses platform/ (and tree/), never Qt.
//
// The key file's name is the fixed "a:\avl.txt". Drive A: stands for a folder:
//   - the one that VELTROM_DRIVE_A names, when that is set and not empty; a name that is not
//     an existing folder means that there is no drive A: (nothing is created);
//   - otherwise $XDG_DATA_HOME/veltrom/a, or ~/.local/share/veltrom/a when XDG_DATA_HOME is
//     unset, empty or not an absolute path (and ~ is HOME only when that is an absolute
//     path, platform/userfolders.h); this folder is created when it is missing.
#pragma once

#include <string>

// The folder that stands for drive A:; false when there is none.
bool ResolveDriveA(std::string* folder);

// The file of a path such as "a:\avl.txt" on drive A: (backslashes become slashes), and the
// folder it lies in. False when the path names another drive or drive A: is absent.
bool MapDrivePath(const char* drivePath, std::string* hostPath, std::string* hostFolder);
