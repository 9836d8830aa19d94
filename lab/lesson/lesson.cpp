// lab/lesson/lesson.cpp: lesson files parsed, checked, written and run.
#include "lesson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "../model/keys.h"

namespace lab {

bool LessonLine::operator==(const LessonLine &o) const {
    return verb == o.verb && keys == o.keys && count == o.count && seeded == o.seeded &&
           (!seeded || seed == o.seed) && say == o.say;
}

namespace {

constexpr size_t kMaxDetail = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at s[i], or 0 when there is none
// (overlong forms, surrogates and code points past U+10FFFF are invalid).
size_t Utf8Length(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80)
        return 1;
    size_t n;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            low = 0xA0;
        if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            low = 0x90;
        if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() - i < n)
        return 0;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < low || second > high)
        return 0;
    for (size_t k = 2; k < n; k++)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k])))
            return 0;
    return n;
}

// At most kMaxDetail characters of word, cut on a character boundary.
std::string Detail(std::string_view word) {
    size_t chars = 0, i = 0;
    for (; i < word.size(); i++) {
        if (!IsContinuation(static_cast<unsigned char>(word[i])) && chars++ == kMaxDetail)
            return std::string(word.substr(0, i)) + "...";
    }
    return std::string(word);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i])
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The line up to its comment: the first `#` that no backslash escapes.
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); i++) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '#' || line[i + 1] == '\\'))
            i++;
        else if (line[i] == '#')
            return line.substr(0, i);
    }
    return line;
}

std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '#' || s[i + 1] == '\\'))
            i++;
        out += s[i];
    }
    return out;
}

// The next word of rest, taken off its front; empty when none is left.
std::string_view NextWord(std::string_view &rest) {
    rest = Trim(rest);
    size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end]))
        end++;
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    rest = Trim(rest);
    return word;
}

// Decimal digits only; false for anything else. *overflow when the value
// passes limit (the value is then limit + 1 or more and not exact).
bool ParseUnsigned(std::string_view word, uint64_t limit, uint64_t *value, bool *overflow) {
    if (word.empty())
        return false;
    uint64_t v = 0;
    *overflow = false;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        const auto digit = static_cast<uint64_t>(c - '0');
        if (!*overflow && v > (limit - digit) / 10)
            *overflow = true;
        if (!*overflow)
            v = v * 10 + digit;
    }
    *value = v;
    return true;
}

// The first fault of text that makes it no lesson, as an error on its line.
bool CheckText(std::string_view text, LessonError *error) {
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            line++;
            i++;
            continue;
        }
        if (c == '\r' || c == '\t' || (c >= 0x20 && c < 0x7F)) {
            i++;
            continue;
        }
        const char *fault = nullptr;
        if (c == 0)
            fault = "NUL byte";
        else if (c < 0x20 || c == 0x7F)
            fault = "control character";
        const size_t n = fault ? 0 : Utf8Length(text, i);
        if (fault || n == 0) {
            *error = LessonError{LessonErrorKind::NotText, line, fault ? fault : "invalid UTF-8"};
            return false;
        }
        i += n;
    }
    return true;
}

class Parser {
public:
    LessonParse run(std::string_view text) {
        if (text.size() > kLessonMaxBytes) {
            result_.errors.push_back({LessonErrorKind::TooLarge, 0, std::to_string(text.size())});
            return std::move(result_);
        }
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3);
        LessonError fault;
        if (!CheckText(text, &fault)) {
            result_.errors.push_back(fault);
            return std::move(result_);
        }
        int number = 1;
        size_t at = 0;
        while (at < text.size() && !full()) {
            size_t end = at;
            while (end < text.size() && text[end] != '\n' && text[end] != '\r')
                end++;
            parseLine(text.substr(at, end - at), number);
            if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
                end++;
            at = end + 1;
            number++;
        }
        if (!pending_.empty())
            fail(LessonErrorKind::CaptionWithoutCommand, pendingLine_, pendingWord_);
        // A caption left over is found last, but may stand before other errors.
        std::stable_sort(result_.errors.begin(), result_.errors.end(),
                         [](const LessonError &a, const LessonError &b) { return a.line < b.line; });
        if (!result_.errors.empty())
            result_.lesson = Lesson();  // nothing of a bad lesson is kept, so nothing of it can run
        return std::move(result_);
    }

