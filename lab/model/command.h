// lab/model/command.h: what a user or a lesson asks the lab to do.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace lab {

enum class CommandKind : uint8_t { Insert, Delete, Find, Clear };

// One operation's request. A typed list or a lesson line of several keys, and
// a random tree of n keys, become one Command per key, so every key is watched.
struct Command {
    CommandKind kind = CommandKind::Insert;
    int32_t key = 0;  // Insert, Delete, Find
    bool operator==(const Command &o) const { return kind == o.kind && key == o.key; }
};

// A caption given by a lesson's `say` lines for the operations of its next
// command line: language ("" for plain `say`, "en", "zh") to text.
using Captions = std::map<std::string, std::string>;

// The caption for lang: its own, else the plain one, else "".
std::string CaptionFor(const Captions &captions, const std::string &lang);

}  // namespace lab
