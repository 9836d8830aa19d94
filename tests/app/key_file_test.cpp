// The key file: reading its bytes into 256 entries, the file around the reader, safe writing,
// generated keys and where drive A: is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/DriveA.h"
#include "app/KeyFile.h"
#include "app_test_support.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The entries start as 12345, so one that the reader fails to write shows up in the comparison
// instead of passing for a 0.
std::vector<int32_t> Entries(const std::string& bytes) {
  std::vector<int32_t> entries(kKeyCount, 12345);
  ReadKeyEntries(bytes.data(), bytes.size(), entries.data());
  return entries;
}

// The numbers run -100, -97, -94 and so on: all different and of both signs, so a skipped or
// doubled line shifts everything after it.
std::string Lines(int count, const char* end = "\n") {
  std::string text;
  for (int n = 0; n < count; ++n) text += std::to_string(n * 3 - 100) + end;
  return text;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One text and the entries expected from it. Only the leading entries are spelled out; rest stands
// for the others up to kKeyCount.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<int32_t> first;  // the first entries
  int32_t rest;                // every entry after them
};

TEST(KeyFileReadTest, Table) {
  // An entry takes at most 63 characters of a line. 60 blanks and "12345" make 65, so the first
  // entry ends after "123" and the second starts at "45".
  const std::string blanks60(60, ' ');
  // 61 blanks and "77" fill the 63 characters, so the line end is left over and becomes an entry
  // of its own, which reads as 0.
  const std::string exactly63 = std::string(61, ' ') + "77";  // 63 characters before the line end
  // 62 characters and one line end just fit into an entry. If CR LF counted as two, the LF would
  // spill over and add a 0 before the 9.
  const std::string exactly62 = std::string(60, ' ') + "77";
  const ReadCase cases[] = {
      {"sign, digits, then letters", "  -17abc\n", {-17}, -17},
      {"empty line, then more", "\n5\n", {0, 5}, 5},
      {"a line of 65 characters gives two entries", blanks60 + "12345\n", {123, 45}, 45},
      {"exactly 63 characters, then an entry of its line end", exactly63 + "\n9\n", {77, 0, 9}, 9},
      {"CR LF is one line end, before the 63 are counted", exactly62 + "\r\n9\r\n", {77, 9}, 9},
      {"a lone carriage return is white space of the line", "\r\r3\n", {3}, 3},
      {"plus sign and leading zeros", "+0042\n", {42}, 42},
      {"no digits", "-x\n  \n", {0, 0}, 0},
      {"the range's ends", "2147483647\n-2147483648\n", {kMax, kMin}, kMin},
      {"beyond the range: held at its ends", "2147483648\n-2147483649\n99999999999999999999\n",
       {kMax, kMin, kMax}, kMax},
      {"fewer lines: the last number repeats", "5\n7\n", {5, 7}, 7},
      {"last line without a line end", "5\n42", {5, 42}, 42},
      {"no text at all", "", {}, 0},
      {"a zero byte ends the text of its entry", std::string("8\0" "9\n4\n", 6), {8, 4}, 4},
  };
  for (const ReadCase& c : cases) {
    const std::vector<int32_t> entries = Entries(c.bytes);
    std::vector<int32_t> expected = c.first;
    // Appends c.rest until there are kKeyCount entries: {5, 7} with rest 7 becomes one 5 followed
    // by 7s.
    expected.resize(kKeyCount, c.rest);
    EXPECT_EQ(entries, expected) << c.name;
  }
}

