/*
 * Builds a fixed-size Qt dialog from a dialog template. The constructor sets the font first, takes
 * the base units from it and only then sizes the window and places the controls, because ToPixels
 * reads m_baseUnits. The OK and Cancel buttons and Qt's own reject go to the CDialog, and the
 * window itself closes when EndDialog calls done().
 */
#include "platform/qt/QtDialogWindow.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "platform/dialog.h"

namespace {
// MulDiv: a * b / c, rounded to the nearest.
int MulDiv(int a, int b, int c) { return c == 0 ? 0 : int((qint64(a) * b + c / 2) / c); }

QString DialogTexts(const DialogResource& resource) {
  QString texts = resource.caption;
  for (const DialogControlResource& control : resource.controls) texts += control.text;
  return texts;
}

bool HasGlyphs(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  for (QChar c : text) {
    if (!c.isSpace() && !metrics.inFont(c)) return false;
  }
  return true;
}
}  // namespace

QFont QtDialogWindow::DialogFont(const DialogResource& resource, QFontDatabase::WritingSystem fallback) {
  const QString texts = DialogTexts(resource);
  QFont font(resource.fontFace, resource.fontPoints);
  if (HasGlyphs(font, texts) || fallback == QFontDatabase::Any) return font;
  for (const QString& family : QFontDatabase::families(fallback)) {
    QFont candidate(family, resource.fontPoints);
    if (HasGlyphs(candidate, texts)) return candidate;
  }
  // No face of the fallback system has them all either: the template's own font is kept.
  return font;
}

QSize QtDialogWindow::BaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The 52 letters divided by 26 give twice the average width, and the halving rounds up: 390
  // pixels give 15, then (15 + 1) / 2 = 8.
  const int alphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return QSize((alphabet / 26 + 1) / 2, metrics.height());
}

// Across, 4 units make one base width; down, 8 make one base height. With base units of 7 by 16, a
// button of 50 by 14 units is 88 by 28 pixels (87.5 rounds up).
QRect QtDialogWindow::ToPixels(const QRect& units) const {
  return QRect(MulDiv(units.x(), m_baseUnits.width(), 4), MulDiv(units.y(), m_baseUnits.height(), 8),
               MulDiv(units.width(), m_baseUnits.width(), 4), MulDiv(units.height(), m_baseUnits.height(), 8));
}

QtDialogWindow::QtDialogWindow(CDialog* dialog, const QtResources& resources, const DialogResource& resource,
                               QFontDatabase::WritingSystem fallback, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_dialog(dialog) {
  setWindowTitle(resource.caption);
  setFont(DialogFont(resource, fallback));
  m_baseUnits = BaseUnits(font());
  setFixedSize(ToPixels(resource.rect).size());
  CreateControls(resources, resource);
}

void QtDialogWindow::CreateControls(const QtResources& resources, const DialogResource& resource) {
  for (const DialogControlResource& control : resource.controls) {
    QWidget* widget = nullptr;
    if (control.kind == QLatin1String("icon")) {
      auto* label = new QLabel(this);
      label->setPixmap(resources.Icon(control.icon).pixmap(32, 32));
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      widget = label;
    } else if (control.kind == QLatin1String("ltext")) {
      auto* label = new QLabel(control.text, this);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      widget = label;
    } else if (control.kind == QLatin1String("defpushbutton") || control.kind == QLatin1String("pushbutton")) {
      auto* button = new QPushButton(control.text, this);
      button->setDefault(control.kind == QLatin1String("defpushbutton"));
      // A QDialog makes its buttons auto-default, and the focused one would then take Enter from
      // the template's default button.
      button->setAutoDefault(false);
      const int id = control.id;
      connect(button, &QPushButton::clicked, this, [this, id] {
        if (id == IDOK)
          m_dialog->OnOK();
        else if (id == IDCANCEL)
          m_dialog->OnCancel();
      });
      widget = button;
    }
    if (widget == nullptr) continue;
    widget->setObjectName(QStringLiteral("control%1_%2").arg(control.id).arg(control.kind));
    widget->setGeometry(ToPixels(control.rect));
  }
}

// The base class is not called, so neither Esc nor the close box hides the window by itself: it
// stays open until EndDialog.
void QtDialogWindow::reject() { m_dialog->OnCancel(); }
