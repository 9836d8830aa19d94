// lab/app/export_dialog.cpp: File > Export: what to write, in which format, where.
#include "export_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace lab {
namespace {

// Shows an export request as a form and reads the form back as a request. Each choice box keeps
// its enum or number as item data, so rows are found and read by value, independent of their order
// or language. A change of kind or format reruns update(), which enables the fields that apply and
// rewrites the hint. The step choice follows the kind's default until the user picks one, and the
// path field decides whether Export can be pressed.
QString Suffix(ExportFormat format) {
    switch (format) {
    case ExportFormat::Png: return QStringLiteral("png");
    case ExportFormat::Svg: return QStringLiteral("svg");
    case ExportFormat::Pdf: return QStringLiteral("pdf");
    }
    return QString();
}

}  // namespace

// Fields are filled from initial before the signals are connected, so no handler runs on a
// half-built form. The button's state and update() are therefore applied by hand at the end.
ExportDialog::ExportDialog(const ExportRequest &initial, QWidget *parent)
    : QDialog(parent), what_(new QComboBox(this)), format_(new QComboBox(this)), scale_(new QDoubleSpinBox(this)),
      steps_(new QComboBox(this)), perPage_(new QComboBox(this)),
      presentation_(new QCheckBox(tr("&Presentation look (larger text, thicker lines)"), this)),
      path_(new QLineEdit(this)), hint_(new QLabel(this)) {
    setWindowTitle(tr("Export"));
    what_->setObjectName(QStringLiteral("exportWhat"));
    steps_->setObjectName(QStringLiteral("exportSteps"));
    perPage_->setObjectName(QStringLiteral("exportPerPage"));
    what_->addItem(tr("The current picture"), int(ExportWhat::Picture));
    what_->addItem(tr("The current operation, one picture per step"), int(ExportWhat::OperationSeries));
    what_->addItem(tr("The current operation as a PDF handout"), int(ExportWhat::OperationHandout));
    what_->addItem(tr("The whole lesson, one picture per step"), int(ExportWhat::LessonSeries));
    what_->addItem(tr("The whole lesson as a PDF handout"), int(ExportWhat::LessonHandout));
    what_->addItem(tr("The whole lesson as a web page"), int(ExportWhat::LessonWebPage));
    what_->setCurrentIndex(what_->findData(int(initial.what)));
    what_->setToolTip(tr("The picture on the screen, or every step of the operation or of the whole history"));
    format_->addItem(tr("PNG picture"), int(ExportFormat::Png));
    format_->addItem(tr("SVG drawing (vector, searchable text)"), int(ExportFormat::Svg));
    format_->addItem(tr("PDF document (vector, searchable text)"), int(ExportFormat::Pdf));
    format_->setCurrentIndex(format_->findData(int(initial.format)));
    format_->setToolTip(tr("The file format of the pictures"));
    // The spin box clamps to this range, so an initial scale of 10 would show as 8.
    scale_->setRange(0.25, 8);
    scale_->setSingleStep(0.25);
    scale_->setDecimals(2);
    scale_->setSuffix(QStringLiteral("×"));
    scale_->setValue(initial.scale);
    scale_->setToolTip(tr("The size of the pictures against the screen's"));
    steps_->addItem(tr("Every step"), int(StepsMode::All));
    steps_->addItem(tr("Key steps: the search's end, attach or unlink, imbalance, rotations, result"), int(StepsMode::Key));
    steps_->addItem(tr("One picture per operation"), int(StepsMode::Final));
    steps_->addItem(tr("One picture per lesson line"), int(StepsMode::Line));
    // Steps given in the request count as chosen, so update() will not replace them with the
    // kind's default.
    stepsChosen_ = initial.steps.has_value();
    // findData gives -1 for a value without a row, and max turns that into the first row rather
    // than an empty box. With no steps given, a handout starts at the key steps and the other
    // kinds at every step.
    steps_->setCurrentIndex(std::max(0, steps_->findData(int(initial.steps.value_or(DefaultSteps(initial.what))))));
    steps_->setToolTip(tr("Which steps the pictures or the handout show; every stop of the lesson is kept"));
    for (int n : kPerPageChoices) perPage_->addItem(QString::number(n), n);
    // A count that is not among the choices falls back to the first one.
    perPage_->setCurrentIndex(std::max(0, perPage_->findData(initial.perPage)));
    perPage_->setToolTip(tr("The pictures on each page of the handout, in a grid"));
    presentation_->setChecked(initial.presentation);
    presentation_->setToolTip(tr("Draw as presentation mode does, for a projector"));
    path_->setText(initial.path);
    path_->setToolTip(tr("The file to write, or the folder of a numbered series"));
    auto *browse = new QPushButton(tr("&Browse..."), this);
    browse->setToolTip(tr("Choose the file or the folder"));
    auto *where = new QHBoxLayout;
    where->addWidget(path_);
    where->addWidget(browse);
    auto *form = new QFormLayout(this);
    form->addRow(tr("&What:"), what_);
    form->addRow(tr("&Format:"), format_);
    form->addRow(tr("&Scale:"), scale_);
    form->addRow(tr("St&eps:"), steps_);
    form->addRow(tr("Pictures a pa&ge:"), perPage_);
    form->addRow(QString(), presentation_);
    code_ = new QComboBox(this);
    code_->setObjectName(QStringLiteral("exportCode"));
    code_->addItem(tr("None"), int(ExportCode::None));
    code_->addItem(tr("Pseudo-code, its lines lit"), int(ExportCode::Pseudo));
    code_->addItem(tr("The library's C source, its line lit"), int(ExportCode::C));
    code_->setCurrentIndex(code_->findData(int(initial.code)));
    code_->setToolTip(tr("The code of each step beside its picture, on slides and handouts"));
    form->addRow(tr("&Code beside:"), code_);
    // A row of a layout gets no buddy from the form: the label names its line edit itself.
    auto *whereLabel = new QLabel(tr("Save &to:"), this);
    whereLabel->setBuddy(path_);
    form->addRow(whereLabel, where);
    form->addRow(QString(), hint_);
    hint_->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("E&xport"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &ExportDialog::browse);
    connect(what_, &QComboBox::currentIndexChanged, this, &ExportDialog::update);
    // activated fires only when the user picks a row, unlike currentIndexChanged. With the latter,
    // update() setting the default would itself count as a choice and freeze it.
    connect(steps_, &QComboBox::activated, this, [this] { stepsChosen_ = true; });
    connect(format_, &QComboBox::currentIndexChanged, this, &ExportDialog::update);
    // Also runs when browse() fills in the path, so a picked file enables the button just as
    // typing does.
    connect(path_, &QLineEdit::textChanged, this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!path_->text().trimmed().isEmpty());
    });
    // The path was set before the connection above existed, so the starting state has to be worked
    // out here.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!path_->text().trimmed().isEmpty());
    update();
}

