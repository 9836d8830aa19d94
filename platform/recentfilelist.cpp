/*
 * Keeps a list of distinct paths, newest first, and a log of the additions and removals made to
 * it. Writing replays that log on the list freshly read from the settings, so changes that another
 * instance stored in between survive.
 */
#include "platform/recentfilelist.h"

#include <algorithm>

#include "platform/host.h"

namespace {
std::string EntryName(int index) { return "File" + std::to_string(index + 1); }
}  // namespace

void CRecentFileList::Put(const std::string& path) {
  m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
  m_files.insert(m_files.begin(), path);
  if (int(m_files.size()) > m_size) m_files.resize(std::size_t(m_size));
}

void CRecentFileList::Add(const std::string& path) {
  if (path.empty() || m_size <= 0) return;
  Put(path);
  m_changes.push_back({true, path});
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= GetCount()) return;
  m_changes.push_back({false, m_files[std::size_t(index)]});
  m_files.erase(m_files.begin() + index);
}

void CRecentFileList::ReadList(CAppHost& host) {
  m_files.clear();
  m_changes.clear();
  for (int i = 0; i < m_size; ++i) {
    std::string path = host.ReadSetting(m_section, EntryName(i), "");
    if (!path.empty() && std::find(m_files.begin(), m_files.end(), path) == m_files.end()) m_files.push_back(path);
  }
}

void CRecentFileList::WriteList(CAppHost& host) {
  // The log is moved out first because ReadList clears it along with the list.
  const std::vector<Change> changes = std::move(m_changes);
  host.SyncSettings();
  ReadList(host);
  for (const Change& change : changes) {
    if (change.add)
      Put(change.path);
    else
      m_files.erase(std::remove(m_files.begin(), m_files.end(), change.path), m_files.end());
  }
  // Slots past the end are removed, so a list that shrank from four files to three leaves no old
  // File4 behind.
  for (int i = 0; i < m_size; ++i) {
    if (i < GetCount())
      host.WriteSetting(m_section, EntryName(i), m_files[std::size_t(i)]);
    else
      host.RemoveSetting(m_section, EntryName(i));
  }
  host.SyncSettings();
}
