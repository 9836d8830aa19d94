// lab/app/caption_line.cpp: the one-line caption under the tree, spoken by screen readers.
#include "caption_line.h"

namespace lab {

CaptionLine::CaptionLine(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    // Selectable with the mouse, for copying; no keyboard focus, which a label could not show.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::NoFocus);
}

void CaptionLine::setCaption(const QString &text) {
    if (text == this->text()) return;
    setText(text);
    // The new name is told to screen readers (a name-change event) by setAccessibleName.
    setAccessibleName(text);
}

}  // namespace lab
