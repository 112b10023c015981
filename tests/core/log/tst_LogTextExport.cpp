// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/log/LogTextExport.h"
#include "core/log/RunLog.h"
#include "core/report/ApplicationTitle.h"
#include "core/work/BackgroundWork.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMounts.h"
#include "support/TestTree.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// A log whose rows are stamped one second apart from a fixed moment.
void fillLog(RunLog& log, const QStringList& actions) {
    // The clock lives behind a shared pointer because the lambda is copied into the log and must
    // change the moment on each call. Captured by value, the pointer keeps that moment alive after
    // fillLog returns.
    auto when = std::make_shared<QDateTime>(QDate(2021, 8, 31), QTime(9, 5, 7), Qt::UTC);
    log.setClock([when] {
        // The moment is read before it is advanced, so the first row gets the starting moment and
        // each later row one second more.
        const QDateTime now = *when;
        *when = when->addSecs(1);
        return now;
    });
    for (const QString& action : actions)
        log.addLogItem(action);
}

// Builds, from the log's own rows, the bytes the text export is expected to write: time text, one
// space, action, then a line feed, all as UTF-8. Tests that do not pin the locale compare against
// this rather than against literal text.
QByteArray expectedText(const RunLog& log) {
    QByteArray bytes;
    for (const RunLogRow& row : log.rows())
        bytes += row.timeText.toUtf8() + ' ' + row.action.toUtf8() + "\n";
    return bytes;
}

// Runs the export to its end, as the window's event loop would.
void save(RunLog& log, Dialogs& dialogs) {
    BackgroundWork work;
    saveLogToTextFile(log, dialogs, work);
    // An export that ends without background work, such as a cancelled save dialog, is no longer
    // running here. Only running work is waited for, for up to 60 seconds.
    if (work.isRunning()) {
        QSignalSpy finished(&work, &BackgroundWork::finished);
        QVERIFY(finished.wait(60000));
    }
}
} // namespace

class TestLogTextExport : public QObject {
    Q_OBJECT
private slots:
    void writesOneLinePerRow();
    void emptyLogGivesEmptyFile();
    void overwrite_data();
    void overwrite();
    void cancelWritesNothing();
    void writeFailure_data();
    void writeFailure();
    void rowsAppendedDuringExportAreLeftOut();
    void cancelledHalfwayLeavesNothing_data();
    void cancelledHalfwayLeavesNothing();
};

void TestLogTextExport::writesOneLinePerRow() {
    // The locale decides the order in each row's time text, so it is pinned to get the
    // day/month/year text compared below.
    QLocale::setDefault(QLocale("en_GB"));
    QTemporaryDir dir;
    RunLog log;
    fillLog(log, {"Copy multiple drives started with Drive #1", "/home/anna/Grüße=1.txt copied",
                  "Please insert the next drive in the same slot or press 'Finished' button"});
    ScriptedDialogs dialogs;
    // Typed without a suffix, the name gets ".txt".
    dialogs.answerSaveFile(dir.filePath("log"));
    const QString file = dir.filePath("log.txt");
    QVERIFY(log.hasUnsavedRows());

    save(log, dialogs);
    // The locale is reset before any comparison, because a failing QCOMPARE returns early and
    // would otherwise leave the pinned locale set for later tests.
    QLocale::setDefault(QLocale::c());

    // Line feeds, as every Linux tool reads lines.
    QCOMPARE(TestTree::readFile(file),
             QByteArray("31/08/2021 09:05:07 UTC Copy multiple drives started with Drive #1\n"
                        "31/08/2021 09:05:08 UTC /home/anna/Gr\xc3\xbc\xc3\x9f"
                        "e=1.txt copied\n"
                        "31/08/2021 09:05:09 UTC Please insert the next drive in the same slot "
                        "or press 'Finished' button\n"));
    // A completed save marks every row of the log as saved.
    QVERIFY(!log.hasUnsavedRows());
    const auto& calls = dialogs.calls();
    // There are exactly two dialog calls, the file request and the closing "Done.". No overwrite
    // question comes because log.txt did not exist yet.
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].kind, ScriptedDialogs::Kind::SaveFile);
    QCOMPARE(calls[0].title, QString("Save"));
    QCOMPARE(calls[0].filter, QString("Text Files (*.txt);;All Files (*)"));
    // The default name depends on today's date. The fixed-date check pins its exact form whatever
    // day the test runs.
    QCOMPARE(calls[0].defaultText, defaultTextLogName(QDate::currentDate()));
    QCOMPARE(defaultTextLogName(QDate(2026, 12, 13)), QString("Quorvel log 2026-12-13.txt"));
    QCOMPARE(calls[1].kind, ScriptedDialogs::Kind::Message);
    QCOMPARE(calls[1].text, QString("Done."));
    QCOMPARE(calls[1].title, applicationTitle());
    QCOMPARE(calls[1].buttons, Dialogs::Buttons::Ok);
    // Only the final file is left in the folder: neither a scratch file nor a file named "log"
    // without its suffix.
    QCOMPARE(TestTree::listTree(dir.path()), QStringList{"log.txt"});
}

