#include "core/settings/SettingsStore.h"
#include "support/TestTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include "support/TestMounts.h"

#include <sys/mount.h>
#include <unistd.h>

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
};

void TestSettingsStore::init() {
    const QString path = SettingsStore::filePath();
    QFileInfo info(path);
    if (info.isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

void TestSettingsStore::fileLivesInConfigHome() {
    QCOMPARE(SettingsStore::filePath(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Venmarrow.ini");
}

void TestSettingsStore::absentKeyGivesDefault() {
    QCOMPARE(SettingsStore::read(SettingKeys::Extension, QString("*")), QString("*"));
    QCOMPARE(SettingsStore::read(SettingKeys::Text1, 2), QString("2"));
    QCOMPARE(SettingsStore::read(SettingKeys::Form3Start, 0), QString("0"));
}

void TestSettingsStore::writeReplacesAndIsSeenAtOnce() {
    QVERIFY(SettingsStore::write(SettingKeys::Preserve, "1").ok());
    QVERIFY(SettingsStore::write(SettingKeys::Preserve, "abc").ok());
    QCOMPARE(SettingsStore::read(SettingKeys::Preserve, 0), QString("abc"));
    const QByteArray file = TestTree::readFile(SettingsStore::filePath());
    QVERIFY(file.contains("[Quorvel]"));
    QVERIFY(file.contains("Preserve=abc"));
}

void TestSettingsStore::valuesSurviveARestart() {
    QVERIFY(SettingsStore::write(SettingKeys::Form3Start, "6").ok());
    // A second program reads the same file.
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {"--print-form3start"});
    QVERIFY(other.waitForFinished());
    QCOMPARE(QString::fromUtf8(other.readAllStandardOutput()).trimmed(), QString("6"));
}

void TestSettingsStore::firstWriteMakesTheFolder() {
    const QString folder = QFileInfo(SettingsStore::filePath()).path();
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
    QString codes;
    for (int c = 1; c < 256; ++c)
        codes.append(QChar(c));
    QTest::newRow("every code 1..255") << codes;
    QTest::newRow("empty") << "";
}

void TestSettingsStore::textsKeptExactly() {
    QFETCH(QString, value);
    QVERIFY(SettingsStore::write(SettingKeys::Snapshot, value).ok());
    QCOMPARE(SettingsStore::read(SettingKeys::Snapshot, QString("absent")), value);
}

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
    if (ok)
        QCOMPARE(r.value(), value);
    else
        QVERIFY(!r.error().isEmpty());
}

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
    QCOMPARE(SettingText::toWholeNumber(text).value(), value);
}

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
    QCOMPARE(SettingText::fromFlag(true), QString("True"));
    QCOMPARE(SettingText::fromFlag(false), QString("False"));
}

void TestSettingsStore::garbageFileGivesDefaultsAndIsNotEmptied() {
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 131 + 7) % 256));
    TestTree::writeFile(SettingsStore::filePath(), garbage);
    QCOMPARE(SettingsStore::read(SettingKeys::Extension, QString("*")), QString("*"));
    const Status s = SettingsStore::write(SettingKeys::Extension, "txt");
    // Either the write is refused, or it kept what was there; the file is never emptied.
    const QByteArray after = TestTree::readFile(SettingsStore::filePath());
    if (!s.ok())
        QCOMPARE(after, garbage);
    else
        QVERIFY(after.size() > 0);
}

void TestSettingsStore::folderInPlaceOfFile() {
    QDir().mkpath(SettingsStore::filePath());
    QCOMPARE(SettingsStore::read(SettingKeys::Form3Start, 0), QString("0"));
    const Status s = SettingsStore::write(SettingKeys::Form3Start, "3");
    QVERIFY(!s.ok());
    QVERIFY(!s.error().isEmpty());
    QVERIFY(QFileInfo(SettingsStore::filePath()).isDir());
}

void TestSettingsStore::readOnlyFile() {
    QVERIFY(SettingsStore::write(SettingKeys::Text1, "4").ok());
    if (::geteuid() == 0) {
        // Root ignores permission bits; a read-only bind mount of the settings folder
        // stands for a file the user cannot write.
        QUORVEL_REQUIRE_MOUNTS();
        const QByteArray folder = QFile::encodeName(QFileInfo(SettingsStore::filePath()).path());
        QVERIFY(::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0);
        QVERIFY(::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                        nullptr) == 0);
        const Status s = SettingsStore::write(SettingKeys::Text1, "5");
        ::umount2(folder.constData(), MNT_DETACH);
        QVERIFY(!s.ok());
        QCOMPARE(SettingsStore::read(SettingKeys::Text1, 2), QString("4"));
        return;
    }
    QFile::setPermissions(SettingsStore::filePath(), QFileDevice::ReadOwner);
    const Status s = SettingsStore::write(SettingKeys::Text1, "5");
    QVERIFY(!s.ok());
    QCOMPARE(SettingsStore::read(SettingKeys::Text1, 2), QString("4"));
    QFile::setPermissions(SettingsStore::filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--print-form3start") {
        printf("%s\n", qPrintable(SettingsStore::read(SettingKeys::Form3Start, 0)));
        return 0;
    }
    TestSettingsStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_SettingsStore.moc"
