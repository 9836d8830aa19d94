/*
 * Carries the application object's requests to Qt: AfxWinMain attaches one host to it, and the
 * host turns its calls into windows, dialogs, stored settings and an event loop. The QApplication
 * is made late, by the first call that needs it, so BeginShellCommand can still choose the
 * offscreen platform or refuse a start without a display. Methods that open widgets therefore go
 * through Application() first, while the settings calls do not.
 */
#include "platform/qt/QtAppHost.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrinter>
#include <cstdio>

#include "platform/commandlineinfo.h"
#include "platform/commands.h"
#include "platform/dialog.h"
#include "platform/doctemplate.h"
#include "platform/frame.h"
#include "platform/layerstrings.h"
#include "platform/qt/QtDialogWindow.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtPrintSetupDialog.h"
#include "platform/qt/QtResources.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtSnapshot.h"
#include "platform/qt/QtStartup.h"
#include "platform/userfolders.h"
#include "platform/winapp.h"

namespace {
std::string Key(const std::string& section, const std::string& entry) { return section + '/' + entry; }

const char* FirstArgument(char** argv) { return argv != nullptr ? argv[0] : nullptr; }
}  // namespace

QtAppHost::QtAppHost(int argc, char** argv, const CAppInfo& info)
    : m_argc(argc),
      m_argv(argv),
      m_info(info),
      m_programName(info.ProgramName(FirstArgument(argv))),
      m_resources(info.resources) {}

QtAppHost::~QtAppHost() {
  // This body ends the QApplication before the members are destroyed, so the printer must go first
  // here or it would outlive the application it needs.
  m_printer.reset();
  if (m_app != nullptr) {
    // Windows closed during the run wait for their deferred deletion; do it before Qt ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_app.reset();
  }
}

QApplication* QtAppHost::Application() {
  if (m_app == nullptr) {
    // Qt reads this variable while the QApplication is constructed; set later, it would change
    // nothing in this run.
    if (m_offscreen) qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallQtMessageFilter();
    // QApplication keeps a reference to argc, so it gets the members, which live as long as it
    // does.
    m_app = std::make_unique<QApplication>(m_argc, m_argv);
    // Qt's own dialogs and buttons in the language of the program's resources; without the
    // translation they stay in Qt's English.
    InstallQtTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                         LocaleOfLanguageTag(m_resources.Language()));
  }
  return m_app.get();
}

QPrinter* QtAppHost::Printer() {
  Application();
  if (m_printer == nullptr) m_printer = std::make_unique<QPrinter>();
  return m_printer.get();
}

QtFrameWindow* QtAppHost::MainFrame() const { return m_mainFrame; }

bool QtAppHost::BeginShellCommand(const CCommandLineInfo& info) {
  if (m_app != nullptr) return true;
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::AppSnapshot:
      // A snapshot needs no display: it renders on the offscreen platform whatever is set.
      m_offscreen = true;
      return true;
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileOpen: {
      std::string problem;
      // Asked before a QApplication exists, because its constructor ends the process when it can
      // reach no display; here the caller gets false instead.
      if (DisplayAvailable(&problem)) return true;
      std::fprintf(stderr, "%s: no display to show the window on (%s); --snapshot PICTURE draws the picture without one\n",
                   m_programName.c_str(), problem.c_str());
      return false;
    }
    default:
      return true;
  }
}

CFrameHost* QtAppHost::CreateFrameHost(CFrameWnd* frame, UINT resourceId, const CREATESTRUCT& cs) {
  Application();
  // The creation context names the recent-file list that the window's File menu shows.
  const auto* context = static_cast<const CCreateContext*>(cs.lpCreateParams);
  auto* window = new QtFrameWindow(frame, resourceId, *this, context != nullptr ? context->m_pRecentFiles : nullptr);
  // Both sizes must be positive: 800 by 600 is applied, while 800 by 0 leaves the window the size
  // it has.
  if (cs.cx > 0 && cs.cy > 0) window->resize(cs.cx, cs.cy);
  m_mainFrame = window;
  return window;
}

int QtAppHost::RunModalDialog(CDialog* dialog) {
  Application();
  const DialogResource resource = m_resources.Dialog(dialog->GetTemplateId());
  // Ends with -1 before the dialog has been given a host or OnInitDialog has run.
  if (!resource.valid) return -1;
  QtDialogWindow window(dialog, m_resources, resource, WritingSystemOfScript(m_info.fontScript), MainFrame());
  // The host is attached before OnInitDialog, so that it can already reach its window, and
  // detached before that local window is destroyed, which would leave the dialog a dangling
  // pointer. exec() returns what EndDialog passed to done().
  dialog->AttachDialogHost(&window);
  dialog->OnInitDialog();
  const int result = window.exec();
  dialog->AttachDialogHost(nullptr);
  return result;
}

