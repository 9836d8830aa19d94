/*
 * Lets the user choose printer, paper and orientation, starting from what the shared printer is
 * set to now. The printer list drives the paper list: each change of printer refills the sizes and
 * tries to keep the size already chosen. An empty string as an entry's data stands for the PDF
 * file throughout. The choices stay in the widgets until accept() writes them to the printer, so
 * Cancel leaves it as it was.
 */
#include "platform/qt/QtPrintSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/layerstrings.h"
#include "platform/qt/QtResources.h"

namespace {

// The sizes offered when the printer names none of its own (a PDF file, a printer without
// a driver's list).
const QPageSize::PageSizeId kCommonSizes[] = {QPageSize::A3, QPageSize::A4, QPageSize::A5,
                                              QPageSize::B5, QPageSize::Letter, QPageSize::Legal};
}  // namespace

// The dialog keeps the printer pointer, so the printer must outlive it; resources is used only
// while the constructor runs.
QtPrintSetupDialog::QtPrintSetupDialog(QPrinter* printer, const QtResources& resources, QWidget* parent)
    : QDialog(parent), m_printer(printer) {
  const auto Text = [&resources](unsigned id) { return resources.String(id); };
  setWindowTitle(Text(AFX_IDS_PRINTSETUP_TITLE));

  // The printers of the system, then a PDF file (an empty name).
  m_printers = new QComboBox(this);
  m_printers->setObjectName(QStringLiteral("printer"));
  for (const QString& name : QPrinterInfo::availablePrinterNames()) m_printers->addItem(name, name);
  m_printers->addItem(Text(AFX_IDS_PRINTSETUP_PDF), QString());
  const QString current = printer->outputFormat() == QPrinter::PdfFormat ? QString() : printer->printerName();
  // findData gives -1 when the printer's name is no longer in the list; the first entry is then
  // selected, which is the PDF file on a system without printers.
  m_printers->setCurrentIndex(std::max(0, m_printers->findData(current)));
  auto* printerBox = new QGroupBox(Text(AFX_IDS_PRINTSETUP_PRINTER), this);
  auto* printerForm = new QFormLayout(printerBox);
  printerForm->addRow(Text(AFX_IDS_PRINTSETUP_NAME), m_printers);

  m_paper = new QComboBox(this);
  m_paper->setObjectName(QStringLiteral("paper"));
  auto* paperBox = new QGroupBox(Text(AFX_IDS_PRINTSETUP_PAPER), this);
  auto* paperForm = new QFormLayout(paperBox);
  paperForm->addRow(Text(AFX_IDS_PRINTSETUP_SIZE), m_paper);
  // Needs both combo boxes to exist and the printer to be selected. The signal is connected only
  // afterwards, so that filling the printer list above cannot call it while m_paper is still
  // unset.
  FillPaperSizes();
  connect(m_printers, &QComboBox::currentIndexChanged, this, &QtPrintSetupDialog::FillPaperSizes);

  m_portrait = new QRadioButton(Text(AFX_IDS_PRINTSETUP_PORTRAIT), this);
  m_portrait->setObjectName(QStringLiteral("portrait"));
  m_landscape = new QRadioButton(Text(AFX_IDS_PRINTSETUP_LANDSCAPE), this);
  m_landscape->setObjectName(QStringLiteral("landscape"));
  (printer->pageLayout().orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
  auto* orientationBox = new QGroupBox(Text(AFX_IDS_PRINTSETUP_ORIENTATION), this);
  auto* orientationLayout = new QVBoxLayout(orientationBox);
  orientationLayout->addWidget(m_portrait);
  orientationLayout->addWidget(m_landscape);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Plain text buttons, as on the program's own dialogs.
  for (auto [button, text] : {std::pair{QDialogButtonBox::Ok, AFX_IDS_PRINTSETUP_OK},
                              std::pair{QDialogButtonBox::Cancel, AFX_IDS_PRINTSETUP_CANCEL}}) {
    buttons->button(button)->setText(Text(text));
    buttons->button(button)->setIcon(QIcon());
  }
  // accept is virtual, so OK reaches this class's override, which sets up the printer before
  // closing.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printerBox);
  layout->addWidget(paperBox);
  layout->addWidget(orientationBox);
  layout->addWidget(buttons);
}

void QtPrintSetupDialog::FillPaperSizes() {
  const QString name = m_printers->currentData().toString();
  QList<QPageSize> sizes;
  if (!name.isEmpty()) sizes = QPrinterInfo::printerInfo(name).supportedPageSizes();
  if (sizes.isEmpty())
    for (QPageSize::PageSizeId id : kCommonSizes) sizes.append(QPageSize(id));
  // Read before the list is cleared. The first call finds the list empty and takes the printer's
  // own size; later calls keep the user's choice, so A5 stays chosen if the next printer has it
  // too.
  const QPageSize chosen = m_paper->count() > 0 ? m_paper->currentData().value<QPageSize>()
                                                : m_printer->pageLayout().pageSize();
  m_paper->clear();
  for (const QPageSize& size : sizes) m_paper->addItem(size.name(), QVariant::fromValue(size));
  // Sizes are compared by their measurements, not by name, as printers name the same paper
  // differently. Without a match the first size is selected.
  int index = 0;
  for (int i = 0; i < sizes.size(); ++i)
    if (sizes[i].isEquivalentTo(chosen)) index = i;
  m_paper->setCurrentIndex(index);
}

void QtPrintSetupDialog::accept() {
  const QString name = m_printers->currentData().toString();
  if (name.isEmpty()) {
    m_printer->setOutputFormat(QPrinter::PdfFormat);
  } else {
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    m_printer->setPrinterName(name);
  }
  // Paper and orientation come after the output format and printer name, so that they are applied
  // to the printer just chosen.
  m_printer->setPageSize(m_paper->currentData().value<QPageSize>());
  m_printer->setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
  QDialog::accept();
}
