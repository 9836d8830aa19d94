// lab/view/translation.h: the lab's languages and the translators that speak them.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;
class QLocale;

namespace lab {

// "zh" when the locale's language is Chinese, else "en".
QString LanguageForLocale(const QLocale &locale);
// The language of the system's locale, by the rule above.
QString SystemLanguage();

// Installs the translators for lang ("en" or "zh") on app: the view's own,
// those of the caller's own parts (each name's :/i18n/NAME_zh_CN.qm, embedded
// by the library that speaks it: "lab_app" for the window, "lab_cli" for the
// command line) and Qt's qtbase, so that Qt's dialogs speak it too.
// Translators installed by an earlier call are removed first; "en" leaves
// only the source texts. Returns false when one of the lab's own files is
// missing; whatever loaded is installed all the same.
bool InstallTranslators(QCoreApplication &app, const QString &lang, const QStringList &own = {});
// The own parts named by the last InstallTranslators call, so that a language can be put back whole.
QStringList InstalledParts();

}  // namespace lab
