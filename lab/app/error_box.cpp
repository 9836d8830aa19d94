// lab/app/error_box.cpp: a warning that does not hold up the window.
#include "error_box.h"

#include <QMessageBox>

namespace lab {

void ShowError(QWidget *parent, const QString &title, const QString &text) {
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("errorBox"));
    box->open();
}

}  // namespace lab
