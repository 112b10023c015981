// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestTree.h"
#include "testhooks/ScriptedDialogsFromFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// Blank lines are skipped. A line that is not a JSON object becomes an empty object, which fails
// the later field checks.
QList<QJsonObject> logLines(const QString& path) {
    QList<QJsonObject> lines;
    for (const QByteArray& line : TestTree::readFile(path).split('\n'))
        if (!line.isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    return lines;
}

// A failing QVERIFY here only returns from this helper, and the test fails at its next check.
void appendLine(const QString& path, const QByteArray& line) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
    f.write(line + '\n');
}

} // namespace

class tst_ScriptedDialogsFromFile : public QObject {
    Q_OBJECT

private slots:
    // m_dir lives for the whole test object, so each case removes the script, the log and the
    // window map that an earlier case left behind.
    void init() {
        QVERIFY(m_dir.isValid());
        m_script = m_dir.filePath(QStringLiteral("script.txt"));
        m_log = m_dir.filePath(QStringLiteral("log.jsonl"));
        QFile::remove(m_script);
        QFile::remove(m_log);
        QFile::remove(m_log + QStringLiteral(".windows"));
    }

    void answersAreTakenByKindInOrder() {
        // The script tests several parsing rules. A '#' line and blank lines are skipped, and a
        // CRLF ending is trimmed. The answer is whatever follows the first space, so "input  two
        // spaces" yields " two spaces". A tab separates the paths of one open line. Each kind
        // keeps its own queue, so the first message gets "yes" even though a folder line comes
        // before it.
        TestTree::writeFile(m_script, "# a comment\n"
                                      "folder /media/a b\n"
                                      "message yes\n"
                                      "input  two spaces\n"
                                      "\n"
                                      "message no\r\n"
                                      "open /x/1.txt\t/x/2 ü.txt\n"
                                      "save /x/log.txt\n");
        ScriptedDialogsFromFile d(m_script, m_log);
        QCOMPARE(d.message(QStringLiteral("T"), QStringLiteral("Q1"), Dialogs::Icon::Question,
                           Dialogs::Buttons::YesNo),
                 Dialogs::Answer::Yes);
        QCOMPARE(d.pickFolder(QStringLiteral("Pick"), QString()), QStringLiteral("/media/a b"));
        QCOMPARE(d.message(QStringLiteral("T"), QStringLiteral("Q2"), Dialogs::Icon::Question,
                           Dialogs::Buttons::YesNo),
                 Dialogs::Answer::No);
        QCOMPARE(d.input(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("d")),
                 QStringLiteral(" two spaces"));
        QCOMPARE(d.openFiles(QStringLiteral("T"), QString(), QString(), true),
                 QStringList({QStringLiteral("/x/1.txt"), QStringLiteral("/x/2 ü.txt")}));
        QCOMPARE(d.saveFile(QStringLiteral("T"), QString(), QString(), QString()),
                 QStringLiteral("/x/log.txt"));
    }

    void usedUpAnswersFallBackToTheDefaults() {
        TestTree::writeFile(m_script, "open /x/1.txt\t/x/2.txt\n");
        ScriptedDialogsFromFile d(m_script, m_log);
        // A single-file open takes only the first path, yet uses up the whole line, so the next
        // open gets nothing.
        QCOMPARE(d.openFiles(QStringLiteral("T"), QString(), QString(), false),
                 QStringList({QStringLiteral("/x/1.txt")}));
        QCOMPARE(d.openFiles(QStringLiteral("T"), QString(), QString(), true), QStringList());
        // With no answers left, a Yes/No question gets No, an Ok message gets Ok, input gets its
        // default text, and save and folder get an empty path.
        QCOMPARE(d.message(QStringLiteral("T"), QStringLiteral("Q"), Dialogs::Icon::Question,
                           Dialogs::Buttons::YesNo),
                 Dialogs::Answer::No);
        QCOMPARE(d.message(QStringLiteral("T"), QStringLiteral("M"), Dialogs::Icon::None,
                           Dialogs::Buttons::Ok),
                 Dialogs::Answer::Ok);
        QCOMPARE(d.input(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("default")),
                 QStringLiteral("default"));
        QCOMPARE(d.saveFile(QStringLiteral("T"), QString(), QString(), QStringLiteral("n")),
                 QString());
        QCOMPARE(d.pickFolder(QStringLiteral("T"), QString()), QString());
    }

    // A test adds answers while the program runs.
    void answersAppendedLaterAreTaken() {
        TestTree::writeFile(m_script, "folder /first\n");
        ScriptedDialogsFromFile d(m_script, m_log);
        QCOMPARE(d.pickFolder(QStringLiteral("T"), QString()), QStringLiteral("/first"));
        QCOMPARE(d.pickFolder(QStringLiteral("T"), QString()), QString());
        appendLine(m_script, "folder /second");
        QCOMPARE(d.pickFolder(QStringLiteral("T"), QString()), QStringLiteral("/second"));
    }

