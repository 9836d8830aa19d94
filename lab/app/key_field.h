// lab/app/key_field.h: the toolbar's key field and its message.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <cstdint>
#include <vector>

class QLabel;

namespace lab {

// The line edit of the key field. It leaves the window's undo and redo to the window: the
// history of operations, not the field's own text, is what Ctrl+Z takes back.
class KeyLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent *event) override;
};

// One key or a list ("30 20 10", "30, 20, 10"). Enter asks for an insertion of the keys;
// takeKeys() serves the buttons. Bad input changes nothing and is named in messageLabel(),
// which the window places where it moves nothing (it is no part of the field's own row).
class KeyField : public QWidget {
    Q_OBJECT
public:
    explicit KeyField(QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return edit_; }
    QLabel *messageLabel() const { return message_; }
    QString message() const;

    // The keys typed, or false with the reason shown in the message.
    bool takeKeys(std::vector<int32_t> *keys);
    // After an operation: the message cleared, the text selected for the next key.
    void accepted();
    void showMessage(const QString &text);
    void retranslate();

signals:
    void insertRequested(const std::vector<int32_t> &keys);

protected:
    void changeEvent(QEvent *event) override;

private:
    void onReturnPressed();

    KeyLineEdit *edit_;
    QLabel *message_;
};

}  // namespace lab
