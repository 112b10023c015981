// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/Translation.h"
#include "core/run/CopyRun.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name then reads with QFETCH, once per row.
class TestTranslation : public QObject {
    Q_OBJECT
private slots:
    void languageForUser_data();
    void languageForUser();
    void everyLanguageIsBuiltIn();
    void textsFollowTheInstalledLanguage_data();
    void textsFollowTheInstalledLanguage();
    void translationsAreCompleteAndKeepTheirPlaceholders_data();
    void translationsAreCompleteAndKeepTheirPlaceholders();
};

// The rows expect translationLanguage to go through the user's languages in order and stop at the
// first match. "de-AT" reaching "de" shows the region is dropped before matching. An English entry
// ahead of every translated one gives the empty string, which means no translator is installed.
void TestTranslation::languageForUser_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German of Germany") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("Austrian German falls back to German") << QStringList{"de-AT"} << "de";
    QTest::newRow("French then English") << QStringList{"fr-CA", "en-US"} << "fr";
    QTest::newRow("English before German stays English") << QStringList{"en-GB", "de"} << "";
    QTest::newRow("C locale") << QStringList{"C"} << "";
    QTest::newRow("an untranslated language, then Spanish") << QStringList{"pt-BR", "es"} << "es";
    QTest::newRow("none known") << QStringList{"pt-BR", "ja"} << "";
    QTest::newRow("nothing") << QStringList{} << "";
}

void TestTranslation::languageForUser() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, expected);
    // The translated set is passed in here, so these rows don't depend on which translations are
    // built in.
    QCOMPARE(translationLanguage(uiLanguages, {"de", "es", "fr"}), expected);
}

void TestTranslation::everyLanguageIsBuiltIn() {
    QStringList languages = translatedLanguages();
    // Sorting first means the comparison does not depend on the order translatedLanguages returns.
    languages.sort();
    QCOMPARE(languages, (QStringList{"de", "es", "fr"}));
}

// Each row gives a language and the three texts expected from RunReport::statusText under it; the
// one-file and three-file texts check the singular and plural forms.
void TestTranslation::textsFollowTheInstalledLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("verified");
    QTest::addColumn<QString>("oneDiffers");
    QTest::addColumn<QString>("threeDiffer");
    // English comes from the plural forms every program and test installs at start.
    QTest::newRow("en") << QString() << "Verified"
                        << "Verify failed: 1 file differs"
                        << "Verify failed: 3 files differ";
    QTest::newRow("de") << "de"
                        << "Geprüft"
                        << "Prüfung fehlgeschlagen: 1 Datei weicht ab"
                        << "Prüfung fehlgeschlagen: 3 Dateien weichen ab";
    QTest::newRow("fr") << "fr"
                        << "Vérifié"
                        // French sets a no-break space before a colon.
                        << "Échec de la vérification\u00a0: 1 fichier diffère"
                        << "Échec de la vérification\u00a0: 3 fichiers diffèrent";
    QTest::newRow("es") << "es"
                        // A drive's status: "unidad" is feminine.
                        << "Verificada"
                        << "Verificación fallida: 1 archivo difiere"
                        << "Verificación fallida: 3 archivos difieren";
}

void TestTranslation::textsFollowTheInstalledLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, verified);
    QFETCH(QString, oneDiffers);
    QFETCH(QString, threeDiffer);
    QTranslator translator;
    // The English row has an empty language, so it installs nothing and relies on the plural forms
    // installed at start.
    if (!language.isEmpty()) {
        // The file is looked up as "quorvel_<language>" in the ":/i18n" resources, for example
        // "quorvel_de" for the German row.
        QVERIFY(translator.load("quorvel_" + language, ":/i18n"));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    LaneOutcome outcome;
    outcome.result = LaneOutcome::Result::Complete;
    outcome.verified = true;
    const QString verifiedText = RunReport::statusText(outcome);
    // CompleteWithFailures, with verified false and a verifyFailed count, gives the "Verify
    // failed" text; the count picks the plural form.
    outcome.result = LaneOutcome::Result::CompleteWithFailures;
    outcome.verified = false;
    outcome.verifyFailed = 1;
    const QString oneText = RunReport::statusText(outcome);
    outcome.verifyFailed = 3;
    const QString threeText = RunReport::statusText(outcome);
    // The translator is removed before any comparison, because a failing QCOMPARE returns at once
    // and would otherwise skip the removal.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(verifiedText, verified);
    QCOMPARE(oneText, oneDiffers);
    QCOMPARE(threeText, threeDiffer);
}

void TestTranslation::translationsAreCompleteAndKeepTheirPlaceholders_data() {
    QTest::addColumn<QString>("language");
    // "en" is checked as well, because the English file holds the plural forms.
    for (const char* language : {"de", "fr", "es", "en"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// A translation that drops "%1" shows a message without the file it is about; one left
// unfinished shows English in the middle of German.
void TestTranslation::translationsAreCompleteAndKeepTheirPlaceholders() {
    QFETCH(QString, language);
    // QUORVEL_TRANSLATIONS_DIR is a string literal joined to the pattern at compile time; for "fr"
    // this opens ".../quorvel_fr.ts".
    QFile file(QStringLiteral(QUORVEL_TRANSLATIONS_DIR "/quorvel_%1.ts").arg(language));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    const QDomNodeList messages = document.elementsByTagName(QStringLiteral("message"));
    QVERIFY(messages.size() > 0);
    // Matches "%n" and numbered placeholders such as "%1" or "%12"; \d+ takes every digit, so
    // "%12" is not read as "%1".
    static const QRegularExpression placeholder(QStringLiteral("%(n|\\d+)"));
    // The result is sorted and has no duplicates, so order and repetition don't count: "%2 of %1"
    // and "%1 %1 %2" both give {"%1", "%2"}.
    const auto placeholdersOf = [](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
            found.append(m.captured());
        found.sort();
        found.removeDuplicates();
        return found;
    };
    QStringList faults;
    for (int i = 0; i < messages.size(); ++i) {
        const QDomElement message = messages.at(i).toElement();
        const QString source = message.firstChildElement(QStringLiteral("source")).text();
        const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
        // An unfinished message is reported once by its source, and its forms are not checked
        // further.
        if (translation.attribute(QStringLiteral("type")) == QLatin1String("unfinished")) {
            faults.append(QStringLiteral("unfinished: ") + source);
            continue;
        }
        QStringList forms;
        // A plural message keeps one text per numerusform; each form must carry the same
        // placeholders as the source, "%n" included.
        const QDomNodeList numerus = translation.elementsByTagName(QStringLiteral("numerusform"));
        for (int f = 0; f < numerus.size(); ++f)
            forms.append(numerus.at(f).toElement().text());
        // A message without numerusforms keeps its text directly in the translation element.
        if (forms.isEmpty())
            forms.append(translation.text());
        for (const QString& form : std::as_const(forms)) {
            if (form.isEmpty())
                faults.append(QStringLiteral("empty: ") + source);
            else if (placeholdersOf(form) != placeholdersOf(source))
                faults.append(QStringLiteral("placeholders differ: %1 -> %2").arg(source, form));
        }
    }
    // All faults are gathered before this check, so a single failure lists every bad message, one
    // per line.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslation)
#include "tst_Translation.moc"
