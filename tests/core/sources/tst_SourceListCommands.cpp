// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report/ApplicationTitle.h"
#include "core/settings/SettingsStore.h"
#include "core/sources/FolderPicker.h"
#include "core/sources/SourceList.h"
#include "core/sources/SourceListCommands.h"
#include "core/work/BackgroundWork.h"
#include "support/ScriptedDialogs.h"
#include "support/TestTree.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// These texts must match the commands' dialogs word for word; changing a message in the commands
// means changing it here too.
const QString kRefusal = "\n\nwas not added because it has bad characters in the filename.";
const QString kNotFound = "\n\nwas not added because it was not found.";
const QString kAddTitle = "Add File(s) - Hold Ctrl to select multiple files";
const QString kExtensionPrompt = "Enter file extension to load:\n\n(* for all files, txt for "
                                 "all txt files, doc for all doc files, etc.)";

// A list window as the commands see it: its list, its dialogs, and what it was asked to
// do (rebuilds, folders opened); `busy` is the window's busy state.
struct Window {
    SourceList list;
    ScriptedDialogs dialogs;
    int rebuilds = 0;
    bool busy = false;
    QList<QUrl> opened;
    // The commands are declared last, so list and dialogs are built before them; members
    // initialize in declaration order. The three callbacks count rebuilds, report busy and record
    // opened URLs. The lambdas capture this, so a copied Window would still point at the original.
    SourceListCommands commands{list,
                                dialogs,
                                "MainWindow",
                                {[this] { ++rebuilds; }, [this] { return busy; },
                                 [this](const QUrl& u) { opened.append(u); }}};

    // Lets the walk a command started end, as the window's event loop would.
    bool finishWalk() {
        // Commands that start no walk leave it idle, so there is nothing to wait for and the call
        // succeeds at once.
        if (!commands.walk().isRunning())
            return true;
        // The spy is attached before waiting, so a finished signal emitted during wait is caught.
        // wait returns false after 60 seconds without one.
        QSignalSpy finished(&commands.walk(), &BackgroundWork::finished);
        return finished.wait(60000);
    }

    QList<ScriptedDialogs::Call> callsOf(ScriptedDialogs::Kind kind) const {
        return dialogs.callsOf(kind);
    }
};

// The caller owns the returned object; dragOver holds it in a QScopedPointer.
QMimeData* mimeWithUrls(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}
} // namespace

class TestSourceListCommands : public QObject {
    Q_OBJECT
private slots:
    // initTestCase runs once before all tests.
    void initTestCase() { setApplicationTitle(); }
    // init runs before each test. Deleting the settings file means no stored extension or last
    // folder carries over between tests, which the checks on default texts and start folders
    // depend on.
    void init() { QFile::remove(SettingsStore::filePath()); }

    void addFilesOne();
    void addFilesSeveralRefusesBadPaths();
    void addFilesCancelled();
    void dotPathsRefusedEveryWay_data();
    void dotPathsRefusedEveryWay();
    void addSameFileTwice();
    void loadListFromTextFiles();
    void loadListCancelledStillRebuilds();
    void loadListFileNotFound();
    void loadListFromFifoDoesNotHang();
    void loadListTakesLinesAsTheyAre();
    void splitListText_data();
    void splitListText();
    void listEncodings_data();
    void listEncodings();
    void addAllSaysWhatItLeftOut_data();
    void addAllSaysWhatItLeftOut();
    void dropSaysOnceForAllFolders();
    void addAllFilesInFolder();
    void cancelledWalkAddsNothing_data();
    void cancelledWalkAddsNothing();
    void refusedWhileBusy_data();
    void refusedWhileBusy();
    void addAllBlankAnswer();
    void addAllFolderCancelled();
    void addAllSettingsFailureEndsTheCommand();
    void addFolder_data();
    void addFolder();
    void addFolderCancelled();
    void clearList();
    void remove_data();
    void remove();
    void removePromptsAndCancel();
    void removeIgnoresCaseBeyondAscii();
    void doubleClick();
    void drop();
    void dragOver_data();
    void dragOver();
    void pickFolder_data();
    void pickFolder();
};

void TestSourceListCommands::addFilesOne() {
    QTemporaryDir dir;
    const QString file = TestTree::writeFile(dir.filePath("a.txt"));
    Window w;
    w.dialogs.answerOpenFiles({file});
    // One scripted answer is used up by the one open-files dialog; the tests below check its
    // title, default text and filter.
    w.commands.addFiles();
    QCOMPARE(w.list.entries(), QStringList{file});
    QCOMPARE(w.rebuilds, 1);
    const auto open = w.callsOf(ScriptedDialogs::Kind::OpenFiles);
    QCOMPARE(open.size(), 1);
    QCOMPARE(open[0].title, kAddTitle);
    QCOMPARE(open[0].defaultText, QString("multiple"));
    QVERIFY(open[0].filter.startsWith("All Files ("));
    QVERIFY(w.dialogs.messages().isEmpty());
}

