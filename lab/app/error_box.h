// lab/app/error_box.h: a warning that does not hold up the window.
#pragma once

class QString;
class QWidget;

namespace lab {

// A warning box over parent, shown without waiting for it ("errorBox"); it goes when closed.
void ShowError(QWidget *parent, const QString &title, const QString &text);

}  // namespace lab
