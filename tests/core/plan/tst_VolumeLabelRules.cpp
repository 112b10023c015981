// SPDX-License-Identifier: GPL-3.0-or-later

// The label rules of the file systems sticks are formatted with, as one table, checked
// against the tools that make those file systems: mkfs.fat and mkfs.exfat refuse what the
// rules refuse (where the rules are not stricter on purpose), and a label the rules let
// through is written and read back exactly as the rules say.
#include "core/plan/VolumeLabelRules.h"
#include "support/TestMounts.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct ToolRun {
    bool ok = false;
    QString output;
};

ToolRun runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    const bool finished = p.waitForFinished(60000);
    return {finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
            QString::fromUtf8(p.readAll())};
}

QString mkfsFor(const QString& type) {
    return QStandardPaths::findExecutable(type == QLatin1String("vfat") ? "mkfs.fat" : "mkfs.exfat",
                                          {"/usr/sbin", "/sbin", "/usr/bin"});
}

QStringList mkfsArgs(const QString& type, const QString& label, const QString& image) {
    QStringList args;
    if (type == QLatin1String("vfat"))
        args << "-F"
             << "32";
    if (!label.isEmpty())
        args << (type == QLatin1String("vfat") ? "-n" : "-L") << label;
    return args << image;
}

// A label as a row name shows it, control characters spelt out.
QByteArray shown(QString label) {
    return label.replace('\t', QStringLiteral("\\t")).replace('\n', QStringLiteral("\\n")).toUtf8();
}

// The label blkid reads from a file system, probed afresh (no cache).
QString blkidLabel(const QString& imageOrDevice) {
    return runTool("blkid", {"-p", "-s", "LABEL", "-o", "value", imageOrDevice}).output.trimmed();
}

} // namespace

class TestVolumeLabelRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void labels_data();
    void labels();
    void mkfsAgrees_data() { labels_data(); }
    void mkfsAgrees();
    void mountedStickShowsTheLabel_data();
    void mountedStickShowsTheLabel();

private:
    QTemporaryDir m_dir;
};

void TestVolumeLabelRules::initTestCase() {
    QVERIFY(m_dir.isValid());
    QCOMPARE(VolumeLabelRules::forType("ntfs"), nullptr);
    QCOMPARE(VolumeLabelRules::table().first().type, QString("vfat"));
}

void TestVolumeLabelRules::labels_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("label");
    // The label as written; null when refused.
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("rule");
    // Whether mkfs refuses a label the rules refuse. Where it does not, the rules are
    // stricter on purpose: non-ASCII on FAT does not read back alike everywhere, and exFAT
    // labels follow exFAT's file name rules, which mkfs.exfat does not check.
    QTest::addColumn<bool>("mkfsRefuses");
    const QString refused;
    const auto takes = [](const char* type, const QString& label, const QString& written) {
        QTest::addRow("%s takes \"%s\"", type, shown(label).constData())
            << type << label << written << QString() << false;
    };
    const auto refuses = [&refused](const char* type, const QString& label, const QString& rule,
                                    bool mkfsRefuses) {
        QTest::addRow("%s refuses \"%s\"", type, shown(label).constData())
            << type << label << refused << rule << mkfsRefuses;
    };

    takes("vfat", "KURS 2026", "KURS 2026");
    takes("vfat", "kurs 2026", "KURS 2026");
    takes("vfat", "Ab-_!#$%&()", "AB-_!#$%&()");
    takes("vfat", "@^~{}`'", "@^~{}`'");
    takes("vfat", "", "");
    refuses("vfat", "KURSMATERIAL",
            "FAT32 labels hold at most 11 characters: \"KURSMATERIAL\" has 12.", true);
    for (const QChar c : QStringLiteral("*?.,;:/\\|+=<>[]\""))
        refuses("vfat", QStringLiteral("KURS") + c + QStringLiteral("1"),
                QStringLiteral("FAT32 labels cannot hold \"%1\" (none of * ? . , ; : / \\ | + = < "
                               "> [ ] \").")
                    .arg(c),
                true);
    refuses("vfat", "KURS\t1", "FAT32 labels cannot hold control characters", true);
    refuses("vfat", "ÄRZTE",
            "FAT32 labels take only the letters A to Z, digits, spaces and "
            "ASCII punctuation, not \"Ä\"; exFAT labels can hold it.",
            false);

    takes("exfat", "Kurs 2026", "Kurs 2026");
    takes("exfat", "Kurs.2026", "Kurs.2026");
    takes("exfat", "[A],B;C+D=E", "[A],B;C+D=E");
    takes("exfat", "Übung ä", "Übung ä");
    takes("exfat", "ÄÄÄÄÄÄÄÄÄÄÄ", "ÄÄÄÄÄÄÄÄÄÄÄ");
    takes("exfat", "😀😀😀😀😀", "😀😀😀😀😀");
    refuses("exfat", "😀😀😀😀😀😀",
            "exFAT labels hold at most 11 UTF-16 units (an emoji takes two): \"😀😀😀😀😀😀\" "
            "needs 12.",
            true);
    refuses("exfat", "Kursmaterial", "exFAT labels hold at most 11 UTF-16 units", true);
    for (const QChar c : QStringLiteral("\"*/:<>?\\|"))
        refuses(
            "exfat", QStringLiteral("Kurs") + c + QStringLiteral("1"),
            QStringLiteral("exFAT labels cannot hold \"%1\" (none of \" * / : < > ? \\ |).").arg(c),
            false);
    refuses("exfat", "Kurs\n1", "exFAT labels cannot hold control characters", false);
}