// An empty log still writes a zero-byte file and reports "Done.".
void TestLogTextExport::emptyLogGivesEmptyFile() {
    QTemporaryDir dir;
    RunLog log;
    ScriptedDialogs dialogs;
    dialogs.answerSaveFile(dir.filePath("log.txt"));
    save(log, dialogs);
    QVERIFY(QFileInfo::exists(dir.filePath("log.txt")));
    QCOMPARE(TestTree::readFile(dir.filePath("log.txt")), QByteArray());
    QCOMPARE(dialogs.messageTexts(), QStringList{"Done."});
}

void TestLogTextExport::overwrite_data() {
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes replaces") << Dialogs::Answer::Yes << true;
    QTest::newRow("no keeps the file") << Dialogs::Answer::No << false;
}

void TestLogTextExport::overwrite() {
    QFETCH(Dialogs::Answer, answer);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    // The earlier file ends in CR LF, which the export never writes, so a kept file cannot be
    // mistaken for a replaced one.
    const QString file = TestTree::writeFile(dir.filePath("old log.txt"), "earlier log\r\n");
    RunLog log;
    fillLog(log, {"Drive #2 inserted"});
    ScriptedDialogs dialogs;
    dialogs.answerSaveFile(file);
    dialogs.answerMessage(answer);

    save(log, dialogs);

    const auto messages = dialogs.messages();
    // The expected text has a space before the question mark.
    QCOMPARE(messages[0].text, "Are you sure you wish to overwrite " + file + " ?");
    QCOMPARE(messages[0].buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(messages[0].title, applicationTitle());
    if (replaced) {
        QCOMPARE(TestTree::readFile(file), expectedText(log));
        QCOMPARE(dialogs.messageTexts().last(), QString("Done."));
    } else {
        QCOMPARE(TestTree::readFile(file), QByteArray("earlier log\r\n"));
        // After No, the overwrite question is the only message: neither "Done." nor an error
        // report follows.
        QCOMPARE(messages.size(), 1);
    }
}

void TestLogTextExport::cancelWritesNothing() {
    QTemporaryDir dir;
    RunLog log;
    fillLog(log, {"a"});
    // Only the save dialog itself is recorded, and no message follows it.
    ScriptedDialogs dialogs; // no answer: the save dialog is cancelled
    save(log, dialogs);
    QCOMPARE(dialogs.calls().size(), 1);
    QVERIFY(dialogs.messages().isEmpty());
}

// Where the chosen name points in writeFailure. The two mount cases need a small tmpfs, so the
// test is skipped where mounts cannot be made.
enum class Place { MissingFolder, Folder, ReadOnlyMount, FullMount };

void TestLogTextExport::writeFailure_data() {
    QTest::addColumn<Place>("place");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowLength");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder gone") << Place::MissingFolder << 1 << 10 << "No such file or directory";
    QTest::newRow("name is a folder")
        << Place::Folder << 1 << 10 << "Filename refers to a directory";
    QTest::newRow("read-only drive")
        << Place::ReadOnlyMount << 1 << 10 << "Existing file %1 is not writable";
    // 2000 rows of 100 characters give at least 200,000 bytes of action text. That fills the 64
    // KiB mount over many writes.
    QTest::newRow("drive full, many rows")
        << Place::FullMount << 2000 << 100 << "No space left on device";
    // One write larger than the drive: the file must not be cut short and kept.
    QTest::newRow("drive full, one long row")
        << Place::FullMount << 1 << 200000 << "No space left on device";
}

