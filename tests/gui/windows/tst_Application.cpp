// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/log/RunLog.h"
#include "core/plan/PathHelpers.h"
#include "core/settings/SettingsStore.h"
#include "core/sources/SourceList.h"
#include "gui/windows/Application.h"
#include "gui/windows/InsertFirstDriveWindow.h"
#include "gui/windows/LogWindow.h"
#include "gui/windows/MainWindow.h"
#include "gui/windows/ModeChooserWindow.h"
#include "gui/windows/SourceWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The windows as the program strings them together, from start-up to a filled drive.
class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstStartShowsTheChooser();
    void reopensTheSourceWindowOnce();
    void oneAtATimeSeries();
    void damagedSettingsGiveOneNoticeAndAWorkingProgram_data();
    void damagedSettingsGiveOneNoticeAndAWorkingProgram();
};

void TestApplication::init() {
    SettingsStore::resetSession();
    const QFileInfo file(SettingsStore::filePath());
    if (file.isDir())
        QDir(file.filePath()).removeRecursively();
    QFile::remove(file.filePath());
    for (const QString& aside :
         QDir(file.path()).entryList({file.fileName() + ".damaged-*"}, QDir::Files))
        QFile::remove(file.dir().filePath(aside));
}

namespace {
// The start-up's draw for the home page that never opens it: a page this display cannot
// open would otherwise add a report to one start in a hundred.
const RandomSource kNoHomePage = [] { return 0.0; };

// Whether a window sits in the middle of its screen's free area, or at its left or top
// edge where it is larger than that area. It is placed before it is shown, when its frame is
// not known yet, so the frame's width is allowed for.
bool centred(const QWidget* window) {
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const int margin = (frame.width() - window->width()) / 2 + 1;
    const auto middle = [margin](int start, int room, int size, int at) {
        return size > room ? std::abs(at - start) <= margin
                           : std::abs(at - (start + (room - size) / 2)) <= margin;
    };
    return middle(area.x(), area.width(), frame.width(), frame.x()) &&
           middle(area.y(), area.height(), frame.height(), frame.y());
}
} // namespace

void TestApplication::firstStartShowsTheChooser() {
    ScriptedDialogs dialogs;
    Application app(dialogs);
    app.start(kNoHomePage);
    QVERIFY(app.chooser()->isVisible());
    QVERIFY(centred(app.chooser()));
    QCOMPARE(SettingsStore::read(SettingKeys::WindowToReopen, QString("absent")), QString("0"));
    QVERIFY(!SettingsStore::read(SettingKeys::Snapshot, QString()).isEmpty());
}

void TestApplication::reopensTheSourceWindowOnce() {
    QVERIFY(SettingsStore::write(SettingKeys::WindowToReopen, "3").ok());
    ScriptedDialogs dialogs;
    {
        Application app(dialogs);
        app.start(kNoHomePage);
        QVERIFY(app.sourceWindow() && app.sourceWindow()->isVisible());
        QVERIFY(!app.chooser()->isVisible());
    }
    Application again(dialogs);
    again.start();
    QVERIFY(again.chooser()->isVisible());
    QVERIFY(!again.sourceWindow());
}

void TestApplication::oneAtATimeSeries() {
    ScriptedDialogs dialogs;
    Application app(dialogs);
    // A plain folder stands in for the drive.
    RunOptions options;
    options.plainFoldersCountAsDrives = true;
    app.setRunOptions(options);
    app.start(kNoHomePage);
    QTest::mouseClick(app.chooser()->oneAtATimeButton, Qt::LeftButton);
    QVERIFY(app.insertFirstDriveWindow() && app.insertFirstDriveWindow()->isVisible());
    QVERIFY(!app.chooser()->isVisible());
    QTest::mouseClick(app.insertFirstDriveWindow()->nextButton, Qt::LeftButton);
    SourceWindow* sources = app.sourceWindow();
    QVERIFY(sources && sources->isVisible());

    QTemporaryDir src, drive;
    sources->sourceList().append(TestTree::writeFile(src.filePath("a.txt"), "a"));
    sources->driveList().clear();
    sources->driveList().append({drive.path() + "/", "STICK", {}, true});
    QTest::mouseClick(sources->nextButton, Qt::LeftButton);
    QVERIFY(app.logWindow());
    QTRY_VERIFY(!sources->isVisible());
    // The drive's row, its file, what it received, and the closing row.
    QTRY_COMPARE(app.logWindow()->runLog().count(), 4);
    QCOMPARE(TestTree::listTree(drive.path()), QStringList{"a.txt"});

    dialogs.answerChoice("Don't Save");                                 // "Save the log?"
    QTest::mouseClick(app.logWindow()->finishedButton, Qt::LeftButton); // Finished
    QTRY_VERIFY(!app.logWindow());
    QVERIFY(sources->isVisible());
    QCOMPARE(sources->sourceList().count(), 1);
}