private:
    bool full() const { return result_.errors.size() >= kLessonMaxErrors; }

    void fail(LessonErrorKind kind, int line, std::string_view detail = {}) {
        if (!full())
            result_.errors.push_back({kind, line, Detail(detail)});
    }

    void parseLine(std::string_view raw, int number) {
        size_t chars = 0;
        for (char c : raw)
            chars += !IsContinuation(static_cast<unsigned char>(c));
        if (chars > kLessonMaxLineChars) {
            fail(LessonErrorKind::LineTooLong, number);
            return;
        }
        std::string_view rest = StripComment(raw);
        const std::string_view word = NextWord(rest);
        if (word.empty())
            return;
        for (const char *lang : {"", "en", "zh"}) {
            const std::string title = *lang ? std::string("title.") + lang : std::string("title");
            if (EqualsIgnoringCase(word, title)) {
                if (rest.empty())
                    fail(LessonErrorKind::MissingArgument, number, title);
                else if (*lang)
                    result_.lesson.titles[lang] = Unescape(rest);
                else
                    result_.lesson.title = Unescape(rest);
                return;
            }
        }
        for (const char *lang : {"", "en", "zh"}) {
            const std::string say = *lang ? std::string("say.") + lang : std::string("say");
            if (EqualsIgnoringCase(word, say)) {
                parseSay(rest, number, lang, say);
                return;
            }
        }
        LessonLine line;
        line.line = number;
        if (EqualsIgnoringCase(word, "insert"))
            line.verb = LessonVerb::Insert;
        else if (EqualsIgnoringCase(word, "delete"))
            line.verb = LessonVerb::Delete;
        else if (EqualsIgnoringCase(word, "find"))
            line.verb = LessonVerb::Find;
        else if (EqualsIgnoringCase(word, "random"))
            line.verb = LessonVerb::Random;
        else if (EqualsIgnoringCase(word, "clear"))
            line.verb = LessonVerb::Clear;
        else {
            pending_.clear();  // the captions were meant for this line
            fail(LessonErrorKind::UnknownCommand, number, word);
            return;
        }
        // The captions belong to this line, whether it is good or not.
        line.say = std::move(pending_);
        pending_.clear();
        uint64_t operations = 1;
        if (line.verb == LessonVerb::Random) {
            if (!parseRandom(rest, number, &line))
                return;
            operations = line.count;
        } else if (line.verb == LessonVerb::Clear) {
            if (!rest.empty()) {
                fail(LessonErrorKind::ExtraArgument, number, NextWord(rest));
                return;
            }
        } else {
            if (!parseKeys(rest, number, word, &line))
                return;
            operations = line.keys.size();
        }
        operations_ += operations;
        if (operations_ > kLessonMaxOperations) {
            if (!tooMany_)
                fail(LessonErrorKind::TooManyOperations, number);
            tooMany_ = true;
            return;
        }
        if (result_.errors.empty())  // past an error the lines are no longer kept
            result_.lesson.lines.push_back(std::move(line));
    }

    void parseSay(std::string_view rest, int number, const char *lang, const std::string &word) {
        if (rest.empty()) {
            fail(LessonErrorKind::MissingArgument, number, word);
            return;
        }
        if (pending_.count(lang)) {
            fail(LessonErrorKind::DuplicateCaption, number, word);
            return;
        }
        if (pending_.empty()) {
            pendingLine_ = number;
            pendingWord_ = word;
        }
        pending_[lang] = Unescape(rest);
    }

    bool parseRandom(std::string_view rest, int number, LessonLine *line) {
        const std::string_view countWord = NextWord(rest);
        if (countWord.empty()) {
            fail(LessonErrorKind::MissingArgument, number, "random");
            return false;
        }
        uint64_t count = 0;
        bool overflow = false;
        if (!ParseUnsigned(countWord, kLessonMaxRandom, &count, &overflow)) {
            fail(LessonErrorKind::BadNumber, number, countWord);
            return false;
        }
        if (overflow) {
            fail(LessonErrorKind::CountTooLarge, number, countWord);
            return false;
        }
        line->count = static_cast<uint32_t>(count);
        if (rest.empty())
            return true;
        const std::string_view seedWord = NextWord(rest);
        if (!EqualsIgnoringCase(seedWord, "seed")) {
            fail(LessonErrorKind::ExtraArgument, number, seedWord);
            return false;
        }
        const std::string_view seedValue = NextWord(rest);
        if (seedValue.empty()) {
            fail(LessonErrorKind::MissingArgument, number, "seed");
            return false;
        }
        if (!ParseUnsigned(seedValue, UINT64_MAX, &line->seed, &overflow) || overflow) {
            fail(LessonErrorKind::BadNumber, number, seedValue);
            return false;
        }
        line->seeded = true;
        if (!rest.empty()) {
            fail(LessonErrorKind::ExtraArgument, number, NextWord(rest));
            return false;
        }
        return true;
    }

    bool parseKeys(std::string_view rest, int number, std::string_view word, LessonLine *line) {
        KeyList list = ParseKeys(std::string(rest));
        switch (list.error) {
        case KeyError::None:
            line->keys = std::move(list.keys);
            return true;
        case KeyError::Empty:
            fail(LessonErrorKind::MissingArgument, number, word);
            return false;
        case KeyError::NotANumber:
            fail(LessonErrorKind::BadNumber, number, list.token);
            return false;
        case KeyError::OutOfRange:
            fail(LessonErrorKind::KeyOutOfRange, number, list.token);
            return false;
        }
        return false;
    }

    LessonParse result_;
    Captions pending_;
    int pendingLine_ = 0;
    std::string pendingWord_;
    uint64_t operations_ = 0;
    bool tooMany_ = false;
};

