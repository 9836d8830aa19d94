// lab/view/translation.cpp: the lab's languages and the translators that speak them.
#include "translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStringList>
#include <QTranslator>
#include <vector>

namespace lab {

namespace {

// The translators this file installed, so that a change of language removes them.
std::vector<QPointer<QTranslator>> &Installed() {
    static std::vector<QPointer<QTranslator>> installed;
    return installed;
}

QStringList &Parts() {
    static QStringList parts;
    return parts;
}

}  // namespace

QString LanguageForLocale(const QLocale &locale) {
    return locale.language() == QLocale::Chinese ? QStringLiteral("zh") : QStringLiteral("en");
}

QString SystemLanguage() { return LanguageForLocale(QLocale::system()); }

bool InstallTranslators(QCoreApplication &app, const QString &lang, const QStringList &own) {
    for (const QPointer<QTranslator> &t : Installed()) {
        if (!t) continue;
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    Installed().clear();
    Parts() = own;
    if (lang != QLatin1String("zh")) return true;

    bool ok = true;
    const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    struct Source {
        QString name, dir;
        bool ours;
    };
    std::vector<Source> sources{{QStringLiteral("lab_view_zh_CN"), QStringLiteral(":/i18n"), true}};
    for (const QString &name : own) sources.push_back({name + QStringLiteral("_zh_CN"), QStringLiteral(":/i18n"), true});
    sources.push_back({QStringLiteral("qtbase_zh_CN"), qtDir, false});  // Qt's own dialogs and buttons
    for (const Source &s : sources) {
        auto *t = new QTranslator(&app);
        if (!t->load(s.name, s.dir)) {
            delete t;
            ok = ok && !s.ours;  // Qt's file may be missing on a system without it
            continue;
        }
        QCoreApplication::installTranslator(t);
        Installed().emplace_back(t);
    }
    return ok;
}

QStringList InstalledParts() { return Parts(); }

}  // namespace lab