// The four picked paths are a present file, a missing one, one whose name is raw bytes, and one
// starting with "~". The present file and the "~" file are added; the other two are reported in
// the order picked, and the list is still rebuilt only once.
void TestSourceListCommands::addFilesSeveralRefusesBadPaths() {
    QTemporaryDir dir;
    const QString a = TestTree::writeFile(dir.filePath("a.txt"));
    const QString b = TestTree::writeFile(dir.filePath("~b.txt"));
    const QString gone = dir.filePath("gone.txt");
    const QByteArray raw = QFile::encodeName(dir.path()) + "/caf\xe9.txt";
    // ::open on the encoded bytes creates the file with exactly that name on disk, without going
    // through QString.
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
    ::close(fd);
    const QString notUtf8 = QFile::decodeName(raw);
    Window w;
    w.dialogs.answerOpenFiles({a, gone, notUtf8, b});
    w.commands.addFiles();
    ::unlink(raw.constData());
    QCOMPARE(w.list.entries(), (QStringList{a, b}));
    // A "~" file picked directly is kept, unlike "~" files met inside a walked folder in the drop
    // test.
    QCOMPARE(w.dialogs.messageTexts(), (QStringList{gone + kNotFound, notUtf8 + kRefusal}));
    const auto message = w.dialogs.messages().first();
    QCOMPARE(message.title, QString("Quorvel"));
    QCOMPARE(message.buttons, Dialogs::Buttons::Ok);
    QCOMPARE(w.rebuilds, 1);
}

void TestSourceListCommands::dotPathsRefusedEveryWay_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("dots");
    // Five ways times two dot forms make ten rows.
    for (const char* way : {"add files", "list file", "drop", "add folder", "add all in folder"}) {
        QTest::newRow(qPrintable(QString(way) + ", ..")) << way << "..";
        QTest::newRow(qPrintable(QString(way) + ", .")) << way << ".";
    }
}

// A path such as /data/sub/../a.txt could map outside a drive (its root followed by
// "../a.txt"): it is refused however it comes, and the rest of what comes with it is kept.
void TestSourceListCommands::dotPathsRefusedEveryWay() {
    QFETCH(QString, way);
    QFETCH(QString, dots);
    QTemporaryDir dir;
    const QString good = TestTree::writeFile(dir.filePath("good.txt"), "g");
    TestTree::writeFile(dir.filePath("sub/good.txt"), "i");
    // file has "." or ".." as a folder part and ends in good.txt; folder ends in that dot part
    // itself.
    const QString file = dir.filePath("sub/" + dots + "/good.txt");
    const QString folder = dir.filePath("sub/" + dots);
    Window w;
    QString refused = file;
    QStringList kept{good};
    if (way == "add files") {
        w.dialogs.answerOpenFiles({file, good});
        w.commands.addFiles();
    } else if (way == "list file") {
        w.dialogs.answerOpenFiles(
            {TestTree::writeFile(dir.filePath("list.txt"),
                                 (file + "\r\n" + good + "\r\n" + folder + "/x\r\n").toUtf8())});
        w.commands.loadList();
    } else if (way == "drop") {
        w.commands.addDropped({file, good});
    } else if (way == "add folder") {
        // For the two folder commands the folder itself is refused, so nothing at all is expected
        // in the list.
        refused = folder;
        kept.clear();
        w.dialogs.answerPickFolder(folder);
        w.commands.addFolder();
    } else {
        refused = folder;
        kept.clear();
        w.dialogs.answerInput("*");
        w.dialogs.answerPickFolder(folder);
        w.commands.addAllFilesInFolder();
    }
    // For the ways that start no walk, finishWalk returns true at once, so one check covers all
    // five.
    QVERIFY(w.finishWalk());
    QCOMPARE(w.list.entries(), kept);
    QString message = refused + "\n\nwas not added because its path holds \"" + dots + "\".";
    if (way == "list file")
        message += "\n\n1 more entries of the list were not added for the same reason.";
    QCOMPARE(w.dialogs.messageTexts(), QStringList{message});
}

void TestSourceListCommands::addFilesCancelled() {
    Window w;
    w.list.append("/kept");
    // With no answer scripted, the open dialog gives nothing back. Unlike loadList and addFolder,
    // the test expects no rebuild here.
    w.commands.addFiles();
    QCOMPARE(w.list.entries(), QStringList{"/kept"});
    QCOMPARE(w.rebuilds, 0);
}

void TestSourceListCommands::addSameFileTwice() {
    QTemporaryDir dir;
    const QString file = TestTree::writeFile(dir.filePath("a.txt"));
    Window w;
    w.dialogs.answerOpenFiles({file});
    w.dialogs.answerOpenFiles({file});
    w.commands.addFiles();
    w.commands.addFiles();
    // Picking the same file again appends a second entry; the list does not drop duplicates.
    QCOMPARE(w.list.entries(), (QStringList{file, file}));
}