// A key's text is what "%d" makes of it, at the ends of the range and the signs' edges.
TEST(KeyTextTest, IsWhatPercentDWrites) {
  for (int32_t key : {0, 1, -1, 9, 10, -10, 63, -128000, 1000000000,
                      std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
    char expected[32];
    const int expectedLength = std::snprintf(expected, sizeof expected, "%d", int(key));
    // The smallest key needs the most room: "-2147483648" is 11 characters, and the closing zero
    // that EXPECT_STREQ relies on makes 12.
    char text[kKeyTextSize];
    EXPECT_EQ(KeyToText(key, text), expectedLength) << key;
    EXPECT_STREQ(text, expected);
  }
}

TEST(KeyFileReadTest, ReadsExactly256EntriesAndCrLfLikeLf) {
  std::vector<int32_t> expected;
  for (int n = 0; n < kKeyCount; ++n) expected.push_back(n * 3 - 100);
  EXPECT_EQ(Entries(Lines(300)), expected);
  EXPECT_EQ(Entries(Lines(300, "\r\n")), expected);
}

// The reading as the C library does it: 256 fgets into a 64-byte buffer, each followed by
// atoi of the buffer, which keeps its text when fgets finds nothing more.
std::vector<int32_t> ReadWithStdio(const std::string& text) {
  std::vector<int32_t> entries;
  std::string copy = text;
  // If no stream can be opened, line stays empty and each entry becomes 0, which is also the right
  // reading of an empty text.
  FILE* file = fmemopen(copy.empty() ? nullptr : &copy[0], copy.size(), "r");
  char line[64] = "";
  for (int n = 0; n < kKeyCount; ++n) {
    if (file) std::fgets(line, sizeof line, file);
    entries.push_back(std::atoi(line));
  }
  if (file) std::fclose(file);
  return entries;
}

TEST(KeyFileReadTest, AgreesWithFgetsAndAtoiOnRandomTexts) {
  // The seed differs from run to run. The trace prints it with a failure, so that the same texts
  // can be made again by putting that number here.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const std::string alphabet = "0123456789  \t+-x";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int lines = int(random() % 300);
    for (int l = 0; l < lines; ++l) {
      // Up to 139 characters, so a line can spread over three entries (63, 63 and 13) and the
      // splitting is tested along with the numbers.
      const int length = int(random() % 140);
      int digits = 0;  // runs of at most 9 digits, inside the range of atoi
      for (int c = 0; c < length; ++c) {
        char ch = alphabet[random() % alphabet.size()];
        digits = (ch >= '0' && ch <= '9') ? digits + 1 : 0;
        // A tenth digit in a row becomes a blank and the count starts again. Beyond the range of
        // int the result of atoi is undefined, so it could not serve as the reference there.
        if (digits > 9) ch = ' ', digits = 0;
        text += ch;
      }
      // Lines before the last are always ended; the last one is ended only about half the time,
      // which covers texts that stop in mid-line.
      if (l + 1 < lines || random() % 2) text += '\n';
    }
    ASSERT_EQ(Entries(text), ReadWithStdio(text)) << "round " << round;
    std::string windows;
    // The alphabet holds no carriage return, so the two texts differ in their line ends alone and
    // must give the same entries.
    for (char ch : text) windows += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    ASSERT_EQ(Entries(windows), Entries(text)) << "round " << round;
  }
}

TEST(KeyFileReadTest, OnlyARegularFileCanBeRead) {
  const std::string folder = MakeTempFolder();
  int32_t entries[kKeyCount] = {};
  EXPECT_FALSE(ReadKeyFile(folder + "/missing.txt", entries));
  EXPECT_FALSE(ReadKeyFile(folder, entries));  // a folder
  // Opening a pipe for reading normally waits for a writer, and there is none here: a reader that
  // opened it that way would hang the test.
  const std::string fifo = folder + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(ReadKeyFile(fifo, entries));  // neither blocks nor reads
  // The array started as zeros, so this shows that the refused reads stored nothing in the first
  // entry.
  EXPECT_EQ(entries[0], 0);

  const std::string file = folder + "/avl.txt";
  // The unnamed stream is closed at the end of this statement, so the text is in the file before
  // ReadKeyFile opens it.
  std::ofstream(file) << "4\n-9\n";
  ASSERT_TRUE(ReadKeyFile(file, entries));
  EXPECT_EQ(entries[0], 4);
  EXPECT_EQ(entries[255], -9);
  std::filesystem::remove_all(folder);
}

