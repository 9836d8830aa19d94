#include "platform/qt/QtResources.h"

#include <QBitmap>
#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeySequence>

namespace {
// Where the layer's own tables are embedded.
const char kLayerStrings[] = ":/platform/layer_strings.json";

// The toolbar bitmap's button face, shown as the toolbar's own background.
const QColor kButtonFace(0xC0, 0xC0, 0xC0);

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

QRect ReadRect(const QJsonValue& value) {
  const QJsonArray a = value.toArray();
  if (a.size() != 4) return QRect();
  return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
}

bool IdMatches(const QJsonObject& table, unsigned id) { return unsigned(table.value(QStringLiteral("id")).toInt()) == id; }
}  // namespace

// The layer's resources live in a static library, where nothing would pull their registration
// into the program: register them by name before the first look-up.
static void RegisterLayerResources() { Q_INIT_RESOURCE(platform); }

QtResources& QtResources::Instance() {
  static QtResources resources;
  return resources;
}

QtResources::QtResources() {
  RegisterLayerResources();
  m_layerStrings = ReadStrings(Read(kLayerStrings));
}

void QtResources::Load(const CResourceFiles& files) {
  m_folder = QString::fromStdString(files.folder);
  const QJsonObject strings = Read(files.strings);
  m_language = strings.value(QStringLiteral("language")).toString();
  m_strings = ReadStrings(strings);
  m_menu = ReadTable(files.menu);
  m_accelerators = ReadTable(files.accelerators);
  m_toolBar = ReadTable(files.toolBar);
  m_dialog = ReadTable(files.dialog);
  m_icons = Read(files.icons);  // pictures only: no language
  m_version = ReadTable(files.version);
}

QJsonObject QtResources::ReadTable(const std::string& path) const {
  QJsonObject table = Read(path);
  if (m_language.isEmpty() || table.value(QStringLiteral("language")).toString() != m_language) return QJsonObject();
  return table;
}

QJsonObject QtResources::Read(const std::string& path) {
  if (path.empty()) return QJsonObject();
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return QJsonObject();
  return QJsonDocument::fromJson(file.readAll()).object();
}

QString QtResources::String(unsigned id) const {
  auto it = m_strings.constFind(id);
  if (it != m_strings.constEnd()) return *it;
  return m_layerStrings.value(id);
}

bool QtResources::HasString(unsigned id) const { return m_strings.contains(id) || m_layerStrings.contains(id); }

QVector<MenuResource> QtResources::Menu(unsigned id) const {
  QVector<MenuResource> menus;
  if (!IdMatches(m_menu, id)) return menus;
  for (const QJsonValue& menuValue : m_menu.value(QStringLiteral("menus")).toArray()) {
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
  if (!IdMatches(m_accelerators, id)) return accelerators;
  for (const QJsonValue& value : m_accelerators.value(QStringLiteral("accelerators")).toArray()) {
    const QJsonObject entry = value.toObject();
    QStringList parts;
    for (const QJsonValue& modifier : entry.value(QStringLiteral("modifiers")).toArray()) parts << modifier.toString();
    parts << entry.value(QStringLiteral("key")).toString();
    QKeySequence sequence = QKeySequence::fromString(parts.join('+'), QKeySequence::PortableText);
    if (sequence.isEmpty()) continue;
    accelerators.append({sequence[0], unsigned(entry.value(QStringLiteral("id")).toInt())});
  }
  return accelerators;
}

ToolBarResource QtResources::ToolBar(unsigned id) const {
  ToolBarResource bar;
  if (!IdMatches(m_toolBar, id)) return bar;
  QPixmap strip(m_folder + m_toolBar.value(QStringLiteral("bitmap")).toString());
  const int width = m_toolBar.value(QStringLiteral("buttonWidth")).toInt();
  const int height = m_toolBar.value(QStringLiteral("buttonHeight")).toInt();
  if (strip.isNull() || width <= 0 || height <= 0) return bar;
  strip.setMask(strip.createMaskFromColor(kButtonFace));
  int image = 0;
  for (const QJsonValue& value : m_toolBar.value(QStringLiteral("buttons")).toArray()) {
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
  if (!IdMatches(m_dialog, id)) return dialog;
  dialog.caption = m_dialog.value(QStringLiteral("caption")).toString();
  const QJsonObject font = m_dialog.value(QStringLiteral("font")).toObject();
  dialog.fontFace = font.value(QStringLiteral("face")).toString();
  dialog.fontPoints = font.value(QStringLiteral("points")).toInt(9);
  dialog.rect = ReadRect(m_dialog.value(QStringLiteral("rect")));
  for (const QJsonValue& value : m_dialog.value(QStringLiteral("controls")).toArray()) {
    const QJsonObject object = value.toObject();
    DialogControlResource control;
    control.kind = object.value(QStringLiteral("class")).toString();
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

QIcon QtResources::Icon(unsigned id) const {
  QIcon icon;
  const QJsonArray files = m_icons.value(QStringLiteral("icons")).toObject().value(QString::number(id)).toArray();
  for (const QJsonValue& file : files) icon.addFile(m_folder + file.toString());
  return icon;
}

QString QtResources::VersionField(const QString& name) const { return m_version.value(name).toString(); }
