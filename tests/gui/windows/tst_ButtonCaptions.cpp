// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/DriveList.h"
#include "core/sources/SourceList.h"
#include "gui/common/WindowControls.h"
#include "gui/common/WindowConventions.h"
#include "gui/windows/AllDrivesOptionWindow.h"
#include "gui/windows/InsertFirstDriveWindow.h"
#include "gui/windows/LogWindow.h"
#include "gui/windows/MainWindow.h"
#include "gui/windows/ModeChooserWindow.h"
#include "gui/windows/SourceWindow.h"
#include "support/FakeVolumes.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <memory>

// Every window fits the screens people have: a 1366x768 laptop at scale 1, and a 1920x1200
// screen scaled by one and a half and by two. On each, no caption is cut, no control lies
// over another and nothing of the window is off the screen. The test runs on three virtual
// screens side by side, one for each; Qt scales each by its dots per inch as it scales a
// screen by QT_SCALE_FACTOR.
class TestButtonCaptions : public QObject {
    Q_OBJECT
private slots:
    void everyWindowFits_data();
    void everyWindowFits();
    void changingCaptionsFit();
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void everyCommandHasItsOwnKey_data();
    void everyCommandHasItsOwnKey();
    void faultsAreSeen_data();
    void faultsAreSeen();
};

namespace {
struct Screen {
    const char* name;
    int width;
    int height;
    double scale;
};
const Screen kScreens[] = {{"1366x768 at scale 1", 1366, 768, 1.0},
                           {"1920x1200 at scale 1.5", 1920, 1200, 1.5},
                           {"1920x1200 at scale 2", 1920, 1200, 2.0}};

// Every window of the program, by the name the test seams open it with.
const char* const kWindows[] = {"ModeChooserWindow", "InsertFirstDriveWindow", "SourceWindow",
                                "LogWindow",         "AllDrivesOptionWindow",  "MainWindow"};

// The screens as the virtual display's configuration file lists them.
QByteArray screensConfiguration() {
    QJsonArray screens;
    int x = 0;
    for (const Screen& s : kScreens) {
        screens.append(QJsonObject{{"name", s.name},
                                   {"x", x},
                                   {"y", 0},
                                   {"width", s.width},
                                   {"height", s.height},
                                   {"logicalDpi", 96 * s.scale},
                                   {"logicalBaseDpi", 96}});
        x += s.width;
    }
    return QJsonDocument(QJsonObject{{"screens", screens}}).toJson();
}

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

QString describe(const QWidget* control) {
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        text = withoutMnemonic(button->text());
    else if (auto* label = qobject_cast<const QLabel*>(control))
        text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
    else if (auto* frame = qobject_cast<const QGroupBox*>(control))
        text = frame->title();
    const QString name = control->objectName().isEmpty() ? control->metaObject()->className()
                                                         : control->objectName();
    return text.isEmpty() ? name : QString("%1 '%2'").arg(name, text.left(40));
}

bool isInsideAControl(const QWidget* widget, const QWidget* window) {
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up))
            return true;
    return false;
}

// What a user sees as one control: a button, a text, a box, a list, a frame.
QList<QWidget*> controlsOf(const QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || isInsideAControl(w, &window))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
            qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QGroupBox*>(w) ||
            qobject_cast<QProgressBar*>(w))
            controls.append(w);
    }
    return controls;
}

QRect inWindow(const QWidget* control, const QWidget& window) {
    return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
}

// A push button's caption cut by the room the style leaves for it.
QString cutCaption(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The caption as drawn: the mnemonic's "&" takes no room.
    const int needed = button->fontMetrics().horizontalAdvance(withoutMnemonic(button->text()));
    if (needed <= room.width())
        return {};
    return QString("%1 needs %2, has %3").arg(describe(button)).arg(needed).arg(room.width());
}