// Gives each test a folder of its own, since GoogleTest makes a new fixture object per test. The
// folder must stay declared before path, which is built from it. The keys run from -7 to 254993 in
// steps of 1000.
class KeyFileWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 0; n < kKeyCount; ++n) keys[n] = n * 1000 - 7;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The names come in whatever order the file system gives them, so a test that expects more than
  // one has to sort. Links are listed even when their target is missing.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    return names;
  }

  std::string folder = MakeTempFolder();
  std::string path = folder + "/avl.txt";
  int32_t keys[kKeyCount];
};

TEST_F(KeyFileWriteTest, WritesOneLinePerKeyWithThisSystemsLineEnd) {
  ASSERT_TRUE(WriteKeyFile(folder, path, keys));
  std::string expected;
  for (int32_t key : keys) expected += std::to_string(key) + "\n";
  EXPECT_EQ(FileText(path), expected);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"avl.txt"});  // no temporary file left
}

TEST_F(KeyFileWriteTest, NeverReplacesAReadableKeyFile) {
  std::ofstream(path) << "1\n";
  // Refusing is not enough: the old text must survive, and the attempt must not leave a temporary
  // file beside it.
  EXPECT_FALSE(WriteKeyFile(folder, path, keys));
  EXPECT_EQ(FileText(path), "1\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"avl.txt"});
}

TEST_F(KeyFileWriteTest, ReplacesADanglingLinkInsteadOfFollowingIt) {
  const std::string elsewhere = folder + "/elsewhere.txt";
  // The target is never created, so the link leads to no readable key file and the write may go
  // ahead. A write that followed the link would create elsewhere.txt.
  ASSERT_EQ(symlink(elsewhere.c_str(), path.c_str()), 0);
  ASSERT_TRUE(WriteKeyFile(folder, path, keys));
  // is_symlink looks at the name itself, while is_regular_file follows links. Only both together
  // show that a plain file has taken the link's place.
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

TEST_F(KeyFileWriteTest, AFolderInTheWayStays) {
  std::filesystem::create_directory(path);
  EXPECT_FALSE(WriteKeyFile(folder, path, keys));
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"avl.txt"});
}

// What a write killed half-way may have left in the key file's folder, and whether the next
// write removes it: only a regular file of this user, named exactly as the write names its
// temporary files.
struct Leftover {
  const char* name;
  const char* file;  // its name in the folder
  std::function<bool(const std::string& path)> make;  // false: cannot be made here
  bool removed;
};

// GoogleTest finds this function by the argument's type and uses it to show the parameter in its
// messages; otherwise it would print the raw bytes of the struct.
void PrintTo(const Leftover& leftover, std::ostream* out) { *out << leftover.name; }

bool MakePlain(const std::string& path) { return bool(std::ofstream(path) << "17\n"); }

// The first row is the pattern that must be removed. The next rows each spoil the name in one way;
// the later ones keep the matching name but change the kind of entry or its owner.
const Leftover kLeftovers[] = {
    {"OwnTemporaryFile", ".avl.txt.Ab3xY9", MakePlain, true},
    {"FiveLetters", ".avl.txt.Ab3xY", MakePlain, false},
    {"SevenLetters", ".avl.txt.Ab3xY9z", MakePlain, false},
    {"OtherCharacter", ".avl.txt.Ab3-Y9", MakePlain, false},
    {"WithoutTheDot", "avl.txt.Ab3xY9", MakePlain, false},
    {"OtherName", ".avl.dat.Ab3xY9", MakePlain, false},
    {"Link", ".avl.txt.Ab3xY9", [](const std::string& path) { return symlink("avl.kept", path.c_str()) == 0; }, false},
    {"Folder", ".avl.txt.Ab3xY9", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }, false},
    {"Pipe", ".avl.txt.Ab3xY9", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }, false},
    // Only root can give a file away; as anyone else the case is skipped.
    {"AnotherUsersFile", ".avl.txt.Ab3xY9",
     [](const std::string& path) {
       // The user is checked first, so that without root no file is made before the case is
       // skipped.
       return geteuid() == 0 && MakePlain(path) && chown(path.c_str(), 65534, 65534) == 0;
     },
     false},
};

