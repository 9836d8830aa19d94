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

// Two lines are equal when they would be written alike. The seed counts only when it was given in
// the file, since a derived one depends on the text and the line number. The line number itself
// and the ranged flag are left out of the comparison.
bool LessonLine::operator==(const LessonLine &o) const {
    return verb == o.verb && keys == o.keys && count == o.count && seeded == o.seeded &&
           (!seeded || seed == o.seed) && range.low == o.range.low && range.high == o.range.high && say == o.say &&
           pauses == o.pauses && order == o.order && on == o.on &&
           treeKind == o.treeKind && ask == o.ask;
}

// The whole text is hashed together with the line number, so two unseeded lines of one file start
// from different values, while parsing the same bytes again gives the same ones. An edit elsewhere
// in the file, even in a comment, changes the hash too.
uint64_t LessonSeed(std::string_view text, int line) {
    // FNV-1a, 64 bits: the file's bytes, then the line number's four bytes, low first.
    uint64_t hash = 14695981039346656037ULL;
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    };
    for (char c : text)
        mix(static_cast<unsigned char>(c));
    const auto n = static_cast<uint32_t>(line);
    for (int shift = 0; shift < 32; shift += 8)
        mix(static_cast<unsigned char>(n >> shift));
    return hash;
}

namespace {

// The words of `ask` lines, in the order they are written.
struct AskWord {
    const char *word;
    unsigned bit;
};
constexpr AskWord kAskWords[] = {
    {"attach", kAskAttach}, {"unbalanced", kAskUnbalanced}, {"rotation", kAskRotation}, {"final", kAskFinal}};

// Counted in characters, not bytes, so the cut never splits a UTF-8 sequence.
constexpr size_t kMaxDetail = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Bytes of the form 10xxxxxx follow a lead byte in UTF-8. Counting the bytes for which this is
// false counts the characters.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at s[i], or 0 when there is none
// (overlong forms, surrogates and code points past U+10FFFF are invalid).
size_t Utf8Length(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80)
        return 1;
    size_t n;
    // The first byte alone does not settle validity. Four lead bytes narrow the range of the
    // second byte below; the bytes after it have the full range.
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // E0 with a second byte below A0 would spell a code point under U+0800, which fits in two
        // bytes and so is overlong.
        if (c == 0xE0)
            low = 0xA0;
        // ED A0 80 would be U+D800, the first surrogate, so the second byte stops at 9F.
        if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        // F0 with a second byte below 90 would spell a code point under U+10000, which fits in
        // three bytes.
        if (c == 0xF0)
            low = 0x90;
        // F4 8F BF BF is U+10FFFF, the last code point, so a larger second byte is out of range.
        if (c == 0xF4)
            high = 0x8F;
    } else {
        // Lone continuation bytes, C0 and C1 (which could start only overlong forms) and F5
        // upwards cannot begin a sequence.
        return 0;
    }
    // This has to come before the reads of s[i + 1] and beyond: a sequence cut off by the end of
    // the text is invalid, not read past.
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
        // chars goes up only at a byte that starts a character. With 40 characters the loop runs
        // out and the word is returned whole; the lead byte of a 41st finds chars at 40, and the
        // first 40 are returned with the dots.
        if (!IsContinuation(static_cast<unsigned char>(word[i])) && chars++ == kMaxDetail)
            return std::string(word.substr(0, i)) + "...";
    }
    return std::string(word);
}

// Only a is lowered, so b has to be in lower case already, as the command words passed by the
// callers are. Only ASCII letters are folded, whatever the locale.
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

// The line up to its comment: the first `#` that no backslash escapes and that
// starts the line or follows a blank ("say C# is..." keeps its `#`).
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); i++) {
        // An escape is two characters and both are skipped, so that this scan pairs backslashes
        // just as Unescape does. In `say a \# b # c` the first # is stepped over and the line is
        // cut before the second. The backslash itself stays in the result until Unescape removes
        // it.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '#' || line[i + 1] == '\\'))
            i++;
        else if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1])))
            return line.substr(0, i);
    }
    return line;
}

// Undoes the escapes that StripComment steps over, and must run after it, or a restored # could be
// taken for a comment. Only `\#` and `\\` are escapes; a backslash before another character, or at
// the end, stays as it is.
std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); i++) {
        // Stepping onto the second character makes the line below append that one, so `\\#`
        // becomes `\#` and is not unescaped twice.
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
    // The rest is trimmed again so that callers can use rest.empty() to ask whether another word
    // follows; trailing blanks alone would otherwise look like an argument.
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
    // Past the limit v no longer changes, but the loop goes on, because a later character that is
    // no digit still makes the word no number instead of a number out of range.
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        const auto digit = static_cast<uint64_t>(c - '0');
        // Asks whether v * 10 + digit would pass limit without computing it, so it cannot wrap
        // even at a limit of UINT64_MAX. For 101 against a limit of 100, v is 10 at the last digit
        // and (100 - 1) / 10 is 9, so it overflows.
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
        // The CR of a CRLF is not counted here, as its LF is counted on the next turn. Line
        // numbers thus agree with those of Parser::run, which also ends a line at LF, CRLF or a
        // lone CR.
        if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            line++;
            i++;
            continue;
        }
        if (c == '\r' || c == '\t' || (c >= 0x20 && c < 0x7F)) {
            i++;
            continue;
        }
        // The mark is valid UTF-8, so it has to be looked for before the sequence check below,
        // which would accept it. One at the very start of the file was removed by run before this
        // call.
        if (text.substr(i, 3) == "\xEF\xBB\xBF") {
            *error = LessonError{LessonErrorKind::ByteOrderMark, line, {}};
            return false;
        }
        const char *fault = nullptr;
        if (c == 0)
            fault = "NUL byte";
        else if (c < 0x20 || c == 0x7F)
            fault = "control character";
        // NUL and the control characters are valid one-byte sequences, so their fault is settled
        // first and Utf8Length is asked only about the remaining bytes.
        const size_t n = fault ? 0 : Utf8Length(text, i);
        if (fault || n == 0) {
            *error = LessonError{LessonErrorKind::NotText, line, fault ? fault : "invalid UTF-8"};
            return false;
        }
        i += n;
    }
    return true;
}

