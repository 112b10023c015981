// SPDX-License-Identifier: GPL-3.0-or-later

// The drive list with UDisks2: sticks plugged in but not mounted, mounting them with a
// double-click, ejecting a drive, and formatting sticks from the menu or before a copy,
// against a mock UDisks2 on a bus this test starts and stops itself.
#include "core/drives/StickFormatter.h"
#include "core/run/AtOnceRun.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/WindowBusy.h"
#include "gui/panels/DriveListPanel.h"
#include "gui/windows/MainWindow.h"
#include "platform/UDisks2.h"
#include "platform/VolumeEvents.h"
#include "support/FakeVolumes.h"
#include "support/MockUDisks2.h"
#include "support/ScriptedDialogs.h"
#include "support/TestTree.h"

#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <memory>

namespace {
QStringList roots(const DriveList& list) {
    QStringList out;
    for (const DriveRow& r : list.rows())
        out << r.root + (r.checked ? " checked" : "");
    return out;
}
} // namespace

class TestDriveListUDisks2 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void unmountedSticksAreGreyedAndNeverTicked();
    void listingDoesNotWaitForUDisks2();
    void doubleClickMountsAndRelists();
    void slowMountKeepsTheWindowLive();
    void eject_data();
    void eject();
    void formatFromTheMenu();
    // These make the process's system bus the test's own.
    void formatBeforeCopying();
    void mainWindowAsksTheSystemsUDisks2();

private:
    std::unique_ptr<DriveListPanel> panel();
    // A stick of the mock mounted in a folder of the test, in the system's drives with 16
    // GiB; returns its drive root.
    QString addMountedStick(const QString& name, const QString& label, bool busy = false);

    QTemporaryDir m_dir;
    MockUDisks2 m_mock;
    QString m_noMock;
    std::unique_ptr<UDisks2> m_udisks;
    FakeVolumes m_volumes;
    VolumeEvents m_events;
    ScriptedDialogs m_dialogs;
};

void TestDriveListUDisks2::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_noMock = m_mock.start(m_dir.path());
    if (m_noMock.isEmpty())
        m_udisks = std::make_unique<UDisks2>(m_mock.connection());
}