// Everything of the window that does not fit, one line each: "startStopButton 'Start
// Copying' needs 93, has 80".
QStringList whatDoesNotFit(const QWidget& window) {
    QStringList faults;
    if (const QScreen* screen = window.screen()) {
        const QRect area = screen->availableGeometry();
        if (!area.contains(window.frameGeometry()))
            faults.append(QString("the window at %1,%2 %3x%4 is not inside the screen's %5x%6")
                              .arg(window.frameGeometry().x())
                              .arg(window.frameGeometry().y())
                              .arg(window.frameGeometry().width())
                              .arg(window.frameGeometry().height())
                              .arg(area.width())
                              .arg(area.height()));
    }
    const QList<QWidget*> controls = controlsOf(window);
    for (QWidget* control : controls) {
        const QRect place = inWindow(control, window);
        if (!window.rect().contains(place))
            faults.append(describe(control) + " lies outside the window");
        QSize needed = control->minimumSizeHint();
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            // The style's least width for a button is no caption's need: a "?" button may
            // be narrower.
            const QString cut = cutCaption(button);
            if (!cut.isEmpty())
                faults.append(cut);
            needed.setWidth(0);
        }
        if (qobject_cast<QAbstractScrollArea*>(control))
            continue;
        auto* label = qobject_cast<QLabel*>(control);
        if (label && label->wordWrap())
            needed = QSize(0, label->heightForWidth(label->width()));
        if (control->width() < needed.width() || control->height() < needed.height())
            faults.append(QString("%1 needs %2x%3, has %4x%5")
                              .arg(describe(control))
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(control->width())
                              .arg(control->height()));
    }
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            if (inWindow(a, window).intersects(inWindow(b, window)))
                faults.append(QString("%1 overlaps %2").arg(describe(a), describe(b)));
        }
    }
    return faults;
}

std::unique_ptr<QWidget> makeWindow(const QString& name, ScriptedDialogs& dialogs,
                                    FakeVolumes& volumes, SourceList& sources, DriveList& drives) {
    if (name == "ModeChooserWindow")
        return std::make_unique<ModeChooserWindow>(dialogs, ModeWindows{});
    if (name == "InsertFirstDriveWindow")
        return std::make_unique<InsertFirstDriveWindow>(
            dialogs, [] {}, [] {});
    if (name == "SourceWindow")
        return std::make_unique<SourceWindow>(dialogs, SourceWindow::Links{}, volumes, nullptr);
    if (name == "LogWindow")
        return std::make_unique<LogWindow>(sources, drives, dialogs, LogWindow::Links{});
    if (name == "AllDrivesOptionWindow")
        return std::make_unique<AllDrivesOptionWindow>(dialogs, volumes);
    return std::make_unique<MainWindow>(
        dialogs, [] {}, [] {}, volumes, nullptr);
}

// Shows the window on the screen as the program places it.
bool showOn(QWidget& window, QScreen* screen) {
    window.setScreen(screen);
    window.move(screen->availableGeometry().topLeft());
    centreOnScreen(&window);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}
} // namespace

void TestButtonCaptions::everyWindowFits_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "de", "fr", "es"})
        for (const char* window : kWindows)
            for (const Screen& screen : kScreens)
                QTest::addRow("%s on %s, %s", window, screen.name, language)
                    << QString(window) << QString(screen.name) << screen.scale << QString(language);
}

void TestButtonCaptions::everyWindowFits() {
    QFETCH(QString, window);
    QFETCH(QString, screen);
    QFETCH(double, scale);
    QFETCH(QString, language);
    // The windows in each language the program speaks: their captions are longer or
    // shorter than the English ones.
    QTranslator translator;
    if (language != "en") {
        QVERIFY(translator.load("quorvel_" + language, ":/i18n"));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    const auto removeTranslator =
        qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    QScreen* on = screenNamed(screen);
    QVERIFY2(on, "the virtual screens were not set up");
    QCOMPARE(on->devicePixelRatio(), scale);
    ScriptedDialogs dialogs;
    FakeVolumes volumes;
    volumes.table = FakeVolumes::fourDrives();
    // With sticks plugged in but not mounted, the option window has a second text.
    volumes.unmounted = 2;
    SourceList sources;
    DriveList drives;
    const auto w = makeWindow(window, dialogs, volumes, sources, drives);
    QVERIFY(showOn(*w, on));
    const QStringList faults = whatDoesNotFit(*w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void TestButtonCaptions::changingCaptionsFit() {
    // The captions a button takes later: the main window's stop button, the drive-option
    // button while every drive is shown; on the smallest screen.
    ScriptedDialogs dialogs;
    FakeVolumes volumes;
    SourceList sources;
    DriveList drives;
    const auto w = makeWindow("MainWindow", dialogs, volumes, sources, drives);
    QVERIFY(showOn(*w, screenNamed(kScreens[2].name)));
    auto* main = static_cast<MainWindow*>(w.get());
    main->startStopButton->setText("Stop Copying");
    main->findChild<QPushButton*>("driveOptionButton")->setText("Show Only USB Drives In List");
    const QStringList faults = whatDoesNotFit(*w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void TestButtonCaptions::everyControlIsNamed_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : kWindows)
        QTest::newRow(window) << QString(window);
}

void TestButtonCaptions::everyControlIsNamed() {
    // A screen reader names every control, the "?" buttons and the lists included.
    QFETCH(QString, window);
    ScriptedDialogs dialogs;
    FakeVolumes volumes;
    volumes.unmounted = 2;
    SourceList sources;
    DriveList drives;
    const auto w = makeWindow(window, dialogs, volumes, sources, drives);
    QVERIFY(showOn(*w, screenNamed(kScreens[0].name)));
    QStringList unnamed;
    for (QWidget* control : controlsOf(*w)) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(control);
        const QString name = access ? access->text(QAccessible::Name) : QString();
        if (name.trimmed().isEmpty() || name == "?" || name == "<- ?")
            unnamed << describe(control);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join("; ")));
}

void TestButtonCaptions::everyCommandHasItsOwnKey_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : kWindows)
        QTest::newRow(window) << QString(window);
}

