// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/drives/DriveListHost.h"
#include "core/drives/DriveListing.h"
#include "core/report/ErrorReport.h"
#include "core/settings/SettingsStore.h"
#include "support/DriveOptionCaptions.h"
#include "support/FakeVolumes.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <stdexcept>

namespace {
// Records what a listing does to its window, in order.
class RecordingHost : public DriveListHost {
public:
    // The list the listing fills. Tests may put a row in it beforehand to see whether that row is
    // replaced or kept.
    DriveList list;
    // Each call from the listing, in order: "caption" with the caption text, and "rebuild N",
    // where N is the number of checked rows at the moment the plan was rebuilt.
    QStringList calls;

    DriveList& driveList() override { return list; }
    void setDriveOptionShown(bool allShown) override {
        calls << QString("caption ") + (allShown ? kShowOnlyUsbCaption : kSeeMyDriveCaption);
    }
    void rebuildPlan() override { calls << "rebuild " + QString::number(list.checkedCount()); }

    // One string per row as root|label|checked, for example "/media/cdrom/|PHOTOS|"; an unchecked
    // row has an empty last field.
    QStringList rows() const {
        QStringList out;
        for (const DriveRow& r : list.rows())
            out << QStringLiteral("%1|%2|%3").arg(r.root, r.label, r.checked ? "checked" : "");
        return out;
    }
};

// Drives C (fixed), D (optical), E and F (removable), as this system names them.
QList<FakeVolumes::Drive> fourDrives() {
    // Only E and F are removable, and F has no label, so a listing of removable drives alone
    // yields two checked rows.
    return {{"/", DriveType::Fixed, "System"},
            {"/media/cdrom/", DriveType::Optical, "PHOTOS"},
            {"/media/anna/E/", DriveType::Removable, "STICK E"},
            {"/media/anna/F/", DriveType::Removable, ""}};
}

// The report of a listing, whatever source line found the failure.
bool isReport(const QString& text, const QString& command, const QString& reason) {
    // Escapes the reason and the report's fixed text so they match literally, then captures the
    // digits that follow " at line ".
    const QRegularExpression form(
        "^" + QRegularExpression::escape(reason + "\n" + kReportPrefix + command + " at line ") +
        "(\\d+)\n");
    const QRegularExpressionMatch match = form.match(text);
    // The captured number is passed back to errorReportText. The whole text must therefore equal a
    // real report for some line, without the test fixing which line.
    return match.hasMatch() && text == errorReportText(reason, command, match.captured(1).toInt());
}
} // namespace

class TestDrives : public QObject {
    Q_OBJECT
private slots:
    void init();
    void listing_data();
    void listing();
    void stepsInOrder();
    void unreadableOptionIsNeverReported();
    void driveGoneWhileListedIsLeftOut();
    void failedLabelLeavesItEmpty();
    void unexpectedFailureEndsTheListing();
    void unreadableDriveTable();
    void sourceWindowListingReportsUnderItsOwnName();
};

void TestDrives::init() {
    // Removing the settings file before each test leaves the AllDrives option unstored unless the
    // test writes it.
    QFile::remove(SettingsStore::filePath());
}

void TestDrives::listing_data() {
    QTest::addColumn<QString>("allDrives"); // empty: not stored
    QTest::addColumn<QList<FakeVolumes::Drive>>("table");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("caption");

    const QString usbOnly = kShowOnlyUsbCaption;
    const QString seeMine = kSeeMyDriveCaption;
    // The "/media/old/" row that listing() adds beforehand never appears in the expected rows, so
    // each row also checks that the list is replaced.
    QTest::newRow("option absent: removable drives, checked")
        << "" << fourDrives()
        << QStringList{"/media/anna/E/|STICK E|checked", "/media/anna/F/||checked"} << seeMine;
    QTest::newRow("option off") << "0" << fourDrives()
                                << QStringList{"/media/anna/E/|STICK E|checked",
                                               "/media/anna/F/||checked"}
                                << seeMine;
    QTest::newRow("option on: every drive, only removable ones checked")
        << "1" << fourDrives()
        << QStringList{"/|System|", "/media/cdrom/|PHOTOS|", "/media/anna/E/|STICK E|checked",
                       "/media/anna/F/||checked"}
        << usbOnly;
    QTest::newRow("no removable drive")
        << "0" << QList<FakeVolumes::Drive>{{"/", DriveType::Fixed, "System"}} << QStringList()
        << seeMine;
    // A value that is not a number counts as off, without a report.
    QTest::newRow("unreadable option")
        << "yes" << fourDrives()
        << QStringList{"/media/anna/E/|STICK E|checked", "/media/anna/F/||checked"} << seeMine;
    // 1e999 lies beyond the range of a double, so it is no finite number and counts as off, like
    // an unreadable value.
    QTest::newRow("option not a finite number")
        << "1e999" << fourDrives()
        << QStringList{"/media/anna/E/|STICK E|checked", "/media/anna/F/||checked"} << seeMine;
}