// command and text as one lesson line that reads back as text, or "" when the
// text is blank: control characters but the tab become spaces and invalid
// UTF-8 U+FFFD, blanks at the ends are dropped, `#` and the backslashes that
// would read as an escape are escaped, and a text too long for a line is cut.
std::string TextLine(const char *command, const std::string &text) {
    auto blank = [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= ' ' || c == 0x7F;
    };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        begin++;
    while (end > begin && blank(text[end - 1]))
        end--;
    std::string line = std::string(command) + ' ';
    const size_t bare = line.size();
    size_t chars = line.size();  // commands are ASCII
    for (size_t i = begin; i < end;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c > ' ' && c < 0x7F) {
            const bool escape =
                c == '#' || (c == '\\' && i + 1 < end && (text[i + 1] == '#' || text[i + 1] == '\\'));
            if (chars + 1 + escape > kLessonMaxLineChars)
                break;
            if (escape)
                line += '\\';
            line += static_cast<char>(c);
            chars += 1 + escape;
            i++;
            continue;
        }
        if (chars + 1 > kLessonMaxLineChars)
            break;
        chars++;
        if (c == '\t') {
            line += '\t';
            i++;
        } else if (c <= ' ' || c == 0x7F) {
            line += ' ';
            i++;
        } else if (const size_t n = Utf8Length(text, i)) {
            line.append(text, i, n);
            i += n;
        } else {
            line += "\xEF\xBF\xBD";
            i++;
        }
    }
    while (line.size() > bare && IsBlank(line.back()))
        line.pop_back();
    return line.size() > bare ? line + '\n' : std::string();
}

