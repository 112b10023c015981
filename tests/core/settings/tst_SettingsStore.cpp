// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/SettingsStore.h"
#include "support/TestTree.h"

#include "support/TestMounts.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// Every slot runs after init, which clears the session and deletes the settings file, any folder
// in its place and any moved-aside copies.
class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void fileLivesInConfigHome();
    void absentKeyGivesDefault();
    void writeReplacesAndIsSeenAtOnce();
    void valuesSurviveARestart();
    void firstWriteMakesTheFolder();
    void textsKeptExactly_data();
    void textsKeptExactly();
    void toNumber_data();
    void toNumber();
    void toWholeNumber_data();
    void toWholeNumber();
    void toFlag_data();
    void toFlag();
    void garbageFileGivesDefaultsAndIsNotEmptied();
    void folderInPlaceOfFile();
    void readOnlyFile();
    void everyKeyHasARule();
    void valuesOutsideTheirRuleReadAsDefault_data();
    void valuesOutsideTheirRuleReadAsDefault();
    void damagedFileIsMovedAsideOnce_data();
    void damagedFileIsMovedAsideOnce();
    void unwritableFileKeepsTheSessionsValues_data();
    void unwritableFileKeepsTheSessionsValues();
    void writeReplacesTheFileWhole();
};

namespace {
// 4096 bytes from the formula (i * 131 + 7) % 256, the same on every call, so data rows and later
// comparisons can rebuild the exact content.
QByteArray garbageBytes() {
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 131 + 7) % 256));
    return garbage;
}

QStringList asideFiles() {
    const QFileInfo file(SettingsStore::filePath());
    return QDir(file.path()).entryList({file.fileName() + ".damaged-*"}, QDir::Files, QDir::Name);
}
} // namespace

// resetSession comes first so no value from an earlier test carries over. The path is removed
// whether it is a file or a folder, since some tests leave a folder in its place.
void TestSettingsStore::init() {
    SettingsStore::resetSession();
    const QString path = SettingsStore::filePath();
    QFileInfo info(path);
    if (info.isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    for (const QString& aside : asideFiles())
        QFile::remove(info.dir().filePath(aside));
}

// The path is the fixed file name directly under XDG_CONFIG_HOME. If the variable is unset, the
// expected value becomes "/" plus the name.
void TestSettingsStore::fileLivesInConfigHome() {
    QCOMPARE(SettingsStore::filePath(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Venmarrow.ini");
}

// With no file, read returns the given default as text: the int 2 reads back as "2".
void TestSettingsStore::absentKeyGivesDefault() {
    QCOMPARE(SettingsStore::read(SettingKeys::Extension, QString("*")), QString("*"));
    QCOMPARE(SettingsStore::read(SettingKeys::CustomDriveCount, 2), QString("2"));
    QCOMPARE(SettingsStore::read(SettingKeys::WindowToReopen, 0), QString("0"));
}

// read gives the stored text as it is ("abc"), while value applies the key's rule and gives its
// default ("0"). The file holds a section header and a Preserve=abc line.
void TestSettingsStore::writeReplacesAndIsSeenAtOnce() {
    QVERIFY(SettingsStore::write(SettingKeys::Preserve, "1").ok());
    QVERIFY(SettingsStore::write(SettingKeys::Preserve, "abc").ok());
    QCOMPARE(SettingsStore::read(SettingKeys::Preserve, 0), QString("abc"));
    // Stored as typed; the program reads a depth that is no number as its default.
    QCOMPARE(SettingsStore::value(SettingKeys::Preserve), QString("0"));
    const QByteArray file = TestTree::readFile(SettingsStore::filePath());
    QVERIFY(file.contains("[Quorvel]"));
    QVERIFY(file.contains("Preserve=abc"));
}

// Starts this same binary with the flag handled in main. The child reads only what reached the
// disk, so a value held just in memory would print the default.
void TestSettingsStore::valuesSurviveARestart() {
    QVERIFY(SettingsStore::write(SettingKeys::WindowToReopen, "6").ok());
    // A second program reads the same file.
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {"--print-window-to-reopen"});
    QVERIFY(other.waitForFinished());
    QCOMPARE(QString::fromUtf8(other.readAllStandardOutput()).trimmed(), QString("6"));
}

void TestSettingsStore::firstWriteMakesTheFolder() {
    const QString folder = QFileInfo(SettingsStore::filePath()).path();
    // Removes the whole config folder, so the write has to create it before the value can be read
    // back.
    QDir(folder).removeRecursively();
    QVERIFY(SettingsStore::write(SettingKeys::Extension, "txt").ok());
    QCOMPARE(SettingsStore::read(SettingKeys::Extension, QString("*")), QString("txt"));
}

void TestSettingsStore::textsKeptExactly_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("folder with spaces") << "/home/anna/Kurs Material";
    QTest::newRow("comma") << "a, b";
    QTest::newRow("equals and semicolon") << "x=1;y";
    QTest::newRow("accents") << "Müller/Übung";
    // The 255 characters with codes 1 to 255. Code 0 is left out.
    QString codes;
    for (int c = 1; c < 256; ++c)
        codes.append(QChar(c));
    QTest::newRow("every code 1..255") << codes;
    QTest::newRow("empty") << "";
}

void TestSettingsStore::textsKeptExactly() {
    QFETCH(QString, value);
    QVERIFY(SettingsStore::write(SettingKeys::Snapshot, value).ok());
    // The default "absent" tells an empty stored value from a missing key: the "empty" row must
    // read "", not "absent".
    QCOMPARE(SettingsStore::read(SettingKeys::Snapshot, QString("absent")), value);
}

// Blanks around a number are accepted, while trailing letters or empty text are refused with an
// error.
void TestSettingsStore::toNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "6" << true << 6.0;
    QTest::newRow("blanks") << " 3 " << true << 3.0;
    QTest::newRow("fraction") << "2.5" << true << 2.5;
    QTest::newRow("negative") << "-1" << true << -1.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("number then letters") << "2abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestSettingsStore::toNumber() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const Result<double> r = SettingText::toNumber(text);
    QCOMPARE(r.ok(), ok);
    // On failure, the value is not compared, but the error text must not be empty.
    if (ok)
        QCOMPARE(r.value(), value);
    else
        QVERIFY(!r.error().isEmpty());
}

