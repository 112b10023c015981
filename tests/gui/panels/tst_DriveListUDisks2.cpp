// SPDX-License-Identifier: GPL-3.0-or-later

// The drive list with UDisks2: sticks plugged in but not mounted, mounting them with a
// double-click and ejecting a drive, against a mock UDisks2 on a bus this test starts and
// stops itself.
#include "core/settings/SettingsStore.h"
#include "gui/common/WindowBusy.h"
#include "gui/panels/DriveListPanel.h"
#include "gui/windows/MainWindow.h"
#include "platform/UDisks2.h"
#include "platform/VolumeEvents.h"
#include "support/FakeVolumes.h"
#include "support/MockUDisks2.h"
#include "support/ScriptedDialogs.h"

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
    // Last: it makes the process's system bus the test's own.
    void mainWindowAsksTheSystemsUDisks2();

private:
    std::unique_ptr<DriveListPanel> panel();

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
