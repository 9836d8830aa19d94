// What the Qt application needs settled before and just after it is made: whether there is a
// display to show windows on, which of Qt's own messages are noise, Qt's translation, and the
// writing system of the program's texts.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QFontDatabase>
#include <QLocale>
#include <QString>
#include <string>

// Whether the platform that Qt will use can show windows. False, with the reason in *problem
// ("DISPLAY is not set"), when no X server answers and Qt cannot show windows on Wayland
// either (no Wayland platform, or no compositor at WAYLAND_DISPLAY): making the Qt
// application then would abort the program. With Wayland alone it tells Qt to use it.
bool DisplayAvailable(std::string* problem);

// Passes every message of Qt on as before, except the few known to be harmless, which Qt
// prints on ordinary runs and which would only worry the user. Safe to call more than once.
void InstallQtMessageFilter();

// The locale of a resource language tag ("0804": Chinese, PRC); the C locale for a tag
// this layer does not know.
QLocale LocaleOfLanguageTag(const QString& tag);

// The writing system of an ISO 15924 script code ("Hans": Simplified Chinese); Any for a code
// this layer does not know, or none.
QFontDatabase::WritingSystem WritingSystemOfScript(const std::string& script);

// Loads Qt's own translation (qtbase_<locale>.qm, the texts of its dialogs and buttons) from
// folder and installs it in the application. False, and Qt keeps its English, when the file
// is not there.
bool InstallQtTranslation(const QString& folder, const QLocale& locale);
