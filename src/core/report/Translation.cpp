// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// A ":/" path points into Qt's resource system, so the translations are read from the program's
// built-in resources.
const QString kTranslationFolder = QStringLiteral(":/i18n");
// Each translation file is named with this prefix, then the language, then ".qm".
const QString kPrefix = QStringLiteral("quorvel_");
} // namespace

QString translationLanguage(const QStringList& uiLanguages, const QStringList& translated) {
    for (QString language : uiLanguages) {
        // uiLanguages() gives forms like "de-DE", while the file names use "de_DE", so the dash is
        // turned into an underscore before comparing.
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        // The entries are taken in order, so ["fr-FR", "en-US"] gives "fr" when French is
        // translated, but ["en-US", "fr-FR"] gives empty.
        if (language == QLatin1String("C") || language == QLatin1String("POSIX") ||
            language == QLatin1String("en") || language.startsWith(QLatin1String("en_")))
            return QString();
        // "de_AT" is spoken as "de" where there is no "de_AT".
        for (const QString& candidate : {language, language.section(QLatin1Char('_'), 0, 0)}) {
            if (translated.contains(candidate))
                return candidate;
        }
    }
    return QString();
}

QStringList translatedLanguages() {
    QStringList languages;
    const QStringList files =
        QDir(kTranslationFolder).entryList({kPrefix + QStringLiteral("*.qm")}, QDir::Files);
    for (const QString& file : files) {
        // mid() skips the prefix and chopped(3) drops ".qm", so "quorvel_pt_BR.qm" gives "pt_BR".
        const QString language = file.mid(kPrefix.size()).chopped(3);
        // The English file holds plural forms only.
        if (language != QLatin1String("en"))
            languages.append(language);
    }
    return languages;
}

bool installEnglishPlurals(QCoreApplication& app) {
    // The translator is parented to the application so that it outlives this call; it is deleted
    // by hand only when loading fails.
    auto* plurals = new QTranslator(&app);
    if (plurals->load(kPrefix + QStringLiteral("en"), kTranslationFolder))
        return QCoreApplication::installTranslator(plurals);
    delete plurals;
    return false;
}

void installTranslations(QCoreApplication& app) {
    const QString language =
        translationLanguage(QLocale::system().uiLanguages(), translatedLanguages());
    auto* own = new QTranslator(&app);
    // An empty language, or a program translation that does not load, falls back to the English
    // plurals alone, and Qt's own translation is not tried.
    if (language.isEmpty() || !own->load(kPrefix + language, kTranslationFolder)) {
        delete own;
        installEnglishPlurals(app);
        return;
    }
    QCoreApplication::installTranslator(own);
    // Qt's own texts: the buttons of message boxes, the file dialogs, the context menus of
    // text fields.
    auto* qt = new QTranslator(&app);
    // A missing qtbase file leaves the program's own translation installed, so only Qt's built-in
    // texts stay in English.
    if (qt->load(QStringLiteral("qtbase_") + language,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

QLocale sizeLocale() {
    QLocale locale;
    // OmitGroupSeparator is added to the locale's existing options, so 2000.4 is written without a
    // thousands separator but keeps the locale's decimal sign.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}
