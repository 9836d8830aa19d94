/*
 * Turns arguments, handed over one at a time, into one shell command with its file name, snapshot
 * settings or error message. ParseParam sorts each argument into an option, an option's value or a
 * file name, TakeValue checks and stores the values, and Finish, run on the last argument, checks
 * the combination and picks the command. Parsing goes on after an error, but Fail keeps the first
 * message. SetSnapshotInputs has to come before an --events value is parsed, since the names are
 * looked up in its list. If ParseParam is never called, the FileNew default stands.
 */
#include "platform/commandlineinfo.h"

#include <cctype>

namespace {

constexpr int kMaxSnapshotSide = CCommandLineInfo::kMaxSnapshotSide;
constexpr int kMalformed = -1;
constexpr int kOutOfRange = -2;

// A decimal number of 1 to kMaxSnapshotSide, digits only; kOutOfRange for other digits,
// kMalformed for anything else.
int ParseSide(const std::string& text) {
  if (text.empty()) return kMalformed;
  long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return kMalformed;
    // Growth stops once the value passes the limit, so a long number cannot overflow: 99999999
    // stops at 9999, and 81929 is the most that can be reached. The loop still reads the remaining
    // characters, so 99999x is malformed, not out of range.
    if (value <= kMaxSnapshotSide) value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= kMaxSnapshotSide ? int(value) : kOutOfRange;
}

}  // namespace

std::string CCommandLineInfo::Usage(const std::string& program, const CAppInfo& info) {
  constexpr std::size_t kWidth = 88;  // the longest line of the text
  const std::string indent(23, ' ');  // where the options' descriptions begin
  // The names --events knows, as many on each line as it holds.
  std::string events;
  std::string line = indent;
  for (std::size_t i = 0; i < info.snapshotInputs.size(); ++i) {
    const std::string name = info.snapshotInputs[i].name + (i + 1 < info.snapshotInputs.size() ? "," : "");
    // The 1 is the space before the name: after 80 characters a name of 7 with its comma just fits
    // in 88, and one of 8 starts a new line. A line with only the indentation takes its first name
    // whatever its length.
    if (line.size() > indent.size() && line.size() + 1 + name.size() > kWidth) {
      events += line + "\n";
      line = indent;
    }
    line += (line.size() > indent.size() ? " " : "") + name;
  }
  events += line + "\n";
  // Read from a fresh object, so that the help text follows the member's default, 800x600.
  const CSize size = CCommandLineInfo().m_snapshotSize;
  // The same names as the manual page's and the README's: PICTURE, WIDTHxHEIGHT, EVENTS.
  return "Usage: " + program + " [FILE]\n"
         "       " + program + " --snapshot PICTURE [--size WIDTHxHEIGHT] [--events EVENTS]\n"
         "       " + program + " -h | --help | --version\n"
         "\n" +
         (info.about.empty() ? std::string() : info.about + "\n") +
         "  --snapshot PICTURE   render the view to a picture without a display, then exit; the\n"
         "                       name's extension gives the format: png, jpg, bmp, ppm, ...\n"
         "  --size WIDTHxHEIGHT  the view's client area for --snapshot, in pixels, each side\n"
         "                       1 to " + std::to_string(kMaxSnapshotSide) + " (" + std::to_string(size.cx) + "x" +
         std::to_string(size.cy) + ")\n"
         "  --events EVENTS      inputs replayed before the picture is taken, comma-separated:\n" +
         events +
         "  -h, --help           show this text and exit\n"
         "  --version            show the version and exit\n"
         "\n"
         "Exit status: 0 done, 1 failed (for instance the picture could not be written, or\n"
         "there is no display for the window), 2 the command line was not understood.\n";
}

