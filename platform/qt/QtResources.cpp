/*
 * Reads a program's resources from JSON tables and hands them out by id as strings, menus,
 * accelerators, toolbars, dialogs and icons. The constructor does the file reading for the tables:
 * it settles the program's language, sorts each table into a map by its kind, then adds the
 * layer's own strings. The look-ups are const and build their result anew from the stored JSON at
 * each call. Pictures are loaded from the folder only when a toolbar or icon is asked for. An
 * unknown id gives an empty result, not an error.
 */
#include "platform/qt/QtResources.h"

#include <QBitmap>
#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeySequence>

namespace {
// The layer's own strings, one table per language, embedded in the layer.
const char* const kLayerStrings[] = {":/platform/layer_strings.json", ":/platform/layer_strings_en.json"};
// The language of the layer's strings for a program in a language the layer has none in.
const char kFallbackLanguage[] = "0409";

// The toolbar bitmap's button face, shown as the toolbar's own background.
const QColor kButtonFace(0xC0, 0xC0, 0xC0);

// The keys are decimal ids written as text: "120" is taken, while "0x78" or a word is skipped.
QHash<unsigned, QString> ReadStrings(const QJsonObject& table) {
  QHash<unsigned, QString> strings;
  const QJsonObject entries = table.value(QStringLiteral("strings")).toObject();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    bool number = false;
    unsigned id = it.key().toUInt(&number);
    if (number) strings.insert(id, it.value().toString());
  }
  return strings;
}

// The four numbers are x, y, width and height, not two corners: [7, 10, 50, 14] spans x from 7 to
// 56. An array of another length gives a null rectangle.
QRect ReadRect(const QJsonValue& value) {
  const QJsonArray a = value.toArray();
  if (a.size() != 4) return QRect();
  return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
}

// A missing file, an unreadable one and broken JSON all end as an empty object, which holds none
// of the keys Take looks for and so adds nothing.
QJsonObject Read(const QString& path) {
  if (path.isEmpty()) return QJsonObject();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QJsonObject();
  return QJsonDocument::fromJson(file.readAll()).object();
}

QString LanguageOf(const QJsonObject& table) { return table.value(QStringLiteral("language")).toString(); }
bool Holds(const QJsonObject& table, const char* key) { return table.contains(QLatin1String(key)); }
unsigned IdOf(const QJsonObject& table) { return unsigned(table.value(QStringLiteral("id")).toInt()); }
}  // namespace

// The layer's resources live in a static library, where nothing would pull their registration
// into the program: register them by name before the first look-up.
static void RegisterLayerResources() { Q_INIT_RESOURCE(platform); }

// The language must be known before Take, which drops tables in other languages, and before
// LoadLayerStrings, which picks its table by it. That is why the files are read first and sorted
// in a second pass.
QtResources::QtResources(const CResourceFiles& files) : m_folder(QString::fromStdString(files.folder)) {
  QVector<QJsonObject> tables;
  for (const std::string& path : files.tables) tables.append(Read(QString::fromStdString(path)));
  // The string tables name the program's language; the first one that says it counts.
  for (const QJsonObject& table : tables)
    if (Holds(table, "strings") && m_language.isEmpty()) m_language = LanguageOf(table);
  for (const QJsonObject& table : tables) Take(table);
  LoadLayerStrings();
}