void TestSourceListCommands::loadListFromTextFiles() {
    QTemporaryDir dir;
    const QString first = TestTree::writeFile(dir.filePath("first.txt"), "/a\r\n/b\r\n");
    const QString second = TestTree::writeFile(dir.filePath("second.txt"), "/c\n/d\n");
    Window w;
    const QString present = TestTree::writeFile(dir.filePath("present.txt"), "p");
    const QString third = TestTree::writeFile(dir.filePath("third.txt"), (present + "\n").toUtf8());
    // first uses CR LF, second LF only, missing.txt does not exist, and third names a file that
    // exists. Only the missing list gets the not-found message.
    w.dialogs.answerOpenFiles({first, dir.filePath("missing.txt"), second, third});
    w.commands.loadList();
    // Lines keep the order of the lists and of the lines in them; present.txt exists, so only the
    // four other lines are named in the notice.
    QCOMPARE(w.list.entries(), (QStringList{"/a", "/b", "/c", "/d", present}));
    // Lines naming nothing are added all the same, told once for all the lists, and
    // marked for the preview.
    QCOMPARE(w.dialogs.messageTexts(),
             (QStringList{dir.filePath("missing.txt") + kNotFound,
                          "4 lines name files that do not exist:\n\n/a\n/b\n/c\n/d\n\nThey stay "
                          "in the list, marked \"not found\" in the preview, and are copied only "
                          "if they exist when copying starts."}));
    // Only lines naming absent files are marked: present is not in the set.
    QCOMPARE(w.list.notFound(), (QSet<QString>{"/a", "/b", "/c", "/d"}));
    w.list.removeIndexes({0});
    // Removing index 0 removes "/a" from the not-found set as well, so the marks follow the
    // entries.
    QCOMPARE(w.list.notFound(), (QSet<QString>{"/b", "/c", "/d"}));
    QCOMPARE(w.callsOf(ScriptedDialogs::Kind::OpenFiles).first().title, kAddTitle);
    // One rebuild for all four picked lists together, not one per list.
    QCOMPARE(w.rebuilds, 1);
}

void TestSourceListCommands::loadListCancelledStillRebuilds() {
    Window w;
    // No answer is scripted, yet loadList still rebuilds once, as the test's name states.
    w.commands.loadList();
    QVERIFY(w.list.isEmpty());
    QCOMPARE(w.rebuilds, 1);
}

void TestSourceListCommands::loadListFileNotFound() {
    QTemporaryDir dir;
    SourceList list;
    ScriptedDialogs dialogs;
    // A missing list counts as handled, not as a failure. Its short "File not found" message
    // differs from the one loadList gives.
    QVERIFY(loadListFromTextFile(list, dialogs, dir.filePath("none.txt")).ok());
    QVERIFY(list.isEmpty());
    QCOMPARE(dialogs.messageTexts(), QStringList{"File not found"});
    QCOMPARE(dialogs.messages().first().buttons, Dialogs::Buttons::Ok);
}

void TestSourceListCommands::loadListFromFifoDoesNotHang() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    // mkfifo returns 0 on success. Opening a FIFO for reading blocks until a writer appears, so a
    // loader that simply opened it would never return.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString after = TestTree::writeFile(dir.filePath("after.txt"), "/x\r\n");
    Window w;
    w.dialogs.answerOpenFiles({fifo, after});
    w.commands.loadList();
    QCOMPARE(w.list.entries(), QStringList{"/x"});
    const QStringList texts = w.dialogs.messageTexts();
    QCOMPARE(texts.size(), 2);
    // A list that cannot be read is said, and the lists after it are still loaded.
    QCOMPARE(texts[0], fifo + "\n\nwas not loaded because it could not be read (Bad file mode).");
    QVERIFY(texts[1].startsWith("1 line names a file that does not exist:\n\n/x\n"));
    QCOMPARE(w.rebuilds, 1);
}

void TestSourceListCommands::loadListTakesLinesAsTheyAre() {
    QTemporaryDir dir;
    // A byte-order mark is not part of the first line; everything else is kept as written.
    const QString file = TestTree::writeFile(
        dir.filePath("list.txt"), "\xef\xbb\xbf/home/zoë/a.txt\r\n  padded  \r\n~lock\r\nno/such");
    SourceList list;
    ScriptedDialogs dialogs;
    // Called directly, loadListFromTextFile leaves every line as written: blanks around a name, a
    // leading "~" and a relative path all stay.
    QVERIFY(loadListFromTextFile(list, dialogs, file).ok());
    QCOMPARE(list.entries(), (QStringList{"/home/zoë/a.txt", "  padded  ", "~lock", "no/such"}));
    // No dialog at all here, so the notice about absent files seen with loadList is not raised by
    // this function.
    QVERIFY(dialogs.calls().isEmpty());
}