void TestDriveListUDisks2::init() {
    if (!m_noMock.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no mock UDisks2: ") + m_noMock));
    QFile::remove(SettingsStore::filePath());
    m_volumes.table = FakeVolumes::fourDrives();
    m_dialogs.clearCalls();
}

std::unique_ptr<DriveListPanel> TestDriveListUDisks2::panel() {
    auto p = std::make_unique<DriveListPanel>(
        DriveListPanel::Host::SourceWindow, m_dialogs, [] {}, m_volumes, &m_events);
    p->setUDisks2(m_udisks.get());
    p->show();
    p->listDrives();
    // The sticks waiting to be mounted come with UDisks2's answer, listed again then.
    if (!QTest::qWaitFor([&] { return !p->askingForNotMounted(); }, 30000))
        qFatal("UDisks2 did not answer which sticks are not mounted");
    return p;
}

QString TestDriveListUDisks2::addMountedStick(const QString& name, const QString& label,
                                              bool busy) {
    return m_mock.addMountedStick(m_volumes, m_dir.filePath("old"), name, label, qint64(16) << 30,
                                  true, busy);
}

void TestDriveListUDisks2::unmountedSticksAreGreyedAndNeverTicked() {
    m_mock.addStick(QStringLiteral("sdb"), QStringLiteral("NEW"), {});
    const auto p = panel();
    DriveList& list = p->driveList();
    QCOMPARE(roots(list),
             (QStringList{"/media/anna/E/ checked", "/media/anna/F/ checked", "/dev/sdb1"}));
    const int row = list.indexOfRoot(QStringLiteral("/dev/sdb1"));
    QCOMPARE(list.index(row, 1).data().toString(), QStringLiteral("NEW"));
    QCOMPARE(list.index(row, 2).data().toString(), QStringLiteral("Not mounted"));
    QVERIFY(!(list.flags(list.index(row, 0)) & Qt::ItemIsEnabled));
    QVERIFY(!(list.flags(list.index(row, 0)) & Qt::ItemIsUserCheckable));
    QVERIFY(!list.index(row, 0).data(Qt::CheckStateRole).isValid());

    // Neither a command nor a click can make it a copy target.
    p->checkAll();
    QVERIFY(!list.setData(list.index(row, 0), Qt::Checked, Qt::CheckStateRole) ||
            !list.at(row).checked);
    QCOMPARE(list.checkedRoots(), (QStringList{"/media/anna/E/", "/media/anna/F/"}));
    // The plan's rebuild gives every row a status; this one keeps saying why it is grey.
    list.setStatus(row, QStringLiteral("Ready"));
    QCOMPARE(list.at(row).status, QStringLiteral("Not mounted"));
    QCOMPARE(m_dialogs.messageTexts(), QStringList());
}

// The mount table is read at once; the sticks waiting to be mounted join the list when
// UDisks2 answers, so a slow or hung service never holds the window up.
void TestDriveListUDisks2::listingDoesNotWaitForUDisks2() {
    m_mock.addStick(QStringLiteral("sdk"), QStringLiteral("LATE"), {});
    DriveListPanel p(
        DriveListPanel::Host::SourceWindow, m_dialogs, [] {}, m_volumes, &m_events);
    p.setUDisks2(m_udisks.get());
    p.listDrives();
    QVERIFY(p.askingForNotMounted());
    QVERIFY(p.driveList().indexOfRoot(QStringLiteral("/media/anna/E/")) >= 0);
    QCOMPARE(p.driveList().indexOfRoot(QStringLiteral("/dev/sdk1")), -1);
    QTRY_VERIFY_WITH_TIMEOUT(p.driveList().indexOfRoot(QStringLiteral("/dev/sdk1")) >= 0, 30000);
    // The listing its answer started asks once more, finds the same sticks, and stops there.
    QTRY_VERIFY_WITH_TIMEOUT(!p.askingForNotMounted(), 30000);
    QVERIFY(p.driveList().indexOfRoot(QStringLiteral("/dev/sdk1")) >= 0);
}

void TestDriveListUDisks2::doubleClickMountsAndRelists() {
    const QString stick = m_mock.addStick(QStringLiteral("sdc"), QStringLiteral("FRESH"), {});
    const auto p = panel();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    const int row = p->driveList().indexOfRoot(QStringLiteral("/dev/sdc1"));
    QVERIFY(row >= 0);
    QTreeView* view = p->driveView;
    const QPoint at = view->visualRect(p->driveList().index(row, 1)).center();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    // The window is busy until UDisks2 answers.
    QVERIFY(WindowBusy::of(p.get())->isBusy());
    QTRY_VERIFY(!WindowBusy::of(p.get())->isBusy());

    QCOMPARE(m_mock.calls(stick), QStringList{QStringLiteral("Mount")});
    QCOMPARE(m_dialogs.messageTexts(), QStringList());
    // Listed again at once: the stick is no longer waiting to be mounted, no drive went.
    QCOMPARE(p->driveList().indexOfRoot(QStringLiteral("/dev/sdc1")), -1);
    QVERIFY(p->driveList().indexOfRoot(QStringLiteral("/media/anna/E/")) >= 0);
}

// A mount UDisks2 takes long to answer leaves the window's thread handling events: a
// timer fires while the mount is still under way, the window is busy meanwhile and
// refuses a second mount.
void TestDriveListUDisks2::slowMountKeepsTheWindowLive() {
    const QString slow = m_mock.addStick(QStringLiteral("sdi"), QStringLiteral("SLOW"), {});
    const QString other = m_mock.addStick(QStringLiteral("sdj"), QStringLiteral("OTHER"), {});
    const auto p = panel();
    m_mock.setMountDelay(1500);
    bool firedWhileMounting = false;
    QTimer::singleShot(50, p.get(),
                       [&] { firedWhileMounting = WindowBusy::of(p.get())->isBusy(); });

    p->mountRow(p->driveList().indexOfRoot(QStringLiteral("/dev/sdi1")));
    QVERIFY(WindowBusy::of(p.get())->isBusy());
    QVERIFY(!p->refreshButton->isEnabled());
    p->mountRow(p->driveList().indexOfRoot(QStringLiteral("/dev/sdj1")));
    QTRY_VERIFY_WITH_TIMEOUT(!WindowBusy::of(p.get())->isBusy(), 30000);
    m_mock.setMountDelay(0);

    QVERIFY(firedWhileMounting);
    QCOMPARE(m_mock.calls(slow), QStringList{QStringLiteral("Mount")});
    QCOMPARE(m_mock.calls(other), QStringList());
    QVERIFY(p->refreshButton->isEnabled());
    QCOMPARE(p->driveList().indexOfRoot(QStringLiteral("/dev/sdi1")), -1);
    QCOMPARE(m_dialogs.messageTexts(), QStringList());
}

void TestDriveListUDisks2::eject_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QStringList>("stickCalls");
    QTest::addColumn<QStringList>("driveCalls");
    QTest::addColumn<QString>("message");
    QTest::newRow("ejected") << "sde" << false << false << QStringList{"Unmount"}
                             << QStringList{"PowerOff"} << QString();
    QTest::newRow("busy") << "sdf" << true << false << QStringList{"Unmount"} << QStringList()
                          << "The drive at /media/anna/E is in use";
    QTest::newRow("during a run") << "sdg" << false << true << QStringList() << QStringList()
                                  << "/media/anna/E/ cannot be ejected while files are being "
                                     "copied";
}

