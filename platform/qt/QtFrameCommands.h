// The main window's commands: the menu bar built from the menu table, the accelerators of the
// accelerator table, the recent files of the File menu, and the states (enabled, checked)
// that the frame's routing gives each command's menu item and toolbar button.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>
#include <QKeyCombination>
#include <string>
#include <vector>

class CFrameWnd;
class CRecentFileList;
class QAction;
class QKeyEvent;
class QMenu;
class QStyle;
class QtFrameWindow;
class QtResources;

class QtFrameCommands : public QObject {
 public:
  // The menus and accelerators of resource id, in window; the commands go to frame.
  // recentFiles: the list the File menu shows, or null for none.
  QtFrameCommands(QtFrameWindow* window, CFrameWnd* frame, const QtResources& resources, unsigned resourceId,
                  const CRecentFileList* recentFiles);
  ~QtFrameCommands() override;

  // An accelerator of the table: the frame turns the key into its command, enabled or not,
  // and no window sees the key. True when the key was an accelerator.
  bool TranslateAccelerator(const QKeyEvent& event);

  // The frame is gone: no command goes to it any more.
  void Detach();

  // Runs a command as its menu item or button does: only when it is enabled.
  void Run(unsigned id);
  // Asks the routing for the state of every menu item and toolbar button, now.
  void UpdateStates();
  // Shows the recent files in the File menu as the list holds them now.
  void UpdateRecentFiles();

  // The action of a command's menu item or toolbar button; null when there is none.
  QAction* Action(unsigned id) const { return m_actions.value(id); }
  // The same, made (with the command's prompt as its text) when no menu item has one.
  QAction* ActionFor(unsigned id);
  // The menu that holds the recent files; null when the menu table has no place for them.
  QMenu* FileMenu() const { return m_fileMenu; }

 protected:
  // Keys typed into the window (not into its menus or dialogs), before any of its widgets
  // sees them: the accelerators, and F10, which opens the menu bar. And, while a disabled
  // item's prompt shows, the moves of its menu's highlight, which may leave it for no item.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenus(unsigned resourceId);
  QAction* CreateAction(unsigned id, const QString& text);
  void UpdateState(unsigned id, QAction* action);
  // A command's string is "prompt\ntooltip".
  QString Prompt(unsigned id) const;
  QString ToolTip(unsigned id) const;

  QtFrameWindow* m_window;
  CFrameWnd* m_frame;
  const QtResources& m_resources;
  const CRecentFileList* m_recentFiles;
  QStyle* m_menuStyle;  // the menus' style: a disabled item can be highlighted, and prompts
  QHash<unsigned, QAction*> m_actions;
  QMenu* m_fileMenu = nullptr;
  QAction* m_recentPlaceholder = nullptr;
  QVector<QAction*> m_recentActions;
  struct Accelerator {
    QKeyCombination keys;
    unsigned id;
  };
  QVector<Accelerator> m_accelerators;
  int m_acceleratorKey = 0;  // the Qt key of the accelerator held down now
  bool m_disabledPromptShown = false;  // the status bar shows the prompt of a disabled item
  std::vector<std::string> m_recentShown;  // the files the menu shows now
};
