// lab/app/practice_dock.h: the practice panel: the question, the hint, the answers that are
// not on the picture, the score, and the session's summary.
#pragma once

#include <QDockWidget>
#include <array>

class QAction;
class QButtonGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace lab {

class PracticeController;

class PracticeDock : public QDockWidget {
    Q_OBJECT
public:
    // saveResults: the window's Save results… action, offered on the summary.
    PracticeDock(PracticeController *practice, QAction *saveResults, QWidget *parent = nullptr);

    QLabel *questionLabel() const { return question_; }
    QLabel *feedbackLabel() const { return feedback_; }
    QPushButton *nothingButton() const { return nothing_; }
    QListWidget *summary() const { return summary_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void retranslate();
    void fillSummary();
    void onSummaryItem(QListWidgetItem *item);

    PracticeController *practice_;
    QLabel *title_;
    QLabel *question_;
    QLabel *feedback_;
    QLabel *score_;
    QPushButton *nothing_;
    std::array<QPushButton *, 4> rotations_{};
    QButtonGroup *rotationGroup_;
    QPushButton *next_;
    QPushButton *stop_;
    QListWidget *summary_;
    QPushButton *save_;
    QAction *saveAction_;
    bool summaryFilled_ = false;
};

}  // namespace lab
