// Documents: what a frame and its view show, with its title, its file and its storage.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
#pragma once

#include <string>

#include "platform/cmdtarget.h"
#include "platform/file.h"

class CAppHost;
class CDocTemplate;
class CView;
class CWinApp;

// The stream a document is serialised to or from. It carries the open file.
class CArchive {
 public:
  enum Mode { store = 0, load = 1 };
  CArchive(CFile* file, Mode mode) : m_file(file), m_mode(mode) {}
  bool IsStoring() const { return m_mode == store; }
  // Up to count bytes of the file; how many were read, 0 at its end or on an error.
  std::size_t Read(void* buffer, std::size_t count) {
    const long n = m_file->Read(buffer, count);
    return n > 0 ? std::size_t(n) : 0;
  }
  // A failed write makes the save fail.
  void Write(const void* data, std::size_t count) { m_file->Write(data, count); }

 private:
  CFile* m_file;
  Mode m_mode;
};

class CDocument : public CCmdTarget {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;

  CDocument() = default;
  ~CDocument() override = default;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  // A new, empty document: contents deleted, not modified, no file. Nonzero when ready.
  virtual BOOL OnNewDocument();
  // Loads the file through Serialize; zero (and the document as it was) when it cannot be read
  // or is not a regular file, after a message that names it.
  virtual BOOL OnOpenDocument(const char* path);
  // Stores the document through Serialize; zero, after a message that names the file, when
  // it is not a regular file or cannot be written, flushed or closed. An unmodified document
  // saved onto its own file, which is there, leaves that file untouched: the file already
  // holds what the document holds.
  virtual BOOL OnSaveDocument(const char* path);
  virtual void DeleteContents() {}
  virtual void Serialize(CArchive& /*ar*/) {}
  // Asked before the document is replaced or closed; nonzero to go on.
  virtual BOOL SaveModified();

  const std::string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const std::string& title);
  const std::string& GetPathName() const { return m_strPathName; }
  // The name the document's file is reached by: its path name, or the name as it was given
  // when that is relative and the path name too long for the system to take.
  const std::string& GetFileName() const { return m_strFileName; }
  // The document's file; its title becomes the file's name, and it joins the recent files.
  virtual void SetPathName(const std::string& path, BOOL addToRecent = TRUE);
  BOOL IsModified() const { return m_bModified ? TRUE : FALSE; }
  void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified != FALSE; }

  // The application the document belongs to (its template sets it): its host shows the file
  // dialogs and messages and gives their texts; its recent-file list takes the files.
  void SetApp(CWinApp* app) { m_pApp = app; }
  CWinApp* GetApp() const { return m_pApp; }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  void SetDocTemplate(CDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }
  void AddView(CView* view);
  void RemoveView(CView* view);

  // The platform's save commands, in the document's table.
  void OnFileSave();
  void OnFileSaveAs();
  // Saves under path, or under a name asked for first when path is empty. With replace, the
  // document takes the name it was saved under as its own (its title, the recent files).
  BOOL DoSave(const std::string& path, BOOL replace = TRUE);

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 private:
  // Whether path names the document's own file (through any link or other name).
  bool IsOwnFile(const char* path) const;
  // The message box of a failed open or save: the message, the file, and why when known (it
  // is no regular file, or the system's error number says why).
  void ReportFileError(UINT message, const char* path, CFile::OpenError error, int systemError) const;
  CAppHost* AppHost() const;

  std::string m_strTitle;
  std::string m_strPathName;
  std::string m_strFileName;
  bool m_bModified = false;
  CDocTemplate* m_pDocTemplate = nullptr;
  CWinApp* m_pApp = nullptr;
  CView* m_pView = nullptr;  // a single-document frame has one view
};