void TestDrives::listing() {
    QFETCH(QString, allDrives);
    QFETCH(QList<FakeVolumes::Drive>, table);
    QFETCH(QStringList, expected);
    QFETCH(QString, caption);
    // An empty value in the row leaves the option unstored.
    if (!allDrives.isEmpty())
        QVERIFY(SettingsStore::write(SettingKeys::AllDrives, allDrives).ok());
    FakeVolumes volumes;
    volumes.table = table;
    ScriptedDialogs dialogs;
    RecordingHost host;
    host.list.append(DriveRow{"/media/old/", "OLD", "Ready", true});

    listMainWindowDrives(host, volumes, dialogs);

    QCOMPARE(host.rows(), expected);
    // Checks with contains() because this test looks only at the caption; stepsInOrder checks the
    // full order of calls.
    QVERIFY(host.calls.contains("caption " + caption));
    QCOMPARE(dialogs.messageTexts(), QStringList());
    // The setting is only read.
    QCOMPARE(SettingsStore::read(SettingKeys::AllDrives, QString("absent")),
             allDrives.isEmpty() ? QString("absent") : allDrives);
}

void TestDrives::stepsInOrder() {
    FakeVolumes volumes;
    volumes.table = fourDrives();
    ScriptedDialogs dialogs;
    RecordingHost host;
    // With the option absent, only E and F are checked, so "rebuild 2" is the one call after the
    // caption.
    listMainWindowDrives(host, volumes, dialogs);
    // One rebuild, after the list is complete.
    QCOMPARE(host.calls, (QStringList{QString("caption ") + kSeeMyDriveCaption, "rebuild 2"}));
}

void TestDrives::unreadableOptionIsNeverReported() {
    QVERIFY(SettingsStore::write(SettingKeys::AllDrives, "all of them").ok());
    FakeVolumes volumes;
    volumes.table = fourDrives();
    ScriptedDialogs dialogs;
    RecordingHost host;
    // The main, source and again main window listings all read the same unreadable option. None
    // may show a message, and each records the caption for the option being off, three in all.
    listMainWindowDrives(host, volumes, dialogs);
    listSourceWindowDrives(host, volumes, dialogs);
    listMainWindowDrives(host, volumes, dialogs);
    QCOMPARE(dialogs.messageTexts(), QStringList());
    QCOMPARE(host.rows(),
             (QStringList{"/media/anna/E/|STICK E|checked", "/media/anna/F/||checked"}));
    QCOMPARE(host.calls.count(QString("caption ") + kSeeMyDriveCaption), 3);
}

namespace {
// Sticks unmounted while the list is read: each is gone by the time its label is asked.
class PulledWhileReadVolumes : public FakeVolumes {
public:
    QStringList pulled;
    // When the root asked for is in pulled, its drive is first removed from the table, so the
    // label lookup and anything after it find the drive gone.
    Result<QString> volumeLabel(const QString& root) override {
        if (pulled.contains(root))
            table.removeIf([&](const Drive& d) { return d.root == root; });
        return FakeVolumes::volumeLabel(root);
    }
};
} // namespace

void TestDrives::driveGoneWhileListedIsLeftOut() {
    PulledWhileReadVolumes volumes;
    volumes.table = fourDrives();
    volumes.table.append({"/media/anna/G/", DriveType::Removable, "G"});
    // E and the extra drive G are pulled. Only F remains, checked, hence "rebuild 1".
    volumes.pulled = QStringList{"/media/anna/E/", "/media/anna/G/"};
    ScriptedDialogs dialogs;
    RecordingHost host;
    listMainWindowDrives(host, volumes, dialogs);
    QCOMPARE(dialogs.messageTexts(), QStringList());
    QCOMPARE(host.rows(), QStringList{"/media/anna/F/||checked"});
    QCOMPARE(host.calls.last(), QString("rebuild 1"));
}