// Parses one text and is then spent, since run moves its result out. run feeds the lines in order
// to parseLine, which hands them to a method for each kind of line. Errors are collected instead
// of ending the parse at the first one. Captions and asks are held in the pending fields until a
// command line takes them.
class Parser {
public:
    LessonParse run(std::string_view text) {
        // Taken before the leading byte order mark is removed, so the seeds are hashed from the
        // bytes as given, mark included. This is a view: the caller's text has to stay alive until
        // run returns.
        text_ = text;
        if (text.size() > kLessonMaxBytes) {
            result_.errors.push_back({LessonErrorKind::TooLarge, 0, std::to_string(text.size())});
            return std::move(result_);
        }
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3);
        LessonError fault;
        // From here on the lines are known to be valid UTF-8 without stray control characters,
        // which the character count in parseLine relies on. A text that fails gives this one error
        // and no line is parsed.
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
            // Steps onto the LF so that CRLF ends one line and not two. In "a\r\nb" the first line
            // ends at 1, end moves to 2, and the next line starts at 3.
            if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
                end++;
            at = end + 1;
            number++;
        }
        // Once the text is used up, captions or asks still waiting have no line to belong to. The
        // error points at the first of them. If the loop stopped because the error list was full,
        // fail drops this one.
        if (!pending_.empty() || pendingAsk_ != 0)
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

    // The detail is shortened before it is stored, so one huge word in a file cannot swell the
    // error list. Once the list is full, further errors are dropped silently.
    void fail(LessonErrorKind kind, int line, std::string_view detail = {}) {
        if (!full())
            result_.errors.push_back({kind, line, Detail(detail)});
    }

    // Handles one line without its line end. Titles and code go straight into the lesson, say and
    // ask lines into the pending fields, and pause and stop leave those fields alone. Other
    // command lines take what is pending, even when they turn out to be faulty.
    void parseLine(std::string_view raw, int number) {
        size_t chars = 0;
        for (char c : raw)
            chars += !IsContinuation(static_cast<unsigned char>(c));
        // The raw line is measured, comment and escapes included, so a long comment is an error
        // too. TextLine and WriteLessonLines keep to the same limit when writing.
        if (chars > kLessonMaxLineChars) {
            fail(LessonErrorKind::LineTooLong, number);
            return;
        }
        std::string_view rest = StripComment(raw);
        const std::string_view word = NextWord(rest);
        if (word.empty())
            return;
        for (const char *lang : {"", "en", "zh"}) {
            // The empty language stands for the bare word `title`, so the three passes look for
            // title, title.en and title.zh. A later title of the same language replaces the
            // earlier one, unlike captions, where a second one is an error.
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
        if (EqualsIgnoringCase(word, "code")) {
            parseCode(rest, number);
            return;
        }
        if (EqualsIgnoringCase(word, "ask")) {
            parseAsk(rest, number);
            return;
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
        if (EqualsIgnoringCase(word, "pause") || EqualsIgnoringCase(word, "stop")) {
            // No operations of their own: the captions before them wait for the next command line.
            if (parseStop(rest, number, word, &line) && result_.errors.empty())
                result_.lesson.lines.push_back(std::move(line));
            return;
        }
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
        else if (EqualsIgnoringCase(word, "traverse"))
            line.verb = LessonVerb::Traverse;
        else if (EqualsIgnoringCase(word, "practice"))
            line.verb = LessonVerb::Practice;
        else {
            pending_.clear();  // the captions were meant for this line
            pendingAsk_ = 0;
            fail(LessonErrorKind::UnknownCommand, number, word);
            return;
        }
        // The captions belong to this line, whether it is good or not.
        line.say = std::move(pending_);
        // A moved-from container has no promised content, so it is emptied explicitly; leftovers
        // would give the next command these captions too.
        pending_.clear();
        line.ask = pendingAsk_;
        pendingAsk_ = 0;
        // What the line adds to the lesson's total. Clear and traverse count as one, random as its
        // count, and insert, delete and find as one for each key.
        uint64_t operations = 1;
        if (line.verb == LessonVerb::Random) {
            if (!parseRandom(rest, number, text_, &line))
                return;
            operations = line.count;
        } else if (line.verb == LessonVerb::Traverse) {
            if (!parseTraversal(rest, number, &line))
                return;
        } else if (line.verb == LessonVerb::Practice) {
            if (!parsePractice(rest, number, text_, &line))
                return;
            // Widened before the product, so it is formed in 64 bits. Each of the N rounds is
            // counted as kLessonPracticeSize + 2 operations.
            operations = uint64_t(line.count) * (kLessonPracticeSize + 2);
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
        // The sum runs over the good command lines, kept or not, so the limit can be reported
        // beside other errors. As it never shrinks, the later command lines that parse well also
        // return below, and tooMany_ keeps them from repeating the error.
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

    // `pause`, or `stop at rotations on|off`.
    bool parseStop(std::string_view rest, int number, std::string_view word, LessonLine *line) {
        if (EqualsIgnoringCase(word, "pause")) {
            line->verb = LessonVerb::Pause;
            return nothingAfter(rest, number);
        }
        line->verb = LessonVerb::StopAtRotations;
        static const char *const at[] = {"at"}, *const rotations[] = {"rotations"}, *const onOff[] = {"on", "off"};
        // The || stops at the first word that is missing or wrong, so a bad line gives one error
        // and not one for each word.
        if (parseChoice(rest, number, "stop", at) < 0 || parseChoice(rest, number, "at", rotations) < 0)
            return false;
        const int value = parseChoice(rest, number, "rotations", onOff);
        // 0 is the index of "on". A failed choice gives -1 and so false, but then the line is
        // refused anyway.
        line->on = value == 0;
        return value >= 0 && nothingAfter(rest, number);
    }

    bool parseTraversal(std::string_view rest, int number, LessonLine *line) {
        static const char *const orders[] = {"in", "pre", "post", "level"};  // in Traversal's order
        const int order = parseChoice(rest, number, "traverse", orders);
        // A failed choice is -1, which is no Traversal; max turns it into 0 before the cast, and
        // the false returned below discards the line.
        line->order = static_cast<Traversal>(std::max(order, 0));
        return order >= 0 && nothingAfter(rest, number);
    }

    // The next word of rest, taken off its front, as its index among choices;
    // -1 when it is missing (after the word `after`) or none of them.
    template <size_t N>
    int parseChoice(std::string_view &rest, int number, const char *after, const char *const (&choices)[N]) {
        // rest is taken by reference, so calls in a row walk along the line, as parseStop does for
        // `at`, `rotations` and the on or off word.
        const std::string_view word = NextWord(rest);
        if (word.empty()) {
            fail(LessonErrorKind::MissingArgument, number, after);
            return -1;
        }
        for (size_t i = 0; i < N; i++)
            if (EqualsIgnoringCase(word, choices[i]))
                return static_cast<int>(i);
        fail(LessonErrorKind::NotAChoice, number, word);
        return -1;
    }

    // Counts on rest having been trimmed by NextWord, so that trailing blanks are not taken for an
    // argument. Only the first extra word goes into the error.
    bool nothingAfter(std::string_view rest, int number) {
        if (rest.empty())
            return true;
        fail(LessonErrorKind::ExtraArgument, number, NextWord(rest));
        return false;
    }

    // code pseudo|c|off: one word, the last such line counts.
    void parseCode(std::string_view rest, int number) {
        const std::string_view choice = NextWord(rest);
        if (choice.empty())
            fail(LessonErrorKind::MissingArgument, number, "code");
        else if (!rest.empty())
            fail(LessonErrorKind::ExtraArgument, number, NextWord(rest));
        else if (EqualsIgnoringCase(choice, "pseudo"))
            result_.lesson.code = LessonCode::Pseudo;
        else if (EqualsIgnoringCase(choice, "c"))
            result_.lesson.code = LessonCode::C;
        else if (EqualsIgnoringCase(choice, "off"))
            result_.lesson.code = LessonCode::Off;
        else
            fail(LessonErrorKind::BadCodeChoice, number, choice);
    }

    // The end of a random or practice line: nothing, or `seed S` (word is its first word).
    bool parseSeed(std::string_view word, std::string_view rest, int number, LessonLine *line) {
        if (word.empty())
            return true;
        if (!EqualsIgnoringCase(word, "seed")) {
            fail(LessonErrorKind::ExtraArgument, number, word);
            return false;
        }
        const std::string_view seedValue = NextWord(rest);
        if (seedValue.empty()) {
            fail(LessonErrorKind::MissingArgument, number, "seed");
            return false;
        }
        // A limit of UINT64_MAX is also what makes parseCount report a seed, and not a count, as
        // out of range.
        if (!parseCount(seedValue, number, UINT64_MAX, &line->seed))
            return false;
        line->seeded = true;
        if (!rest.empty()) {
            fail(LessonErrorKind::ExtraArgument, number, NextWord(rest));
            return false;
        }
        return true;
    }

    // practice N [kind K] [seed S]
    bool parsePractice(std::string_view rest, int number, std::string_view text, LessonLine *line) {
        const std::string_view countWord = NextWord(rest);
        if (countWord.empty()) {
            fail(LessonErrorKind::MissingArgument, number, "practice");
            return false;
        }
        uint64_t count = 0;
        if (!parseCount(countWord, number, kLessonMaxPractice, &count))
            return false;
        line->count = static_cast<uint32_t>(count);
        // The derived seed goes in first; parseSeed overwrites it when the line names one.
        line->seed = LessonSeed(text, number);
        std::string_view word = NextWord(rest);
        if (EqualsIgnoringCase(word, "kind")) {
            const std::string_view kind = NextWord(rest);
            static const char *const kinds[] = {"random", "sorted", "fibonacci"};
            bool known = false;
            // The index is what is stored, so the order of the words has to match the list
            // WriteLessonLines uses to write them back.
            for (uint8_t i = 0; i < 3; ++i)
                if (EqualsIgnoringCase(kind, kinds[i])) {
                    line->treeKind = i;
                    known = true;
                }
            if (!known) {
                fail(kind.empty() ? LessonErrorKind::MissingArgument : LessonErrorKind::BadNumber, number,
                     kind.empty() ? std::string_view("kind") : kind);
                return false;
            }
            // Moves on to the word after the kind, so that parseSeed finds `seed`, or an empty
            // word, whether or not a kind was given.
            word = NextWord(rest);
        }
        return parseSeed(word, rest, number, line);
    }

    // ask attach|unbalanced|rotation|final: for the next command line.
    void parseAsk(std::string_view rest, int number) {
        const std::string_view what = NextWord(rest);
        if (what.empty()) {
            fail(LessonErrorKind::MissingArgument, number, "ask");
            return;
        }
        unsigned bit = 0;
        // bit stays 0 when no row matches, and the check below reads 0 as an unknown word. This
        // needs the bits in the table to be nonzero.
        for (const AskWord &w : kAskWords)
            if (EqualsIgnoringCase(what, w.word))
                bit = w.bit;
        if (bit == 0 || !rest.empty()) {
            fail(bit == 0 ? LessonErrorKind::UnknownCommand : LessonErrorKind::ExtraArgument, number,
                 bit == 0 ? what : NextWord(rest));
            return;
        }
        // Only the first waiting ask or caption is remembered, because that is where an error
        // about a missing command should point.
        if (pending_.empty() && pendingAsk_ == 0) {
            pendingLine_ = number;
            pendingWord_ = "ask";
        }
        // Bits are joined, so several ask lines before one command add up, and repeating one
        // changes nothing.
        pendingAsk_ |= bit;
    }

    void parseSay(std::string_view rest, int number, const char *lang, const std::string &word) {
        if (rest.empty()) {
            fail(LessonErrorKind::MissingArgument, number, word);
            return;
        }
        // Captions are counted for each language: `say` and `say.en` may stand before the same
        // command, two `say.en` may not. The first one stays.
        if (pending_.count(lang)) {
            fail(LessonErrorKind::DuplicateCaption, number, word);
            return;
        }
        if (pending_.empty() && pendingAsk_ == 0) {
            pendingLine_ = number;
            pendingWord_ = word;
        }
        pending_[lang] = Unescape(rest);
    }

    // A number of digits with an optional sign; out of range below low or past high.
    bool parseCount(std::string_view word, int number, uint64_t high, uint64_t *value) {
        // The sign is split off so that `-5` is reported as out of range and not as something that
        // is no number. `-0` is accepted as 0, and `+5` is 5.
        const bool negative = !word.empty() && word[0] == '-';
        const std::string_view digits = word.substr(negative || (!word.empty() && word[0] == '+') ? 1 : 0);
        bool overflow = false;
        if (!ParseUnsigned(digits, high, value, &overflow)) {
            fail(LessonErrorKind::BadNumber, number, word);
            return false;
        }
        if (overflow || (negative && *value != 0)) {
            // The error kind is read from the limit: UINT64_MAX is passed for seeds alone, so a
            // count with that limit would be reported as a seed.
            fail(high == UINT64_MAX ? LessonErrorKind::SeedOutOfRange : LessonErrorKind::CountOutOfRange, number, word);
            return false;
        }
        return true;
    }

    // The key after the word `after` (from, to), taken off the front of rest.
    bool parseRangeEnd(std::string_view &rest, int number, const char *after, int32_t *key) {
        const std::string_view word = NextWord(rest);
        if (word.empty()) {
            fail(LessonErrorKind::MissingArgument, number, after);
            return false;
        }
        return parseKey(word, number, key);
    }

    bool parseKey(std::string_view word, int number, int32_t *key) {
        // ParseKeys takes a list, so a word that yields several keys has to be refused here: a
        // range end is exactly one key.
        KeyList list = ParseKeys(std::string(word));
        if (list.error == KeyError::None && list.keys.size() == 1) {
            *key = list.keys[0];
            return true;
        }
        fail(list.error == KeyError::OutOfRange ? LessonErrorKind::KeyOutOfRange : LessonErrorKind::BadNumber, number,
             list.error == KeyError::None ? word : std::string_view(list.token));
        return false;
    }

    // Reads `random N [from A to B] [seed S]`, where the range needs both its ends and has to come
    // before the seed. The line is changed step by step, so it may be half filled when false is
    // returned; parseLine then drops it.
    bool parseRandom(std::string_view rest, int number, std::string_view text, LessonLine *line) {
        const std::string_view countWord = NextWord(rest);
        if (countWord.empty()) {
            fail(LessonErrorKind::MissingArgument, number, "random");
            return false;
        }
        uint64_t count = 0;
        if (!parseCount(countWord, number, kLessonMaxRandom, &count))
            return false;
        line->count = static_cast<uint32_t>(count);
        // Derived from the whole file and this line's number, and replaced by parseSeed when the
        // line gives a seed.
        line->seed = LessonSeed(text, number);
        std::string_view word = NextWord(rest);
        if (EqualsIgnoringCase(word, "from")) {
            if (!parseRangeEnd(rest, number, "from", &line->range.low))
                return false;
            const std::string_view to = NextWord(rest);
            // An empty word here means the line ended after the first key; another word in place
            // of `to` is reported as extra.
            if (!EqualsIgnoringCase(to, "to")) {
                fail(to.empty() ? LessonErrorKind::MissingArgument : LessonErrorKind::ExtraArgument, number,
                     to.empty() ? std::string_view("from") : to);
                return false;
            }
            if (!parseRangeEnd(rest, number, "to", &line->range.high))
                return false;
            // Records that the range was written out, so WriteLessonLines writes it back even when
            // its ends equal the defaults.
            line->ranged = true;
            word = NextWord(rest);
        }
        return parseSeed(word, rest, number, line);
    }

    // The keys, and the `pause` words among them, which split them into parts.
    bool parseKeys(std::string_view rest, int number, std::string_view word, LessonLine *line) {
        size_t start = 0;
        for (size_t at = 0; at <= rest.size();) {
            // Commas separate words as blanks do, so `1,pause,2` holds a pause too. Two separators
            // in a row give an empty word, which matches nothing.
            size_t end = at;
            while (end < rest.size() && !IsBlank(rest[end]) && rest[end] != ',')
                end++;
            if (EqualsIgnoringCase(rest.substr(at, end - at), "pause")) {
                if (!parseKeyPart(rest.substr(start, at - start), number, line))
                    return false;
                // A pause is stored as the number of keys before it: 0 for one ahead of the first
                // key, keys.size() for one after the last.
                const auto done = static_cast<uint32_t>(line->keys.size());
                // Repeated pauses with no key between them count once, so the numbers in pauses
                // rise strictly. The loop in WriteLessonLines that steps through them relies on
                // their order.
                if (line->pauses.empty() || line->pauses.back() != done)
                    line->pauses.push_back(done);
                start = end;
            }
            at = end + 1;
        }
        if (!parseKeyPart(rest.substr(start), number, line))
            return false;
        // Tested on the whole line only, since a single part without keys is allowed: `insert
        // pause 5` is good, `insert pause` lacks an argument.
        if (line->keys.empty()) {
            fail(LessonErrorKind::MissingArgument, number, word);
            return false;
        }
        return true;
    }

    // Keys appended to line's; a part of separators alone adds none.
    bool parseKeyPart(std::string_view part, int number, LessonLine *line) {
        KeyList list = ParseKeys(std::string(part));
        switch (list.error) {
        case KeyError::None:
            // Added at the end, so the keys keep their order across the parts and the pause
            // positions, counted from the start of the line, stay right.
            line->keys.insert(line->keys.end(), list.keys.begin(), list.keys.end());
            return true;
        case KeyError::Empty:
            return true;
        case KeyError::NotANumber:
            fail(LessonErrorKind::BadNumber, number, list.token);
            return false;
        case KeyError::OutOfRange:
            fail(LessonErrorKind::KeyOutOfRange, number, list.token);
            return false;
        }
        return false;
    }

    std::string_view text_;  // the whole file, for the seeds of unseeded random lines
    LessonParse result_;
    // Captions by language for the next command line. Blank lines, comments, titles, code, pause
    // and stop do not use them up; an unknown command discards them.
    Captions pending_;
    unsigned pendingAsk_ = 0;  // the `ask` lines waiting for their command line
    // Where the first waiting caption or ask stands, and its word. Both mean something only while
    // pending_ or pendingAsk_ holds something, and they are not reset when a command takes those.
    int pendingLine_ = 0;
    std::string pendingWord_;
    uint64_t operations_ = 0;
    bool tooMany_ = false;
};

// command and text as one lesson line that reads back as text, or "" when the
// text is blank: control characters but the tab become spaces and invalid
// UTF-8 U+FFFD, byte order marks are left out, blanks at the ends are dropped, `#` and the backslashes that
// would read as an escape are escaped, and a text too long for a line is cut.
std::string TextLine(const char *command, const std::string &text) {
    // The cast matters: where char is signed, the bytes of a UTF-8 sequence would be negative and
    // would pass for blanks.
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
        // The line already ends in the blank after the command, so a # that opens the text counts
        // as following a blank and is escaped. `a #b` is written as `a \#b`, while `C#` stays as
        // it is.
        if (c > ' ' && c < 0x7F) {
            // A # starts a comment only after a blank, and only there is it escaped: so the line
            // written is never longer than the one read, and a caption at the line limit reads
            // back whole. A backslash before # or another backslash is always escaped.
            const bool escape = (c == '#' && IsBlank(line.back())) ||
                                (c == '\\' && i + 1 < end && (text[i + 1] == '#' || text[i + 1] == '\\'));
            // An escape and its character need room for two and are written together or not at
            // all; a backslash left alone at the cut would change the text.
            if (chars + 1 + escape > kLessonMaxLineChars)
                break;
            if (escape)
                line += '\\';
            line += static_cast<char>(c);
            chars += 1 + escape;
            i++;
            continue;
        }
        if (text.compare(i, 3, "\xEF\xBB\xBF") == 0) {
            i += 3;  // a byte order mark, which no line but the first may hold, is left out
            continue;
        }
        if (chars + 1 > kLessonMaxLineChars)
            break;
        chars++;
        if (c == '\t') {
            line += '\t';
            i++;
        } else if (c <= ' ' || c == 0x7F) {
            // Line breaks end up here as well, so a caption of several lines is joined into one
            // instead of spilling into lines that would be read as commands.
            line += ' ';
            i++;
        } else if (const size_t n = Utf8Length(text, i)) {
            line.append(text, i, n);
            i += n;
        } else {
            // One replacement for each bad byte, and just one byte is passed over, so reading can
            // pick up at the next valid sequence.
            line += "\xEF\xBF\xBD";
            i++;
        }
    }
    // Blanks may end the line once more when the limit cut the text behind one. Stopping at bare
    // keeps the command's own space, so the test below can tell that nothing was written.
    while (line.size() > bare && IsBlank(line.back()))
        line.pop_back();
    return line.size() > bare ? line + '\n' : std::string();
}

// The words parseLine accepts, for writing lines that read back. The words for stop already
// include `at rotations`; the writer adds on or off.
const char *VerbWord(LessonVerb verb) {
    switch (verb) {
    case LessonVerb::Insert: return "insert";
    case LessonVerb::Delete: return "delete";
    case LessonVerb::Find: return "find";
    case LessonVerb::Random: return "random";
    case LessonVerb::Clear: return "clear";
    case LessonVerb::Traverse: return "traverse";
    case LessonVerb::Pause: return "pause";
    case LessonVerb::StopAtRotations: return "stop at rotations";
    case LessonVerb::Practice: return "practice";
    }
    return "";
}

// Has to use the same words as the list in parseTraversal, or a written traverse line would not
// read back.
const char *TraversalWord(Traversal order) {
    switch (order) {
    case Traversal::InOrder: return "in";
    case Traversal::PreOrder: return "pre";
    case Traversal::PostOrder: return "post";
    case Traversal::LevelOrder: return "level";
    }
    return "in";
}

// One line for each bit that is set, since parseAsk refuses a second word on a line.
void WriteAsks(std::string &out, unsigned ask) {
    for (const AskWord &w : kAskWords)
        if (ask & w.bit)
            out += std::string("ask ") + w.word + '\n';
}

// Written in a fixed order of languages, whatever order the file had. TextLine returns nothing for
// a blank caption, so no empty say line, which would be an error, is written.
void WriteCaptions(std::string &out, const Captions &say) {
    for (const char *lang : {"", "en", "zh"}) {
        auto it = say.find(lang);
        if (it == say.end())
            continue;
        const std::string word = *lang ? std::string("say.") + lang : std::string("say");
        out += TextLine(word.c_str(), it->second);
    }
}

}  // namespace

// A new Parser for each call, because run leaves its result moved out and its counters used.
LessonParse ParseLesson(std::string_view text) { return Parser().run(text); }

LessonParse ReadLessonFile(const std::string &path) { return ReadLessonFile(path, nullptr); }

// Fills *read with the file's bytes when they were read and are within the size limit, even if
// they do not parse. It is cleared first, so after an early refusal it is empty and does not hold
// an older text.
LessonParse ReadLessonFile(const std::string &path, std::string *read) {
    if (read)
        read->clear();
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
        // Saved before close, which may set errno itself and so hide the reason.
        const int error = errno;
        ::close(fd);
        return fail(LessonErrorKind::CannotRead, std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(LessonErrorKind::NotRegularFile, {});
    }
    // Refused before the buffer is made, so a huge file costs no memory.
    if (info.st_size > static_cast<off_t>(kLessonMaxBytes)) {
        ::close(fd);
        return fail(LessonErrorKind::TooLarge, std::to_string(info.st_size));
    }
    // Read one byte past the limit, for a file that grew since fstat.
    std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t got = 0;
    for (;;) {
        // The extra byte lets a file that kept its size reach its end, a read of 0, without
        // growing the buffer. A full buffer thus means the file grew. It doubles up to one byte
        // past the limit; once that is full the loop stops, and ParseLesson refuses the text by
        // its size.
        if (got == text.size()) {
            if (text.size() > kLessonMaxBytes)
                break;
            text.resize(std::min(text.size() * 2, kLessonMaxBytes + 1));
        }
        const ssize_t n = ::read(fd, &text[got], text.size() - got);
        // A signal interrupted the read before it gave data; it is simply tried again.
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
    // Cuts off the unused zero bytes, which CheckText would otherwise report as NUL bytes.
    text.resize(got);
    LessonParse parse = ParseLesson(text);
    if (read && text.size() <= kLessonMaxBytes)
        *read = std::move(text);
    return parse;
}

namespace {

const char *CodeWord(LessonCode code) {
    switch (code) {
    case LessonCode::Pseudo: return "pseudo";
    case LessonCode::C: return "c";
    case LessonCode::Off:
    case LessonCode::Unset: break;
    }
    return "off";
}

}  // namespace

// The first line is a comment that the parser drops. Titles and code come ahead of the commands,
// and blank titles are left out by TextLine.
std::string WriteLesson(const Lesson &lesson) {
    std::string out = "# Veltrom Lab lesson\n";
    out += TextLine("title", lesson.title);
    for (const char *lang : {"en", "zh"}) {
        auto it = lesson.titles.find(lang);
        if (it != lesson.titles.end())
            out += TextLine((std::string("title.") + lang).c_str(), it->second);
    }
    // An unset choice gets no line, so reading the file back does not turn it into an explicit
    // one.
    if (lesson.code != LessonCode::Unset)
        out += std::string("code ") + CodeWord(lesson.code) + '\n';
    return out + WriteLessonLines(lesson);
}

// Turns each kept line back into text, with its captions ahead of it as parseLine expects them.
// The branches above the last one end with continue; what reaches the key loop is insert, delete
// and find.
std::string WriteLessonLines(const Lesson &lesson) {
    std::string out;
    for (const LessonLine &line : lesson.lines) {
        const char *verb = VerbWord(line.verb);
        // These two carry no captions when parsed, because parseLine returns before handing out
        // the pending ones, so just the command is written.
        if (line.verb == LessonVerb::Pause || line.verb == LessonVerb::StopAtRotations) {
            out += verb;
            if (line.verb == LessonVerb::StopAtRotations)
                out += line.on ? " on" : " off";
            out += '\n';
            continue;
        }
        if (line.verb == LessonVerb::Traverse) {
            WriteCaptions(out, line.say);
            out += std::string(verb) + ' ' + TraversalWord(line.order) + '\n';
            continue;
        }
        if (line.verb == LessonVerb::Practice) {
            static const char *const kinds[] = {"random", "sorted", "fibonacci"};
            WriteAsks(out, line.ask);
            WriteCaptions(out, line.say);
            out += std::string(verb) + ' ' + std::to_string(line.count);
            // Kind 0 is left out, and the upper bound keeps a larger value from reading past the
            // table.
            if (line.treeKind != 0 && line.treeKind < 3)
                out += std::string(" kind ") + kinds[line.treeKind];
            // A derived seed is not written. Reading the new file derives it afresh from that
            // file's text and line number.
            if (line.seeded)
                out += " seed " + std::to_string(line.seed);
            out += '\n';
            continue;
        }
        if (line.verb == LessonVerb::Random || line.verb == LessonVerb::Clear) {
            WriteAsks(out, line.ask);
            WriteCaptions(out, line.say);
            out += verb;
            if (line.verb == LessonVerb::Random) {
                out += ' ' + std::to_string(line.count);
                // Both ends are written even if only one differs from its default, because the
                // parser takes no `from` without `to`.
                if (line.ranged || line.range.low != KeyRange().low || line.range.high != KeyRange().high)
                    out += " from " + std::to_string(line.range.low) + " to " + std::to_string(line.range.high);
                if (line.seeded)
                    out += " seed " + std::to_string(line.seed);
            }
            out += '\n';
            continue;
        }
        // Keys on as few lines as the length limit allows, each with the captions.
        // A line without keys cannot be written: it runs nothing anyway.
        // A pause stays after the keys before it; one after the last key ends its line.
        size_t next = 0;
        // Runs beside next through the pause positions. With keys 1 2 3 and a pause at 2, the
        // pause is due when next is 2, which gives `insert 1 2 pause 3`.
        auto pause = line.pauses.begin();
        while (next < line.keys.size()) {
            WriteAsks(out, line.ask);
            WriteCaptions(out, line.say);
            std::string text = verb;
            while (next < line.keys.size()) {
                std::string key;
                for (; pause != line.pauses.end() && *pause <= next; ++pause)
                    key += " pause";
                key += ' ' + std::to_string(line.keys[next]);
                // Room is kept for a closing " pause".
                if (text.size() + key.size() + 6 > kLessonMaxLineChars && text.size() > std::strlen(verb))
                    break;
                text += key;
                next++;
            }
            // With the keys used up, a position still left equals keys.size() and so stands after
            // the last key.
            if (next == line.keys.size() && pause != line.pauses.end())
                text += " pause";
            out += text + '\n';
        }
    }
    return out;
}

namespace {

// A file's line: where it starts, where its text ends, and where the next
// line starts (past its LF, CRLF or CR), numbered as the parser numbers them.
struct TextSpan {
    size_t begin = 0, end = 0, next = 0;
};

// Entry i is line i + 1 of the parser, so this has to break lines exactly as Parser::run does;
// KeepLessonText uses operation line numbers as positions in this list. A leading byte order mark
// belongs to no line.
std::vector<TextSpan> LinesOf(std::string_view text) {
    std::vector<TextSpan> lines;
    size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            end++;
        size_t next = end + 1;
        if (end < text.size() && text[end] == '\r' && next < text.size() && text[next] == '\n')
            next++;
        // A last line without a line end would have next one past the text, so it is held to the
        // size.
        lines.push_back({at, end, std::min(next, text.size())});
        at = next;
    }
    return lines;
}

enum class LineRole : uint8_t { Blank, Title, Other };  // Blank: empty or a comment

// Uses the parser's own comment and word splitting, so a commented-out title is Blank, and upper
// case or indented titles are still found.
LineRole RoleOf(std::string_view raw) {
    std::string_view rest = StripComment(raw);
    const std::string_view word = NextWord(rest);
    if (word.empty())
        return LineRole::Blank;
    for (const char *title : {"title", "title.en", "title.zh"})
        if (EqualsIgnoringCase(word, title))
            return LineRole::Title;
    return LineRole::Other;
}

// Compares what an operation does and says; the line it came from is not looked at.
bool SameOperation(const LessonOperation &a, const LessonOperation &b) {
    return a.command == b.command && a.say == b.say;
}

}  // namespace

// Returns the part of the file that history still agrees with and, in operations, how many of
// history's operations that text covers. ran holds the operations the file gave, in file order
// with their line numbers.
KeptLesson KeepLessonText(std::string_view text, const std::vector<LessonOperation> &ran,
                          const std::vector<LessonOperation> &history) {
    size_t same = 0;
    while (same < ran.size() && same < history.size() && SameOperation(ran[same], history[same]))
        same++;
    KeptLesson kept;
    // Lines added below use the line end of the file's first line. For LF, or a file without a
    // line end, kept.lineEnd stays as it was constructed.
    const size_t firstEnd = text.find_first_of("\r\n");
    if (firstEnd != std::string_view::npos && text[firstEnd] == '\r')
        kept.lineEnd = text.substr(firstEnd, 2) == "\r\n" ? "\r\n" : "\r";
    // The history begins with all that the file ran, so the text is kept byte for byte. A line end
    // is added only when more operations follow and the last line lacks one, or the next command
    // would run into it.
    if (same == ran.size()) {
        kept.text = std::string(text);
        kept.operations = same;
        const char last = text.empty() ? '\n' : text.back();
        if (same < history.size() && last != '\n' && last != '\r')
            kept.text += kept.lineEnd;
        return kept;
    }
    // Whole lines only: the operations of the line where the history leaves
    // the file are written anew, and so are the captions before that line.
    const int leaving = ran[same].line;
    size_t whole = same;
    while (whole > 0 && ran[whole - 1].line >= leaving)
        whole--;
    const std::vector<TextSpan> lines = LinesOf(text);
    size_t cut = 0;  // lines [0, cut) are kept whole
    if (whole > 0) {
        cut = std::min(lines.size(), size_t(std::max(ran[whole - 1].line, 0)));
    } else {
        // Nothing that ran survives, so only the opening block of titles, comments and empty lines
        // is kept, up to the first line of another kind.
        while (cut < lines.size() &&
               RoleOf(text.substr(lines[cut].begin, lines[cut].end - lines[cut].begin)) != LineRole::Other)
            cut++;
    }
    // Copied from offset 0 and not from the first line's begin, so a leading byte order mark is
    // kept.
    kept.text = std::string(text.substr(0, cut > 0 ? lines[cut - 1].next : 0));
    if (!kept.text.empty() && kept.text.back() != '\n' && kept.text.back() != '\r')
        kept.text += kept.lineEnd;
    for (size_t i = cut; i < lines.size(); i++) {
        const std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
        // A title holds for the whole lesson wherever it stands, so titles below the cut are
        // carried over, in their order. The other lines there are dropped.
        if (RoleOf(line) != LineRole::Title)
            continue;
        kept.text += std::string(line);
        kept.text += kept.lineEnd;
    }
    kept.operations = whole;
    return kept;
}

// lupdate reads these texts as the window's (context lab::Captions); here they are plain.
#define QT_TRANSLATE_NOOP(context, text) text

// The formats take the error's detail as %1 and the number from LessonErrorLimit as %2. They are
// returned untranslated, so a caller can look up a translation before filling them in.
const char *LessonErrorFormat(LessonErrorKind kind) {
    switch (kind) {
    case LessonErrorKind::UnknownCommand: return QT_TRANSLATE_NOOP("lab::Captions", "unknown command \u201c%1\u201d");
    case LessonErrorKind::MissingArgument: return QT_TRANSLATE_NOOP("lab::Captions", "missing argument after \u201c%1\u201d");
    case LessonErrorKind::ExtraArgument: return QT_TRANSLATE_NOOP("lab::Captions", "extra argument \u201c%1\u201d");
    case LessonErrorKind::BadNumber: return QT_TRANSLATE_NOOP("lab::Captions", "\u201c%1\u201d is not a number");
    case LessonErrorKind::KeyOutOfRange:
        return QT_TRANSLATE_NOOP("lab::Captions", "key %1 is out of range (keys are -2147483648 to 2147483647)");
    case LessonErrorKind::CountOutOfRange:
        return QT_TRANSLATE_NOOP("lab::Captions", "random count %1 is out of range (0 to %2)");
    case LessonErrorKind::SeedOutOfRange:
        return QT_TRANSLATE_NOOP("lab::Captions", "seed %1 is out of range (0 to 18446744073709551615)");
    case LessonErrorKind::TooManyOperations: return QT_TRANSLATE_NOOP("lab::Captions", "the lesson has more than %2 operations");
    case LessonErrorKind::CaptionWithoutCommand: return QT_TRANSLATE_NOOP("lab::Captions", "\u201c%1\u201d has no command after it");
    case LessonErrorKind::DuplicateCaption: return QT_TRANSLATE_NOOP("lab::Captions", "a second \u201c%1\u201d for the same command");
    case LessonErrorKind::LineTooLong: return QT_TRANSLATE_NOOP("lab::Captions", "the line is longer than %2 characters");
    case LessonErrorKind::NotText: return QT_TRANSLATE_NOOP("lab::Captions", "not a text file (%1)");
    case LessonErrorKind::ByteOrderMark: return QT_TRANSLATE_NOOP("lab::Captions", "a byte-order mark inside the file");
    case LessonErrorKind::TooLarge: return QT_TRANSLATE_NOOP("lab::Captions", "the file is larger than 1 MiB");
    case LessonErrorKind::NotRegularFile: return QT_TRANSLATE_NOOP("lab::Captions", "not a regular file");
    case LessonErrorKind::CannotRead: return QT_TRANSLATE_NOOP("lab::Captions", "cannot read the file: %1");
    case LessonErrorKind::NotAChoice: return QT_TRANSLATE_NOOP("lab::Captions", "\u201c%1\u201d is not a word this command takes");
    case LessonErrorKind::BadCodeChoice:
        return QT_TRANSLATE_NOOP("lab::Captions", "\u201c%1\u201d is not pseudo, c or off");
    }
    return "%1";
}

const char *LessonErrorLineFormat() { return QT_TRANSLATE_NOOP("lab::Captions", "line %1: %2"); }

// The words a NotText error's detail may hold, for translation.
[[maybe_unused]] const char *const kNotTextDetails[] = {QT_TRANSLATE_NOOP("lab::Captions", "NUL byte"),
                                                         QT_TRANSLATE_NOOP("lab::Captions", "invalid UTF-8"),
                                                         QT_TRANSLATE_NOOP("lab::Captions", "control character")};

#undef QT_TRANSLATE_NOOP

// Only the kinds whose format holds a %2 have a limit; 0 for the rest is never shown by the
// formats above.
uint64_t LessonErrorLimit(LessonErrorKind kind) {
    switch (kind) {
    case LessonErrorKind::CountOutOfRange: return kLessonMaxRandom;
    case LessonErrorKind::TooManyOperations: return kLessonMaxOperations;
    case LessonErrorKind::LineTooLong: return kLessonMaxLineChars;
    default: return 0;
    }
}

// One pass over the format, and what is put in is not scanned again, so a file's word that
// contains `%2` appears as it stands. A % before another character is copied unchanged.
std::string FillLessonFormat(const std::string &format, const std::string &one, const std::string &two) {
    std::string out;
    for (size_t i = 0; i < format.size(); i++) {
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == '1' || format[i + 1] == '2')) {
            out += format[i + 1] == '1' ? one : two;
            i++;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string DescribeError(const LessonError &error) {
    const std::string what =
        FillLessonFormat(LessonErrorFormat(error.kind), error.detail, std::to_string(LessonErrorLimit(error.kind)));
    if (error.line <= 0)
        return what;
    return FillLessonFormat(LessonErrorLineFormat(), std::to_string(error.line), what);
}

// Falls back to the plain title when the language has none of its own; the result is empty if that
// was not given either.
std::string TitleFor(const Lesson &lesson, const std::string &lang) {
    auto own = lesson.titles.find(lang);
    return own != lesson.titles.end() ? own->second : lesson.title;
}

}  // namespace lab