const char *VerbWord(LessonVerb verb) {
    switch (verb) {
    case LessonVerb::Insert: return "insert";
    case LessonVerb::Delete: return "delete";
    case LessonVerb::Find: return "find";
    case LessonVerb::Random: return "random";
    case LessonVerb::Clear: return "clear";
    }
    return "";
}

void WriteCaptions(std::string &out, const Captions &say) {
    for (const char *lang : {"", "en", "zh"}) {
        auto it = say.find(lang);
        if (it == say.end())
            continue;
        const std::string word = *lang ? std::string("say.") + lang : std::string("say");
        out += TextLine(word.c_str(), it->second);
    }
}

LessonVerb VerbOf(CommandKind kind) {
    switch (kind) {
    case CommandKind::Insert: return LessonVerb::Insert;
    case CommandKind::Delete: return LessonVerb::Delete;
    case CommandKind::Find: return LessonVerb::Find;
    case CommandKind::Clear: return LessonVerb::Clear;
    }
    return LessonVerb::Clear;
}

}  // namespace

LessonParse ParseLesson(std::string_view text) { return Parser().run(text); }

LessonParse ReadLessonFile(const std::string &path) {
    LessonParse refused;
    auto fail = [&refused](LessonErrorKind kind, std::string detail) {
        refused.errors.push_back({kind, 0, std::move(detail)});
        return refused;
    };
    // Non-blocking, so that a FIFO without a writer or a device cannot hold
    // the open; what is not a regular file is refused before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(LessonErrorKind::CannotRead, std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(LessonErrorKind::CannotRead, std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(LessonErrorKind::NotRegularFile, {});
    }
    if (info.st_size > static_cast<off_t>(kLessonMaxBytes)) {
        ::close(fd);
        return fail(LessonErrorKind::TooLarge, std::to_string(info.st_size));
    }
    // Read one byte past the limit, for a file that grew since fstat.
    std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (text.size() > kLessonMaxBytes)
                break;
            text.resize(std::min(text.size() * 2, kLessonMaxBytes + 1));
        }
        const ssize_t n = ::read(fd, &text[got], text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return fail(LessonErrorKind::CannotRead, std::strerror(error));
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    return ParseLesson(text);
}

std::string WriteLesson(const Lesson &lesson) {
    std::string out = "# Veltrom Lab lesson\n";
    out += TextLine("title", lesson.title);
    for (const char *lang : {"en", "zh"}) {
        auto it = lesson.titles.find(lang);
        if (it != lesson.titles.end())
            out += TextLine((std::string("title.") + lang).c_str(), it->second);
    }
    for (const LessonLine &line : lesson.lines) {
        const char *verb = VerbWord(line.verb);
        if (line.verb == LessonVerb::Random || line.verb == LessonVerb::Clear) {
            WriteCaptions(out, line.say);
            out += verb;
            if (line.verb == LessonVerb::Random) {
                out += ' ' + std::to_string(line.count);
                if (line.seeded)
                    out += " seed " + std::to_string(line.seed);
            }
            out += '\n';
            continue;
        }
        // Keys on as few lines as the length limit allows, each with the captions.
        // A line without keys cannot be written: it runs nothing anyway.
        size_t next = 0;
        while (next < line.keys.size()) {
            WriteCaptions(out, line.say);
            std::string text = verb;
            while (next < line.keys.size()) {
                const std::string key = ' ' + std::to_string(line.keys[next]);
                if (text.size() + key.size() > kLessonMaxLineChars && text.size() > std::strlen(verb))
                    break;
                text += key;
                next++;
            }
            out += text + '\n';
        }
    }
    return out;
}