// The kind of a table is told by the key it holds, and the first key that matches decides. Without
// a program language only icon tables get past the language test.
void QtResources::Take(const QJsonObject& table) {
  if (Holds(table, "icons")) {  // pictures only: no language
    const QJsonObject icons = table.value(QStringLiteral("icons")).toObject();
    for (auto it = icons.begin(); it != icons.end(); ++it) {
      QStringList pictures;
      for (const QJsonValue& file : it.value().toArray()) pictures << file.toString();
      m_icons.insert(it.key().toUInt(), pictures);
    }
    return;
  }
  if (m_language.isEmpty() || LanguageOf(table) != m_language) return;
  if (Holds(table, "strings")) {
    const QHash<unsigned, QString> strings = ReadStrings(table);
    // A later table replaces an earlier one's string of the same id; the version table below is
    // the opposite, where the first one stays.
    for (auto it = strings.begin(); it != strings.end(); ++it) m_strings.insert(it.key(), it.value());
  } else if (Holds(table, "menus")) {
    m_menus.insert(IdOf(table), table);
  } else if (Holds(table, "accelerators")) {
    m_accelerators.insert(IdOf(table), table);
  } else if (Holds(table, "buttons")) {
    m_toolBars.insert(IdOf(table), table);
  } else if (Holds(table, "controls")) {
    m_dialogs.insert(IdOf(table), table);
  } else if (Holds(table, "ProductVersion") && m_version.isEmpty()) {
    m_version = table;
  }
}

void QtResources::LoadLayerStrings() {
  // Must come before the first Read of a ":/platform" path, which would otherwise find no file.
  RegisterLayerResources();
  QJsonObject chosen;
  QJsonObject fallback;
  for (const char* path : kLayerStrings) {
    const QJsonObject table = Read(QString::fromLatin1(path));
    if (LanguageOf(table) == m_language) chosen = table;
    if (LanguageOf(table) == QLatin1String(kFallbackLanguage)) fallback = table;
  }
  if (chosen.isEmpty()) chosen = fallback;
  m_layerLanguage = LanguageOf(chosen);
  // Starts from the chosen table, so the fallback can only fill gaps and never replaces a
  // translated text.
  m_layerStrings = ReadStrings(chosen);
  // A string the chosen table lacks comes from the fallback's.
  const QHash<unsigned, QString> more = ReadStrings(fallback);
  for (auto it = more.begin(); it != more.end(); ++it)
    if (!m_layerStrings.contains(it.key())) m_layerStrings.insert(it.key(), it.value());
}

// The program's strings come first, so a program can replace a text of the layer by giving its own
// the same id. An id in neither table gives an empty string; HasString tells that from a string
// that is really empty.
QString QtResources::String(unsigned id) const {
  auto it = m_strings.constFind(id);
  if (it != m_strings.constEnd()) return *it;
  return m_layerStrings.value(id);
}

bool QtResources::HasString(unsigned id) const { return m_strings.contains(id) || m_layerStrings.contains(id); }

// Reads one level: menus and their items. Lists nested inside an item are not looked at.
QVector<MenuResource> QtResources::Menu(unsigned id) const {
  QVector<MenuResource> menus;
  const QJsonObject table = m_menus.value(id);
  for (const QJsonValue& menuValue : table.value(QStringLiteral("menus")).toArray()) {
    const QJsonObject menuObject = menuValue.toObject();
    MenuResource menu;
    menu.text = menuObject.value(QStringLiteral("text")).toString();
    for (const QJsonValue& itemValue : menuObject.value(QStringLiteral("items")).toArray()) {
      const QJsonObject itemObject = itemValue.toObject();
      MenuItemResource item;
      item.separator = itemObject.value(QStringLiteral("separator")).toBool();
      item.text = itemObject.value(QStringLiteral("text")).toString();
      item.id = unsigned(itemObject.value(QStringLiteral("id")).toInt());
      item.disabled = itemObject.value(QStringLiteral("disabled")).toBool();
      menu.items.append(item);
    }
    menus.append(menu);
  }
  return menus;
}