void TestSourceListCommands::splitListText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // CR, LF and CR LF each end a line. Empty or blank-only lines are dropped, and a last line
    // with no ending is kept.
    QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("CR alone") << "a\rb\r" << QStringList{"a", "b"};
    QTest::newRow("no final line end") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("lone LF, as Linux editors save") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("empty line inside") << "a\r\n\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("empty lines between LFs") << "a\n\n\nb" << QStringList{"a", "b"};
    QTest::newRow("LF inside a CR LF line") << "a\nb\r\nc" << QStringList{"a", "b", "c"};
    // "a", CR, CR LF yields one line: the empty line between the two endings is dropped.
    QTest::newRow("CR CR LF") << "a\r\r\n" << QStringList{"a"};
    QTest::newRow("one empty line") << "\r\n" << QStringList{};
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("line of blanks") << "a\n \t \nb\n" << QStringList{"a", "b"};
    // Blanks only around a name keep the line, blanks and all; a line of blanks alone is dropped.
    QTest::newRow("blanks around a name kept") << " a \r\n" << QStringList{" a "};
}

void TestSourceListCommands::splitListText() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // The leading :: selects the free function; without it, the slot of the same name would be
    // called.
    QCOMPARE(::splitListText(text), expected);
}

void TestSourceListCommands::addAllFilesInFolder() {
    QTemporaryDir dir;
    const QString root = dir.filePath("tree");
    TestTree::writeFile(root + "/a.txt");
    TestTree::writeFile(root + "/b.doc");
    // c.TXT is in a subfolder and upper case, and the next checks expect it to match "txt". So the
    // walk goes into subfolders and the extension ignores case.
    TestTree::writeFile(root + "/sub/c.TXT");
    Window w;
    w.dialogs.answerInput("txt");
    w.dialogs.answerPickFolder(root);
    w.commands.addAllFilesInFolder();
    // The walk goes on off this thread; its files come in one step when it has ended.
    QVERIFY(w.commands.walk().isRunning());
    QVERIFY(w.list.isEmpty());
    QVERIFY(w.finishWalk());
    QCOMPARE(w.list.entries(), (QStringList{root + "/a.txt", root + "/sub/c.TXT"}));
    // One rebuild, after the walk, not one when the command returns.
    QCOMPARE(w.rebuilds, 1);
    QCOMPARE(SettingsStore::read(SettingKeys::Extension, QString()), QString("txt"));
    QCOMPARE(SettingsStore::read(SettingKeys::LastFolder, QString()), root);

    auto inputs = w.callsOf(ScriptedDialogs::Kind::Input);
    QCOMPARE(inputs[0].text, kExtensionPrompt);
    // With no stored extension the prompt offers "*".
    QCOMPARE(inputs[0].defaultText, QString("*"));
    QCOMPARE(inputs[0].title, QString("Quorvel"));
    auto picks = w.callsOf(ScriptedDialogs::Kind::askForFolder);
    QCOMPARE(picks[0].title, QString("Please select folder:"));
    // The first pick has no stored folder, so it opens with an empty start folder.
    QCOMPARE(picks[0].startFolder, QString());

    // The next time offers the last answer and opens on the last folder.
    w.dialogs.answerInput("doc");
    // A trailing separator is given this time; the offered start folder is checked next.
    w.dialogs.answerPickFolder(root + "/");
    w.commands.addAllFilesInFolder();
    QVERIFY(w.finishWalk());
    inputs = w.callsOf(ScriptedDialogs::Kind::Input);
    QCOMPARE(inputs[1].defaultText, QString("txt"));
    picks = w.callsOf(ScriptedDialogs::Kind::askForFolder);
    // The folder stored by the first run is offered as the start.
    QCOMPARE(picks[1].startFolder, root);
    // The second walk appends b.doc after the two entries already there.
    QCOMPARE(w.list.entries().last(), root + "/b.doc");
}

void TestSourceListCommands::cancelledWalkAddsNothing_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("Add All Files In Folder") << false;
    QTest::newRow("dropped folder") << true;
}

// Cancelled at once or after its last folder, a walk adds nothing, rebuilds nothing and
// says nothing; the list is as it was before the command.
void TestSourceListCommands::cancelledWalkAddsNothing() {
    QFETCH(bool, dropped);
    QTemporaryDir dir;
    const QString root = dir.filePath("tree");
    // Fifty subfolders keep the walk busy long enough for it to still be running when it is
    // cancelled.
    for (int i = 0; i < 50; ++i)
        TestTree::writeFile(root + QString("/f%1/a.txt").arg(i));
    const QString loose = TestTree::writeFile(dir.filePath("loose.txt"));
    Window w;
    w.list.append("/kept");
    if (dropped) {
        // A loose file dropped with the folder is thrown away as well: the cancelled drop adds
        // nothing at all.
        w.commands.addDropped({loose, root});
    } else {
        w.dialogs.answerInput("*");
        w.dialogs.answerPickFolder(root);
        w.commands.addAllFilesInFolder();
    }
    QVERIFY(w.commands.walk().isRunning());
    const int rebuildsBefore = w.rebuilds;
    w.commands.walk().cancel();
    QVERIFY(w.finishWalk());
    QCOMPARE(w.list.entries(), QStringList{"/kept"});
    // Rebuilds are counted after the command started, so the check covers only what the cancelled
    // walk's end would have done.
    QCOMPARE(w.rebuilds, rebuildsBefore);
    QVERIFY(w.dialogs.messages().isEmpty());

    // The next walk runs whole.
    w.dialogs.answerInput("*");
    w.dialogs.answerPickFolder(root);
    w.commands.addAllFilesInFolder();
    QVERIFY(w.finishWalk());
    // 50 walked files plus "/kept" make 51; loose.txt is not under root and is not walked.
    QCOMPARE(w.list.count(), 51);
}

