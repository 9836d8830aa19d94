// lab/view/fonts.cpp: the one font of the Lab's pictures.
#include "fonts.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace lab {

QFont LabFont(double pixels, bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("WenQuanYi Micro Hei")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace lab
