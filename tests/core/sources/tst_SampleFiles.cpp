// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/ApplicationTitle.h"
#include "core/settings/SettingsStore.h"
#include "core/sources/SampleFiles.h"
#include "core/sources/SourceList.h"
#include "support/ScriptedDialogs.h"
#include "support/TestTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
// The program's key as a QString, for the text-level scramble functions.
const QString kKey = QString::fromLatin1(kSampleKey);
const QString kQuestion = "Would you like this software to open the folder where these sample "
                          "files are stored (so that you can view them before working with "
                          "them)?";

// The 255 byte values 1 to 255 in order, leaving out zero.
QByteArray allCodes() {
    QByteArray bytes;
    for (int c = 1; c <= 255; ++c)
        bytes.append(static_cast<char>(c));
    return bytes;
}
} // namespace

class TestSampleFiles : public QObject {
    Q_OBJECT
private slots:
    // Sets the title that dialogs carry, which loadAddsRecordedFilesOnce checks.
    void initTestCase() { setApplicationTitle(); }
    void init();
    void scrambleRoundTripOverAllCodes_data();
    void scrambleRoundTripOverAllCodes();
    void scrambleWrapsPast255();
    void scrambledTextSurvivesTheSettingsFile();
    void textRoundTrip();
    void saveRecordsEveryFile();
    void loadAddsRecordedFilesOnce();
    void loadSkipsDeletedFiles();
    void yesOpensTheSamplesFolder();
    void nothingRecordedAddsNothing();
    void emptySamplesFolder();
    void shippedSamples();

private:
    // A program folder of its own with three sample files.
    QString makeProgramFolder(QTemporaryDir& dir);
};

// Each test starts without a settings file, so nothing saved by an earlier test is read back.
void TestSampleFiles::init() {
    QFile::remove(SettingsStore::filePath());
}

// Each sample file holds its own name as content. The temporary folder serves as the program
// folder.
QString TestSampleFiles::makeProgramFolder(QTemporaryDir& dir) {
    for (const char* name : {"one.txt", "two.png", "three.html"})
        TestTree::writeFile(dir.filePath(QString("Samples/") + name), name);
    return dir.path();
}

void TestSampleFiles::scrambleRoundTripOverAllCodes_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("program key") << QByteArray(kSampleKey);
    QTest::newRow("one character") << QByteArray("z");
    QTest::newRow("high codes") << QByteArray("\xff\xfe\x80");
}

// Two full runs of every code repeat the key over many offsets. For each key, the result must
// differ from the input, hold no zero byte and unscramble back exactly.
void TestSampleFiles::scrambleRoundTripOverAllCodes() {
    QFETCH(QByteArray, key);
    const QByteArray bytes = allCodes() + allCodes();
    const QByteArray scrambled = scrambleBytes(bytes, key);
    QVERIFY(scrambled != bytes);
    QVERIFY(!scrambled.contains('\0'));
    QCOMPARE(unscrambleBytes(scrambled, key), bytes);
}

// Results stay in 1..255 because wrapping moves by 255, not 256: 363 − 255 = 108, and −108 + 255 =
// 147.
void TestSampleFiles::scrambleWrapsPast255() {
    // 250 + 'q' (113) = 363, past 255: 108; 5 - 'q' would go below 1: 147.
    QCOMPARE(scrambleBytes("\xfa", "q"), QByteArray("\x6c"));
    QCOMPARE(unscrambleBytes("\x6c", "q"), QByteArray("\xfa"));
    QCOMPARE(unscrambleBytes("\x05", "q"), QByteArray("\x93"));
    QCOMPARE(scrambleBytes("\x93", "q"), QByteArray("\x05"));
    // 255 + 'q' wraps to 'q' itself.
    QCOMPARE(scrambleBytes("\xff", "q"), QByteArray("q"));
}

// Each scrambled byte is stored as one Latin-1 character. The round trip shows that the settings
// file keeps every code from 1 to 255.
void TestSampleFiles::scrambledTextSurvivesTheSettingsFile() {
    const QString value = QString::fromLatin1(scrambleBytes(allCodes(), kSampleKey));
    QVERIFY(SettingsStore::write(SettingKeys::Snapshot, value).ok());
    QCOMPARE(SettingsStore::read(SettingKeys::Snapshot, QString()), value);
    QCOMPARE(unscrambleBytes(SettingsStore::read(SettingKeys::Snapshot, QString()).toLatin1(),
                             kSampleKey),
             allCodes());
}

// Text beyond Latin-1 still scrambles to codes 1..255 only, so it can be stored the same way.
void TestSampleFiles::textRoundTrip() {
    const QString text = "/home/zoë/Übungen – 2021/写真.jpg|/tmp/a b.txt";
    const QString scrambled = scrambleText(text, kKey);
    for (const QChar c : scrambled)
        QVERIFY(c.unicode() >= 1 && c.unicode() <= 255);
    QCOMPARE(unscrambleText(scrambled, kKey), text);
}