void TestSourceListCommands::refusedWhileBusy_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("byWalk"); // busy with a walk of its own, not the window's state
    // Nine commands under two kinds of busy make 18 rows.
    for (const bool byWalk : {false, true}) {
        const char* why = byWalk ? "during a walk" : "window busy";
        for (const char* command : {"add files", "add all", "add folder", "clear", "load list",
                                    "samples", "remove containing", "double click", "drop"})
            QTest::addRow("%s, %s", command, why) << QString(command) << byWalk;
    }
}

// While the window is busy, or its own walk runs, no command asks anything or touches
// the list.
void TestSourceListCommands::refusedWhileBusy() {
    QFETCH(QString, command);
    QFETCH(bool, byWalk);
    QTemporaryDir dir;
    const QString file = TestTree::writeFile(dir.filePath("a.txt"));
    const QString folder = TestTree::makeDir(dir.filePath("folder"));
    for (int i = 0; i < 50; ++i)
        TestTree::writeFile(folder + QString("/f%1/b.txt").arg(i));
    Window w;
    w.list.append(QStringList{"/x", "/y"});
    if (byWalk) {
        w.dialogs.answerInput("*");
        w.dialogs.answerPickFolder(folder);
        // The walk that makes the commands busy is started here, and its own dialog calls are
        // counted in asked below.
        w.commands.addAllFilesInFolder();
        QVERIFY(w.commands.walk().isRunning());
    } else {
        w.busy = true;
    }
    // The counts are taken after the busy state is set, so any later dialog or rebuild comes from
    // the command under test.
    const int asked = w.dialogs.calls().size();
    const int rebuilds = w.rebuilds;
    // Answers are queued so a command that did go ahead would not stop for lack of one; a refused
    // command leaves them unused.
    w.dialogs.answerOpenFiles({file});
    w.dialogs.answerInput("x");
    w.dialogs.answerPickFolder(folder);

    if (command == "add files")
        w.commands.addFiles();
    else if (command == "add all")
        w.commands.addAllFilesInFolder();
    else if (command == "add folder")
        w.commands.addFolder();
    else if (command == "clear")
        w.commands.clearList();
    else if (command == "load list")
        w.commands.loadList();
    else if (command == "samples")
        w.commands.loadSamples();
    else if (command == "remove containing")
        w.commands.removeContaining();
    else if (command == "double click")
        w.commands.removeDoubleClicked(0);
    else
        w.commands.addDropped({file, folder});

    QCOMPARE(w.dialogs.calls().size(), asked);
    QCOMPARE(w.list.entries(), (QStringList{"/x", "/y"}));
    QCOMPARE(w.rebuilds, rebuilds);
    w.commands.walk().cancel();
    // When the window was busy no walk was started, so finishWalk returns at once.
    QVERIFY(w.finishWalk());
    // Checked again after the walk ends: a refused drop must not add files later either.
    QCOMPARE(w.list.entries(), (QStringList{"/x", "/y"}));
}

void TestSourceListCommands::addAllBlankAnswer() {
    Window w;
    w.dialogs.answerInput("");
    w.commands.addAllFilesInFolder();
    // A blank extension ends the command with one rebuild: no folder is asked for and nothing is
    // stored, as the "absent" default below shows.
    QCOMPARE(w.rebuilds, 1);
    QVERIFY(w.callsOf(ScriptedDialogs::Kind::askForFolder).isEmpty());
    QCOMPARE(SettingsStore::read(SettingKeys::Extension, QString("absent")), QString("absent"));
}

void TestSourceListCommands::addAllFolderCancelled() {
    Window w;
    w.dialogs.answerInput("*");
    w.commands.addAllFilesInFolder();
    QCOMPARE(w.rebuilds, 1);
    QVERIFY(w.list.isEmpty());
    QVERIFY(!w.commands.walk().isRunning());
    // The extension is stored before the folder is asked for, so it stays stored when the folder
    // dialog is cancelled. No folder is stored and no walk starts.
    QCOMPARE(SettingsStore::read(SettingKeys::Extension, QString()), QString("*"));
    QCOMPARE(SettingsStore::read(SettingKeys::LastFolder, QString("absent")), QString("absent"));
}

