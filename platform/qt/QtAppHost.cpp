#include "platform/qt/QtAppHost.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinter>
#include <cstdio>
#include <cstring>

#include "platform/commandlineinfo.h"
#include "platform/commands.h"
#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/doctemplate.h"
#include "platform/frame.h"
#include "platform/layerstrings.h"
#include "platform/qt/QtDialogWindow.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtKeys.h"
#include "platform/qt/QtPrintSetupDialog.h"
#include "platform/qt/QtResources.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtStartup.h"
#include "platform/qt/QtViewWidget.h"
#include "platform/userfolders.h"
#include "platform/view.h"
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
  m_printer.reset();
  if (m_app != nullptr) {
    // Windows closed during the run wait for their deferred deletion; do it before Qt ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_app.reset();
  }
}

QApplication* QtAppHost::Application() {
  if (m_app == nullptr) {
    if (m_offscreen) qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallQtMessageFilter();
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
  if (cs.cx > 0 && cs.cy > 0) window->resize(cs.cx, cs.cy);
  m_mainFrame = window;
  return window;
}

int QtAppHost::RunModalDialog(CDialog* dialog) {
  Application();
  const DialogResource resource = m_resources.Dialog(dialog->GetTemplateId());
  if (!resource.valid) return -1;
  QtDialogWindow window(dialog, m_resources, resource, WritingSystemOfScript(m_info.fontScript), MainFrame());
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
  const std::string path = base.empty() ? std::string() : base + "/" + organization + "/" + appName + ".conf";
  std::string problem;
  m_settings = std::make_unique<QtSettingsStore>(path, &problem);
  if (!problem.empty())
    std::fprintf(stderr,
                 "%s: the settings file '%s' %s; it is neither read nor written, and this run uses the defaults\n",
                 m_programName.c_str(), path.c_str(), problem.c_str());
}

std::string QtAppHost::ReadSetting(const std::string& section, const std::string& entry, const std::string& fallback) {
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
  if (chosen.isEmpty()) return false;
  *path = chosen.toStdString();
  return true;
}

void QtAppHost::MessageBox(const std::string& text) {
  Application();
  // Without a screen nobody would see a message box, and it would wait for ever.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  QMessageBox::warning(MainFrame(), m_resources.String(AFX_IDS_APP_TITLE), QString::fromStdString(text));
}

void QtAppHost::PrintSetup() {
  QtPrintSetupDialog dialog(Printer(), m_resources, MainFrame());
  dialog.exec();
}

namespace {

void SendMouse(QWidget* target, QEvent::Type type, Qt::MouseButtons held) {
  const QPointF point(target->width() / 2, target->height() / 2);
  QMouseEvent event(type, point, target->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

void SendKey(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
}

// One input of a snapshot, delivered to the widgets as the window system delivers it.
void Replay(QtFrameWindow* frame, QtViewWidget* view, const SnapshotInput& input) {
  QWidget* surface = view->viewport();
  switch (input.kind) {
    case SnapshotInput::Click:
      SendMouse(surface, QEvent::MouseButtonPress, Qt::LeftButton);
      SendMouse(surface, QEvent::MouseButtonRelease, Qt::NoButton);
      break;
    case SnapshotInput::DblClick:
      SendMouse(surface, QEvent::MouseButtonPress, Qt::LeftButton);
      SendMouse(surface, QEvent::MouseButtonRelease, Qt::NoButton);
      SendMouse(surface, QEvent::MouseButtonDblClick, Qt::LeftButton);
      SendMouse(surface, QEvent::MouseButtonRelease, Qt::NoButton);
      break;
    case SnapshotInput::Key: {
      const int key = QtKey(input.code);
      SendKey(view, key, KeyText(key));
      break;
    }
    case SnapshotInput::Command:
      frame->RunCommand(input.code);
      break;
  }
}

}  // namespace

// A bar shows in each direction in which the client area is smaller than the view's scroll
// size, and the view keeps the bars it has while that stays true: near the scroll size a
// frame of one size has two ways to be, with bars and without. So the frame goes to the one
// wanted from the side that gives it: first to an area that turns the bars wanted on and
// the others off, then to the client area and the bars wanted. It is squeezed once first, so
// that the view never holds its picture of the old size while it makes the one of the new
// size: the two would be the largest blocks of the whole run. The frame's own parts (the menu
// bar, which wraps on a narrow frame, the toolbar, the status bar) are measured again after
// every step.
bool SizeClientArea(QtFrameWindow* frame, QtViewWidget* view, const QSize& size) {
  if (frame->layout() != nullptr) frame->layout()->setSizeConstraint(QLayout::SetNoConstraint);
  frame->setMinimumSize(0, 0);
  // The room of the vertical bar is a width, that of the horizontal bar a height.
  const QSize bars = view->BarsBeside(size);
  const QSize anyBars = view->BarsBeside(QSize(0, 0));
  const bool horizontalBar = bars.height() > 0;
  const bool verticalBar = bars.width() > 0;
  // On the way: no room for the bars wanted (they come on), and room beside the client area
  // for the other direction's bar where a bar is not wanted (it goes, whatever the other does).
  // A side that is longer than the scroll size by a bar needs no way round, so that a large
  // snapshot takes one step and makes one picture of its size.
  const QSize shorter = view->BarsBeside(size - anyBars);
  const QSize onTheWay = size + QSize(horizontalBar || shorter.height() == 0 ? 0 : anyBars.width(),
                                      verticalBar || shorter.width() == 0 ? 0 : anyBars.height());
  const QSize areas[] = {onTheWay, size + bars, size + bars, size + bars};
  frame->resize(frame->minimumSizeHint());
  QCoreApplication::processEvents();
  for (const QSize& area : areas) {
    if (view->viewport()->size() == size) break;
    frame->resize(frame->size() - view->AreaWithBars() + area);
    QCoreApplication::processEvents();
  }
  return view->viewport()->size() == size;
}

namespace {

// The picture format of a file name's extension, lower case; empty when no writer knows it.
QByteArray PictureFormat(const QString& file) {
  const QByteArray suffix = QFileInfo(file).suffix().toLower().toLatin1();
  return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

}  // namespace

int QtAppHost::Snapshot(CView* view, const CCommandLineInfo& info) {
  // The name as given, byte for byte; Qt sees it only for its extension.
  const std::string& name = info.m_strSnapshotFile;
  const QString file = QFile::decodeName(QByteArray::fromStdString(name));
  const QByteArray format = PictureFormat(file);
  if (format.isEmpty()) {
    QStringList known;
    for (const QByteArray& name : QImageWriter::supportedImageFormats()) known << QString::fromLatin1(name);
    std::fprintf(stderr, "%s: cannot tell a picture format from the name '%s'; it must end in one of: %s\n",
                 m_programName.c_str(), info.m_strSnapshotFile.c_str(), qPrintable(known.join(", ")));
    return 2;
  }
  // A pipe would make the program wait for a reader for ever, a device or a folder is no
  // place for a picture.
  if (CFile::IsOtherThanFile(name.c_str())) {
    std::fprintf(stderr, "%s: cannot write the picture to '%s': it is not a regular file\n", m_programName.c_str(),
                 name.c_str());
    return 1;
  }
  QtFrameWindow* frame = MainFrame();
  QtViewWidget* widget = frame != nullptr ? frame->ViewWidget() : nullptr;
  if (widget == nullptr || view == nullptr || widget->View() != view) return 1;
  // Laid out as on the screen, but never painted there: the picture is the view's own image,
  // so the window system's copy of the whole frame is neither drawn nor held.
  frame->setUpdatesEnabled(false);
  // Nor is it animated: every step of a toolbar's animation would resize the view's picture.
  frame->setAnimated(false);
  frame->show();
  QCoreApplication::processEvents();
  const QSize size(info.m_snapshotSize.cx, info.m_snapshotSize.cy);
  if (!SizeClientArea(frame, widget, size)) {
    std::fprintf(stderr, "%s: the view cannot be made %dx%d\n", m_programName.c_str(), size.width(),
                 size.height());
    return 1;
  }
  // The paint that a window's appearing on the screen would have brought.
  widget->Invalidate(true);
  widget->PaintPending();
  for (const SnapshotInput& input : info.m_snapshotEvents) {
    Replay(frame, widget, input);
    widget->PaintPending();
  }
  // Encoded in memory first: the picture's writer never meets a failing file (libpng would
  // say so in a line of its own), and the file gets the whole picture or nothing.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(widget->BackingImage())) {
    std::fprintf(stderr, "%s: cannot write the picture to '%s': %s\n", m_programName.c_str(), name.c_str(),
                 qPrintable(writer.errorString()));
    return 1;
  }
  // Written beside the picture's file and renamed over it: an old picture stays whole until
  // the new one is.
  const int error = CFile::ReplaceUsersFile(name, bytes.constData(), std::size_t(bytes.size()));
  if (error != 0) {
    std::fprintf(stderr, "%s: cannot write the picture to '%s': %s\n", m_programName.c_str(), name.c_str(),
                 std::strerror(error));
    return 1;
  }
  return 0;
}

int QtAppHost::Run() { return Application()->exec(); }

void QtAppHost::Quit(int status) {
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
  const int status = app->InitInstance() ? app->Run() : app->ExitInstance();
  app->CloseAll();
  app->AttachHost(nullptr, argc, argv);
  return status;
}