void TestDriveListUDisks2::eject() {
    QFETCH(QString, name);
    QFETCH(bool, busy);
    QFETCH(bool, running);
    QFETCH(QStringList, stickCalls);
    QFETCH(QStringList, driveCalls);
    QFETCH(QString, message);
    // Each row's stick is the one mounted at E now; the earlier rows' are gone from there.
    const QString stick = m_mock.addStick(name, name.toUpper(), QStringLiteral("/media/anna/E"),
                                          /*usb=*/true, busy);
    const auto p = panel();
    p->setRunning(running);
    const std::unique_ptr<QMenu> menu(
        p->contextMenu(p->driveList().indexOfRoot(QStringLiteral("/media/anna/E/"))));
    auto* eject = menu->findChild<QAction*>(QStringLiteral("ejectAction"));
    QVERIFY(eject);
    QCOMPARE(eject->text(), QStringLiteral("&Eject"));
    QVERIFY(eject->isEnabled());
    eject->trigger();
    QTRY_VERIFY(!WindowBusy::of(p.get())->isBusy());

    QCOMPARE(m_mock.calls(stick), stickCalls);
    QCOMPARE(m_mock.calls(QStringLiteral("/org/freedesktop/UDisks2/drives/") + name), driveCalls);
    const QStringList texts = m_dialogs.messageTexts();
    if (message.isEmpty()) {
        QCOMPARE(texts, QStringList());
    } else {
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().contains(message), qPrintable(texts.first()));
    }
}

// "Format…" of the drive list's menu: the label, one question naming the ticked sticks, then
// each formatted and listed again, and what became of each told.
void TestDriveListUDisks2::formatFromTheMenu() {
    m_mock.setMountFolder(m_dir.filePath("media"));
    m_volumes.table = {{"/", DriveType::Fixed, "System"}};
    const QString stick = addMountedStick("sdm", "OLDTERM");
    const auto p = panel();
    QCOMPARE(p->driveList().checkedRoots(), QStringList{stick});
    m_dialogs.answerInput("kurs 2027");
    m_dialogs.answerMessage(Dialogs::Answer::Yes);
    p->formatDrives();
    QVERIFY(WindowBusy::of(p.get())->isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.messageTexts().size(), 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!WindowBusy::of(p.get())->isBusy(), 30000);

    const QList<ScriptedDialogs::Call> calls = m_dialogs.calls();
    QCOMPARE(calls.first().kind, ScriptedDialogs::Kind::Input);
    QCOMPARE(calls.first().text, StickFormatter::labelQuestion());
    QCOMPARE(calls.first().defaultText, QString("OLDTERM"));
    // Asked once, naming the stick and what it becomes; FAT's label is upper case.
    const QString question = m_dialogs.messageTexts().first();
    QVERIFY2(question.contains("OLDTERM") && question.contains("KURS 2027"), qPrintable(question));
    const QString newRoot = m_dir.filePath("media/KURS 2027/");
    QCOMPARE(m_dialogs.messageTexts().last(),
             QString("KURS 2027: formatted as vfat, mounted at %1").arg(newRoot));
    QCOMPARE(m_mock.formatAndMountOrder().filter("sdm1"),
             (QStringList{"Format sdm1", "Mount sdm1"}));
}