void TestSourceListCommands::addAllSettingsFailureEndsTheCommand() {
    // A settings file that is not text is left alone: writing to it fails.
    TestTree::writeFile(SettingsStore::filePath(), QByteArray("[Quorvel]\nx=\0\n", 14));
    QTemporaryDir dir;
    TestTree::writeFile(dir.filePath("a.txt"));
    Window w;
    w.dialogs.answerInput("*");
    w.dialogs.answerPickFolder(dir.path());
    w.commands.addAllFilesInFolder();
    // One report; the folder is never asked for and nothing is added.
    const QStringList texts = w.dialogs.messageTexts();
    QCOMPARE(texts.size(), 1);
    // Only part of the report is matched; the whole text is printed if it fails.
    QVERIFY2(
        texts[0].contains(
            "in Tarnisk2021/08/31.SourceListCommands::addAllFilesInFolder (MainWindow) at line "),
        qPrintable(texts[0]));
    QCOMPARE(w.dialogs.messages().first().title, QString("Application Error"));
    QVERIFY(w.callsOf(ScriptedDialogs::Kind::askForFolder).isEmpty());
    QVERIFY(w.list.isEmpty());
    // Removed here as well, so a bad file does not outlast this test.
    QFile::remove(SettingsStore::filePath());
}

void TestSourceListCommands::addFolder_data() {
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("expected");
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("folder") << "/media/anna/Photos"
                            << "/media/anna/Photos/";
    QTest::newRow("folder with separator") << "/media/anna/Photos/"
                                           << "/media/anna/Photos/";
    QTest::newRow("doubled separators") << "/media//Photos"
                                        << "/media/Photos/";
}

void TestSourceListCommands::addFolder() {
    QFETCH(QString, picked);
    QFETCH(QString, expected);
    Window w;
    w.dialogs.answerPickFolder(picked);
    w.commands.addFolder();
    QCOMPARE(w.list.entries(), QStringList{expected});
    QCOMPARE(w.rebuilds, 1);
    const auto pick = w.callsOf(ScriptedDialogs::Kind::askForFolder).first();
    QCOMPARE(pick.title, QString("Please select folder:"));
    // addFolder opens with an empty start folder in these tests.
    QCOMPARE(pick.startFolder, QString());
}

void TestSourceListCommands::addFolderCancelled() {
    Window w;
    w.commands.addFolder();
    QVERIFY(w.list.isEmpty());
    // A cancelled addFolder still rebuilds once, unlike a cancelled addFiles.
    QCOMPARE(w.rebuilds, 1);
}

void TestSourceListCommands::clearList() {
    Window w;
    w.list.append(QStringList{"/a", "/b"});
    w.busy = true;
    w.commands.clearList();
    QCOMPARE(w.list.count(), 2);
    // While busy, clear leaves both entries and does not rebuild.
    QCOMPARE(w.rebuilds, 0);
    w.busy = false;
    w.commands.clearList();
    QVERIFY(w.list.isEmpty());
    QCOMPARE(w.rebuilds, 1);
}

