// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The language the program speaks to a user who prefers `uiLanguages` (most wanted first,
// as QLocale::uiLanguages() gives them: "de-DE", "de", "en-US" ...): the first of them that
// the program has a translation for, or empty for English. English, or the C locale, before
// any translated language means English: a translation further down the list is not used.
QString translationLanguage(const QStringList& uiLanguages, const QStringList& translated);

// The languages the program is translated into, from its built-in translations.
QStringList translatedLanguages();

// Installs the plural forms of the program's English texts ("1 file", "2 files"), which
// every text that counts needs when no other language is installed. True when loaded.
bool installEnglishPlurals(QCoreApplication& app);

// Installs the program's own translation and Qt's for the user's language, so every text
// after this call, of the windows and of the command line, is in that language. Does
// no more than installEnglishPlurals for English or a language the program does not speak.
void installTranslations(QCoreApplication& app);

// The user's locale as sizes are written: its decimal sign ("14,9 GB" in German), without
// thousands separators, so English reads "2000.4 GB" as it always has.
QLocale sizeLocale();
