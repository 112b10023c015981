// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/FileSystemRules.h"

#include <QtTest>

// Tests the per-file-system rules that FileSystemRules::forType picks from a type string. It
// checks which names each type accepts, which sizes are too large, which later destinations differ
// from an earlier one only in case, and when a file on the drive still counts as unchanged against
// its source. Each check is a _data slot that builds rows and a matching slot that fetches one row
// and asks forType(type) for the answer, so no state is shared between rows.
class TestFileSystemRules : public QObject {
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void largestFile_data();
    void largestFile();
    void caseTwins_data();
    void caseTwins();
    void unchangedFile_data();
    void unchangedFile();
};

void TestFileSystemRules::names_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("allowed");
    // Every Windows-reserved mark is here, along with a trailing dot, a trailing space, an
    // embedded tab and a name of control bytes only, so one list covers each reason a Windows file
    // system refuses a name.
    const QList<QByteArray> windowsRefuses{"a:b",    "q?.txt", "star*",   "say\"hi\"",
                                           "<x>",    "pipe|",  "back\\",  "dot.",
                                           "space ", "tab\tx", "\x7f\x01"};
    for (const char* type : {"vfat", "exfat", "ntfs"})
        for (const QByteArray& name : windowsRefuses)
            QTest::addRow("%s refuses %s", type, name.constData()) << type << name << false;
    for (const char* type : {"vfat", "exfat", "ntfs", "ext4"}) {
        QTest::addRow("%s takes a plain name", type) << type << QByteArray("Kurs 2026.pdf") << true;
        QTest::addRow("%s takes a hidden name", type) << type << QByteArray(".hidden") << true;
        QTest::addRow("%s takes umlauts", type) << type << QByteArray("Übung ä.txt") << true;
    }
    // The same list is taken whole by ext4, which shows the refusals belong to the type rather
    // than to every file system.
    for (const QByteArray& name : windowsRefuses)
        QTest::addRow("ext4 takes %s", name.constData()) << "ext4" << name << true;
    // Device names only trouble FAT, with or without an extension.
    for (const char* device : {"CON", "nul.txt", "Aux.tar.gz", "PRN", "COM1", "lpt9.log"}) {
        QTest::addRow("vfat refuses %s", device) << "vfat" << QByteArray(device) << false;
        QTest::addRow("exfat takes %s", device) << "exfat" << QByteArray(device) << true;
    }
    // These only resemble device names: a number other than the listed ones, a longer word, a
    // longer stem before the dot, or a bare LPT. Together with Aux.tar.gz being refused, they show
    // that the match is on the whole stem before the first dot.
    for (const char* notDevice : {"COM0", "COM10", "CONSOLE", "nulls.txt", "LPT"})
        QTest::addRow("vfat takes %s", notDevice) << "vfat" << QByteArray(notDevice) << true;
    // 255 UTF-16 units on the Windows file systems, 255 bytes on Linux's.
    const QByteArray longUmlauts = QString(200, QChar(0xE4)).toUtf8(); // 400 bytes
    // 200 copies of U+00E4 are 200 UTF-16 units but 400 UTF-8 bytes, so this one name falls under
    // the 255 limit by one measure and over it by the other.
    QTest::newRow("exfat takes 200 umlauts") << "exfat" << longUmlauts << true;
    QTest::newRow("ext4 refuses 400 bytes") << "ext4" << longUmlauts << false;
    // 256 and 255 ASCII letters put the unit limit exactly at 255.
    QTest::newRow("exfat refuses 256 units") << "exfat" << QByteArray(256, 'a') << false;
    QTest::newRow("exfat takes 255 units") << "exfat" << QByteArray(255, 'a') << true;
    // A slash and a bare .. are refused even by types that take every reserved mark, checked here
    // on one type each.
    QTest::newRow("nothing takes a slash") << "ext4" << QByteArray("a/b") << false;
    QTest::newRow("nothing takes ..") << "exfat" << QByteArray("..") << false;
}

void TestFileSystemRules::names() {
    QFETCH(QString, type);
    QFETCH(QByteArray, name);
    QFETCH(bool, allowed);
    QCOMPARE(FileSystemRules::forType(type).allowsName(name), allowed);
}

void TestFileSystemRules::largestFile_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("tooLarge");
    // 2^32 = 4294967296 bytes; together with the row after, it puts the FAT32 limit exactly one
    // byte below this.
    const qint64 fourGiB = Q_INT64_C(1) << 32;
    QTest::newRow("FAT32 takes 4 GiB less a byte") << "vfat" << fourGiB - 1 << false;
    QTest::newRow("FAT32 refuses 4 GiB") << "vfat" << fourGiB << true;
    QTest::newRow("exFAT takes 4 GiB") << "exfat" << fourGiB << false;
    // 100 × 2^32 still fits in qint64, so a very large size is checked without overflow.
    QTest::newRow("NTFS takes 100 GiB") << "ntfs" << 100 * fourGiB << false;
    QTest::newRow("ext4 takes 4 GiB") << "ext4" << fourGiB << false;
}

