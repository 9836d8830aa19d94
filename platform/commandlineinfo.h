// The command line, as the application carries it out: the layer's own switches, and the
// snapshot inputs by the names the program gave them (platform/appinfo.h).
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
#pragma once

#include <string>
#include <vector>

#include "platform/appinfo.h"
#include "platform/types.h"

class CCommandLineInfo {
 public:
  enum ShellCommand {
    FileNew,      // no file named: a new, empty document
    FileOpen,     // a file named: open it
    AppHelp,      // --help or -h: describe the command line and end
    AppVersion,   // --version: print the version and end
    AppSnapshot,  // --snapshot FILE: render the view to a picture and end
    AppBadArgs,   // something not understood: m_strError says what, and the program ends
  };

  // The largest picture side a snapshot accepts, so that a typing error cannot ask for gigabytes.
  static constexpr int kMaxSnapshotSide = 8192;

  virtual ~CCommandLineInfo() = default;

  // The inputs --events may name; CWinApp::ParseCommandLine sets the program's own.
  void SetSnapshotInputs(std::vector<SnapshotInput> inputs) { m_knownInputs = std::move(inputs); }

  // The text of --help for the program started by the name program: the usage lines, what
  // the program says of itself (CAppInfo::about), the layer's options with the inputs that
  // --events knows, and the exit statuses.
  static std::string Usage(const std::string& program, const CAppInfo& info);

  // One argument of the command line; flag is true when it begins with '-', last for the last
  // one. An option that takes a value takes the next argument.
  virtual void ParseParam(const char* param, BOOL flag, BOOL last);

  ShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;
  std::string m_strError;  // the one-line message of AppBadArgs
  bool m_bShowUsage = false;  // AppBadArgs: the usage text follows the message

  std::string m_strSnapshotFile;
  CSize m_snapshotSize = CSize(800, 600);
  std::vector<SnapshotInput> m_snapshotEvents;  // the inputs to replay, in the order given

 private:
  void Fail(const std::string& message);
  void TakeValue(const std::string& option, const std::string& value);
  void Finish();

  std::vector<SnapshotInput> m_knownInputs;
  std::string m_pendingOption;  // an option still waiting for its value
  std::string m_standAlone;     // --help, -h or --version as given: it takes no other argument
  int m_count = 0;              // arguments seen
  bool m_help = false;
  bool m_version = false;
  bool m_sizeGiven = false;
  bool m_eventsGiven = false;
};
