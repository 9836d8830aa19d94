// The resource tables (strings, menus, accelerators, toolbars, dialogs, icons, version), read
// from the files the program names at start-up (CResourceFiles), and the layer's own strings.
// Every user-visible text of the windows comes from here.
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
  static QtResources& Instance();
  // Reads the program's tables from its files, in place of any read before.
  void Load(const CResourceFiles& files);

  // The program's string, or else the layer's own; empty when neither has it.
  QString String(unsigned id) const;
  bool HasString(unsigned id) const;
  QVector<MenuResource> Menu(unsigned id) const;
  QVector<AcceleratorResource> Accelerators(unsigned id) const;
  ToolBarResource ToolBar(unsigned id) const;
  DialogResource Dialog(unsigned id) const;
  QIcon Icon(unsigned id) const;
  QString VersionField(const QString& name) const;
  // The language tag of the program's resources ("0804"), as its string table gives it.
  // Every other table carries the same tag; one that does not is not loaded.
  QString Language() const { return m_language; }

 private:
  QtResources();
  static QJsonObject Read(const std::string& path);
  // The table in the program's language, or an empty one.
  QJsonObject ReadTable(const std::string& path) const;

  QString m_folder;  // where the tables' pictures are
  QString m_language;
  QHash<unsigned, QString> m_strings;
  QHash<unsigned, QString> m_layerStrings;
  QJsonObject m_menu;
  QJsonObject m_accelerators;
  QJsonObject m_toolBar;
  QJsonObject m_dialog;
  QJsonObject m_icons;
  QJsonObject m_version;
};
