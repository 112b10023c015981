// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/RuntimeDir.h"
#include "support/TestTree.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// The runtime folder chosen before Qt starts: always private to the user, never one that
// someone else holds or that was left open.
class TestRuntimeDir : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void qtTakesItWithoutAWarning();
};

namespace {
// A folder made with the given mode (and owner, where the test may change it).
QByteArray makeFolder(const QString& path, mode_t mode, uid_t owner = ::getuid()) {
    // The encoded name is returned so callers can compare it byte for byte with what
    // chooseRuntimeDir returns.
    const QByteArray name = QFile::encodeName(path);
    QDir().mkpath(path);
    ::chmod(name.constData(), mode);
    // The owner is changed only when another uid is asked for. If chown fails, as it does without
    // root, the result is empty and the caller checks for that.
    if (owner != ::getuid() && ::chown(name.constData(), owner, static_cast<gid_t>(-1)) != 0)
        return {};
    return name;
}
} // namespace

// The rows walk down the order of choice: a private current folder is kept; otherwise the session
// folder if it is private; otherwise our own folder under the temp root, made or reused if it is
// private and ours; otherwise a new unique one. Mode 0755 stands for "open".
void TestRuntimeDir::choice_data() {
    QTest::addColumn<QString>("current");   // "private", "open", "unset"
    QTest::addColumn<QString>("session");   // /run/user/<uid>: "private", "open", "none"
    QTest::addColumn<QString>("ownFolder"); // /tmp/quorvel-runtime-<uid>: "none", "private",
                                            // "open", "other user", "link"
    QTest::addColumn<QString>("chosen");    // "current", "session", "own", "unique"
    QTest::newRow("a private one is kept") << "private"
                                           << "private"
                                           << "none"
                                           << "current";
    QTest::newRow("unset: the session's") << "unset"
                                          << "private"
                                          << "none"
                                          << "session";
    QTest::newRow("open: the session's") << "open"
                                         << "private"
                                         << "none"
                                         << "session";
    QTest::newRow("no session: our own, made") << "unset"
                                               << "none"
                                               << "none"
                                               << "own";
    QTest::newRow("open session: our own") << "unset"
                                           << "open"
                                           << "none"
                                           << "own";
    QTest::newRow("our own again") << "unset"
                                   << "none"
                                   << "private"
                                   << "own";
    QTest::newRow("ours left open: a new one") << "unset"
                                               << "none"
                                               << "open"
                                               << "unique";
    QTest::newRow("another user's: a new one") << "unset"
                                               << "none"
                                               << "other user"
                                               << "unique";
    QTest::newRow("a link in its place: a new one") << "unset"
                                                    << "none"
                                                    << "link"
                                                    << "unique";
}

void TestRuntimeDir::choice() {
    QFETCH(QString, current);
    QFETCH(QString, session);
    QFETCH(QString, ownFolder);
    QFETCH(QString, chosen);
    QTemporaryDir root;
    const uid_t uid = ::getuid();
    const RuntimeDirRoots roots{root.filePath("run/user"), root.filePath("tmp")};
    QDir().mkpath(roots.runUser);
    // 01777 gives the temp root the world-writable, sticky mode of a shared /tmp.
    makeFolder(roots.temp, 01777);
    const QString uidText = QString::number(uid);

    QByteArray currentPath;
    if (current != "unset")
        currentPath = makeFolder(root.filePath("current"), current == "private" ? 0700 : 0755);
    const QByteArray sessionPath = QFile::encodeName(roots.runUser + "/" + uidText);
    if (session != "none")
        makeFolder(roots.runUser + "/" + uidText, session == "private" ? 0700 : 0755);
    const QByteArray ownPath = QFile::encodeName(roots.temp + "/quorvel-runtime-" + uidText);
    if (ownFolder == "private" || ownFolder == "open") {
        makeFolder(QFile::decodeName(ownPath), ownFolder == "private" ? 0700 : 0755);
    } else if (ownFolder == "other user") {
        // Handing a folder to another uid needs root, so the row is skipped for other users.
        if (uid != 0)
            QSKIP("giving a folder to another user needs root");
        // 4242 serves only as a uid that differs from the test's own.
        QVERIFY(!makeFolder(QFile::decodeName(ownPath), 0700, 4242).isEmpty());
    } else if (ownFolder == "link") {
        const QByteArray target = makeFolder(root.filePath("elsewhere"), 0700);
        // A link in the own folder's place is refused even though its target is private.
        QVERIFY(::symlink(target.constData(), ownPath.constData()) == 0);
    }
    // This is recorded before the choice so the last check can show that a rejected own folder was
    // left untouched.
    const int ownModeBefore = TestTree::modeOf(QFile::decodeName(ownPath));

    const QByteArray result = chooseRuntimeDir(currentPath, uid, roots);

    // Whatever is chosen must itself pass the privacy check for this uid.
    QVERIFY(isPrivateRuntimeDir(result, uid));
    if (chosen == "current")
        QCOMPARE(result, currentPath);
    else if (chosen == "session")
        QCOMPARE(result, sessionPath);
    else if (chosen == "own")
        QCOMPARE(result, ownPath);
    else
        QVERIFY2(result.startsWith(QFile::encodeName(roots.temp) + "/quorvel-runtime-") &&
                     result != ownPath,
                 result.constData());
    // A folder that was not chosen is left exactly as it was.
    if (ownFolder != "none" && chosen != "own")
        QCOMPARE(TestTree::modeOf(QFile::decodeName(ownPath)), ownModeBefore);
}

void TestRuntimeDir::qtTakesItWithoutAWarning() {
    // As the program starts from a console without a desktop session.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // Clearing the variable imitates a start without a desktop session.
    qunsetenv("XDG_RUNTIME_DIR");
    ensurePrivateRuntimeDir();
    const QByteArray chosen = qgetenv("XDG_RUNTIME_DIR");
    // The warning filter is set only after ensurePrivateRuntimeDir, so it covers only Qt's own
    // lookup of the runtime location.
    QTest::failOnWarning(QRegularExpression("runtime", QRegularExpression::CaseInsensitiveOption));
    const QString location = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The variable is restored before any check, because a failing QVERIFY returns at once and
    // would otherwise leave it changed for later tests.
    if (saved.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
    QVERIFY(isPrivateRuntimeDir(chosen, ::getuid()));
    QCOMPARE(QFile::encodeName(location), chosen);
}

QTEST_GUILESS_MAIN(TestRuntimeDir)
#include "tst_RuntimeDir.moc"