std::string QtAppHost::LoadString(UINT id) { return m_resources.String(id).toStdString(); }

std::string QtAppHost::Version() { return m_resources.VersionField(QStringLiteral("ProductVersion")).toStdString(); }

void QtAppHost::SetSettingsLocation(const std::string& registryKey, const std::string& appName) {
  // Where QSettings keeps a user's settings in its native format on this system, with the
  // base folder as the XDG rules have it: a relative XDG_CONFIG_HOME or HOME counts for none.
  const std::string base = UserBaseFolder("XDG_CONFIG_HOME", "/.config");
  const std::string organization = registryKey.empty() ? "Unknown Organization" : registryKey;
  // Base "/home/u/.config", key "Key" and name "App" give "/home/u/.config/Key/App.conf". An empty
  // base gives an empty path, not one that starts at the root folder.
  const std::string path = base.empty() ? std::string() : base + "/" + organization + "/" + appName + ".conf";
  std::string problem;
  m_settings = std::make_unique<QtSettingsStore>(path, &problem);
  if (!problem.empty())
    std::fprintf(stderr,
                 "%s: the settings file '%s' %s; it is neither read nor written, and this run uses the defaults\n",
                 m_programName.c_str(), path.c_str(), problem.c_str());
}

std::string QtAppHost::ReadSetting(const std::string& section, const std::string& entry, const std::string& fallback) {
  // Until SetSettingsLocation has made the store, reads give the fallback, and writes, removals
  // and syncs do nothing.
  if (m_settings == nullptr) return fallback;
  return m_settings->Read(Key(section, entry), fallback);
}

void QtAppHost::WriteSetting(const std::string& section, const std::string& entry, const std::string& value) {
  if (m_settings != nullptr) m_settings->Write(Key(section, entry), value);
}

void QtAppHost::RemoveSetting(const std::string& section, const std::string& entry) {
  if (m_settings != nullptr) m_settings->Remove(Key(section, entry));
}

void QtAppHost::SyncSettings() {
  if (m_settings != nullptr) m_settings->Sync();
}

bool QtAppHost::PromptFileName(bool open, const std::string& title, std::string* path) {
  Application();
  const QString filter = m_resources.String(AFX_IDS_ALLFILTER);
  const QString start = QString::fromStdString(*path);
  const QString chosen = open ? QFileDialog::getOpenFileName(MainFrame(), QString::fromStdString(title), start, filter)
                              : QFileDialog::getSaveFileName(MainFrame(), QString::fromStdString(title), start, filter);
  // Qt returns an empty name on cancel; *path, which also set where the dialog started, then stays
  // unchanged.
  if (chosen.isEmpty()) return false;
  *path = chosen.toStdString();
  return true;
}

void QtAppHost::MessageBox(const std::string& text) {
  // Must precede the test below, since the platform has a name only once the application is made.
  Application();
  // Without a screen nobody would see a message box, and it would wait for ever.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  QMessageBox::warning(MainFrame(), m_resources.String(AFX_IDS_APP_TITLE), QString::fromStdString(text));
}

void QtAppHost::PrintSetup() {
  // The dialog gets the shared printer itself, so whatever it sets there holds for later print
  // jobs.
  QtPrintSetupDialog dialog(Printer(), m_resources, MainFrame());
  dialog.exec();
}

int QtAppHost::Snapshot(CView* view, const CCommandLineInfo& info) {
  return QtSnapshot(m_programName).Write(MainFrame(), view, info);
}

int QtAppHost::Run() { return Application()->exec(); }

void QtAppHost::Quit(int status) {
  // Qt ignores an exit status given before exec() runs, so this ends only a loop already running,
  // and Run returns the status.
  if (m_app != nullptr) QCoreApplication::exit(status);
}

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    std::fprintf(stderr, "%s: the program has no application object\n", CAppInfo().ProgramName(FirstArgument(argv)).c_str());
    return 1;
  }
  QtAppHost host(argc, argv, app->GetAppInfo());
  app->AttachHost(&host, argc, argv);
  // When InitInstance returns false the message loop is skipped and ExitInstance supplies the exit
  // status.
  const int status = app->InitInstance() ? app->Run() : app->ExitInstance();
  // Windows hold a reference to the host, so they are closed while it is alive and attached; the
  // detach follows before the local host is destroyed, so the application object keeps no pointer
  // to it.
  app->CloseAll();
  app->AttachHost(nullptr, argc, argv);
  return status;
}
