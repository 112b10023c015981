#include "core/drives/DriveList.h"
#include "core/log/RunLog.h"
#include "core/plan/PathHelpers.h"
#include "core/settings/SettingsStore.h"
#include "core/sources/SourceList.h"
#include "gui/windows/Application.h"
#include "gui/windows/Form1.h"
#include "gui/windows/Form2.h"
#include "gui/windows/Form3.h"
#include "gui/windows/Form4.h"
#include "platform/DriveChecks.h"
#include "support/ScriptedDialogs.h"
#include "support/TestTree.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The windows as the program strings them together, from start-up to a filled drive.
class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setPlainFoldersCountAsDrives(true); }
    void init() { QFile::remove(SettingsStore::filePath()); }
    void firstStartShowsTheChooser();
    void reopensTheSourceWindowOnce();
    void oneAtATimeSeries();
};

void TestApplication::firstStartShowsTheChooser() {
    ScriptedDialogs dialogs;
    Application app(dialogs);
    app.start();
    QVERIFY(app.chooser()->isVisible());
    QCOMPARE(SettingsStore::read(SettingKeys::Form3Start, QString("absent")), QString("0"));
    QVERIFY(!SettingsStore::read(SettingKeys::Snapshot, QString()).isEmpty());
}

void TestApplication::reopensTheSourceWindowOnce() {
    QVERIFY(SettingsStore::write(SettingKeys::Form3Start, "3").ok());
    ScriptedDialogs dialogs;
    {
        Application app(dialogs);
        app.start();
        QVERIFY(app.form3() && app.form3()->isVisible());
        QVERIFY(!app.chooser()->isVisible());
    }
    Application again(dialogs);
    again.start();
    QVERIFY(again.chooser()->isVisible());
    QVERIFY(!again.form3());
}

void TestApplication::oneAtATimeSeries() {
    ScriptedDialogs dialogs;
    Application app(dialogs);
    app.start();
    QTest::mouseClick(app.chooser()->PushButton1, Qt::LeftButton);
    QVERIFY(app.form2() && app.form2()->isVisible());
    QVERIFY(!app.chooser()->isVisible());
    QTest::mouseClick(app.form2()->PushButton2, Qt::LeftButton);
    Form3* sources = app.form3();
    QVERIFY(sources && sources->isVisible());

    QTemporaryDir src, drive;
    sources->sourceList().append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    sources->driveList().clear();
    sources->driveList().append({drive.path() + "/", "STICK", {}, true});
    QTest::mouseClick(sources->PushButton2, Qt::LeftButton);
    QVERIFY(app.form4());
    QTRY_VERIFY(!sources->isVisible());
    QTRY_COMPARE(app.form4()->runLog().count(), 3);
    QCOMPARE(TestTree::listTree(drive.path()), QStringList{"a.txt"});

    QTest::mouseClick(app.form4()->PushButton1, Qt::LeftButton); // Finished
    QTRY_VERIFY(!app.form4());
    QVERIFY(sources->isVisible());
    QCOMPARE(sources->sourceList().count(), 1);
}

QTEST_MAIN(TestApplication)
#include "tst_Application.moc"