void CCommandLineInfo::Fail(const std::string& message) {
  if (m_strError.empty()) m_strError = message;
}

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last) {
  std::string arg = param != nullptr ? param : "";
  ++m_count;
  // A waiting option takes this argument whatever it looks like: after --size, even --help is read
  // as the size and found malformed.
  if (!m_pendingOption.empty()) {
    std::string option = m_pendingOption;
    m_pendingOption.clear();
    TakeValue(option, arg);
  } else if (flag && arg.size() > 1) {
    std::string name = arg;
    std::string value;
    // Kept apart from value, because --size= gives an empty value, which must not make the option
    // wait for the next argument.
    bool hasValue = false;
    std::size_t equals = arg.find('=');
    // Only long options are split, and at the first equals sign: --snapshot=a=b.png gives the
    // value a=b.png, while -h=1 stays whole and is unknown.
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasValue = true;
    }
    if (name == "--help" || name == "-h" || name == "--version") {
      if (m_standAlone.empty()) m_standAlone = name;
      if (hasValue)
        Fail("option '" + name + "' takes no value");
      else if (name == "--version")
        m_version = true;
      else
        m_help = true;
    } else if (name == "--snapshot" || name == "--size" || name == "--events") {
      if (hasValue)
        TakeValue(name, value);
      else
        m_pendingOption = name;
    } else {
      Fail("unknown option '" + arg + "'");
    }
  } else if (!m_strFileName.empty()) {
    Fail("more than one file name: '" + m_strFileName + "' and '" + arg + "'");
  } else {
    // A lone - also arrives here as a file name, since an option needs more than one character.
    m_strFileName = arg;
  }
  if (last) Finish();
}

void CCommandLineInfo::TakeValue(const std::string& option, const std::string& value) {
  if (option == "--snapshot") {
    if (value.empty()) return Fail("option '--snapshot' needs a file name");
    m_strSnapshotFile = value;
  } else if (option == "--size") {
    m_sizeGiven = true;
    std::size_t x = value.find('x');
    // The split is at the first x, so 640x480 gives 640 and 480, while 640x480x2 leaves 480x2 for
    // the height, which is malformed.
    int width = x == std::string::npos ? kMalformed : ParseSide(value.substr(0, x));
    int height = x == std::string::npos ? kMalformed : ParseSide(value.substr(x + 1));
    const std::string range = "each side 1 to " + std::to_string(kMaxSnapshotSide) + " pixels";
    // Tested before the range, so that 0xabc is reported as malformed although its width alone is
    // out of range.
    if (width == kMalformed || height == kMalformed)
      return Fail("malformed size '" + value + "' (WIDTHxHEIGHT, " + range + ")");
    if (width == kOutOfRange || height == kOutOfRange)
      return Fail("size '" + value + "' out of range (" + range + ")");
    m_snapshotSize = CSize(width, height);
  } else if (option == "--events") {
    m_eventsGiven = true;
    // A later --events replaces the list of an earlier one and does not add to it.
    m_snapshotEvents.clear();
    std::size_t begin = 0;
    // For a,b the first pass takes a and moves begin to 2, and the second takes b and ends. An
    // empty value or a trailing comma gives an empty name, which is looked up like the others.
    while (true) {
      std::size_t comma = value.find(',', begin);
      std::string name = value.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
      bool known = false;
      for (const SnapshotInput& input : m_knownInputs) {
        if (name == input.name) {
          m_snapshotEvents.push_back(input);
          known = true;
          break;
        }
      }
      if (!known) return Fail("unknown event '" + name + "' in '" + value + "'");
      if (comma == std::string::npos) break;
      begin = comma + 1;
    }
  }
}

void CCommandLineInfo::Finish() {
  // The count includes option values and file names. --version=1 is a single argument, so it keeps
  // its own message about taking no value.
  if (!m_standAlone.empty() && m_count > 1) {
    // Whatever else is wrong, the answer is the same: the option alone, as the usage shows.
    m_strError = "'" + m_standAlone + "' takes no other arguments";
    m_bShowUsage = true;
  }
  if (!m_pendingOption.empty()) Fail("option '" + m_pendingOption + "' needs a value");
  if (m_strSnapshotFile.empty() && (m_sizeGiven || m_eventsGiven))
    Fail("'--size' and '--events' go with '--snapshot'");
  if (!m_strSnapshotFile.empty() && !m_strFileName.empty())
    Fail("'--snapshot' takes no document file ('" + m_strFileName + "')");

  // The order is the priority: an error wins over whatever else was given, and a snapshot or file
  // is considered only without help or version.
  if (!m_strError.empty())
    m_nShellCommand = AppBadArgs;
  else if (m_help)
    m_nShellCommand = AppHelp;
  else if (m_version)
    m_nShellCommand = AppVersion;
  else if (!m_strSnapshotFile.empty())
    m_nShellCommand = AppSnapshot;
  else if (!m_strFileName.empty())
    m_nShellCommand = FileOpen;
  else
    m_nShellCommand = FileNew;
}