void TestDrives::failedLabelLeavesItEmpty() {
    QVERIFY(SettingsStore::write(SettingKeys::AllDrives, "1").ok());
    FakeVolumes volumes;
    volumes.table = fourDrives();
    // Index 0 is "/" and index 2 is E. With the option on, both still get rows with empty labels,
    // and E stays checked.
    volumes.table[0].labelFails = true;
    volumes.table[2].labelFails = true;
    ScriptedDialogs dialogs;
    RecordingHost host;
    listMainWindowDrives(host, volumes, dialogs);
    // The drives are there; only their names could not be read.
    QCOMPARE(host.rows(), (QStringList{"/||", "/media/cdrom/|PHOTOS|", "/media/anna/E/||checked",
                                       "/media/anna/F/||checked"}));
    QCOMPARE(dialogs.messageTexts(), QStringList());
    QCOMPARE(host.calls.last(), QString("rebuild 2"));
}

namespace {
// A drive whose type cannot be told at the second look: a failure the listing does not expect.
class FlakyTypeVolumes : public FakeVolumes {
public:
    // Every call throws, and the listing must catch the exception and turn it into a report.
    int driveType(const QString&) override { throw std::runtime_error("Drive type unknown"); }
};
} // namespace

void TestDrives::unexpectedFailureEndsTheListing() {
    // With the option on, the caption recorded is kShowOnlyUsbCaption, and it is recorded before
    // the failure.
    QVERIFY(SettingsStore::write(SettingKeys::AllDrives, "1").ok());
    FlakyTypeVolumes volumes;
    volumes.table = {{"/", DriveType::Fixed, "System"},
                     {"/media/anna/E/", DriveType::Removable, "E"}};
    ScriptedDialogs dialogs;
    RecordingHost host;
    listMainWindowDrives(host, volumes, dialogs);
    // One report; the rows made so far never reach the list, which keeps what it had, and
    // the plan is never rebuilt on a half-made list.
    const QStringList texts = dialogs.messageTexts();
    QCOMPARE(texts.size(), 1);
    // The report's reason is the exception's message, and the command it names is the main window
    // listing.
    QVERIFY2(isReport(texts[0], "listMainWindowDrives", "Drive type unknown"),
             qPrintable(texts[0]));
    QCOMPARE(dialogs.messages().first().title, QString("Application Error"));
    QCOMPARE(host.rows(), QStringList());
    // The caption is the only call, so no rebuild follows the failure.
    QCOMPARE(host.calls, (QStringList{QString("caption ") + kShowOnlyUsbCaption}));
}

void TestDrives::unreadableDriveTable() {
    FakeVolumes volumes;
    // The drive table itself cannot be read, and this error text becomes the report's reason.
    volumes.tableFailure = "No such file or directory";
    ScriptedDialogs dialogs;
    RecordingHost host;
    host.list.append(DriveRow{"/media/old/", "OLD", "Ready", true});
    listMainWindowDrives(host, volumes, dialogs);
    // Said, not passed off as "no drives plugged in"; the list and the plan end up empty.
    const QStringList texts = dialogs.messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(isReport(texts[0], "listMainWindowDrives", "No such file or directory"),
             qPrintable(texts[0]));
    QCOMPARE(host.rows(), QStringList());
    // The first call, the caption, is not checked here. The only other call is a rebuild with no
    // checked row, after the old row has been cleared.
    QCOMPARE(host.calls.mid(1), QStringList{"rebuild 0"});
}

void TestDrives::sourceWindowListingReportsUnderItsOwnName() {
    FakeVolumes volumes;
    volumes.tableFailure = "Permission denied";
    ScriptedDialogs dialogs;
    RecordingHost host;
    // The same kind of failure in the source window listing must name listSourceWindowDrives in
    // its report.
    listSourceWindowDrives(host, volumes, dialogs);
    const QStringList texts = dialogs.messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(isReport(texts[0], "listSourceWindowDrives", "Permission denied"),
             qPrintable(texts[0]));
}

QTEST_GUILESS_MAIN(TestDrives)
#include "tst_DriveListing.moc"
