// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/SettingsStore.h"
#include "gui/common/HoverPointer.h"
#include "gui/common/WindowControls.h"
#include "gui/windows/InsertFirstDriveWindow.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Checks the window that asks for the first drive: its texts, colours and layout; that Next and
// Back hide it and ask for the source or mode-chooser window through the two callbacks given at
// construction; and that closing it stores 2 as the window to reopen and ends the program, even
// when that setting cannot be written. init and cleanup remove whatever sits at the settings path,
// so no test sees a setting that another one stored. makeForm records in m_shown each window a
// callback asks for, and init empties that list before every test.
class TestInsertFirstDriveWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void load();
    void buttons_data();
    void buttons();
    void closingStoresTwoAndEndsTheProgram();
    void closingEndsTheProgramEvenWhenTheSettingCannotBeStored();

private:
    std::unique_ptr<InsertFirstDriveWindow> makeForm(ScriptedDialogs& dialogs);
    QStringList m_shown;
};

void TestInsertFirstDriveWindow::init() {
    // QFile::remove drops a settings file left by an earlier test; it does not remove a folder at
    // that path, which cleanup handles.
    QFile::remove(SettingsStore::filePath());
    m_shown.clear();
}

void TestInsertFirstDriveWindow::cleanup() {
    // The last test puts a folder at the settings path so that writing fails; removing it
    // recursively lets later tests store settings again.
    QDir(SettingsStore::filePath()).removeRecursively();
}

std::unique_ptr<InsertFirstDriveWindow>
TestInsertFirstDriveWindow::makeForm(ScriptedDialogs& dialogs) {
    // The first callback is what Next reaches and the second what Back reaches, as buttons_data
    // pairs them; each only appends a name, so a test sees how many windows were asked for and
    // which.
    return std::make_unique<InsertFirstDriveWindow>(
        dialogs, [this] { m_shown << "SourceWindow"; }, [this] { m_shown << "ModeChooserWindow"; });
}

void TestInsertFirstDriveWindow::load() {
    ScriptedDialogs dialogs;
    auto form = makeForm(dialogs);
    QCOMPARE(form->objectName(), QString("InsertFirstDriveWindow"));
    QCOMPARE(form->windowTitle(), QString("Quorvel"));
    QVERIFY(!form->windowIcon().isNull());
    QVERIFY(HoverPointer::of(form.get())->customPointer().has_value());
    QVERIFY(form->autoFillBackground());
    QCOMPARE(form->promptLabel->text(),
             QString("Please insert the first drive into the slot and press 'Next'"));
    QVERIFY(form->promptLabel->autoFillBackground());
    QCOMPARE(form->promptLabel->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(withoutMnemonic(form->backButton->text()), QString("< Back"));
    QCOMPARE(withoutMnemonic(form->nextButton->text()), QString("Next >"));
    // Everything lies inside the window, "< Back" left of "Next >", below the prompt.
    form->show();
    // Geometries are compared only once the window is exposed, after showing has laid the children
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QRect inside = form->rect();
    for (QWidget* w :
         {static_cast<QWidget*>(form->promptLabel), static_cast<QWidget*>(form->backButton),
          static_cast<QWidget*>(form->nextButton)})
        QVERIFY2(inside.contains(w->geometry()), qPrintable(w->objectName()));
    QVERIFY(form->backButton->geometry().right() < form->nextButton->geometry().left());
    QVERIFY(form->promptLabel->geometry().bottom() < form->backButton->geometry().top());
    QVERIFY(dialogs.calls().isEmpty());
}

void TestInsertFirstDriveWindow::buttons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("Next >") << "nextButton"
                            << "SourceWindow";
    QTest::newRow("< Back") << "backButton"
                            << "ModeChooserWindow";
}

void TestInsertFirstDriveWindow::buttons() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    ScriptedDialogs dialogs;
    auto form = makeForm(dialogs);
    int ended = 0;
    // The counter replaces ending the program, so a test can tell whether an action would have
    // ended it.
    form->setEndProgram([&] { ++ended; });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(m_shown, QStringList{window});
    // Hidden, not closed: nothing is stored and the program goes on.
    QVERIFY(form->isHidden());
    QCOMPARE(ended, 0);
    // init removed the file, so its absence shows that the click wrote no setting.
    QVERIFY(!QFile::exists(SettingsStore::filePath()));
    QVERIFY(dialogs.calls().isEmpty());
}

void TestInsertFirstDriveWindow::closingStoresTwoAndEndsTheProgram() {
    // Storing 0 first means the 2 read later was written by the close, not found there already.
    QVERIFY(SettingsStore::write(SettingKeys::WindowToReopen, "0").ok());
    ScriptedDialogs dialogs;
    auto form = makeForm(dialogs);
    QString storedWhenEnded;
    form->setEndProgram(
        [&] { storedWhenEnded = SettingsStore::read(SettingKeys::WindowToReopen, QString()); });
    form->show();
    QVERIFY(form->close());
    QCOMPARE(storedWhenEnded, QString("2"));
    QVERIFY(m_shown.isEmpty());
    QVERIFY(dialogs.calls().isEmpty());
}

void TestInsertFirstDriveWindow::closingEndsTheProgramEvenWhenTheSettingCannotBeStored() {
    // A folder at the settings file's path makes writing the setting fail.
    QDir().mkpath(SettingsStore::filePath());
    ScriptedDialogs dialogs;
    auto form = makeForm(dialogs);
    int ended = 0;
    form->setEndProgram([&] { ++ended; });
    form->show();
    form->close();
    // The failed write is reported in one error message, and the program still ends exactly once.
    QCOMPARE(ended, 1);
    const auto messages = dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QString("Application Error"));
    QVERIFY2(messages[0].text.contains(
                 "in Tarnisk2021/08/31.InsertFirstDriveWindow::closeEvent at line "),
             qPrintable(messages[0].text));
}

QTEST_MAIN(TestInsertFirstDriveWindow)
#include "tst_InsertFirstDriveWindow.moc"