void TestVolumeLabelRules::labels() {
    QFETCH(QString, type);
    QFETCH(QString, label);
    QFETCH(QString, written);
    QFETCH(QString, rule);
    const Result<QString> checked = VolumeLabelRules::forType(type)->check(label);
    QCOMPARE(checked.ok(), !written.isNull());
    if (checked)
        QCOMPARE(checked.value(), written);
    else
        QVERIFY2(checked.error().startsWith(rule), qPrintable(checked.error()));
}

// The real tools on an image file (no root needed): what the rules let through, mkfs writes
// and blkid reads back as written; what they refuse, mkfs refuses too where it checks.
void TestVolumeLabelRules::mkfsAgrees() {
    QFETCH(QString, type);
    QFETCH(QString, label);
    QFETCH(QString, written);
    QFETCH(bool, mkfsRefuses);
    const QString mkfs = mkfsFor(type);
    if (mkfs.isEmpty() || QStandardPaths::findExecutable("blkid", {"/usr/sbin", "/sbin"}).isEmpty())
        QSKIP("mkfs.fat, mkfs.exfat or blkid is not installed (dosfstools, exfatprogs)");
    if (written.isNull() && !mkfsRefuses)
        QSKIP("the rules are stricter than mkfs here on purpose");
    const QString image = m_dir.filePath("label.img");
    QFile::remove(image);
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(64) << 20));
    file.close();
    const ToolRun made = runTool(mkfs, mkfsArgs(type, written.isNull() ? label : written, image));
    if (written.isNull()) {
        QVERIFY2(!made.ok, qPrintable(made.output));
        return;
    }
    QVERIFY2(made.ok, qPrintable(made.output));
    QCOMPARE(blkidLabel(image), written);
}

void TestVolumeLabelRules::mountedStickShowsTheLabel_data() {
    QTest::addColumn<int>("fileSystem");
    QTest::addColumn<QString>("label");
    QTest::newRow("FAT32") << int(ScopedMount::FileSystem::Fat32) << "kurs 2026";
    QTest::newRow("exFAT") << int(ScopedMount::FileSystem::ExFat) << "Übung.26😀";
}

// As a formatted stick is used: the image is mounted through the user-space driver the
// tests use for it, written to, and its device shows the label the rules gave.
void TestVolumeLabelRules::mountedStickShowsTheLabel() {
    QFETCH(int, fileSystem);
    QFETCH(QString, label);
    const auto kind = static_cast<ScopedMount::FileSystem>(fileSystem);
    QUORVEL_REQUIRE_MOUNT_OF(kind);
    const QString type = kind == ScopedMount::FileSystem::Fat32 ? "vfat" : "exfat";
    const Result<QString> written = VolumeLabelRules::forType(type)->check(label);
    QVERIFY2(written.ok(), qPrintable(written.error()));
    auto stick = kind == ScopedMount::FileSystem::Fat32
                     ? ScopedMount::fatImage(qint64(64) << 20, written.value())
                     : ScopedMount::exfatImage(qint64(64) << 20, written.value());
    QVERIFY2(stick, qPrintable(ScopedMount::lastError()));
    QFile probe(stick->path() + "/probe.txt");
    QVERIFY(probe.open(QIODevice::WriteOnly));
    QCOMPARE(probe.write("written"), qint64(7));
    probe.close();
    QCOMPARE(blkidLabel(stick->device()), written.value());
}

QTEST_GUILESS_MAIN(TestVolumeLabelRules)
#include "tst_VolumeLabelRules.moc"
