// What a program tells the layer about itself when it makes its application object. The layer
// knows no program: its name, its resource files, its command line's help and the inputs a
// snapshot replays all come from here. Toolkit-free; nothing but the standard library.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// One input that `--snapshot ... --events NAME,...` replays, as the window system would
// deliver it to the view (a click, a double click, a key) or as the menu runs it (a command).
struct SnapshotInput {
  enum Kind { Click, DblClick, Key, Command };
  std::string name;  // as written in --events
  Kind kind = Click;
  UINT code = 0;     // Key: the virtual-key code (VK_SPACE); Command: the command id
};

inline bool operator==(const SnapshotInput& a, const SnapshotInput& b) {
  return a.name == b.name && a.kind == b.kind && a.code == b.code;
}

// The program's resource tables, any number of them, each a file path the layer's backend can
// open (a path into the resources the program embeds, say); pictures that a table names are
// found in folder. A table says by what it holds what it is: strings, a menu, accelerators, a
// toolbar or a dialog (each of these under its resource id), icons, or the version. Tables
// that hold strings or a menu, accelerators, a toolbar, a dialog or the version carry a
// language tag ("0804"); the program's language is that of its string tables.
struct CResourceFiles {
  std::string folder;
  std::vector<std::string> tables;
};

struct CAppInfo {
  // The name the program goes by in its messages when the command line does not say it.
  std::string name;
  CResourceFiles resources;
  // What --help says of the program between the usage lines and the options, each line ending
  // in a line break; none when empty. The layer writes the rest: its usage lines, its options
  // (the inputs of --events named as below) and the exit statuses.
  std::string about;
  // The inputs --events knows, by name.
  std::vector<SnapshotInput> snapshotInputs;
  // The script of the program's texts (an ISO 15924 code: "Hans", "Latn"): its dialogs fall
  // back on a font of that script when their own font lacks a character. Empty: no fallback.
  std::string fontScript;

  // The name for messages: the last part of the path the program was started by, else name.
  std::string ProgramName(const char* argv0) const {
    const std::string path = argv0 != nullptr ? argv0 : "";
    if (path.empty()) return name;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }
};
