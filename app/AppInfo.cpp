#include "app/AppInfo.h"

#include "app/resource.h"
#include "platform/commandlineinfo.h"

namespace {

std::string Usage(const std::string& program) {
  return "Usage: " + program + " [FILE]\n"
         "       " + program + " --snapshot FILE.png [--size WIDTHxHEIGHT] [--events EVENTS]\n"
         "\n"
         "Shows a self-balancing AVL tree and how it changes. Without FILE the program starts\n"
         "with a new, empty document; with FILE it opens that file.\n"
         "\n"
         "  --snapshot FILE.png  render the view to a picture without a display, then exit; the\n"
         "                       name's extension gives the format: png, jpg, bmp, ppm, ...\n"
         "  --size WxH           the view's client area for --snapshot, in pixels, each side\n"
         "                       1 to " + std::to_string(CCommandLineInfo::kMaxSnapshotSide) + " (800x600)\n"
         "  --events LIST        inputs replayed before the picture is taken, comma-separated:\n"
         "                       click, dblclick, space, tree, insert, delete, enter\n"
         "  -h, --help           show this text and exit\n"
         "  --version            show the version and exit\n"
         "\n"
         "Exit status: 0 done, 1 failed (for instance the picture could not be written, or\n"
         "there is no display for the window), 2 the command line was not understood.\n";
}

}  // namespace

CAppInfo VeltromAppInfo() {
  CAppInfo info;
  info.name = "veltrom";
  // The tables as app/shell.cmake embeds them.
  const std::string folder = ":/res/";
  info.resources.folder = folder;
  for (const char* table : {"strings.json", "menu128.json", "accel128.json", "toolbar128.json", "dialog100.json",
                            "icons.json", "version.json"})
    info.resources.tables.push_back(folder + table);
  info.usage = Usage;
  info.snapshotInputs = {
      {"click", SnapshotInput::Click, 0},          {"dblclick", SnapshotInput::DblClick, 0},
      {"space", SnapshotInput::Key, VK_SPACE},     {"tree", SnapshotInput::Command, ID_VIEW_TREE},
      {"insert", SnapshotInput::Key, VK_INSERT},   {"delete", SnapshotInput::Key, VK_DELETE},
      {"enter", SnapshotInput::Key, VK_RETURN},
  };
  info.fontScript = "Hans";  // the resources are in Chinese (PRC)
  return info;
}
