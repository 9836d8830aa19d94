/*
 * The constructor decides once where the settings of a run live. With m_file set, reading,
 * writing, removing and syncing go through QSettings; with it null, they use the map m_memory and
 * Sync does nothing. No later call moves from one to the other.
 */
#include "platform/qt/QtSettingsStore.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QFile>

#include "platform/sysio.h"

namespace {
QString KeyOf(const std::string& key) { return QString::fromStdString(key); }

// Whether the bytes are UTF-8 text that a QString holds without a change.
bool IsText(const std::string& value) { return QString::fromStdString(value).toStdString() == value; }
}  // namespace

QtSettingsStore::QtSettingsStore(const std::string& path, std::string* problem) {
  if (path.empty()) return;
  struct stat st;
  // A failing stat, as for a file not there yet, is no obstacle: the path still goes to QSettings.
  if (g_sysIo.stat(path.c_str(), &st) == 0) {
    const char* why = !S_ISREG(st.st_mode)           ? "is not a regular file"
                      : st.st_size > kMaxFileSize    ? "is larger than 1 MiB"
                                                     : nullptr;
    if (why != nullptr) {
      if (problem != nullptr) *problem = why;
      return;
    }
  }
  m_file = std::make_unique<QSettings>(QFile::decodeName(QByteArray::fromStdString(path)), QSettings::IniFormat);
}

// Destroying the QSettings writes out changes still pending.
QtSettingsStore::~QtSettingsStore() = default;

std::string QtSettingsStore::Read(const std::string& key, const std::string& fallback) const {
  if (m_file == nullptr) {
    const auto found = m_memory.find(key);
    return found != m_memory.end() ? found->second : fallback;
  }
  const QVariant value = m_file->value(KeyOf(key));
  // Only a missing key gives the fallback; one stored with an empty value comes back empty.
  if (!value.isValid()) return fallback;
  // Bytes that are not text were written as bytes.
  if (value.typeId() == QMetaType::QByteArray) return value.toByteArray().toStdString();
  return value.toString().toStdString();
}

void QtSettingsStore::Write(const std::string& key, const std::string& value) {
  if (m_file == nullptr) {
    m_memory[key] = value;
  } else if (IsText(value)) {
    m_file->setValue(KeyOf(key), QString::fromStdString(value));
  } else {
    // A lone byte 0xFF would decode to U+FFFD and come back as EF BF BD, so such values skip the
    // text form.
    m_file->setValue(KeyOf(key), QByteArray::fromStdString(value));
  }
}

void QtSettingsStore::Remove(const std::string& key) {
  if (m_file == nullptr)
    m_memory.erase(key);
  else
    m_file->remove(KeyOf(key));
}

void QtSettingsStore::Sync() {
  if (m_file != nullptr) m_file->sync();
}
