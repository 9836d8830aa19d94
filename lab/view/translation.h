// lab/view/translation.h: the lab's languages and the translators that speak them.
#pragma once

#include <QString>

class QCoreApplication;
class QLocale;

namespace lab {

// "zh" when the locale's language is Chinese, else "en".
QString LanguageForLocale(const QLocale &locale);
// The language of the system's locale, by the rule above.
QString SystemLanguage();

// Installs the translators for lang ("en" or "zh") on app: the lab's own
// (view and window) and Qt's qtbase, so that Qt's dialogs speak it too.
// Translators installed by an earlier call are removed first; "en" leaves
// only the source texts. Returns false when one of the lab's own files is
// missing (the lab_app one is linked into the program, not into lab_view);
// whatever loaded is installed all the same.
bool InstallTranslators(QCoreApplication &app, const QString &lang);

}  // namespace lab
