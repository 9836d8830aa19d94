// A modal dialog built from a dialog template: its font, its size and its controls, placed in
// dialog units converted to pixels from the dialog font, as the dialog templates expect.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QDialog>
#include <QFontDatabase>

#include "platform/host.h"
#include "platform/qt/QtResources.h"

class CDialog;

class QtDialogWindow : public QDialog, public CDialogHost {
 public:
  // resource: the dialog's template, from resources (which give its icons too). fallback: the
  // writing system of the program's texts, whose fonts stand in for the template's face when
  // it lacks a character (Any: no stand-in).
  QtDialogWindow(CDialog* dialog, const QtResources& resources, const DialogResource& resource,
                 QFontDatabase::WritingSystem fallback, QWidget* parent);

  // The template's font: its face at its size when that face has every glyph of the
  // dialog's texts, otherwise the first installed face of the fallback writing system, of
  // the same size, that has them.
  static QFont DialogFont(const DialogResource& resource, QFontDatabase::WritingSystem fallback);
  // The dialog base units of a font: the average character width and the character height.
  static QSize BaseUnits(const QFont& font);
  QRect ToPixels(const QRect& dialogUnits) const;

  // CWndHost, CDialogHost
  CRect ClientRect() const override { return CRect(0, 0, width(), height()); }
  void Invalidate(bool /*erase*/) override { update(); }
  CDC* GetClientDC() override { return nullptr; }
  void ReleaseClientDC(CDC* /*dc*/) override {}
  CDC* BeginPaint() override { return nullptr; }
  void EndPaint(CDC* /*dc*/) override {}
  void DefaultProcessing(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) override {}
  void EndDialog(int result) override { done(result); }

 protected:
  // Esc and the close box are the dialog's cancel.
  void reject() override;

 private:
  void CreateControls(const QtResources& resources, const DialogResource& resource);

  CDialog* m_dialog;
  QSize m_baseUnits;
};
