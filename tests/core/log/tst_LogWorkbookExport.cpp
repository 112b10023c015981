// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/log/LogWorkbookExport.h"
#include "core/log/RunLog.h"
#include "core/report/ApplicationTitle.h"
#include "core/work/BackgroundWork.h"
#include "support/ScriptedDialogs.h"
#include "support/TestTree.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// One part of an .xlsx file (a zip archive), read with unzip.
QByteArray zipEntry(const QString& archive, const QString& entry) {
    QProcess unzip;
    unzip.start("unzip", {"-p", archive, entry});
    // Any failure gives an empty array: unzip missing, the entry absent, a non-zero exit or more
    // than 30 seconds. readSheet then finds no cells in it.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// The written sheet: each cell's text by its reference ("A1"), a number's cell its number
// as written, and each column's width.
struct Sheet {
    QMap<QString, QString> cells;
    QMap<int, double> widths;
};

// Two passes are made. The shared-string table is collected in order first, so that the index a
// text cell stores can be mapped back to its text while the sheet is walked.
Sheet readSheet(const QString& archive) {
    QStringList shared;
    QXmlStreamReader strings(zipEntry(archive, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        // IncludeChildElements joins every text run inside one si element into a single string.
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"si")
            shared.append(strings.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    Sheet sheet;
    QXmlStreamReader xml(zipEntry(archive, "xl/worksheets/sheet1.xml"));
    QString cell;
    bool isText = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A col element gives one width to every column from min to max inclusive. For example,
        // min=1, max=2, width=10 sets widths[1] and widths[2] to 10.
        if (xml.name() == u"col") {
            const int first = xml.attributes().value("min").toInt();
            const int last = xml.attributes().value("max").toInt();
            for (int c = first; c <= last; ++c)
                sheet.widths[c] = xml.attributes().value("width").toDouble();
        } else if (xml.name() == u"c") {
            // The reference and kind are kept from the c start element for the v element inside
            // it. A cell with no v element leaves nothing in the map.
            cell = xml.attributes().value("r").toString();
            isText = xml.attributes().value("t") == u"s";
        } else if (xml.name() == u"v") {
            const QString value = xml.readElementText();
            // A text cell stores an index into the shared strings. shared.value gives an empty
            // string for an index outside the table.
            sheet.cells[cell] = isText ? shared.value(value.toInt()) : value;
        }
    }
    return sheet;
}

// The desktop as the tests see it: an application or none, and a record of what it opened;
// `temp` is the folder the user chooses in the save dialog.
struct FakeDesktop {
    // installed is the probe's answer and opens is the open request's answer. probes counts the
    // probes, and opened records each URL asked to open.
    bool installed = true;
    bool opens = true;
    int probes = 0;
    QList<QUrl> opened;
    QTemporaryDir temp;

    // Both lambdas capture this, so the FakeDesktop must outlive the returned SpreadsheetDesktop
    // and any export that uses it.
    SpreadsheetDesktop desktop() {
        return SpreadsheetDesktop{[this] {
                                      ++probes;
                                      return installed;
                                  },
                                  [this](const QUrl& url) {
                                      opened.append(url);
                                      return opens;
                                  }};
    }
};

// The entries of the system's temporary folder a workbook export could have left.
QStringList temporaryLeftovers() {
    // Tests take this list before and after an export and compare the two. Matching entries that
    // were already there do not make them fail.
    return QDir(QDir::tempPath())
        .entryList({"quorvel-log-*", ".quorvel-log-*", "tmpfileplus*"},
                   QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Chooses `file` in the save dialog and answers the offer to open it.
void choose(ScriptedDialogs& dialogs, const QString& file, bool open = true) {
    dialogs.answerSaveFile(file);
    dialogs.answerMessage(open ? Dialogs::Answer::Yes : Dialogs::Answer::No);
}

// Runs the export to its end, as the window's event loop would.
void save(RunLog& log, Dialogs& dialogs, const SpreadsheetDesktop& desktop) {
    BackgroundWork work;
    saveLogToWorkbook(log, dialogs, desktop, work);
    if (work.isRunning()) {
        QSignalSpy finished(&work, &BackgroundWork::finished);
        QVERIFY(finished.wait(60000));
    }
}

void fillLog(RunLog& log, const QStringList& actions) {
    // Every row gets the same moment here, unlike in the text export's test. That lets one
    // computed serial be checked against all the time cells.
    log.setClock([] { return QDateTime(QDate(2021, 8, 31), QTime(9, 5, 7), Qt::UTC); });
    for (const QString& action : actions)
        log.addLogItem(action);
}
} // namespace

class TestLogWorkbookExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sheetLayout_data();
    void sheetLayout();
    void writesTheLogAndOpensIt();
    void columnsFitTheirContents();
    void rowsAboutADriveNameTheStick();
    void withoutApplicationSavesAndSaysWhere();
    void emptyLogDoesNothing();
    void chosenName_data();
    void chosenName();
    void cancelOrNoToOverwriteWritesNothing_data();
    void cancelOrNoToOverwriteWritesNothing();
    void cellThatCannotBeWrittenIsReported();
    void cancelledHalfwayLeavesNothing();
    void folderThatCannotBeWrittenIsReported();
    void applicationThatDoesNotStartIsReported();
    void desktopProbe_data();
    void desktopProbe();
};

void TestLogWorkbookExport::initTestCase() {
    // Skipping in initTestCase skips every test of the class.
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        QSKIP("unzip is needed to read the written workbook back (scripts/setup.sh installs it)");
}

using Rows = QList<QStringList>;

void TestLogWorkbookExport::sheetLayout_data() {
    // Each sheet row is a list of cell texts from column A. A shorter list means cells moved left.
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Rows>("sheet");
    const QStringList headers{"Time", "Action"};
    QTest::newRow("headers then rows")
        << Rows{{"t1", "a"}, {"t2", "b"}} << Rows{headers, {"t1", "a"}, {"t2", "b"}};
    // Every '=' is removed from the second column onward, not just a leading one: "a=b=c" becomes
    // "abc". The first column keeps its "t=1".
    QTest::newRow("= removed from later columns only")
        << Rows{{"t=1", "=SUM(A1)"}, {"t2", "a=b=c"}}
        << Rows{headers, {"t=1", "SUM(A1)"}, {"t2", "abc"}};
    // An empty value yields no cell, so the next value takes its column. In the first row this
    // also drops the header above it, leaving "Action" alone.
    QTest::newRow("empty value shifts the rest left")
        << Rows{{"t1", "a"}, {"", "b"}} << Rows{headers, {"t1", "a"}, {"b"}};
    QTest::newRow("first row's empty value drops its header")
        << Rows{{"", "a"}, {"t2", "b"}} << Rows{{"Action"}, {"a"}, {"t2", "b"}};
    // A value made only of '=' becomes an empty cell that keeps its place, unlike a value that was
    // empty to begin with.
    QTest::newRow("only = keeps its empty cell")
        << Rows{{"t1", "=="}, {"t2", "b"}} << Rows{headers, {"t1", ""}, {"t2", "b"}};
    QTest::newRow("no rows, no sheet") << Rows{} << Rows{};
}

void TestLogWorkbookExport::sheetLayout() {
    QFETCH(Rows, rows);
    QFETCH(Rows, sheet);
    QCOMPARE(workbookSheet({"Time", "Action"}, rows), sheet);
}

void TestLogWorkbookExport::writesTheLogAndOpensIt() {
    RunLog log;
    // The actions include '=' and a formula-like text, to show that both are stripped and written
    // as plain text.
    fillLog(log, {"Copy multiple drives started with Drive #1", "/data/x=y.txt copied",
                  "=cmd|' /C calc'!A0 copied", "Grüße.txt copied"});
    ScriptedDialogs dialogs;
    FakeDesktop fake;
    // The temporary folder is listed before the export, so only entries the export adds can fail
    // the check at the end.
    const QStringList leftoversBefore = temporaryLeftovers();
    const QString file = fake.temp.filePath("Protokoll ü.xlsx");
    choose(dialogs, file);

    save(log, dialogs, fake.desktop());

    // Asked where to save, with the workbook type and a dated name, then whether to open it.
    QCOMPARE(dialogs.calls().size(), 2);
    QCOMPARE(dialogs.calls()[0].kind, ScriptedDialogs::Kind::SaveFile);
    QVERIFY(dialogs.calls()[0].filter.startsWith("Workbooks (*.xlsx)"));
    QCOMPARE(dialogs.calls()[0].defaultText, defaultWorkbookName(QDate::currentDate()));
    QCOMPARE(dialogs.calls()[1].text, "The log was saved as " + file + ".\n\nOpen it now?");
    QCOMPARE(dialogs.calls()[1].buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(fake.opened, QList<QUrl>{QUrl::fromLocalFile(file)});
    const Sheet sheet = readSheet(file);
    // The times are date-times a spreadsheet computes with (days since 1899-12-30, in this
    // computer's time zone), shown as such, not texts.
    const QDateTime local = log.at(0).time.toLocalTime();
    // The serial is the whole days since the spreadsheet epoch plus the elapsed fraction of the
    // day. A moment at noon adds 0.5, for example. A tolerance of 1e-6 of a day is under 0.1
    // second.
    const double serial =
        QDate(1899, 12, 30).daysTo(local.date()) + local.time().msecsSinceStartOfDay() / 86400000.0;
    for (const char* reference : {"A2", "A3", "A4", "A5"})
        QVERIFY2(qAbs(sheet.cells.value(reference).toDouble() - serial) < 1e-6, reference);
    // The date-time number format must be in the styles, or the serials would show as bare
    // numbers.
    QVERIFY(zipEntry(file, "xl/styles.xml").contains("formatCode=\"yyyy-mm-dd hh:mm:ss\""));
    QMap<QString, QString> texts = sheet.cells;
    for (const char* reference : {"A2", "A3", "A4", "A5"})
        texts.remove(reference);
    const QMap<QString, QString> expected{{"A1", "Time"},
                                          {"B1", "Action"},
                                          {"B2", "Copy multiple drives started with Drive #1"},
                                          {"B3", "/data/xy.txt copied"},
                                          {"B4", "cmd|' /C calc'!A0 copied"},
                                          {"B5", "Grüße.txt copied"}};
    QCOMPARE(texts, expected);
    // Written as text: no cell of the sheet is a formula.
    QVERIFY(!zipEntry(file, "xl/worksheets/sheet1.xml").contains("<f>"));
    QCOMPARE(log.count(), 4);
    // Only the workbook where it was asked for; nothing beside it, nothing in /tmp.
    QCOMPARE(
        QDir(fake.temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"Protokoll ü.xlsx"});
    // The export's own scratch entries in the system's temporary folder must all be gone.
    QCOMPARE(temporaryLeftovers(), leftoversBefore);
    QCOMPARE(defaultWorkbookName(QDate(2026, 12, 13)), QString("Quorvel log 2026-12-13.xlsx"));
}

void TestLogWorkbookExport::columnsFitTheirContents() {
    RunLog log;
    // The long action has 127 characters, far wider than the time column.
    const QString longAction = QString(120, QLatin1Char('w')) + " copied";
    fillLog(log, {"short", longAction});
    ScriptedDialogs dialogs;
    FakeDesktop fake;
    const QString file = fake.temp.filePath("log.xlsx");
    choose(dialogs, file, false);
    save(log, dialogs, fake.desktop());
    QVERIFY(fake.opened.isEmpty());
    const Sheet sheet = readSheet(file);
    // The time column holds "2021-08-31 09:05:07".
    QVERIFY(sheet.widths.value(1) >= 19);
    QVERIFY(sheet.widths.value(1) < 19 + 4);
    // The widths are in characters: at least the length of the longest entry, with fewer than 4
    // added.
    QVERIFY(sheet.widths.value(2) >= longAction.size());
    QVERIFY(sheet.widths.value(2) < longAction.size() + 4);
}

void TestLogWorkbookExport::rowsAboutADriveNameTheStick() {
    RunLog log;
    log.setClock([] { return QDateTime(QDate(2021, 8, 31), QTime(9, 5, 7), Qt::UTC); });
    // The drive's capacity is given in bytes and comes out in column G as the plain number.
    log.addLogItem("Copy multiple drives started with Drive #1", "ONE",
                   StickIdentity{"SanDisk", "Cruzer Blade", "4C530001", 16'000'000'000});
    log.addLogItem("Please insert the next drive");
    // A stick the system knows little of: its known values keep their columns.
    log.addLogItem("TWO: a.txt copied", "TWO", StickIdentity{"=Evil", "", "77", -1});
    ScriptedDialogs dialogs;
    FakeDesktop fake;
    const QString file = fake.temp.filePath("log.xlsx");
    choose(dialogs, file, false);
    save(log, dialogs, fake.desktop());
    QMap<QString, QString> texts = readSheet(file).cells;
    for (const char* reference : {"A2", "A3", "A4"})
        QVERIFY(texts.take(reference).toDouble() > 0);
    const QMap<QString, QString> expected{{"A1", "Time"},
                                          {"B1", "Action"},
                                          {"C1", "Drive"},
                                          {"D1", "Vendor"},
                                          {"E1", "Model"},
                                          {"F1", "Serial"},
                                          {"G1", "Capacity"},
                                          {"B2", "Copy multiple drives started with Drive #1"},
                                          {"C2", "ONE"},
                                          {"D2", "SanDisk"},
                                          {"E2", "Cruzer Blade"},
                                          {"F2", "4C530001"},
                                          {"G2", "16000000000"},
                                          {"B3", "Please insert the next drive"},
                                          {"B4", "TWO: a.txt copied"},
                                          {"C4", "TWO"},
                                          {"D4", "Evil"},
                                          {"F4", "77"}};
    QCOMPARE(texts, expected);
    // The tooltip of a row about a stick names it.
    QCOMPARE(log.data(log.index(0, RunLog::ActionColumn), Qt::ToolTipRole).toString(),
             log.at(0).timeText +
                 " Copy multiple drives started with Drive #1\nONE: SanDisk Cruzer Blade, serial "
                 "4C530001");
}

void TestLogWorkbookExport::withoutApplicationSavesAndSaysWhere() {
    RunLog log;
    fillLog(log, {"a"});
    ScriptedDialogs dialogs;
    FakeDesktop fake;
    // With no application found, the export must not offer to open the file. It shows one OK
    // message saying where it was saved.
    fake.installed = false;
    const QString file = fake.temp.filePath("log.xlsx");
    dialogs.answerSaveFile(file);

    save(log, dialogs, fake.desktop());

    QCOMPARE(dialogs.messages().size(), 1);
    const ScriptedDialogs::Call m = dialogs.messages().at(0);
    QVERIFY2(m.text.startsWith("The log was saved as " + file + "."), qPrintable(m.text));
    // The message must not name any particular spreadsheet application.
    QVERIFY(!m.text.contains("Excel"));
    QCOMPARE(m.title, applicationTitle());
    QCOMPARE(m.buttons, Dialogs::Buttons::Ok);
    QVERIFY(fake.opened.isEmpty());
    QCOMPARE(readSheet(file).cells.value("B2"), QString("a"));
}

void TestLogWorkbookExport::emptyLogDoesNothing() {
    RunLog log;
    ScriptedDialogs dialogs;
    FakeDesktop fake;
    save(log, dialogs, fake.desktop());
    // An empty log asks nothing at all: no save dialog and no message. Unlike the text export, it
    // writes no file.
    QVERIFY(dialogs.calls().isEmpty());
    QVERIFY(fake.opened.isEmpty());
    QVERIFY(QDir(fake.temp.path()).isEmpty());
}

void TestLogWorkbookExport::chosenName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // A name without a suffix gets ".xlsx", while a name with another suffix is kept as typed.
    QTest::newRow("with .xlsx") << "log.xlsx"
                                << "log.xlsx";
    QTest::newRow("without a type") << "log"
                                    << "log.xlsx";
    QTest::newRow("another type kept") << "log.data"
                                       << "log.data";
}

void TestLogWorkbookExport::chosenName() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    RunLog log;
    fillLog(log, {"a"});
    ScriptedDialogs dialogs;
    FakeDesktop fake;
    choose(dialogs, fake.temp.filePath(typed), false);
    save(log, dialogs, fake.desktop());
    QCOMPARE(QDir(fake.temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
    QCOMPARE(readSheet(fake.temp.filePath(written)).cells.value("B2"), QString("a"));
}

void TestLogWorkbookExport::cancelOrNoToOverwriteWritesNothing_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("save dialog cancelled") << true;
    QTest::newRow("No to overwriting") << false;
}

void TestLogWorkbookExport::cancelOrNoToOverwriteWritesNothing() {
    QFETCH(bool, cancel);
    RunLog log;
    fillLog(log, {"a"});
    ScriptedDialogs dialogs;
    FakeDesktop fake;
    const QString file = TestTree::writeFile(fake.temp.filePath("log.xlsx"), "older");
    // The No answer is used only in the overwrite row. In the cancel row no path is chosen, so no
    // question is asked.
    dialogs.answerSaveFile(cancel ? QString() : file);
    dialogs.answerMessage(Dialogs::Answer::No);

    save(log, dialogs, fake.desktop());

    QCOMPARE(TestTree::readFile(file), QByteArray("older"));
    QCOMPARE(QDir(fake.temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"log.xlsx"});
    QCOMPARE(dialogs.messages().size(), cancel ? 0 : 1);
    if (!cancel)
        QCOMPARE(dialogs.messages()[0].text, "Are you sure you wish to overwrite " + file + " ?");
    QVERIFY(fake.opened.isEmpty());
}

void TestLogWorkbookExport::cellThatCannotBeWrittenIsReported() {
    RunLog log;
    // Longer than a cell can hold.
    fillLog(log, {"a", QString(40000, QLatin1Char('y')), "c"});
    ScriptedDialogs dialogs;
    FakeDesktop fake;
    const QString file = fake.temp.filePath("log.xlsx");
    dialogs.answerSaveFile(file);
    // The report of the cell comes before the offer to open the workbook.
    dialogs.answerMessage(Dialogs::Answer::Ok);
    dialogs.answerMessage(Dialogs::Answer::Yes);

    save(log, dialogs, fake.desktop());

    // First comes the report of the cell, then the offer to open. The workbook is still opened
    // after the report.
    QCOMPARE(dialogs.messages().size(), 2);
    QVERIFY2(dialogs.messages()[0].text.contains("in Tarnisk2021/08/31.saveLogToWorkbook at line "),
             qPrintable(dialogs.messages()[0].text));
    QCOMPARE(fake.opened.size(), 1);
    const Sheet sheet = readSheet(file);
    QCOMPARE(sheet.cells.value("B2"), QString("a"));
    // The failed cell is left out, while its row's time cell stays.
    QVERIFY(!sheet.cells.contains("B3"));
    // The row keeps its time.
    QVERIFY(sheet.cells.value("A3").toDouble() > 44439);
    QCOMPARE(sheet.cells.value("B4"), QString("c"));
}

// A cancel while the cells are written leaves nothing beside the chosen name, nor its
// scratch files anywhere, and an earlier workbook of that name as it was.
void TestLogWorkbookExport::cancelledHalfwayLeavesNothing() {
    RunLog log;
    // 100000 rows of 60 characters keep the work running long enough to be cancelled while the
    // cells are written.
    fillLog(log, QStringList(100000, QString(60, QLatin1Char('x'))));
    ScriptedDialogs dialogs;
    FakeDesktop fake;
    const QStringList leftoversBefore = temporaryLeftovers();
    const QString file = TestTree::writeFile(fake.temp.filePath("log.xlsx"), "older");
    dialogs.answerSaveFile(file);
    dialogs.answerMessage(Dialogs::Answer::Yes);
    BackgroundWork work;
    QSignalSpy finished(&work, &BackgroundWork::finished);
    saveLogToWorkbook(log, dialogs, fake.desktop(), work);
    // The overwrite question has been answered, so the work must have started in the background.
    QVERIFY(work.isRunning());
    work.cancel();
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(TestTree::readFile(file), QByteArray("older"));
    QCOMPARE(
        QDir(fake.temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"log.xlsx"});
    QCOMPARE(temporaryLeftovers(), leftoversBefore);
    QCOMPARE(dialogs.messages().size(), 1); // the overwrite question, nothing after
    QVERIFY(fake.opened.isEmpty());
}

void TestLogWorkbookExport::folderThatCannotBeWrittenIsReported() {
    RunLog log;
    fillLog(log, {"a"});
    ScriptedDialogs dialogs;
    FakeDesktop fake;
    // The folder "gone" does not exist, so writing fails. The queued Yes is never used, because
    // the open offer is not made.
    choose(dialogs, fake.temp.filePath("gone/log.xlsx"));

    save(log, dialogs, fake.desktop());

    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages()[0].text.contains("in Tarnisk2021/08/31.saveLogToWorkbook at line "));
    QVERIFY(fake.opened.isEmpty());
    // The failed export creates nothing in the chosen folder, neither the folder itself nor a
    // scratch file.
    QVERIFY(QDir(fake.temp.path()).isEmpty());
}

void TestLogWorkbookExport::applicationThatDoesNotStartIsReported() {
    RunLog log;
    fillLog(log, {"a"});
    ScriptedDialogs dialogs;
    FakeDesktop fake;
    // The open request is recorded but reports failure, so a second message follows the accepted
    // open offer.
    fake.opens = false;
    const QString file = fake.temp.filePath("log.xlsx");
    choose(dialogs, file);

    save(log, dialogs, fake.desktop());

    QCOMPARE(fake.opened.size(), 1);
    QCOMPARE(dialogs.messages().size(), 2);
    // The first message is the open offer. The second reports the failed start, naming the saved
    // file.
    QVERIFY(dialogs.messages()[1].text.startsWith(
        "The spreadsheet application could not be started for " + file + "\n"));
    // The workbook stays where the message says.
    QCOMPARE(readSheet(file).cells.value("B2"), QString("a"));
}

void TestLogWorkbookExport::desktopProbe_data() {
    QTest::addColumn<bool>("withApplication");
    QTest::addColumn<bool>("withXdgMime");
    QTest::addColumn<bool>("answer");
    QTest::newRow("an application for .xlsx") << true << true << true;
    QTest::newRow("no application") << false << true << false;
    QTest::newRow("xdg-mime missing") << true << false << false;
}

// The real probe, against a desktop made of fixture folders.
void TestLogWorkbookExport::desktopProbe() {
    QFETCH(bool, withApplication);
    QFETCH(bool, withXdgMime);
    QFETCH(bool, answer);
    if (withXdgMime && QStandardPaths::findExecutable("xdg-mime").isEmpty())
        QSKIP("xdg-mime is not installed (scripts/setup.sh installs it)");
    QTemporaryDir home;
    // A desktop entry declaring the workbook MIME type is placed under the fixture's data home,
    // where the probe's lookup finds it.
    if (withApplication)
        TestTree::writeFile(home.filePath("data/applications/sheets.desktop"),
                            "[Desktop Entry]\nType=Application\nName=Sheets\nExec=true %f\n"
                            "MimeType=" +
                                QByteArray(kWorkbookMimeType) + ";\n");
    const QStringList names{"HOME",          "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                            "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP",
                            "PATH"};
    // qgetenv gives a null array for an unset variable. That lets the restore below unset it again
    // rather than set it to an empty value.
    QMap<QString, QByteArray> saved;
    for (const QString& name : names)
        saved[name] = qgetenv(name.toLatin1());
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    // The system data and config folders point at a folder that does not exist, so only the
    // fixture home decides the answer.
    qputenv("XDG_DATA_DIRS", home.filePath("none").toUtf8());
    qputenv("XDG_CONFIG_DIRS", home.filePath("none").toUtf8());
    // Without a current desktop named, the probe's answer does not depend on the desktop the test
    // runs under.
    qunsetenv("XDG_CURRENT_DESKTOP");
    if (!withXdgMime)
        qputenv("PATH", home.filePath("empty").toUtf8());

    const bool has = desktopHasSpreadsheetApplication();

    // The environment is restored before the comparison, because a failing QCOMPARE returns early
    // and would leave later tests with the fixture's variables.
    for (const QString& name : names) {
        if (saved[name].isNull())
            qunsetenv(name.toLatin1());
        else
            qputenv(name.toLatin1(), saved[name]);
    }
    QCOMPARE(has, answer);
}

QTEST_GUILESS_MAIN(TestLogWorkbookExport)
#include "tst_LogWorkbookExport.moc"
