// lab/app/code_dock.cpp: the code beside the picture.
#include "code_dock.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

namespace lab {

namespace {

// A lit line: dark text on pale amber, bold, so that it is told by more than its colour.
QTextEdit::ExtraSelection Lit(QPlainTextEdit *view, int block) {
    QTextEdit::ExtraSelection s;
    s.cursor = QTextCursor(view->document()->findBlockByNumber(block));
    s.format.setBackground(QColor(0xFF, 0xE0, 0x8A));
    s.format.setForeground(QColor(0x11, 0x11, 0x11));
    s.format.setFontWeight(QFont::Bold);
    s.format.setProperty(QTextFormat::FullWidthSelection, true);
    return s;
}

// A code view as wide as its columns of its font, its scroll bar included.
class CodeView : public QPlainTextEdit {
public:
    CodeView(int columns, QWidget *parent) : QPlainTextEdit(parent), columns_(columns) {}
    QSize sizeHint() const override {
        const int text = fontMetrics().horizontalAdvance(QLatin1Char('M')) * columns_;
        return QSize(text + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 8,
                     QPlainTextEdit::sizeHint().height());
    }

private:
    int columns_;
};

QPlainTextEdit *ReadOnlyView(QWidget *parent, const char *name, int columns) {
    auto *view = new CodeView(columns, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return view;
}

// The view's cursor on block, so that the keyboard and a screen reader start there, and the
// block in the middle of the view.
void Reach(QPlainTextEdit *view, int block) {
    view->setTextCursor(QTextCursor(view->document()->findBlockByNumber(block)));
    view->centerCursor();
}

}  // namespace

// Hidden at start-up, as it mostly is, the dock is a title alone: its views, the library's
// source and the monospace font are made the first time it is shown or asked about (they
// cost a fifth of the window's first picture), and what it is told meanwhile is kept.
CodeDock::CodeDock(QWidget *parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("codeDock"));
    retranslate();
}

void CodeDock::build() {
    if (tabs_ != nullptr) return;
    createTabs();
    applyFont();
    showTab(wantedTab_);
    if (libraryLit_.valid() && libraryLit_.file != file_->currentIndex()) showFile(libraryLit_.file);
    stale_ = true;
    retranslate();  // and the lit lines, when they show
}

CodeDock *CodeDock::built() const {
    auto *self = const_cast<CodeDock *>(this);
    self->build();
    if (self->stale_) {
        self->stale_ = false;
        self->light();
    }
    return self;
}

// The lit lines now when they show, else when the dock is next shown.
void CodeDock::relight() {
    if (tabs_ != nullptr && isVisible()) {
        stale_ = false;
        light();
    } else {
        stale_ = true;
    }
}

void CodeDock::createTabs() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("codeTabs"));
    pseudo_ = ReadOnlyView(tabs_, "pseudoCodeView", 56);
    pseudo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // our own words wrap; the C source does not
    tabs_->addTab(pseudo_, QString());

    auto *page = new QWidget(tabs_);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    file_ = new QComboBox(page);
    file_->setObjectName(QStringLiteral("codeFile"));
    for (const CodeFile &file : CodeListing::Library().files()) file_->addItem(QStringLiteral("tree/") + file.name);
    where_ = new QLabel(page);
    where_->setObjectName(QStringLiteral("codeWhere"));
    library_ = ReadOnlyView(page, "libraryCodeView", 72);
    column->addWidget(file_);
    column->addWidget(where_);
    column->addWidget(library_, 1);
    tabs_->addTab(page, QString());
    setWidget(tabs_);
    connect(file_, &QComboBox::activated, this, [this](int file) {
        showFile(file);
        light();
    });
    showFile(0);
}

// Shown for the first time in a window that made it narrower than its code (the history's
// width, say), it takes the width of its code; a width the user gave it later is kept.
void CodeDock::showEvent(QShowEvent *event) {
    build();
    if (stale_) {
        stale_ = false;
        light();
    }
    QDockWidget::showEvent(event);
    if (sized_) return;
    sized_ = true;
    auto *window = qobject_cast<QMainWindow *>(parentWidget());
    const int wanted = widget()->sizeHint().width();
    if (window && !isFloating() && width() < wanted * 2 / 3)
        window->resizeDocks({this}, {std::min(wanted, window->width() / 2)}, Qt::Horizontal);
}

void CodeDock::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDockWidget::changeEvent(event);
}

void CodeDock::retranslate() {
    setWindowTitle(tr("Code"));
    setAccessibleName(tr("Code"));
    if (tabs_ == nullptr) return;
    tabs_->setTabText(0, tr("Pseudo-code"));
    tabs_->setTabText(1, tr("The library"));
    tabs_->setTabToolTip(0, tr("The operation in short lines; the lines of the step shown are lit"));
    tabs_->setTabToolTip(1, tr("The library's own C source, as compiled into this program; "
                               "the line that made the step shown is lit"));
    pseudo_->setAccessibleName(tr("Pseudo-code"));
    library_->setAccessibleName(tr("The library's source"));
    file_->setAccessibleName(tr("Source file"));
    relight();
}