void TestLogTextExport::writeFailure() {
    QFETCH(Place, place);
    QFETCH(int, rows);
    QFETCH(int, rowLength);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    std::unique_ptr<ScopedMount> mount;
    QString file;
    switch (place) {
    case Place::MissingFolder:
        file = dir.filePath("gone/log.txt");
        break;
    case Place::Folder:
        file = TestTree::makeDir(dir.filePath("log.txt"));
        break;
    case Place::ReadOnlyMount:
    case Place::FullMount:
        QUORVEL_REQUIRE_MOUNTS();
        // At 64 KiB, both full-drive rows hold more text than the mount can take.
        mount = ScopedMount::tmpfs(64 * 1024);
        QVERIFY(mount);
        // An earlier file is written before any remount, so the test can check that a failed
        // export leaves it intact.
        file = TestTree::writeFile(mount->path() + "/log.txt", "earlier log\r\n");
        if (place == Place::ReadOnlyMount)
            QVERIFY(mount->remountReadOnly());
        break;
    }
    RunLog log;
    // QStringList(rows, s) builds `rows` copies of one action made of rowLength 'x' characters.
    fillLog(log, QStringList(rows, QString(rowLength, QLatin1Char('x'))));
    ScriptedDialogs dialogs;
    dialogs.answerSaveFile(file);
    // Yes answers the overwrite question wherever the name already exists. In the missing-folder
    // case no question is asked, and the answer stays unused.
    dialogs.answerMessage(Dialogs::Answer::Yes);

    save(log, dialogs);

    const QStringList texts = dialogs.messageTexts();
    QVERIFY2(!texts.contains("Done."), qPrintable(texts.join('|')));
    const auto reports = dialogs.messages().last();
    QCOMPARE(reports.title, QString("Application Error"));
    // The report starts with the reason, with any %1 replaced by the chosen path, then a newline
    // and the location text. The line number after that is not checked.
    QVERIFY2(reports.text.startsWith(QString(reason).replace("%1", file) +
                                     "\nin Tarnisk2021/08/31.saveLogToTextFile at line "),
             qPrintable(reports.text));
    // Only the missing-folder case has nothing at the chosen name, so no overwrite question comes
    // before the error report. The other cases show two messages.
    QCOMPARE(dialogs.messages().count(), place == Place::MissingFolder ? 1 : 2);
    if (mount) {
        // The earlier file is left as it was and no scratch file stays behind.
        QCOMPARE(TestTree::readFile(file), QByteArray("earlier log\r\n"));
        QCOMPARE(TestTree::listTree(mount->path()), QStringList{"log.txt"});
    }
}

void TestLogTextExport::rowsAppendedDuringExportAreLeftOut() {
    QTemporaryDir dir;
    RunLog log;
    fillLog(log, {"a", "b"});
    const QByteArray before = expectedText(log);
    // Runs when the export first pumps messages, as a copy run's row would.
    QTimer::singleShot(0, &log, [&] { log.addLogItem("late"); });
    ScriptedDialogs dialogs;
    dialogs.answerSaveFile(dir.filePath("log.txt"));
    save(log, dialogs);
    // The log now holds three rows while the file holds only the first two.
    QCOMPARE(log.count(), 3);
    QCOMPARE(TestTree::readFile(dir.filePath("log.txt")), before);
    // The row the file does not hold is still unsaved.
    QVERIFY(log.hasUnsavedRows());
}

void TestLogTextExport::cancelledHalfwayLeavesNothing_data() {
    QTest::addColumn<bool>("earlier");
    QTest::newRow("new file") << false;
    QTest::newRow("over an earlier file") << true;
}

// A cancel while the rows are written leaves no file of its own, and an earlier file of
// that name as it was; nothing is said.
void TestLogTextExport::cancelledHalfwayLeavesNothing() {
    QFETCH(bool, earlier);
    QTemporaryDir dir;
    const QString file = dir.filePath("log.txt");
    if (earlier)
        TestTree::writeFile(file, "earlier log\r\n");
    RunLog log;
    // 200000 rows of 60 characters make enough work that it is still running when cancel is called
    // right after the start.
    fillLog(log, QStringList(200000, QString(60, QLatin1Char('x'))));
    ScriptedDialogs dialogs;
    dialogs.answerSaveFile(file);
    dialogs.answerMessage(Dialogs::Answer::Yes);
    // The export is started directly rather than through save, so it can be cancelled while it
    // runs.
    BackgroundWork work;
    QSignalSpy finished(&work, &BackgroundWork::finished);
    saveLogToTextFile(log, dialogs, work);
    QVERIFY(work.isRunning());
    work.cancel();
    QVERIFY(finished.wait(60000));
    // The first argument of the first finished emission must be true after this cancel.
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(TestTree::listTree(dir.path()), earlier ? QStringList{"log.txt"} : QStringList());
    if (earlier)
        QCOMPARE(TestTree::readFile(file), QByteArray("earlier log\r\n"));
    QVERIFY(!dialogs.messageTexts().contains("Done."));
    QCOMPARE(dialogs.messages().size(), earlier ? 1 : 0); // the overwrite question
}

QTEST_GUILESS_MAIN(TestLogTextExport)
#include "tst_LogTextExport.moc"