void TestSourceListCommands::remove_data() {
    QTest::addColumn<bool>("containing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QStringList entries{"/a/file.tmp", "/tmp/x.doc", "/a/b.doc"};
    // "TMP" matches both ".tmp" in a name and "/tmp/" as a folder, ignoring case, so only /a/b.doc
    // stays.
    QTest::newRow("containing: case ignored, folder counts")
        << true << "TMP" << QStringList{"/a/b.doc"};
    QTest::newRow("not containing") << false << "TMP" << QStringList{"/a/file.tmp", "/tmp/x.doc"};
    QTest::newRow("containing nothing matches") << true << "zzz" << entries;
    // Every entry contains "/", so "not containing" removes none of them.
    QTest::newRow("not containing, all match") << false << "/" << entries;
    // "*" is taken literally, and no entry contains "*.doc".
    QTest::newRow("wildcards are plain text") << true << "*.doc" << entries;
    QTest::newRow("whole name in another case")
        << true << "FILE.TMP" << QStringList{"/tmp/x.doc", "/a/b.doc"};
}

void TestSourceListCommands::remove() {
    QFETCH(bool, containing);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    Window w;
    w.list.append(QStringList{"/a/file.tmp", "/tmp/x.doc", "/a/b.doc"});
    w.dialogs.answerInput(text);
    if (containing)
        w.commands.removeContaining();
    else
        w.commands.removeNotContaining();
    QCOMPARE(w.list.entries(), expected);
    // The preview follows at once, as after every other edit.
    QCOMPARE(w.rebuilds, 1);
}

void TestSourceListCommands::removeIgnoresCaseBeyondAscii() {
    SourceList list;
    list.append(QStringList{"/m/Ärger.txt", "/m/ärger2.txt", "/m/Arger.txt"});
    // "ärger.TXT" matches "/m/Ärger.txt" across both letters' cases. "ärger2.txt" has "2" before
    // the dot, and "Arger" has no umlaut, so neither matches.
    removeEntriesContaining(list, "ärger.TXT");
    QCOMPARE(list.entries(), (QStringList{"/m/ärger2.txt", "/m/Arger.txt"}));
    // Of the two left, only "ärger2.txt" contains "ärger" in some case, so "Arger.txt" goes.
    removeEntriesNotContaining(list, "ÄRGER");
    QCOMPARE(list.entries(), QStringList{"/m/ärger2.txt"});
}

void TestSourceListCommands::removePromptsAndCancel() {
    Window w;
    w.list.append("/a");
    // A blank answer ends each command: no entry removed, no rebuild.
    w.dialogs.answerInput("");
    w.dialogs.answerInput("");
    w.commands.removeContaining();
    w.commands.removeNotContaining();
    const auto inputs = w.callsOf(ScriptedDialogs::Kind::Input);
    QCOMPARE(inputs[0].text, QString("Remove entries containing: "));
    QCOMPARE(inputs[1].text, QString("Remove entries not containing: "));
    // The containing prompt offers no default text.
    QCOMPARE(inputs[0].defaultText, QString());
    QCOMPARE(w.list.count(), 1);
    QCOMPARE(w.rebuilds, 0);
}

void TestSourceListCommands::doubleClick() {
    Window w;
    w.list.append(QStringList{"/a", "/b", "/c"});
    w.commands.removeDoubleClicked(1);
    QCOMPARE(w.list.entries(), (QStringList{"/a", "/c"}));
    w.busy = true;
    w.commands.removeDoubleClicked(0);
    w.busy = false;
    w.commands.removeDoubleClicked(-1);
    QCOMPARE(w.list.entries(), (QStringList{"/a", "/c"}));
    // Two rebuilds: one for removing "/b" and one for the call with -1, which removes nothing. The
    // busy call does neither.
    QCOMPARE(w.rebuilds, 2);
}

void TestSourceListCommands::drop() {
    QTemporaryDir dir;
    const QString one = dir.filePath("one");
    const QString two = dir.filePath("two");
    TestTree::writeFile(one + "/a.txt");
    TestTree::writeFile(one + "/sub/b.txt");
    TestTree::writeFile(two + "/c.txt");
    // A "~" file found inside a dropped folder is left out, while "~dropped.txt", dropped itself,
    // is kept.
    TestTree::writeFile(two + "/~skipped-in-folders.txt");
    const QString tilde = TestTree::writeFile(dir.filePath("~dropped.txt"));
    Window w;
    w.commands.addDropped({one, two, tilde, dir.filePath("gone.txt")});
    QVERIFY(w.finishWalk());
    QCOMPARE(w.list.entries(),
             (QStringList{one + "/a.txt", one + "/sub/b.txt", two + "/c.txt", tilde}));
    // Only the missing dropped path is reported, with the same text as for picked files.
    QCOMPARE(w.dialogs.messageTexts(), QStringList{dir.filePath("gone.txt") + kNotFound});
    QCOMPARE(w.rebuilds, 1);
}

void TestSourceListCommands::dragOver_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Only local files are accepted; one web address among them rejects the whole drag, and plain
    // text alone is refused.
    QTest::newRow("files") << QList<QUrl>{QUrl::fromLocalFile("/a"), QUrl::fromLocalFile("/b")}
                           << QString() << true;
    QTest::newRow("plain text") << QList<QUrl>{} << "/a" << false;
    QTest::newRow("web address") << QList<QUrl>{QUrl("https://example.org/a")} << QString()
                                 << false;
    QTest::newRow("file and web address")
        << QList<QUrl>{QUrl::fromLocalFile("/a"), QUrl("https://example.org/a")} << QString()
        << false;
}

void TestSourceListCommands::dragOver() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QScopedPointer<QMimeData> data(mimeWithUrls(urls));
    if (!text.isEmpty())
        data->setText(text);
    QCOMPARE(SourceListCommands::acceptsDrag(*data), accepted);
    // droppedPaths gives one path per URL for an accepted drag and none otherwise.
    QCOMPARE(SourceListCommands::droppedPaths(*data).size(), accepted ? urls.size() : 0);
}

void TestSourceListCommands::pickFolder_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    // The picked folder comes back without a trailing separator, except root. An empty answer, a
    // cancel, gives back an empty string.
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("folder") << "/media/anna/Photos"
                            << "/media/anna/Photos";
    QTest::newRow("trailing separator") << "/media/anna/Photos/"
                                        << "/media/anna/Photos";
    QTest::newRow("cancelled") << ""
                               << "";
}

void TestSourceListCommands::pickFolder() {
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    ScriptedDialogs dialogs;
    dialogs.answerPickFolder(answer);
    QCOMPARE(askForFolder(dialogs, "Please select folder:", "/start"), expected);
    // The start folder and title given to askForFolder reach the dialog as passed.
    QCOMPARE(dialogs.calls().first().startFolder, QString("/start"));
    QCOMPARE(dialogs.calls().first().title, QString("Please select folder:"));
}

