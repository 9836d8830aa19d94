// The application's host on Qt: the Qt application object (made when the first window needs
// it), the settings, the shared printer, the standard dialogs and the message loop; the
// snapshot export is a QtSnapshot's.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QPointer>
#include <memory>

#include "platform/appinfo.h"
#include "platform/host.h"
#include "platform/qt/QtResources.h"

class QApplication;
class QPrinter;
class QtSettingsStore;
class QtFrameWindow;

class QtAppHost : public CAppHost {
 public:
  // info: what the program tells the layer about itself; its resource files are read here.
  QtAppHost(int argc, char** argv, const CAppInfo& info);
  ~QtAppHost() override;
  QtAppHost(const QtAppHost&) = delete;
  QtAppHost& operator=(const QtAppHost&) = delete;

  // The Qt application, made on first use; with the offscreen platform for a snapshot.
  QApplication* Application();
  // The one printer of the run, shared by the print set-up and every frame's print jobs.
  QPrinter* Printer();
  // The main window this host made, while it is open; the parent of the standard dialogs.
  QtFrameWindow* MainFrame() const;
  // The resource tables of the program, and the layer's strings in its language. The host
  // owns them for the whole run and hands them to every window it makes.
  const QtResources& Resources() const { return m_resources; }

  bool BeginShellCommand(const CCommandLineInfo& info) override;
  CFrameHost* CreateFrameHost(CFrameWnd* frame, UINT resourceId, const CREATESTRUCT& cs) override;
  int RunModalDialog(CDialog* dialog) override;
  std::string LoadString(UINT id) override;
  std::string Version() override;
  void SetSettingsLocation(const std::string& registryKey, const std::string& appName) override;
  std::string ReadSetting(const std::string& section, const std::string& entry, const std::string& fallback) override;
  void WriteSetting(const std::string& section, const std::string& entry, const std::string& value) override;
  void RemoveSetting(const std::string& section, const std::string& entry) override;
  void SyncSettings() override;
  bool PromptFileName(bool open, const std::string& title, std::string* path) override;
  void MessageBox(const std::string& text) override;
  void PrintSetup() override;
  int Snapshot(CView* view, const CCommandLineInfo& info) override;
  int Run() override;
  void Quit(int status) override;

 private:
  int m_argc;
  char** m_argv;
  CAppInfo m_info;
  std::string m_programName;  // what its messages begin with
  QtResources m_resources;
  QPointer<QtFrameWindow> m_mainFrame;
  bool m_offscreen = false;
  std::unique_ptr<QApplication> m_app;
  std::unique_ptr<QPrinter> m_printer;
  std::unique_ptr<QtSettingsStore> m_settings;
};

// The program's start: runs the one application object through InitInstance and the message
// loop, and ends everything it made. main() calls it.
int AfxWinMain(int argc, char** argv);
