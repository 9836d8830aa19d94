// lab/app/code_dock.h: the code beside the picture, as pseudo-code and as the library's source.
#pragma once

#include <QDockWidget>
#include <vector>

#include "lab/lesson/lesson.h"
#include "lab/model/step.h"
#include "lab/view/code_listing.h"
#include "lab/view/pseudo_code.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace lab {

// Two tabs: the operations in short textbook lines, with the lines of the step shown lit,
// and the library's own C source as compiled into the program, with the line of the code
// point that made the step lit and scrolled into view. Monospace, larger in presentation.
class CodeDock : public QDockWidget {
    Q_OBJECT
public:
    enum class Tab { Pseudo, Library };

    explicit CodeDock(QWidget *parent = nullptr);

    // Lights the lines of step (null, or a step of no code point: none).
    void showStep(const Step *step);
    // Lights the lines of the code point at (TREE_AT_COUNT: none) in both tabs.
    void showCodePoint(TreeAt at);
    void showTab(Tab tab);
    // A lesson's `code` line: shows that tab, or hides the dock (Unset: as it is).
    void showLessonCode(LessonCode code);
    Tab tab() const;
    void setPresentation(bool on);
    // Its words in the lab's language now (also on every change of language).
    void retranslate();

    // What is lit: the pseudo-code's lines, and the library's line (none: not valid).
    const std::vector<PseudoPlace> &litPseudo() const { return pseudoLit_; }
    CodeLine litLibrary() const { return libraryLit_; }
    QPlainTextEdit *pseudoView() const { return built()->pseudo_; }
    QPlainTextEdit *libraryView() const { return built()->library_; }
    // The text block of the pseudo-code view that holds place.
    int pseudoBlockOf(const PseudoPlace &place) const;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Makes the views the first time they are needed.
    void build();
    // This, its views made and lit as they would show: for whoever reads the views.
    CodeDock *built() const;
    void relight();
    void createTabs();
    void fillPseudo();
    void showFile(int file);
    void light();
    void applyFont();

    QTabWidget *tabs_ = nullptr;
    QPlainTextEdit *pseudo_ = nullptr;
    QComboBox *file_ = nullptr;
    QLabel *where_ = nullptr;
    QPlainTextEdit *library_ = nullptr;
    std::vector<std::vector<int>> pseudoBlocks_;  // [block][line]: its text block in pseudo_
    std::vector<PseudoPlace> pseudoLit_;
    CodeLine libraryLit_;
    TreeAt at_ = TREE_AT_COUNT;
    bool presentation_ = false;
    bool sized_ = false;  // given its width once
    bool stale_ = false;  // told of a step while hidden or not yet made: light it when shown
    Tab wantedTab_ = Tab::Pseudo;
};

}  // namespace lab
