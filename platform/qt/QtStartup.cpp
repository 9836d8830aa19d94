#include "platform/qt/QtStartup.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <X11/Xlib.h>

namespace {

// Whether Qt has its Wayland platform among its plugins here.
bool QtHasWayland() {
  for (const QString& folder : QCoreApplication::libraryPaths())
    if (!QDir(folder + QStringLiteral("/platforms")).entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty())
      return true;
  return false;
}

// Whether a Wayland compositor takes connections at the socket WAYLAND_DISPLAY names: a path,
// or a name in XDG_RUNTIME_DIR.
bool WaylandAnswers(const QByteArray& name) {
  QByteArray path = name;
  if (!name.startsWith('/')) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return false;
    path = runtime + '/' + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (size_t(path.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

}  // namespace

bool DisplayAvailable(std::string* problem) {
  // Another platform, named by the user, answers for itself.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith("xcb")) return true;
  const QByteArray display = qgetenv("DISPLAY");
  if (!display.isEmpty()) {
    if (::Display* connection = XOpenDisplay(display.constData())) {
      XCloseDisplay(connection);
      return true;
    }
  }
  // No X server answers. Qt would try Wayland first where WAYLAND_DISPLAY is set, then X11,
  // and abort when neither works: let it go to Wayland only when that is sure to work, and
  // then to Wayland alone.
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  if (platform.isEmpty() && !wayland.isEmpty() && QtHasWayland() && WaylandAnswers(wayland)) {
    qputenv("QT_QPA_PLATFORM", "wayland");
    return true;
  }
  *problem = display.isEmpty() ? std::string("DISPLAY is not set")
                               : "the X display '" + display.toStdString() + "' cannot be reached";
  return false;
}

namespace {

// Messages of Qt that say nothing wrong: the logging category they come in, and how they begin.
struct HarmlessMessage {
  const char* category;
  const char* start;
};

const HarmlessMessage kHarmlessMessages[] = {
    // Without a runtime folder in the environment Qt makes a private one of its own.
    {"default", "QStandardPaths: XDG_RUNTIME_DIR not set"},
    // Platforms without a window manager (offscreen) have nobody to tell a window's size limits.
    {"default", "This plugin does not support propagateSizeHints()"},
};

QtMessageHandler g_nextHandler = nullptr;

bool IsHarmless(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtWarningMsg && type != QtInfoMsg && type != QtDebugMsg) return false;
  const char* category = context.category != nullptr ? context.category : "default";
  for (const HarmlessMessage& message : kHarmlessMessages)
    if (qstrcmp(category, message.category) == 0 && text.startsWith(QLatin1String(message.start))) return true;
  return false;
}

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (IsHarmless(type, context, text)) return;
  if (g_nextHandler != nullptr) {
    g_nextHandler(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    if (type == QtFatalMsg) std::abort();
  }
}

}  // namespace

void InstallQtMessageFilter() {
  static const bool installed = [] {
    g_nextHandler = qInstallMessageHandler(FilterMessage);
    return true;
  }();
  (void)installed;
}

QLocale LocaleOfLanguageTag(const QString& tag) {
  struct Language {
    unsigned id;
    QLocale::Language language;
    QLocale::Territory territory;
  };
  static const Language kLanguages[] = {
      {0x0804, QLocale::Chinese, QLocale::China},       {0x0404, QLocale::Chinese, QLocale::Taiwan},
      {0x0409, QLocale::English, QLocale::UnitedStates}, {0x0809, QLocale::English, QLocale::UnitedKingdom},
      {0x0407, QLocale::German, QLocale::Germany},       {0x040C, QLocale::French, QLocale::France},
      {0x0411, QLocale::Japanese, QLocale::Japan},       {0x0412, QLocale::Korean, QLocale::SouthKorea},
  };
  bool number = false;
  const unsigned id = tag.toUInt(&number, 16);
  for (const Language& language : kLanguages)
    if (number && language.id == id) return QLocale(language.language, language.territory);
  return QLocale::c();
}

QFontDatabase::WritingSystem WritingSystemOfScript(const std::string& script) {
  struct Script {
    const char* code;
    QFontDatabase::WritingSystem system;
  };
  static const Script kScripts[] = {
      {"Latn", QFontDatabase::Latin},  {"Grek", QFontDatabase::Greek},
      {"Cyrl", QFontDatabase::Cyrillic}, {"Hans", QFontDatabase::SimplifiedChinese},
      {"Hant", QFontDatabase::TraditionalChinese}, {"Jpan", QFontDatabase::Japanese},
      {"Kore", QFontDatabase::Korean},
  };
  for (const Script& entry : kScripts)
    if (script == entry.code) return entry.system;
  return QFontDatabase::Any;
}

bool InstallQtTranslation(const QString& folder, const QLocale& locale) {
  if (QCoreApplication::instance() == nullptr || locale == QLocale::c()) return false;
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) return false;
  QCoreApplication::installTranslator(translator.release());
  return true;
}