    // Each call is logged as one JSON line with kind, title, text and answer. The text is kept
    // verbatim, CRLF included, and a message's answer carries its icon in parentheses.
    void everyCallIsLogged() {
        TestTree::writeFile(m_script, "input typed\n");
        ScriptedDialogsFromFile d(m_script, m_log);
        d.message(QStringLiteral("Quorvel"), QStringLiteral("Done.\r\n\r\nline 2"),
                  Dialogs::Icon::Exclamation, Dialogs::Buttons::Ok);
        d.input(QStringLiteral("Filter"), QStringLiteral("Text?"), QString());
        const QList<QJsonObject> lines = logLines(m_log);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0][QStringLiteral("kind")].toString(), QStringLiteral("message"));
        QCOMPARE(lines[0][QStringLiteral("title")].toString(), QStringLiteral("Quorvel"));
        QCOMPARE(lines[0][QStringLiteral("text")].toString(),
                 QStringLiteral("Done.\r\n\r\nline 2"));
        QCOMPARE(lines[0][QStringLiteral("answer")].toString(), QStringLiteral("ok (exclamation)"));
        QCOMPARE(lines[1][QStringLiteral("kind")].toString(), QStringLiteral("input"));
        QCOMPARE(lines[1][QStringLiteral("answer")].toString(), QStringLiteral("typed"));
    }

    // The window map needs no dialog call, only a shown window. It goes to the log path plus
    // ".windows" as an array of windows, each with its controls keyed by object name.
    void theWindowMapNamesVisibleControlsWithTheirPlaces() {
        ScriptedDialogsFromFile d(m_script, m_log);
        QWidget window;
        window.setObjectName(QStringLiteral("TestWindow"));
        window.setGeometry(40, 50, 300, 200);
        auto* button = new QPushButton(QStringLiteral("&Go"), &window);
        button->setObjectName(QStringLiteral("goButton"));
        button->setGeometry(10, 20, 100, 30);
        auto* hidden = new QPushButton(QStringLiteral("Hidden"), &window);
        hidden->setObjectName(QStringLiteral("hiddenButton"));
        hidden->hide();
        window.show();
        const QString mapFile = m_log + QStringLiteral(".windows");
        QJsonObject form;
        // The map is written some time after the window shows, so this polls for up to 5000 ms
        // until the named window appears.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QJsonArray windows =
                    QJsonDocument::fromJson(TestTree::readFile(mapFile)).array();
                for (const QJsonValue& w : windows)
                    if (w[QStringLiteral("name")].toString() == QLatin1String("TestWindow"))
                        form = w.toObject();
                return !form.isEmpty();
            }(),
            5000);
        const QJsonObject controls = form[QStringLiteral("controls")].toObject();
        QVERIFY(!controls.contains(QStringLiteral("hiddenButton")));
        const QJsonObject go = controls[QStringLiteral("goButton")].toObject();
        // The '&' mnemonic marker is dropped from the text.
        QCOMPARE(go[QStringLiteral("text")].toString(), QStringLiteral("Go"));
        // The window manager may place the window elsewhere than (40, 50), so the expected
        // rectangle uses the button's global top-left plus its own size.
        const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
        QCOMPARE(go[QStringLiteral("rect")].toArray(),
                 QJsonArray({topLeft.x(), topLeft.y(), 100, 30}));
    }

    void withoutAScriptTheDesktopDialogsAreUsed() {
        // makeDialogs chooses by QUORVEL_DIALOG_SCRIPT, which holds the script path. The variable
        // is unset at the end so that it cannot reach the cases that follow.
        qunsetenv("QUORVEL_DIALOG_SCRIPT");
        const std::unique_ptr<QtDialogs> desktop = makeDialogs();
        QVERIFY(!dynamic_cast<ScriptedDialogsFromFile*>(desktop.get()));
        qputenv("QUORVEL_DIALOG_SCRIPT", QFile::encodeName(m_script));
        const std::unique_ptr<QtDialogs> scripted = makeDialogs();
        QVERIFY(dynamic_cast<ScriptedDialogsFromFile*>(scripted.get()));
        qunsetenv("QUORVEL_DIALOG_SCRIPT");
    }

private:
    QTemporaryDir m_dir;
    QString m_script;
    QString m_log;
};

QTEST_MAIN(tst_ScriptedDialogsFromFile)
#include "tst_ScriptedDialogsFromFile.moc"
