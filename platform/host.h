// What the application, its frames and its dialogs ask of the windowing system.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
//
// The framework classes stay free of any toolkit: the layer's backend implements these
// interfaces with real windows, and tests implement them with fakes.
#pragma once

#include <string>

#include "platform/wnd.h"

class CCommandLineInfo;
class CDialog;
class CFrameWnd;

// The main window's side: its view, bars, menu and caption.
class CFrameHost : public CWndHost {
 public:
  // A window for the view inside the frame; null when it cannot be made.
  virtual CWndHost* CreateViewHost(CView* view) = 0;
  // The view's window goes away: the host detaches it and frees what it holds.
  virtual void DestroyViewHost(CWndHost* host) = 0;

  // The toolbar and the status bar, known by their control ids.
  virtual BOOL CreateToolBar(UINT barId, UINT controlStyle, UINT style) = 0;
  virtual BOOL LoadToolBar(UINT barId, UINT resourceId) = 0;
  virtual BOOL CreateStatusBar(UINT barId, UINT style) = 0;
  virtual BOOL SetIndicators(UINT barId, const UINT* ids, int count) = 0;
  virtual void EnableBarDocking(UINT barId, UINT align) = 0;
  virtual void EnableFrameDocking(UINT align) = 0;
  virtual void DockControlBar(UINT barId) = 0;
  virtual bool IsBarVisible(UINT barId) const = 0;
  virtual void ShowBar(UINT barId, bool show) = 0;

  virtual void SetTitle(const std::string& title) = 0;
  // The recent-file list of the application changed: the File menu shows it anew (the list
  // that the creation context named).
  virtual void RecentFilesChanged() = 0;
  // The frame is gone: the host closes the real window. Called once, last.
  virtual void Destroy() = 0;
};

// A modal dialog's side.
class CDialogHost : public CWndHost {
 public:
  virtual void EndDialog(int result) = 0;
};

// The application's side: windows, resources, settings, standard dialogs, the message loop.
class CAppHost {
 public:
  virtual ~CAppHost() = default;

  // Called before the command line is carried out, to prepare for it. False when it cannot
  // be carried out here (no display for a window, say): the host has said why on the
  // standard error, and the program ends with status 1.
  virtual bool BeginShellCommand(const CCommandLineInfo& /*info*/) { return true; }

  // A main window with the menu, accelerators and icon of the resource id, not shown yet.
  // cs.lpCreateParams is the frame's creation context (CCreateContext, or null), which names
  // the recent-file list that its File menu shows.
  virtual CFrameHost* CreateFrameHost(CFrameWnd* frame, UINT resourceId, const CREATESTRUCT& cs) = 0;
  // Runs the dialog of its template modally; the dialog's result (IDOK, IDCANCEL, -1 when the
  // template is missing).
  virtual int RunModalDialog(CDialog* dialog) = 0;

  // A string of the string table; empty when there is none.
  virtual std::string LoadString(UINT id) = 0;
  // The program's version as the version resource gives it ("1.0.0.1").
  virtual std::string Version() = 0;

  // Per-user settings, filed under the registry key and the application's name. Values are
  // bytes, kept byte for byte.
  virtual void SetSettingsLocation(const std::string& registryKey, const std::string& appName) = 0;
  virtual std::string ReadSetting(const std::string& section, const std::string& entry,
                                  const std::string& fallback) = 0;
  virtual void WriteSetting(const std::string& section, const std::string& entry, const std::string& value) = 0;
  virtual void RemoveSetting(const std::string& section, const std::string& entry) = 0;
  // Writes the settings changed so far to where they are kept, and takes in those that another
  // instance of the program changed there meanwhile.
  virtual void SyncSettings() {}

  // The file dialog: true with the chosen path, false when declined.
  virtual bool PromptFileName(bool open, const std::string& title, std::string* path) = 0;
  // A message for the user, with an OK button.
  virtual void MessageBox(const std::string& text) = 0;
  // The printer set-up dialog.
  virtual void PrintSetup() = 0;

  // Renders the view of the main frame to a picture file as the command line asks; the exit
  // status (0 written, 1 not written, 2 the file's name asks for a format it cannot write).
  virtual int Snapshot(CView* view, const CCommandLineInfo& info) = 0;

  // The message loop, until Quit; its exit status.
  virtual int Run() = 0;
  virtual void Quit(int status) = 0;
};