void TestApplication::damagedSettingsGiveOneNoticeAndAWorkingProgram_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    // What the one notice says, or empty for none.
    QTest::addColumn<QString>("notice");
    QByteArray garbage;
    for (int i = 0; i < 3000; ++i)
        garbage.append(static_cast<char>((i * 71 + 3) % 256));
    QTest::newRow("garbage") << "file" << garbage << ".damaged-";
    QTest::newRow("NUL tail") << "file"
                              << QByteArray("[Quorvel]\nForm3Start=0\nOption3=True\n") +
                                     QByteArray(4096, '\0')
                              << ".damaged-";
    QTest::newRow("wrong types") << "file"
                                 << QByteArray("[Quorvel]\nForm3Start=banana\nText1=abc\n"
                                               "Option1=maybe\nOption2=x\nPreserve=deep\n"
                                               "AllDrives=yes\nVerify=perhaps\n")
                                 << "";
    QTest::newRow("out of range") << "file"
                                  << QByteArray("[Quorvel]\nForm3Start=5\nText1=999999999999\n"
                                                "AllDrives=7\nPreserve=1e300\n")
                                  << "";
    QTest::newRow("folder in its place") << "folder" << QByteArray() << "cannot save";
    QTest::newRow("read-only") << "read-only" << QByteArray("[Quorvel]\nText1=4\n")
                               << "cannot save";
}

void TestApplication::damagedSettingsGiveOneNoticeAndAWorkingProgram() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, notice);
    const QString path = SettingsStore::filePath();
    if (kind == "folder")
        QDir().mkpath(path);
    else
        TestTree::writeFile(path, content);
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (kind == "read-only") {
        readOnly = std::make_unique<ReadOnlyFolder>(QFileInfo(path).path());
        if (!readOnly->ok())
            QSKIP("the settings folder cannot be made read-only here");
    }
    ScriptedDialogs dialogs;
    {
        Application app(dialogs);
        app.start(kNoHomePage);
        QVERIFY(app.chooser()->isVisible());
        QTest::mouseClick(app.chooser()->atOnceButton, Qt::LeftButton);
        MainWindow* main = app.mainWindow();
        QVERIFY(main && main->isVisible());
        QVERIFY(centred(main));
        // The main window opens with the defaults in place of what could not be read.
        QVERIFY(main->oneAtATimeOption->isChecked());
        QVERIFY(!main->fiveAtATimeOption->isChecked());
        QCOMPARE(main->driveCountSpin->text(), kind == "read-only" ? QString("4") : QString("2"));
        QCOMPARE(main->depthSpin->text(), QString("0"));
        // A change is kept: in the file, or for this session where the file cannot be written.
        main->depthSpin->setValue(1);
        QCOMPARE(SettingsStore::value(SettingKeys::Preserve), QString("1"));
    }
    readOnly.reset();

    const QStringList texts = dialogs.messageTexts();
    if (notice.isEmpty()) {
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(" | ")));
    } else {
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].contains(notice), qPrintable(texts[0]));
        QVERIFY2(texts[0].contains(path), qPrintable(texts[0]));
    }
    if (notice == ".damaged-") {
        const QFileInfo file(path);
        const QStringList aside =
            QDir(file.path()).entryList({file.fileName() + ".damaged-*"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(TestTree::readFile(file.dir().filePath(aside[0])), content);
        // The fresh file holds what the session wrote.
        QVERIFY(TestTree::readFile(path).contains("Preserve=1"));
    }
    if (kind == "read-only")
        QCOMPARE(TestTree::readFile(path), content);
}

QTEST_MAIN(TestApplication)
#include "tst_Application.moc"