QVector<AcceleratorResource> QtResources::Accelerators(unsigned id) const {
  QVector<AcceleratorResource> accelerators;
  const QJsonObject table = m_accelerators.value(id);
  for (const QJsonValue& value : table.value(QStringLiteral("accelerators")).toArray()) {
    const QJsonObject entry = value.toObject();
    QStringList parts;
    for (const QJsonValue& modifier : entry.value(QStringLiteral("modifiers")).toArray()) parts << modifier.toString();
    parts << entry.value(QStringLiteral("key")).toString();
    // The modifiers and the key are joined into Qt's portable notation: "Ctrl", "Shift" and "S"
    // become "Ctrl+Shift+S". Only the first key combination is kept, and an empty sequence is
    // skipped because it has none to read.
    QKeySequence sequence = QKeySequence::fromString(parts.join('+'), QKeySequence::PortableText);
    if (sequence.isEmpty()) continue;
    accelerators.append({sequence[0], unsigned(entry.value(QStringLiteral("id")).toInt())});
  }
  return accelerators;
}

ToolBarResource QtResources::ToolBar(unsigned id) const {
  ToolBarResource bar;
  if (!m_toolBars.contains(id)) return bar;
  const QJsonObject table = m_toolBars.value(id);
  // Folder and file name are joined as they stand, so the separator must be part of one of them. A
  // pixmap also needs the GUI application to exist already.
  QPixmap strip(m_folder + table.value(QStringLiteral("bitmap")).toString());
  const int width = table.value(QStringLiteral("buttonWidth")).toInt();
  const int height = table.value(QStringLiteral("buttonHeight")).toInt();
  if (strip.isNull() || width <= 0 || height <= 0) return bar;
  // Masked before it is cut up, so that each button's copy carries its own transparent background.
  strip.setMask(strip.createMaskFromColor(kButtonFace));
  // Counts pictures, not buttons: a command of 0 takes a place in buttons but has no picture. With
  // 16-pixel buttons, commands 5, 0, 6 take the pictures at x = 0 and x = 16, so images is shorter
  // than buttons. If the strip runs out, the whole bar is given up.
  int image = 0;
  for (const QJsonValue& value : table.value(QStringLiteral("buttons")).toArray()) {
    unsigned command = unsigned(value.toInt());
    bar.buttons.append(command);
    if (command == 0) continue;
    if ((image + 1) * width > strip.width()) return ToolBarResource();  // fewer pictures than buttons
    bar.images.append(strip.copy(image * width, 0, width, height));
    ++image;
  }
  bar.valid = true;
  return bar;
}

DialogResource QtResources::Dialog(unsigned id) const {
  DialogResource dialog;
  if (!m_dialogs.contains(id)) return dialog;
  const QJsonObject table = m_dialogs.value(id);
  dialog.caption = table.value(QStringLiteral("caption")).toString();
  const QJsonObject font = table.value(QStringLiteral("font")).toObject();
  dialog.fontFace = font.value(QStringLiteral("face")).toString();
  dialog.fontPoints = font.value(QStringLiteral("points")).toInt(9);
  dialog.rect = ReadRect(table.value(QStringLiteral("rect")));
  for (const QJsonValue& value : table.value(QStringLiteral("controls")).toArray()) {
    const QJsonObject object = value.toObject();
    DialogControlResource control;
    control.kind = object.value(QStringLiteral("class")).toString();
    // A control without an id gets -1, which keeps it apart from one whose id is 0.
    control.id = object.value(QStringLiteral("id")).toInt(-1);
    control.text = object.value(QStringLiteral("text")).toString();
    control.icon = unsigned(object.value(QStringLiteral("icon")).toInt());
    control.rect = ReadRect(object.value(QStringLiteral("rect")));
    control.noPrefix = object.value(QStringLiteral("noprefix")).toBool();
    dialog.controls.append(control);
  }
  dialog.valid = true;
  return dialog;
}

// The files become alternatives of one icon, from which Qt picks by the size it needs.
QIcon QtResources::Icon(unsigned id) const {
  QIcon icon;
  for (const QString& file : m_icons.value(id)) icon.addFile(m_folder + file);
  return icon;
}

// A field that is absent or not a string gives an empty string.
QString QtResources::VersionField(const QString& name) const { return m_version.value(name).toString(); }