class KeyFileLeftoverTest : public KeyFileWriteTest, public ::testing::WithParamInterface<Leftover> {};

// Plants one leftover, runs a normal write and compares the whole folder, so both a leftover
// wrongly kept and an entry wrongly removed make it fail.
TEST_P(KeyFileLeftoverTest, OnlyTheProgramsOwnTemporaryFilesAreRemoved) {
  const Leftover& leftover = GetParam();
  if (!leftover.make(folder + "/" + leftover.file)) GTEST_SKIP() << "cannot make " << leftover.name << " here";
  ASSERT_TRUE(WriteKeyFile(folder, path, keys));
  std::vector<std::string> expected = {"avl.txt"};
  if (!leftover.removed) expected.push_back(leftover.file);
  std::vector<std::string> entries = FolderEntries();
  // Both lists are sorted because the folder's order is not fixed.
  std::sort(entries.begin(), entries.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, entries);
}

// The row names become part of the test names, so they must be unique and made only of characters
// that GoogleTest accepts there, without blanks.
INSTANTIATE_TEST_SUITE_P(Leftovers, KeyFileLeftoverTest, ::testing::ValuesIn(kLeftovers),
                         [](const ::testing::TestParamInfo<Leftover>& info) { return std::string(info.param.name); });

// Blocks of memory that run out part-way through a load: the first `available` takes get a
// block, the others none (or, with `again`, one more try succeeds after the first refusal).
// Every block taken must come back, whatever the point of failure.
struct ScarceSource {
  // The state is static because Take and Give are static functions with no object to keep it in.
  // Each round must therefore set available, again and takes anew.
  static inline int available = 0;
  static inline bool again = false;
  static inline int takes = 0;
  static inline std::set<void*> held;
  static void* Take(size_t size) {
    const int take = takes++;
    // With available 1 and again set, take 0 gets a block, take 1 is refused, take 2 gets one, and
    // all later takes are refused.
    if (take >= available && !(again && take == available + 1)) return nullptr;
    void* block = std::malloc(size);
    held.insert(block);
    return block;
  }
  static void Give(void* block) {
    // erase returns 0 for a block that was never handed out or has already come back, so both
    // mistakes are reported.
    EXPECT_EQ(1u, held.erase(block)) << "a block given back that is not held";
    std::free(block);
  }
};

TEST(GenerateKeysTest, EveryBlockComesBackWhenMemoryRunsOutPartWay) {
  for (bool again : {false, true}) {
    // Memory fails at the first block, after one, in the middle, one short of the full number, and
    // just after it.
    for (int available : {0, 1, 100, kKeyCount - 1, kKeyCount}) {
      ScarceSource::available = available;
      ScarceSource::again = again;
      ScarceSource::takes = 0;
      int32_t keys[kKeyCount];
      GenerateKeys(keys, KeyBlockSource{ScarceSource::Take, ScarceSource::Give});
      EXPECT_TRUE(ScarceSource::held.empty()) << ScarceSource::held.size() << " blocks kept after " << available;
      // The keys must be distinct even when only some of the blocks could be had.
      EXPECT_EQ(std::set<int32_t>(keys, keys + kKeyCount).size(), size_t(kKeyCount)) << available;
      // Runs only over blocks that the check above has reported as kept, so that one failure does
      // not carry over into the next round.
      for (void* block : ScarceSource::held) std::free(block);
      ScarceSource::held.clear();
    }
  }
}