// "Format Before Copying" in the main window: one question for the run, each stick filled
// as soon as it is back; a stick that cannot be formatted is never written, and the end
// says so.
void TestDriveListUDisks2::formatBeforeCopying() {
    m_mock.setMountFolder(m_dir.filePath("media"));
    m_volumes.table = {{"/", DriveType::Fixed, "System"}};
    const QString busy = addMountedStick("sdp", "OPEN", /*busy=*/true);
    const QString free = addMountedStick("sdq", "SPRING");
    TestTree::writeFile(busy + "left.txt", "kept");
    TestTree::writeFile(free + "old.txt", "erased");
    const QString set = TestTree::makeDir(m_dir.filePath("src/Handouts"));
    TestTree::writeFile(set + "/a.txt", "a");
    TestTree::writeFile(set + "/sub/b.txt", "b");

    // The window as the program makes it, its system bus the test's (see the last case).
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_mock.address().toUtf8());
    MainWindow main(
        m_dialogs, [] {}, [] {}, m_volumes, &m_events);
    main.drivePanel->setUDisks2(m_udisks.get());
    // The mock mounts sticks again as plain folders of the test.
    RunOptions options;
    options.plainFoldersCountAsDrives = true;
    main.run().setRunOptions(options);
    main.drivePanel->listDrives();
    QTRY_VERIFY_WITH_TIMEOUT(!main.drivePanel->askingForNotMounted(), 30000);
    QCOMPARE(main.driveList().checkedRoots(), (QStringList{busy, free}));
    // The system lists a formatted stick under its new mount point.
    const QString newRoot = m_dir.filePath("media/TERM/");
    connect(&main.run(), &AtOnceRun::drivesFormatted, this, [&] {
        for (FakeVolumes::Drive& drive : m_volumes.table)
            if (drive.root == free && QFileInfo(newRoot).isDir())
                drive = {newRoot, DriveType::Removable, "TERM"};
    });
    main.sourceList().append(set + "/");
    main.rebuildPlan();
    QVERIFY(!main.formatFirstAction->isChecked());
    main.formatFirstAction->setChecked(true);
    m_dialogs.clearCalls();
    m_dialogs.answerInput("term");
    m_dialogs.answerMessage(Dialogs::Answer::Yes);
    main.startStopButton->click();
    // The question, then the run's end.
    QTRY_VERIFY2_WITH_TIMEOUT(m_dialogs.messageTexts().size() >= 2,
                              qPrintable(m_dialogs.messageTexts().join(" | ")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!main.isCopying(), 60000);

    // One label and one question for the run, naming both sticks.
    QCOMPARE(m_dialogs.calls().first().kind, ScriptedDialogs::Kind::Input);
    const QString question = m_dialogs.messageTexts().first();
    QVERIFY2(question.contains("OPEN") && question.contains("SPRING") &&
                 question.contains("Each stick is filled with the set as soon as it is formatted."),
             qPrintable(question));
    // The free stick holds the set alone; the busy one was neither formatted nor written.
    QCOMPARE(TestTree::listTree(newRoot), (QStringList{"a.txt", "sub/", "sub/b.txt"}));
    QCOMPARE(TestTree::listTree(busy), QStringList{"left.txt"});
    const QString end = m_dialogs.messageTexts().last();
    QVERIFY2(end.startsWith("Copying finished with problems.") &&
                 end.contains("OPEN: not written (not formatted: "),
             qPrintable(end));
    // Listed again after the run: the new stick, ticked, with the result of its lane.
    const DriveList& list = main.driveList();
    QCOMPARE(list.checkedRoots(), (QStringList{busy, newRoot}));
    QCOMPARE(list.at(list.indexOfRoot(newRoot)).label, QString("TERM"));
    // Verify after copying is on by default.
    QCOMPARE(list.at(list.indexOfRoot(newRoot)).status, QString("Verified"));
}

void TestDriveListUDisks2::mainWindowAsksTheSystemsUDisks2() {
    // The main window as the program makes it, on the system's own volumes and UDisks2,
    // whose system bus is here the test's.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_mock.address().toUtf8());
    m_mock.addStick(QStringLiteral("sdz"), QStringLiteral("FRESH"), {});
    MainWindow main(
        m_dialogs, [] {}, [] {});
    QVERIFY(main.drivePanel->canEject());
    // Listed when UDisks2 answers; the window did not wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(
        main.drivePanel->driveList().indexOfRoot(QStringLiteral("/dev/sdz1")) >= 0, 30000);
}

QTEST_MAIN(TestDriveListUDisks2)
#include "tst_DriveListUDisks2.moc"
