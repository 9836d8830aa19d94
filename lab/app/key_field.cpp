// lab/app/key_field.cpp: the toolbar's key field and its message.
#include "key_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>

#include "lab/lesson/lesson.h"
#include "lab/model/keys.h"

namespace lab {
namespace {

// The most keys one typed list carries out (each a row of the history).
constexpr size_t kMostKeysAtATime = 5000;
// What the field holds: that many keys of eleven characters with their separators, and room to
// spare. QLineEdit drops what goes past its maximum length without a word (32767 by default,
// less than such a list), so text that reaches it is refused as cut rather than read short.
constexpr int kMostCharacters = 200000;

}  // namespace

bool KeyLineEdit::event(QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

KeyField::KeyField(QWidget *parent) : QWidget(parent), edit_(new KeyLineEdit(this)), message_(new QLabel(this)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit_);
    // The message is not in the row: the window shows it apart (in its status bar), so that
    // neither its coming nor its length moves the buttons that follow the field.
    message_->hide();
    edit_->setObjectName(QStringLiteral("keyEdit"));
    edit_->setMaxLength(kMostCharacters);
    const int digit = edit_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    edit_->setMinimumWidth(digit * 18);
    edit_->setMaximumWidth(digit * 36);
    message_->setObjectName(QStringLiteral("keyMessage"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    message_->setTextFormat(Qt::PlainText);
    QPalette warn = message_->palette();
    warn.setColor(QPalette::WindowText, QColor(0xb0, 0x30, 0x00));
    message_->setPalette(warn);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::returnPressed, this, &KeyField::onReturnPressed);
    connect(edit_, &QLineEdit::textEdited, this, [this] { showMessage(QString()); });
    retranslate();
}

QString KeyField::message() const { return message_->text(); }

bool KeyField::takeKeys(std::vector<int32_t> *keys) {
    if (edit_->text().size() >= edit_->maxLength()) {
        showMessage(tr("Too long: the field holds %1 characters and the rest was cut (at most %2 keys at a time)")
                        .arg(edit_->maxLength())
                        .arg(kMostKeysAtATime));
        return false;
    }
    const KeyList list = ParseKeys(edit_->text().toStdString());
    const QString token = QString::fromStdString(list.token);
    switch (list.error) {
    case KeyError::None:
        // Each key is an operation and a row of the history: a longer list is a lesson's or a random tree's.
        if (list.keys.size() > kMostKeysAtATime) {
            showMessage(tr("Too many keys: %1 (at most %2 at a time)").arg(list.keys.size()).arg(kMostKeysAtATime));
            return false;
        }
        *keys = list.keys;
        return true;
    case KeyError::Empty:
        showMessage(tr("Empty: type a key, or a list such as 30 20 10"));
        break;
    case KeyError::NotANumber:
        showMessage(tr("Not a number: “%1”").arg(token));
        break;
    case KeyError::OutOfRange:
        showMessage(tr("Out of range: %1 (keys are -2147483648 to 2147483647)").arg(token));
        break;
    }
    if (list.error != KeyError::Empty)
        edit_->setSelection(static_cast<int>(QString::fromUtf8(edit_->text().toUtf8().left(int(list.offset))).size()),
                            static_cast<int>(token.size()));
    return false;
}

void KeyField::accepted() {
    showMessage(QString());
    edit_->selectAll();
}

void KeyField::showMessage(const QString &text) {
    message_->setText(text);
    message_->setAccessibleName(text);
    message_->setVisible(!text.isEmpty());
}

void KeyField::retranslate() {
    edit_->setPlaceholderText(tr("Keys, e.g. 30 20 10"));
    edit_->setToolTip(tr("Type one key or a list (30 20 10, or 30, 20, 10) and press Enter to insert"));
    edit_->setAccessibleName(tr("Keys"));
    message_->setToolTip(tr("What was wrong with the keys typed"));
}

void KeyField::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void KeyField::onReturnPressed() {
    std::vector<int32_t> keys;
    if (takeKeys(&keys)) emit insertRequested(keys);
}

}  // namespace lab