// Halves round to the even neighbour: 0.5 gives 0 and 1.5 gives 2, while 0.6 gives 1.
void TestSettingsStore::toWholeNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("half to even down") << "0.5" << 0;
    QTest::newRow("half to even up") << "1.5" << 2;
    QTest::newRow("above half") << "0.6" << 1;
}

void TestSettingsStore::toWholeNumber() {
    QFETCH(QString, text);
    QFETCH(int, value);
    // value() is taken without checking ok(), because every row here is a number.
    QCOMPARE(SettingText::toWholeNumber(text).value(), value);
}

// Numbers count as flags: 0 is false and any other number, -1 included, is true. "yes" is refused.
void TestSettingsStore::toFlag_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("value");
    QTest::newRow("True") << "True" << true << true;
    QTest::newRow("False") << "False" << true << false;
    QTest::newRow("zero") << "0" << true << false;
    QTest::newRow("one") << "1" << true << true;
    QTest::newRow("minus one") << "-1" << true << true;
    QTest::newRow("garbage") << "yes" << false << false;
}

void TestSettingsStore::toFlag() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(bool, value);
    const Result<bool> r = SettingText::toFlag(text);
    QCOMPARE(r.ok(), ok);
    if (ok)
        QCOMPARE(r.value(), value);
    // Flags are written as "True" and "False", the same texts toFlag accepts.
    QCOMPARE(SettingText::fromFlag(true), QString("True"));
    QCOMPARE(SettingText::fromFlag(false), QString("False"));
}

void TestSettingsStore::garbageFileGivesDefaultsAndIsNotEmptied() {
    const QByteArray garbage = garbageBytes();
    TestTree::writeFile(SettingsStore::filePath(), garbage);
    // An unreadable file reads as defaults, not as an error.
    QCOMPARE(SettingsStore::read(SettingKeys::Extension, QString("*")), QString("*"));
    const Status s = SettingsStore::write(SettingKeys::Extension, "txt");
    // Either the write is refused, or it kept what was there; the file is never emptied.
    const QByteArray after = TestTree::readFile(SettingsStore::filePath());
    // Both outcomes pass. A refused write must leave the bytes untouched, and an accepted one must
    // leave a non-empty file.
    if (!s.ok())
        QCOMPARE(after, garbage);
    else
        QVERIFY(after.size() > 0);
}