void TestButtonCaptions::everyCommandHasItsOwnKey() {
    // Alt and a letter reach every button, check box and option of a window, and the box a
    // label names; no two share a letter, the panels' buttons counted with their window's.
    // A caption without a letter or digit ("?") has none to underline.
    QFETCH(QString, window);
    ScriptedDialogs dialogs;
    FakeVolumes volumes;
    SourceList sources;
    DriveList drives;
    const auto w = makeWindow(window, dialogs, volumes, sources, drives);
    QVERIFY(showOn(*w, screenNamed(kScreens[0].name)));
    QMap<QKeySequence, QString> taken;
    QStringList faults;
    for (QWidget* control : controlsOf(*w)) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        auto* label = qobject_cast<QLabel*>(control);
        const QString text = button ? button->text() : label && label->buddy() ? label->text() : "";
        const QString shown = withoutMnemonic(text);
        if (std::none_of(shown.cbegin(), shown.cend(),
                         [](QChar c) { return c.isLetterOrNumber(); }))
            continue;
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty())
            faults << describe(control) + " has no key";
        else if (taken.contains(key))
            faults << describe(control) + " shares " + key.toString() + " with " + taken[key];
        else
            taken.insert(key, describe(control));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void TestButtonCaptions::faultsAreSeen_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("seen");
    QTest::newRow("cut caption") << "cut"
                                 << "saveWorkbookButton 'Save Log To Excel File' needs ";
    QTest::newRow("overlap") << "overlap"
                             << "okButton 'OK' overlaps verifyCheck 'Verify after copying'";
    QTest::newRow("outside") << "outside"
                             << "okButton 'OK' lies outside the window";
}

void TestButtonCaptions::faultsAreSeen() {
    QFETCH(QString, fault);
    QFETCH(QString, seen);
    QWidget window;
    window.resize(300, 120);
    auto* narrow = new QPushButton("Save Log To Excel File", &window);
    narrow->setObjectName("saveWorkbookButton");
    narrow->setGeometry(8, 8, fault == "cut" ? 60 : 280, 30);
    auto* ok = new QPushButton("OK", &window);
    ok->setObjectName("okButton");
    ok->setGeometry(fault == "outside" ? 250 : 8, 44, 120, 30);
    auto* check = new QCheckBox("Verify after copying", &window);
    check->setObjectName("verifyCheck");
    check->setGeometry(fault == "overlap" ? QRect(20, 50, 150, 20) : QRect(8, 84, 150, 20));
    QVERIFY(showOn(window, screenNamed(kScreens[0].name)));
    // Each fault is told, and only about the control at fault (a cut caption also makes
    // the button smaller than it needs).
    const QStringList faults = whatDoesNotFit(window);
    const QString atFault = seen.section(' ', 0, 0);
    QVERIFY2(!faults.isEmpty() && faults.filter(QRegularExpression("^" + atFault)) == faults,
             qPrintable(faults.join("; ")));
    QVERIFY2(!faults.filter(seen).isEmpty(), qPrintable(faults.join("; ")));
}

int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString file = folder.filePath("screens.json");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(screensConfiguration()) < 0)
        return 1;
    out.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.toLocal8Bit());
    QApplication app(argc, argv);
    TestButtonCaptions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ButtonCaptions.moc"