// The recorded value is one scrambled string of paths joined by '|'. Their order isn't checked, so
// they are sorted first.
void TestSampleFiles::saveRecordsEveryFile() {
    QTemporaryDir dir;
    const QString program = makeProgramFolder(dir);
    QVERIFY(saveSampleList(program).ok());
    const QString recorded =
        unscrambleText(SettingsStore::read(SettingKeys::Snapshot, QString()), kKey);
    QStringList paths = recorded.split('|');
    QCOMPARE(paths.size(), 3);
    paths.sort();
    QCOMPARE(paths, (QStringList{program + "/Samples/one.txt", program + "/Samples/three.html",
                                 program + "/Samples/two.png"}));
}

// Loading twice adds each recorded file only once. The differently cased path is a separate entry,
// giving 1 + 3 = 4. The Yes/No question is asked on each load, and with no scripted Yes the opener
// is never called.
void TestSampleFiles::loadAddsRecordedFilesOnce() {
    QTemporaryDir dir;
    const QString program = makeProgramFolder(dir);
    QVERIFY(saveSampleList(program).ok());
    SourceList list;
    list.append(program + "/SAMPLES/one.txt"); // another case is another entry
    ScriptedDialogs dialogs;
    int opened = 0;
    const auto opener = [&](const QUrl&) { ++opened; };
    loadSampleFiles(list, dialogs, opener, program);
    loadSampleFiles(list, dialogs, opener, program);
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.entries().count(program + "/Samples/one.txt"), 1);
    QCOMPARE(opened, 0);
    const auto messages = dialogs.messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0].text, kQuestion);
    QCOMPARE(messages[0].buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(messages[0].title, QString("Quorvel"));
}

void TestSampleFiles::loadSkipsDeletedFiles() {
    QTemporaryDir dir;
    const QString program = makeProgramFolder(dir);
    QVERIFY(saveSampleList(program).ok());
    QVERIFY(QFile::remove(program + "/Samples/two.png"));
    SourceList list;
    ScriptedDialogs dialogs;
    // two.png was deleted after the list was saved, so only the two files that still exist are
    // added.
    loadSampleFiles(list, dialogs, {}, program);
    QStringList entries = list.entries();
    entries.sort();
    QCOMPARE(entries, (QStringList{program + "/Samples/one.txt", program + "/Samples/three.html"}));
}

// A Yes answer calls the opener once, with the Samples folder's URL including its trailing slash.
void TestSampleFiles::yesOpensTheSamplesFolder() {
    QTemporaryDir dir;
    const QString program = makeProgramFolder(dir);
    QVERIFY(saveSampleList(program).ok());
    SourceList list;
    ScriptedDialogs dialogs;
    dialogs.answerMessage(Dialogs::Answer::Yes);
    QList<QUrl> opened;
    loadSampleFiles(
        list, dialogs, [&](const QUrl& url) { opened.append(url); }, program);
    QCOMPARE(list.count(), 3);
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(program + "/Samples/")});
}

// With nothing recorded, no files are added, but the question is still asked.
void TestSampleFiles::nothingRecordedAddsNothing() {
    QTemporaryDir dir;
    const QString program = makeProgramFolder(dir);
    SourceList list;
    ScriptedDialogs dialogs;
    loadSampleFiles(list, dialogs, {}, program);
    QVERIFY(list.isEmpty());
    QCOMPARE(dialogs.messageTexts(), QStringList{kQuestion});
}

// An empty Samples folder gives an empty list, and saving it stores an empty value rather than
// leaving the key absent.
void TestSampleFiles::emptySamplesFolder() {
    QTemporaryDir dir;
    TestTree::makeDir(dir.filePath("Samples"));
    QCOMPARE(sampleList(dir.path()), QString());
    QVERIFY(saveSampleList(dir.path()).ok());
    QCOMPARE(SettingsStore::read(SettingKeys::Snapshot, QStringLiteral("absent")), QString());
    SourceList list;
    ScriptedDialogs dialogs;
    loadSampleFiles(list, dialogs, {}, dir.path());
    QVERIFY(list.isEmpty());
    QCOMPARE(dialogs.messageTexts(), QStringList{kQuestion});
}

void TestSampleFiles::shippedSamples() {
    // The build places the program's own samples beside the executable.
    const QString program = qEnvironmentVariable("QUORVEL_PROGRAM_DIR");
    // QUORVEL_PROGRAM_DIR must name the folder with the shipped samples. At least three files must
    // be listed, each non-empty, and a short list is printed if the check fails.
    QVERIFY(!program.isEmpty());
    const QStringList shipped = sampleList(program).split('|');
    QVERIFY2(shipped.size() >= 3, qPrintable(shipped.join(", ")));
    for (const QString& path : shipped)
        QVERIFY(QFileInfo(path).size() > 0);
}

QTEST_GUILESS_MAIN(TestSampleFiles)
#include "tst_SampleFiles.moc"