void TestSettingsStore::folderInPlaceOfFile() {
    // mkpath creates a folder at the settings file's own path.
    QDir().mkpath(SettingsStore::filePath());
    QCOMPARE(SettingsStore::read(SettingKeys::WindowToReopen, 0), QString("0"));
    const Status s = SettingsStore::write(SettingKeys::WindowToReopen, "3");
    QVERIFY(!s.ok());
    QVERIFY(!s.error().isEmpty());
    // The failed write leaves the folder where it is.
    QVERIFY(QFileInfo(SettingsStore::filePath()).isDir());
}

void TestSettingsStore::readOnlyFile() {
    QVERIFY(SettingsStore::write(SettingKeys::CustomDriveCount, "4").ok());
    // Root is not stopped by permission bits, so there the folder is mounted read-only instead.
    if (::geteuid() == 0) {
        // Root ignores permission bits; a read-only bind mount of the settings folder
        // stands for a file the user cannot write.
        QUORVEL_REQUIRE_MOUNTS();
        ReadOnlyFolder folder(QFileInfo(SettingsStore::filePath()).path());
        QVERIFY(folder.ok());
        const Status s = SettingsStore::write(SettingKeys::CustomDriveCount, "5");
        // Released before the checks, since a failing QVERIFY returns from the test at once.
        folder.release();
        QVERIFY(!s.ok());
        QCOMPARE(SettingsStore::read(SettingKeys::CustomDriveCount, 2), QString("4"));
        return;
    }
    // Owner read only, so the write must fail and the earlier "4" stays.
    QFile::setPermissions(SettingsStore::filePath(), QFileDevice::ReadOwner);
    const Status s = SettingsStore::write(SettingKeys::CustomDriveCount, "5");
    QVERIFY(!s.ok());
    QCOMPARE(SettingsStore::read(SettingKeys::CustomDriveCount, 2), QString("4"));
    // Write permission is given back, which is reached only if the checks above pass.
    QFile::setPermissions(SettingsStore::filePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Each listed key must have a rule, and its default must round-trip. An absent key reads as the
// default, and writing the default text reads back the same text.
void TestSettingsStore::everyKeyHasARule() {
    for (const char* key :
         {SettingKeys::AllDrives, SettingKeys::WindowToReopen, SettingKeys::CustomDriveCount,
          SettingKeys::OneDriveAtATime, SettingKeys::ThreeDrivesAtATime,
          SettingKeys::FiveDrivesAtATime, SettingKeys::CustomDrivesAtATime, SettingKeys::Preserve,
          SettingKeys::Extension, SettingKeys::LastFolder, SettingKeys::Snapshot,
          SettingKeys::Verify}) {
        const SettingRule* rule = settingRule(key);
        QVERIFY2(rule, key);
        // The default is what an absent key reads as, and it keeps the key's own rule.
        QCOMPARE(SettingsStore::value(key), QString::fromLatin1(rule->defaultText));
        QVERIFY(SettingsStore::write(key, QString::fromLatin1(rule->defaultText)).ok());
        QCOMPARE(SettingsStore::value(key), QString::fromLatin1(rule->defaultText));
    }
}

void TestSettingsStore::valuesOutsideTheirRuleReadAsDefault_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    // Rows where value() gives back the stored text show that it passes the key's rule, while rows
    // giving a different text show the key's default. For example, WindowToReopen keeps "3" and
    // "6" but gives "0" for "5", "6.5" and "6e300", and CustomDriveCount keeps " 7 " with its
    // blanks but gives "2" for "-1".
    QTest::newRow("window to reopen banana") << SettingKeys::WindowToReopen << "banana"
                                             << "0";
    QTest::newRow("window to reopen 5") << SettingKeys::WindowToReopen << "5"
                                        << "0";
    QTest::newRow("window to reopen 6.5") << SettingKeys::WindowToReopen << "6.5"
                                          << "0";
    QTest::newRow("window to reopen huge") << SettingKeys::WindowToReopen << "6e300"
                                           << "0";
    QTest::newRow("window to reopen 6") << SettingKeys::WindowToReopen << "6"
                                        << "6";
    QTest::newRow("window to reopen 3") << SettingKeys::WindowToReopen << "3"
                                        << "3";
    QTest::newRow("custom drive count huge") << SettingKeys::CustomDriveCount << "999999999999"
                                             << "2";
    QTest::newRow("custom drive count below 0") << SettingKeys::CustomDriveCount << "-1"
                                                << "2";
    QTest::newRow("custom drive count letters") << SettingKeys::CustomDriveCount << "abc"
                                                << "2";
    QTest::newRow("custom drive count 255 kept") << SettingKeys::CustomDriveCount << "255"
                                                 << "255";
    QTest::newRow("custom drive count as typed") << SettingKeys::CustomDriveCount << " 7 "
                                                 << " 7 ";
    QTest::newRow("Preserve letters") << SettingKeys::Preserve << "abc"
                                      << "0";
    QTest::newRow("Preserve 3") << SettingKeys::Preserve << "3"
                                << "3";
    QTest::newRow("Preserve as the box reads it") << SettingKeys::Preserve << " 2nd"
                                                  << " 2nd";
    QTest::newRow("Preserve huge") << SettingKeys::Preserve << "1e300"
                                   << "0";
    // The boolean keys have their own defaults: "yes" reads as "1" for OneDriveAtATime but as "0"
    // for AllDrives, and "maybe" reads as "1" for Verify.
    QTest::newRow("one at a time yes") << SettingKeys::OneDriveAtATime << "yes"
                                       << "1";
    QTest::newRow("three at a time True") << SettingKeys::ThreeDrivesAtATime << "True"
                                          << "True";
    QTest::newRow("five at a time empty") << SettingKeys::FiveDrivesAtATime << ""
                                          << "0";
    QTest::newRow("AllDrives yes") << SettingKeys::AllDrives << "yes"
                                   << "0";
    QTest::newRow("AllDrives 2 is on") << SettingKeys::AllDrives << "2"
                                       << "2";
    QTest::newRow("AllDrives 1") << SettingKeys::AllDrives << "1"
                                 << "1";
    QTest::newRow("Verify maybe") << SettingKeys::Verify << "maybe"
                                  << "1";
    QTest::newRow("Verify False") << SettingKeys::Verify << "False"
                                  << "False";
    QTest::newRow("Extension any text") << SettingKeys::Extension << "t=x;y"
                                        << "t=x;y";
}

void TestSettingsStore::valuesOutsideTheirRuleReadAsDefault() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, read);
    // The store takes keys as const char*, so the row's key text is converted to Latin-1 bytes
    // first.
    const QByteArray name = key.toLatin1();
    QVERIFY(SettingsStore::write(name.constData(), stored).ok());
    // value() applies the rule, while read() below returns the raw text, so the two can differ for
    // the same key.
    QCOMPARE(SettingsStore::value(name.constData()), read);
    // The stored text itself stays until the program writes the key again.
    QCOMPARE(SettingsStore::read(name.constData(), QString("absent")), stored);
}