// A block source whose addresses repeat their low 32 bits every few blocks; nothing is ever
// read through them.
struct CollidingSource {
  static inline int taken = 0;
  static inline int given = 0;
  static void* Take(size_t) {
    // Blocks 0 to 5 get the low parts 0x1000, 0x1040, 0x1040, 0x1080, 0x10C0, 0x10C0. Blocks 2 and
    // 5 repeat the one before them and differ only in bit 32.
    const uintptr_t n = uintptr_t(taken++);
    // Blocks 0, 1, 2 ... have low parts 0x1000, 0x1040 ... ; every third block repeats the
    // low part of the block before it, 4 GiB further up.
    const uintptr_t low = 0x1000 + 0x40 * (n - (n + 1) / 3);
    return reinterpret_cast<void*>((uintptr_t(n % 3 == 2 ? 1 : 0) << 32) | low);
  }
  static void Give(void*) { ++given; }
};

void* NoBlock(size_t) { return nullptr; }
void GiveNothing(void*) { ADD_FAILURE() << "gave back a block never taken"; }

TEST(GenerateKeysTest, KeysStayDistinctWhenAddressesCollide) {
  // With 32-bit addresses the shift by 32 in Take would be undefined and there would be no upper
  // half to differ in.
  static_assert(sizeof(uintptr_t) == 8, "the colliding source needs 64-bit addresses");
  int32_t keys[kKeyCount];
  GenerateKeys(keys, KeyBlockSource{CollidingSource::Take, CollidingSource::Give});
  EXPECT_EQ(std::set<int32_t>(keys, keys + kKeyCount).size(), size_t(kKeyCount));
  EXPECT_GT(CollidingSource::taken, kKeyCount);  // collided blocks were passed over
  // Blocks passed over because of a collision must be given back as well, not just those that
  // supplied a key.
  EXPECT_EQ(CollidingSource::given, CollidingSource::taken);
  // A key is the low 32 bits of its block's address, taken in the order of the blocks.
  EXPECT_EQ(keys[0], 0x1000);
  EXPECT_EQ(keys[1], 0x1040);
}

TEST(GenerateKeysTest, WithoutMemoryStandInsAreDistinct) {
  int32_t keys[kKeyCount];
  GenerateKeys(keys, KeyBlockSource{NoBlock, GiveNothing});
  // When no block can be had at all, each key is simply its own position, counted from 0.
  for (int n = 0; n < kKeyCount; ++n) EXPECT_EQ(keys[n], n);
}

// Points the per-user data folder at a temporary one, so that the tests do not create folders in
// the real one. The drive variable starts unset; tests that need it set it themselves.
class DriveATest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("VELTROM_DRIVE_A");
    setenv("XDG_DATA_HOME", root.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VELTROM_DRIVE_A");
    unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(root);
  }
  std::string root = MakeTempFolder();
};

TEST_F(DriveATest, NamedFolder) {
  setenv("VELTROM_DRIVE_A", root.c_str(), 1);
  std::string path, folder;
  // The drive letter is accepted in lower case, and the rest of the path is placed below the named
  // folder.
  ASSERT_TRUE(MapDrivePath("a:\\avl.txt", &path, &folder));
  EXPECT_EQ(path, root + "/avl.txt");
  EXPECT_EQ(folder, root);
  // The variable is still set here: it stands for drive A alone, so another letter is refused.
  EXPECT_FALSE(MapDrivePath("b:\\avl.txt", &path, &folder));
}

TEST_F(DriveATest, ANamedFolderThatIsMissingIsNoDrive) {
  const std::string missing = root + "/missing";
  setenv("VELTROM_DRIVE_A", missing.c_str(), 1);
  std::string folder;
  EXPECT_FALSE(ResolveDriveA(&folder));
  // A folder named by the variable is only looked up, never made, unlike the per-user default in
  // the next test.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(DriveATest, PerUserDataFolderIsCreated) {
  std::string folder;
  ASSERT_TRUE(ResolveDriveA(&folder));
  EXPECT_EQ(folder, root + "/veltrom/a");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: the home folder's default
  const std::string home = root + "/home";
  std::filesystem::create_directory(home);
  const char* oldHome = std::getenv("HOME");
  // Copied before setenv below, because changing the variable may invalidate the pointer that
  // getenv returned.
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  ASSERT_TRUE(ResolveDriveA(&folder));
  EXPECT_EQ(folder, home + "/.local/share/veltrom/a");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
