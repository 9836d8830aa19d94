// lab/app/classic_keys.h: the 256 keys of the classic program's key file, read safely.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lab {

// Where the classic program keeps its key file, by its own rule: avl.txt in $VELTROM_DRIVE_A
// when that is set and not empty; otherwise in $XDG_DATA_HOME/veltrom/a/ when XDG_DATA_HOME is
// an absolute path, else in ~/.local/share/veltrom/a/, where ~ is HOME when that is an absolute
// path, else the home folder the user database names. Empty when there is no home folder.
std::string ClassicKeyFilePath();

// The file's 256 keys, one decimal integer a line. Empty when the file is missing, is not a
// regular file (it is opened without blocking, so a FIFO cannot hold the window), is larger
// than any 256 such lines can be, or holds anything but 256 keys.
std::vector<int32_t> ReadClassicKeys(const std::string &path);

// The keys the window uses when there is no readable key file: 256 distinct keys, the same on
// every run.
std::vector<int32_t> FixedClassicKeys();

}  // namespace lab