void TestSettingsStore::damagedFileIsMovedAsideOnce_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("garbage") << garbageBytes();
    // A valid start followed by 2048 NUL bytes, so the file does not become usable just because
    // its first lines parse.
    QTest::newRow("NUL tail") << QByteArray("[Quorvel]\nForm3Start=6\nText1=4\n") +
                                     QByteArray(2048, '\0');
    QTest::newRow("not UTF-8") << QByteArray("[Quorvel]\nLastFolder=/home/\xff\xfe\n");
}

void TestSettingsStore::damagedFileIsMovedAsideOnce() {
    QFETCH(QByteArray, content);
    TestTree::writeFile(SettingsStore::filePath(), content);

    // checkAtStart moves a damaged file aside rather than deleting or overwriting it.
    const SettingsCheck check = SettingsStore::checkAtStart();

    QCOMPARE(check.outcome, SettingsCheck::Outcome::MovedAside);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The moved copy is named by the settings path plus ".damaged-" and today's ISO date
    // (YYYY-MM-DD).
    QCOMPARE(check.movedTo, SettingsStore::filePath() + ".damaged-" + today);
    QCOMPARE(TestTree::readFile(check.movedTo), content);
    QVERIFY(!QFileInfo::exists(SettingsStore::filePath()));
    QVERIFY2(check.notice.contains(check.movedTo), qPrintable(check.notice));
    // Defaults from here on, and a fresh file that takes writes.
    QCOMPARE(SettingsStore::value(SettingKeys::WindowToReopen), QString("0"));
    QVERIFY(SettingsStore::write(SettingKeys::CustomDriveCount, "4").ok());
    QCOMPARE(SettingsStore::value(SettingKeys::CustomDriveCount), QString("4"));
    // The fresh file holds only the key written since, with nothing carried over from the damaged
    // one.
    QCOMPARE(TestTree::readFile(SettingsStore::filePath()), QByteArray("[Quorvel]\nText1=4\n"));
    // The next start finds nothing to mend.
    const SettingsCheck again = SettingsStore::checkAtStart();
    QCOMPARE(again.outcome, SettingsCheck::Outcome::Fine);
    QVERIFY(again.notice.isEmpty());
    // A second damaged file the same day is kept beside the first, not over it.
    TestTree::writeFile(SettingsStore::filePath(), content);
    const SettingsCheck second = SettingsStore::checkAtStart();
    // A second move on the same day adds "-2", so the first copy stays whole and two moved-aside
    // files exist.
    QCOMPARE(second.movedTo, check.movedTo + "-2");
    QCOMPARE(TestTree::readFile(check.movedTo), content);
    QCOMPARE(asideFiles().size(), 2);
}