// The procedures in the lab's language; a lit line is marked "▶" as well as coloured.
void CodeDock::fillPseudo() {
    QStringList text;
    pseudoBlocks_.clear();
    const std::vector<PseudoBlock> &blocks = PseudoCode();
    for (int b = 0; b < int(blocks.size()); b++) {
        const PseudoBlock &block = blocks[size_t(b)];
        if (!text.isEmpty()) text << QString();
        text << PseudoText(block.title);
        std::vector<int> lines;
        for (int l = 0; l < int(block.lines.size()); l++) {
            const PseudoLine &line = block.lines[size_t(l)];
            const bool lit = std::find(pseudoLit_.begin(), pseudoLit_.end(), PseudoPlace{b, l}) != pseudoLit_.end();
            lines.push_back(int(text.size()));
            text << (lit ? QStringLiteral("▶ ") : QStringLiteral("  ")) + QString(4 * line.indent, QLatin1Char(' ')) +
                        PseudoText(line.text);
        }
        pseudoBlocks_.push_back(std::move(lines));
    }
    pseudo_->setPlainText(text.join(QLatin1Char('\n')));
}

int CodeDock::pseudoBlockOf(const PseudoPlace &place) const {
    built();
    if (place.block < 0 || size_t(place.block) >= pseudoBlocks_.size()) return -1;
    const std::vector<int> &lines = pseudoBlocks_[size_t(place.block)];
    return place.line >= 0 && size_t(place.line) < lines.size() ? lines[size_t(place.line)] : -1;
}

void CodeDock::showFile(int file) {
    const std::vector<CodeFile> &files = CodeListing::Library().files();
    if (file < 0 || size_t(file) >= files.size()) return;
    file_->setCurrentIndex(file);
    library_->setPlainText(files[size_t(file)].lines.join(QLatin1Char('\n')));
}

void CodeDock::showStep(const Step *step) {
    at_ = step ? step->at : TREE_AT_COUNT;
    pseudoLit_ = step ? PseudoLinesOf(*step) : std::vector<PseudoPlace>();
    libraryLit_ = CodeListing::Library().lineOf(at_);
    if (tabs_ == nullptr) {
        stale_ = true;  // the file and the lines are shown when the dock is made
        return;
    }
    if (libraryLit_.valid() && libraryLit_.file != file_->currentIndex()) showFile(libraryLit_.file);
    relight();
}

void CodeDock::showCodePoint(TreeAt at) {
    Step step;
    step.at = at;
    showStep(&step);
}

// Both views' lit lines, each scrolled into the middle of its view.
void CodeDock::light() {
    fillPseudo();
    QList<QTextEdit::ExtraSelection> pseudo;
    for (const PseudoPlace &place : pseudoLit_)
        if (const int block = pseudoBlockOf(place); block >= 0) pseudo << Lit(pseudo_, block);
    pseudo_->setExtraSelections(pseudo);
    if (!pseudo.isEmpty()) Reach(pseudo_, pseudoBlockOf(pseudoLit_.front()));

    QList<QTextEdit::ExtraSelection> library;
    const CodeListing &listing = CodeListing::Library();
    if (libraryLit_.valid() && libraryLit_.file == file_->currentIndex()) {
        library << Lit(library_, libraryLit_.line);
        Reach(library_, libraryLit_.line);
    }
    library_->setExtraSelections(library);
    where_->setText(libraryLit_.valid()
                        ? tr("▶ %1, line %2, in %3()")
                              .arg(listing.files()[size_t(libraryLit_.file)].name)
                              .arg(libraryLit_.line + 1)
                              .arg(listing.functionAt(libraryLit_))
                        : tr("No line of the library made this step"));
    library_->setAccessibleDescription(libraryLit_.valid() ? listing.text(libraryLit_).trimmed() : QString());
}

void CodeDock::showTab(Tab tab) {
    wantedTab_ = tab;
    if (tabs_ != nullptr) tabs_->setCurrentIndex(tab == Tab::Pseudo ? 0 : 1);
}

void CodeDock::showLessonCode(LessonCode code) {
    if (code == LessonCode::Unset) return;
    if (code != LessonCode::Off) showTab(code == LessonCode::Pseudo ? Tab::Pseudo : Tab::Library);
    setVisible(code != LessonCode::Off);
}

CodeDock::Tab CodeDock::tab() const {
    if (tabs_ == nullptr) return wantedTab_;
    return tabs_->currentIndex() == 0 ? Tab::Pseudo : Tab::Library;
}

void CodeDock::setPresentation(bool on) {
    presentation_ = on;
    if (tabs_ != nullptr) applyFont();
}

// Monospace, at least 12 points; 20 on a projector.
void CodeDock::applyFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(presentation_ ? 20 : std::max(12.0, font.pointSizeF()));
    pseudo_->setFont(font);
    library_->setFont(font);
    QFont label = where_->font();
    label.setPointSizeF(presentation_ ? 18 : std::max(11.0, QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF()));
    where_->setFont(label);
}

}  // namespace lab
