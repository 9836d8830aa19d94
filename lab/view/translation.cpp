// lab/view/translation.cpp: the lab's languages and the translators that speak them.
#include "translation.h"

#include <QCoreApplication>
#include <QLocale>

namespace lab {

QString LanguageForLocale(const QLocale &locale) {
    return locale.language() == QLocale::Chinese ? QStringLiteral("zh") : QStringLiteral("en");
}

QString SystemLanguage() { return LanguageForLocale(QLocale::system()); }

bool InstallTranslators(QCoreApplication &app, const QString &lang) {
    (void)app;
    (void)lang;
    return true;
}

}  // namespace lab