std::string DescribeError(const LessonError &error) {
    std::string where = error.line > 0 ? "line " + std::to_string(error.line) + ": " : std::string();
    const std::string &d = error.detail;
    switch (error.kind) {
    case LessonErrorKind::UnknownCommand:
        return where + "unknown command '" + d + "'";
    case LessonErrorKind::MissingArgument:
        return where + "missing argument after '" + d + "'";
    case LessonErrorKind::ExtraArgument:
        return where + "extra argument '" + d + "'";
    case LessonErrorKind::BadNumber:
        return where + "bad number '" + d + "'";
    case LessonErrorKind::KeyOutOfRange:
        return where + "key " + d + " is out of range (keys are -2147483648 to 2147483647)";
    case LessonErrorKind::CountTooLarge:
        return where + "random count " + d + " is too large (at most " + std::to_string(kLessonMaxRandom) + ")";
    case LessonErrorKind::TooManyOperations:
        return where + "the lesson has more than " + std::to_string(kLessonMaxOperations) + " operations";
    case LessonErrorKind::CaptionWithoutCommand:
        return where + "'" + d + "' has no command after it";
    case LessonErrorKind::DuplicateCaption:
        return where + "a second '" + d + "' for the same command";
    case LessonErrorKind::LineTooLong:
        return where + "line longer than " + std::to_string(kLessonMaxLineChars) + " characters";
    case LessonErrorKind::NotText:
        return where + "not a text file (" + d + ")";
    case LessonErrorKind::TooLarge:
        return where + "the file is larger than 1 MiB";
    case LessonErrorKind::NotRegularFile:
        return where + "not a regular file";
    case LessonErrorKind::CannotRead:
        return where + "cannot read the file: " + d;
    }
    return where + d;
}

std::string TitleFor(const Lesson &lesson, const std::string &lang) {
    auto own = lesson.titles.find(lang);
    return own != lesson.titles.end() ? own->second : lesson.title;
}

Lesson LessonOf(const Session &session, const std::string &title, const Captions &titles) {
    Lesson lesson;
    lesson.title = title;
    for (const char *lang : {"en", "zh"}) {
        auto it = titles.find(lang);
        if (it != titles.end())
            lesson.titles[lang] = it->second;
    }
    for (size_t i = 0; i < session.position() && i < session.size(); i++) {
        const Command &command = session.command(i);
        const Captions &say = session.captions(i);
        const LessonVerb verb = VerbOf(command.kind);
        if (verb != LessonVerb::Clear && !lesson.lines.empty()) {
            LessonLine &last = lesson.lines.back();
            if (last.verb == verb && last.say == say) {
                last.keys.push_back(command.key);
                continue;
            }
        }
        LessonLine line;
        line.verb = verb;
        if (verb != LessonVerb::Clear)
            line.keys.push_back(command.key);
        line.say = say;
        lesson.lines.push_back(std::move(line));
    }
    return lesson;
}

void RunLesson(Session &session, const Lesson &lesson, const std::function<uint64_t()> &chooseSeed) {
    for (const LessonLine &line : lesson.lines) {
        switch (line.verb) {
        case LessonVerb::Insert:
        case LessonVerb::Delete:
        case LessonVerb::Find: {
            const CommandKind kind = line.verb == LessonVerb::Insert   ? CommandKind::Insert
                                     : line.verb == LessonVerb::Delete ? CommandKind::Delete
                                                                       : CommandKind::Find;
            for (int32_t key : line.keys)
                session.run(Command{kind, key}, line.say, line.line);
            break;
        }
        case LessonVerb::Random: {
            const uint64_t seed = line.seeded ? line.seed : chooseSeed ? chooseSeed() : 0;
            std::vector<int32_t> present;
            for (const ShapeNode &node : session.tree().shape().nodes)
                present.push_back(node.key);
            for (int32_t key : RandomKeys(line.count, seed, session.randomRange(), present))
                session.run(Command{CommandKind::Insert, key}, line.say, line.line);
            break;
        }
        case LessonVerb::Clear:
            session.run(Command{CommandKind::Clear, 0}, line.say, line.line);
            break;
        }
    }
}

}  // namespace lab
