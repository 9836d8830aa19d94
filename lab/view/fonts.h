// lab/view/fonts.h: the one font of the Lab's pictures, on screen and in files.
#pragma once

#include <QFont>

namespace lab {

// The pictures' sans-serif font at pixels (rounded, at least 1), chosen by
// name in one fallback order for every language and locale: DejaVu Sans for
// Latin text and digits, then the CJK fonts the package depends on (Noto Sans
// CJK SC, WenQuanYi Micro Hei). No hinting, so sizes scale exactly and the
// same text gives the same bytes on every machine with these fonts.
QFont LabFont(double pixels, bool bold = false);

}  // namespace lab
