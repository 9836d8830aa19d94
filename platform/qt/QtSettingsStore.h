// The per-user settings of a program: a file in INI format through QSettings, or, when that
// file cannot be used, settings in memory for the run.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QSettings>
#include <map>
#include <memory>
#include <string>

class QtSettingsStore {
 public:
  // No real settings file is anywhere near this size; a larger one is not read into memory.
  static constexpr long long kMaxFileSize = 1 << 20;

  // The settings of the file at path. A file there that is not a regular file (a pipe, a
  // device, a folder), or larger than kMaxFileSize, is neither read nor written, and is left
  // as it is: *problem (when given) then says why, and the settings of this run are kept in
  // memory, starting from none. Without a path, likewise, but without a problem.
  explicit QtSettingsStore(const std::string& path, std::string* problem = nullptr);
  ~QtSettingsStore();
  QtSettingsStore(const QtSettingsStore&) = delete;
  QtSettingsStore& operator=(const QtSettingsStore&) = delete;

  // Values are bytes, kept byte for byte (a file name that is not UTF-8 as well).
  std::string Read(const std::string& key, const std::string& fallback) const;
  void Write(const std::string& key, const std::string& value);
  void Remove(const std::string& key);
  // Writes what changed to the file and takes in what another program changed there since.
  void Sync();
  // Whether the settings live in the file (and not only in memory).
  bool InFile() const { return m_file != nullptr; }

 private:
  std::unique_ptr<QSettings> m_file;
  std::map<std::string, std::string> m_memory;
};
