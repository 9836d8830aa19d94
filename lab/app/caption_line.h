// lab/app/caption_line.h: the one-line caption under the tree, spoken by screen readers.
#pragma once

#include <QLabel>

namespace lab {

// Shows a step's caption. Every new caption becomes the label's accessible name, so a screen
// reader hears it (a name-change event) as the picture changes.
class CaptionLine : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLine(QWidget *parent = nullptr);
    void setCaption(const QString &text);
    QString caption() const { return text(); }
};

}  // namespace lab
