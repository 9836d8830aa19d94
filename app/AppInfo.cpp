/*
 * Builds by value the description that the application object's constructor hands to CWinApp, so
 * it is complete before InitInstance runs.
 */
#include "app/AppInfo.h"

#include "app/resource.h"
#include "platform/types.h"

CAppInfo VeltromAppInfo() {
  CAppInfo info;
  info.name = "veltrom";
  // The tables as app/shell.cmake embeds them.
  const std::string folder = ":/res/";
  info.resources.folder = folder;
  // Each name gets the folder in front, so the first entry becomes ":/res/strings.json".
  for (const char* table : {"strings.json", "menu128.json", "accel128.json", "toolbar128.json", "dialog100.json",
                            "icons.json", "version.json"})
    info.resources.tables.push_back(folder + table);
  info.about =
      "Shows a self-balancing AVL tree and how it changes. Without FILE the program starts\n"
      "with a new, empty document; with FILE it opens that file.\n";
  // A row pairs a word with an input kind and its code: a virtual key for Key, a command ID for
  // Command, 0 for the clicks.
  info.snapshotInputs = {
      {"click", SnapshotInput::Click, 0},          {"dblclick", SnapshotInput::DblClick, 0},
      {"space", SnapshotInput::Key, VK_SPACE},     {"tree", SnapshotInput::Command, ID_VIEW_TREE},
      {"insert", SnapshotInput::Key, VK_INSERT},   {"delete", SnapshotInput::Key, VK_DELETE},
      {"enter", SnapshotInput::Key, VK_RETURN},
  };
  info.fontScript = "Hans";  // the resources are in Chinese (PRC)
  return info;
}
