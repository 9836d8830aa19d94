// lab/model/command.cpp: captions of lessons by language.
#include "command.h"

namespace lab {

std::string CaptionFor(const Captions &captions, const std::string &lang) {
    auto own = captions.find(lang);
    if (own != captions.end())
        return own->second;
    auto plain = captions.find("");
    return plain != captions.end() ? plain->second : std::string();
}

}  // namespace lab