void TestSourceListCommands::listEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    // Each row pairs the bytes of a list file with the lines it must yield.
    QTest::newRow("UTF-8") << QByteArray("/m/caf\xc3\xa9.txt\n/m/\xe2\x82\xac.txt\n")
                           << QStringList{"/m/café.txt", "/m/€.txt"};
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xef\xbb\xbf/m/caf\xc3\xa9.txt\r\n") << QStringList{"/m/café.txt"};
    QTest::newRow("Latin-1") << QByteArray("/m/caf\xe9.txt\r\n/m/na\xefve.txt\r\n")
                             << QStringList{"/m/café.txt", "/m/naïve.txt"};
    QTest::newRow("one Latin-1 line among UTF-8 lines")
        << QByteArray("/m/zwei \xc3\xbc.txt\r\n/m/caf\xe9.txt\r\n"
                      "/m/drei \xf0\x9f\x8e\x89.txt\r\n")
        << QStringList{"/m/zwei ü.txt", "/m/café.txt", "/m/drei 🎉.txt"};
    QTest::newRow("Windows-1252") << QByteArray(
                                         "/m/\x80 \x93quoted\x94 \x96 dash.txt\n/m/\x8a.txt\n")
                                  << QStringList{"/m/€ “quoted” – dash.txt", "/m/Š.txt"};
    QTest::newRow("UTF-16 little-endian")
        << QByteArray("\xff\xfe/\0m\0/\0\xe9\0.\0t\0x\0t\0\r\0\n\0/\0b\0\r\0\n\0", 30)
        << QStringList{"/m/é.txt", "/b"};
    QTest::newRow("UTF-16 big-endian")
        << QByteArray("\xfe\xff\0/\0m\0/\x20\xac\0\n\0\n", 14) << QStringList{"/m/€"};
}

void TestSourceListCommands::listEncodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString file = TestTree::writeFile(dir.filePath("list.txt"), bytes);
    Window w;
    w.dialogs.answerOpenFiles({file});
    w.commands.loadList();
    QCOMPARE(w.list.entries(), expected);
    // Only the notice that the lines name nothing here: the text itself read well.
    const QStringList texts = w.dialogs.messageTexts();
    QCOMPARE(texts.size(), 1);
    // All lines name absent files, so the one notice lists them all in order. This checks the
    // decoded text without depending on the notice's opening words.
    QVERIFY2(texts[0].contains(" exist:\n\n" + expected.join('\n') + "\n\n"), qPrintable(texts[0]));
}

void TestSourceListCommands::addAllSaysWhatItLeftOut_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("notice");
    QTest::newRow("everything added")
        << "txt" << QStringList{"a.txt", "b.txt"} << QStringList{"a.txt", "b.txt"} << QString();
    // The notice quotes the extension as a "*." pattern.
    QTest::newRow("no match") << "mp3" << QStringList{"a.txt"} << QStringList{}
                              << "No files were added: no file matches \"*.mp3\".";
    QTest::newRow("only hidden files")
        << "*" << QStringList{".a", ".config/b"} << QStringList{}
        << "No files were added: the folder holds no files to add (names beginning with \".\" "
           "or \"~\" are left out).";
    // "@" marks a link to a folder outside root, so two links point outside it; they are counted
    // in the notice and not walked.
    QTest::newRow("links outside")
        << "*" << QStringList{"a.txt", "@/", "@/tmp"} << QStringList{"a.txt"}
        << "2 folders were not walked: 2 links to a folder outside the one added.";
}

// One notice after the walk, with the folder's path, never one per file.
void TestSourceListCommands::addAllSaysWhatItLeftOut() {
    QFETCH(QString, extension);
    QFETCH(QStringList, files);
    QFETCH(QStringList, added);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    const QString root = dir.filePath("tree");
    TestTree::makeDir(root);
    int links = 0;
    for (const QString& f : files) {
        // mid(1) drops the "@" to give the link's target; the links are named link1, link2 in
        // turn.
        if (f.startsWith('@'))
            QVERIFY(QFile::link(f.mid(1), root + QString("/link%1").arg(++links)));
        else
            TestTree::writeFile(root + "/" + f);
    }
    Window w;
    w.dialogs.answerInput(extension);
    w.dialogs.answerPickFolder(root);
    w.commands.addAllFilesInFolder();
    QVERIFY(w.finishWalk());
    QStringList expected;
    for (const QString& a : added)
        expected.append(root + "/" + a);
    QCOMPARE(w.list.entries(), expected);
    QCOMPARE(w.dialogs.messageTexts(),
             notice.isEmpty() ? QStringList() : QStringList{root + "\n\n" + notice});
}

void TestSourceListCommands::dropSaysOnceForAllFolders() {
    QTemporaryDir dir;
    const QString one = dir.filePath("one");
    const QString two = dir.filePath("two");
    TestTree::writeFile(one + "/a.txt");
    TestTree::makeDir(two);
    QVERIFY(QFile::link("/", one + "/root"));
    QVERIFY(QFile::link("/", two + "/root"));
    Window w;
    w.commands.addDropped({one, two});
    QVERIFY(w.finishWalk());
    QCOMPARE(w.list.entries(), QStringList{one + "/a.txt"});
    // The two dropped folders' links give one combined notice, counted over both and with no
    // folder path in front, unlike the notice for a single folder.
    QCOMPARE(w.dialogs.messageTexts(),
             QStringList{"2 folders were not walked: 2 links to a folder outside the one added."});
}

QTEST_GUILESS_MAIN(TestSourceListCommands)
#include "tst_SourceListCommands.moc"