void TestSettingsStore::unwritableFileKeepsTheSessionsValues_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("folder in its place") << "folder" << QByteArray();
    // The content here is valid, so only the read-only folder makes the file unwritable.
    QTest::newRow("read-only folder") << "read-only" << QByteArray("[Quorvel]\nText1=4\n");
    // It cannot be moved aside either: left as it is, the defaults for this session.
    QTest::newRow("damaged, in a read-only folder") << "read-only" << garbageBytes();
}

void TestSettingsStore::unwritableFileKeepsTheSessionsValues() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    const QString path = SettingsStore::filePath();
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (kind == "folder") {
        QDir().mkpath(path);
    } else {
        TestTree::writeFile(path, content);
        readOnly = std::make_unique<ReadOnlyFolder>(QFileInfo(path).path());
        // Skips where a read-only folder cannot be set up.
        if (!readOnly->ok())
            QSKIP("the settings folder cannot be made read-only here");
    }

    // Every store call is made while the folder is still read-only. The guard is reset before any
    // check, so the folder becomes writable again even if a check fails.
    const SettingsCheck check = SettingsStore::checkAtStart();
    const bool written = SettingsStore::write(SettingKeys::CustomDriveCount, "5").ok();
    const QString readBack = SettingsStore::value(SettingKeys::CustomDriveCount);
    const QString preserve = SettingsStore::value(SettingKeys::Preserve);
    readOnly.reset();

    // The notice must name the path the user has to look at.
    QCOMPARE(check.outcome, SettingsCheck::Outcome::Unwritable);
    QVERIFY2(check.notice.contains(path), qPrintable(check.notice));
    // The windows' writes succeed for this session, and are seen by the next read.
    QVERIFY(written);
    QCOMPARE(readBack, QString("5"));
    // Preserve was never written and reads as its default "0", even in the row whose file holds
    // other keys.
    QCOMPARE(preserve, QString("0"));
    if (kind == "folder")
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(TestTree::readFile(path), content);
    // Neither the folder nor the file on disk was touched, and no moved-aside copy was made.
    QVERIFY(asideFiles().isEmpty());
}

void TestSettingsStore::writeReplacesTheFileWhole() {
    QVERIFY(SettingsStore::write(SettingKeys::CustomDriveCount, "4").ok());
    const QByteArray name = QFile::encodeName(SettingsStore::filePath());
    struct stat before {};
    QCOMPARE(::stat(name.constData(), &before), 0);
    QVERIFY(SettingsStore::write(SettingKeys::CustomDriveCount, "5").ok());
    struct stat after {};
    QCOMPARE(::stat(name.constData(), &after), 0);
    // A new file renamed over the old: a crash before the rename leaves the old one whole.
    QVERIFY(before.st_ino != after.st_ino);
    QCOMPARE(TestTree::readFile(SettingsStore::filePath()), QByteArray("[Quorvel]\nText1=5\n"));
    const QFileInfo file(SettingsStore::filePath());
    // The only entry in the folder, hidden files included, is the settings file, so no temporary
    // file remains.
    QCOMPARE(QDir(file.path()).entryList(QDir::Files | QDir::Hidden), QStringList{file.fileName()});
}

// A hand-written main, so that the flag valuesSurviveARestart passes makes the binary print
// WindowToReopen and exit instead of running the tests.
int main(int argc, char** argv) {
    // A QCoreApplication exists before either path, since the tests use QProcess and
    // applicationFilePath.
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--print-window-to-reopen") {
        printf("%s\n", qPrintable(SettingsStore::read(SettingKeys::WindowToReopen, 0)));
        return 0;
    }
    TestSettingsStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_SettingsStore.moc"
