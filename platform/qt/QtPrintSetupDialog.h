// The printer set-up dialog of File > Print Setup: which printer, which paper, which way up.
// It sets up the shared printer for the print jobs that follow and prints nothing itself.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QDialog>
#include <QPageSize>

class QComboBox;
class QPrinter;
class QRadioButton;
class QtResources;

class QtPrintSetupDialog : public QDialog {
 public:
  // resources: where the dialog's texts come from.
  QtPrintSetupDialog(QPrinter* printer, const QtResources& resources, QWidget* parent);

  // OK: the choices go to the printer.
  void accept() override;

 private:
  // The paper sizes of the printer chosen now, the printer's own size selected.
  void FillPaperSizes();

  QPrinter* m_printer;
  QComboBox* m_printers;
  QComboBox* m_paper;
  QRadioButton* m_portrait;
  QRadioButton* m_landscape;
};
