// The recent-file list of the File menu, kept in the per-user settings.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
#pragma once

#include <string>
#include <vector>

class CAppHost;

class CRecentFileList {
 public:
  // Up to size entries, kept under section as entries "File1", "File2", ...
  CRecentFileList(const std::string& section, int size) : m_section(section), m_size(size) {}

  // Puts path first; an entry already there moves up, the oldest falls off.
  void Add(const std::string& path);
  void Remove(int index);
  int GetCount() const { return int(m_files.size()); }
  const std::string& operator[](int index) const { return m_files[std::size_t(index)]; }

  // The list as the settings hold it; changes not yet written are forgotten.
  void ReadList(CAppHost& host);
  // Stores the list, merged with the one in the settings: another instance of the program
  // may have changed that since it was read. The additions and removals made here since the
  // last read or write are made again on the stored list, which then becomes this list.
  void WriteList(CAppHost& host);

 private:
  struct Change {
    bool add;  // else a removal
    std::string path;
  };
  void Put(const std::string& path);

  std::string m_section;
  int m_size;
  std::vector<std::string> m_files;
  std::vector<Change> m_changes;  // since the last read or write
};
