// The resource tables (strings, menus, accelerators, toolbars, dialogs, icons, version), read
// from the files the program names at start-up (CResourceFiles), and the layer's own strings
// in the program's language. Every user-visible text of the windows comes from here. The
// application's host owns the one set of a run and hands it to the windows it makes.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QHash>
#include <QIcon>
#include <QJsonObject>
#include <QKeyCombination>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVector>

#include "platform/appinfo.h"

struct MenuItemResource {
  QString text;  // "label\taccelerator hint"
  unsigned id = 0;
  bool separator = false;
  bool disabled = false;
};

struct MenuResource {
  QString text;
  QVector<MenuItemResource> items;
};

struct AcceleratorResource {
  QKeyCombination keys;
  unsigned id = 0;
};

struct ToolBarResource {
  QVector<unsigned> buttons;  // command ids; 0 is a separator
  QVector<QPixmap> images;    // one per button that is not a separator, in order
  bool valid = false;
};

struct DialogControlResource {
  QString kind;  // "icon", "ltext", "defpushbutton", "pushbutton"
  int id = -1;
  QString text;
  unsigned icon = 0;
  QRect rect;  // in dialog units: x, y, width, height
  bool noPrefix = false;
};

struct DialogResource {
  QString caption;
  QString fontFace;
  int fontPoints = 9;
  QRect rect;  // in dialog units
  QVector<DialogControlResource> controls;
  bool valid = false;
};

class QtResources {
 public:
  // Reads the program's tables from its files (those not in the program's language are left
  // out), and the layer's own strings in that language (English when the layer has none in it).
  explicit QtResources(const CResourceFiles& files);

  // The program's string, or else the layer's own; empty when neither has it.
  QString String(unsigned id) const;
  bool HasString(unsigned id) const;
  QVector<MenuResource> Menu(unsigned id) const;
  QVector<AcceleratorResource> Accelerators(unsigned id) const;
  ToolBarResource ToolBar(unsigned id) const;
  DialogResource Dialog(unsigned id) const;
  QIcon Icon(unsigned id) const;
  QString VersionField(const QString& name) const;
  // The language tag of the program's resources ("0804"), as its string tables give it.
  // Every other table carries the same tag; one that does not is not loaded.
  QString Language() const { return m_language; }
  // The language of the layer's own strings that String falls back on.
  QString LayerLanguage() const { return m_layerLanguage; }

 private:
  void Take(const QJsonObject& table);
  void LoadLayerStrings();

  QString m_folder;  // where the tables' pictures are
  QString m_language;
  QString m_layerLanguage;
  QHash<unsigned, QString> m_strings;
  QHash<unsigned, QString> m_layerStrings;
  // The tables of each kind that is known by resource id, by that id.
  QHash<unsigned, QJsonObject> m_menus;
  QHash<unsigned, QJsonObject> m_accelerators;
  QHash<unsigned, QJsonObject> m_toolBars;
  QHash<unsigned, QJsonObject> m_dialogs;
  QHash<unsigned, QStringList> m_icons;  // the picture files of each icon
  QJsonObject m_version;
};