ExportRequest ExportDialog::request() const {
    ExportRequest r;
    r.what = ExportWhat(what_->currentData().toInt());
    // Handouts are PDF whatever the disabled format box still shows; that box keeps its value for
    // when another kind is selected.
    r.format = IsHandout(r.what) ? ExportFormat::Pdf : ExportFormat(format_->currentData().toInt());
    r.scale = scale_->value();
    r.presentation = presentation_->isChecked();
    // Left to the kind of export unless chosen, so that the next export has its own default.
    if (stepsChosen_) r.steps = StepsMode(steps_->currentData().toInt());
    r.perPage = perPage_->currentData().toInt();
    r.code = ExportCode(code_->currentData().toInt());
    // Trimmed as in the button's test, so a path of spaces alone counts as empty in both places.
    r.path = path_->text().trimmed();
    return r;
}

// Hides QWidget::update(), so a plain update() call in this class refreshes the form's state and
// does not request a repaint.
void ExportDialog::update() {
    const ExportWhat what = ExportWhat(what_->currentData().toInt());
    const bool page = what == ExportWhat::LessonWebPage;
    format_->setEnabled(!IsHandout(what) && !page);
    scale_->setEnabled(!page);
    steps_->setEnabled(what != ExportWhat::Picture && !page);
    // Until a choice is made, moving from a lesson series to its handout changes every step to key
    // steps, and moving back restores every step.
    if (!stepsChosen_) steps_->setCurrentIndex(std::max(0, steps_->findData(int(DefaultSteps(what)))));
    perPage_->setEnabled(IsHandout(what));
    // The hint names the files with the format's suffix, which is why a change of format also
    // leads here.
    if (IsSeries(what))
        hint_->setText(tr("Writes lesson-001.%1, lesson-002.%1, ... into the folder.")
                           .arg(Suffix(ExportFormat(format_->currentData().toInt()))));
    else if (IsHandout(what))
        hint_->setText(tr("Pictures in a grid, each with its caption and its step number; the lesson's title and the page number."));
    else if (page)
        hint_->setText(tr("One HTML file that steps through the lesson in any browser, offline, in English and Chinese."));
    else
        hint_->setText(QString());
}

void ExportDialog::browse() {
    const ExportRequest r = request();
    QString chosen;
    if (IsSeries(r.what)) {
        chosen = QFileDialog::getExistingDirectory(this, tr("Folder of the Pictures"), r.path);
    } else {
        // A web page has no entry in the format box, so its suffix is given here instead of being
        // taken from r.format.
        const QString suffix = r.what == ExportWhat::LessonWebPage ? QStringLiteral("html") : Suffix(r.format);
        const QString filter = tr("%1 files (*.%2)").arg(suffix.toUpper(), suffix);
        chosen = QFileDialog::getSaveFileName(this, tr("Export To"), r.path, filter);
        // A suffix is added only when the name has none: "lesson" becomes "lesson.png" for PNG,
        // while "lesson.svg" stays as typed.
        if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) chosen += QLatin1Char('.') + suffix;
    }
    // An empty result means the file dialog was cancelled, and the earlier path is kept.
    if (!chosen.isEmpty()) path_->setText(chosen);
}

}  // namespace lab