void TestFileSystemRules::largestFile() {
    QFETCH(QString, type);
    QFETCH(qint64, size);
    QFETCH(bool, tooLarge);
    QCOMPARE(FileSystemRules::forType(type).fileTooLarge(size), tooLarge);
}

void TestFileSystemRules::caseTwins_data() {
    QTest::addColumn<QList<QByteArray>>("destinations");
    QTest::addColumn<QList<int>>("twins");
    QTest::newRow("a later spelling of one name")
        << QList<QByteArray>{"A.txt", "b.txt", "a.txt"} << QList<int>{2};
    // Two identical byte strings are one place written twice, not a twin, so nothing is marked.
    QTest::newRow("the same place twice is no twin")
        << QList<QByteArray>{"a.txt", "a.txt"} << QList<int>{};
    // Index 2 is marked for folding onto Docs, but docs/b stays unmarked because b is a distinct
    // name under the merged folder.
    QTest::newRow("folders of two spellings merge, distinct files in them too")
        << QList<QByteArray>{"Docs", "Docs/a", "docs", "docs/b"} << QList<int>{2};
    // docs/A folds onto Docs/a in both its folder and its name, so it is marked as well as its
    // folder.
    QTest::newRow("one file in two spellings of a folder")
        << QList<QByteArray>{"Docs", "Docs/a", "docs", "docs/A"} << QList<int>{2, 3};
    QTest::newRow("umlauts fold") << QList<QByteArray>{"Ärger", "ärger"} << QList<int>{1};
    // Folding applies to the whole path, so equal names in different folders never meet.
    QTest::newRow("same name in other folders")
        << QList<QByteArray>{"x/read.me", "y/READ.ME"} << QList<int>{};
}

void TestFileSystemRules::caseTwins() {
    QFETCH(QList<QByteArray>, destinations);
    QFETCH(QList<int>, twins);
    const std::vector<bool> found = laterCaseTwins(destinations);
    QList<int> marked;
    // The vector of flags, one per destination, becomes a list of marked indices so the comparison
    // reads as a list of indices.
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i])
            marked.append(static_cast<int>(i));
    QCOMPARE(marked, twins);
}

void TestFileSystemRules::unchangedFile_data() {
    // What the drive has against what the source has: size and modification time.
    QTest::addColumn<QString>("type");
    QTest::addColumn<qint64>("sizeOnDrive");
    // Drive time minus source time, in nanoseconds; the rows use both signs.
    QTest::addColumn<qint64>("apartNs");
    QTest::addColumn<bool>("unchanged");
    const qint64 ms = 1'000'000;
    QTest::newRow("ext4, the same") << "ext4" << qint64(100) << qint64(0) << true;
    QTest::newRow("ext4, older by a nanosecond") << "ext4" << qint64(100) << qint64(-1) << false;
    QTest::newRow("ext4, newer by a second") << "ext4" << qint64(100) << 1000 * ms << false;
    QTest::newRow("ext4, size differs") << "ext4" << qint64(99) << qint64(0) << false;
    // The tolerance rows pin the edges: exFAT takes +5 ms but refuses −15 ms, and FAT32 takes −1.9
    // s but refuses +2.1 s.
    QTest::newRow("exFAT, 5 ms apart") << "exfat" << qint64(100) << 5 * ms << true;
    QTest::newRow("exFAT, 15 ms apart") << "exfat" << qint64(100) << -15 * ms << false;
    QTest::newRow("FAT32, 1.9 s apart") << "vfat" << qint64(100) << -1900 * ms << true;
    QTest::newRow("FAT32, 2.1 s apart") << "vfat" << qint64(100) << 2100 * ms << false;
    QTest::newRow("FAT32, size differs") << "vfat" << qint64(101) << qint64(0) << false;
}

void TestFileSystemRules::unchangedFile() {
    QFETCH(QString, type);
    QFETCH(qint64, sizeOnDrive);
    QFETCH(qint64, apartNs);
    QFETCH(bool, unchanged);
    // A large nanosecond value with nonzero sub-millisecond digits, so any rounding to coarse
    // timestamps is actually exercised.
    const qint64 source = Q_INT64_C(1'765'000'000'123'456'789);
    // The arguments are the drive size, the drive time, the source size (always 100 here) and the
    // source time.
    QCOMPARE(
        FileSystemRules::forType(type).looksUnchanged(sizeOnDrive, source + apartNs, 100, source),
        unchanged);
}

QTEST_GUILESS_MAIN(TestFileSystemRules)
#include "tst_FileSystemRules.moc"
