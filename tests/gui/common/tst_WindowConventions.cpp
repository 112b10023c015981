// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/common/HoverPointer.h"
#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"
#include "gui/common/WindowConventions.h"
#include "support/TestTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {
// A window with the kinds of controls the program's windows hold.
struct TestWindow {
    // Sizes are fixed in a 400×220 window so that every control has a known place. The group box
    // spans x 200–380 and y 10–130, and the point (380, 200) used for "background" lies outside
    // every child. Each control has the window or the group box as its parent, so deleting the
    // window through the unique_ptr deletes them all.
    TestWindow() {
        window = std::make_unique<QWidget>();
        window->setObjectName("TestWindow");
        window->resize(400, 220);
        button = new QPushButton("Start", window.get());
        button->setObjectName("startButton");
        button->setGeometry(10, 10, 120, 30);
        label = new QLabel("Status: Ready", window.get());
        label->setObjectName("statusLabel");
        label->setGeometry(10, 60, 120, 20);
        frame = new QGroupBox("Options", window.get());
        frame->setObjectName("optionsFrame");
        frame->setGeometry(200, 10, 180, 120);
        // The geometry of frameButton and option is relative to the group box, not to the window:
        // the help button's (10, 25) lands at (210, 35) in window coordinates.
        frameButton = new QPushButton("?", frame);
        frameButton->setObjectName("helpButton");
        frameButton->setGeometry(10, 25, 60, 25);
        option = new QRadioButton("Copy to 1 drive at a time", frame);
        option->setObjectName("oneAtATimeOption");
        option->setGeometry(10, 70, 160, 20);
        check = new QCheckBox("Show all drives", window.get());
        check->setObjectName("showAllCheck");
        check->setGeometry(10, 90, 150, 20);
        list = new QListWidget(window.get());
        list->setObjectName("driveView");
        list->setGeometry(10, 120, 150, 70);
        text = new QLineEdit(window.get());
        text->setObjectName("countEdit");
        text->setGeometry(200, 150, 60, 20);
    }
    // A point inside the named control, or on the bare window for "background".
    QPoint pointOn(const QString& name) const {
        if (name == "background")
            return QPoint(380, 200);
        // findChild searches the whole tree, so controls inside the group box, such as helpButton,
        // are found too. The assert catches a misspelt name in a data row.
        auto* w = window->findChild<QWidget*>(name);
        Q_ASSERT(w);
        // mapTo turns the child's centre into window coordinates. startButton's 120×30 rect has
        // its centre at (59, 14), and its place at (10, 10) gives (69, 24). helpButton's centre
        // (29, 12) goes through the group box at (200, 10) to (239, 47).
        return w->mapTo(window.get(), w->rect().center());
    }
    void moveTo(const QString& name) {
        // A new point each time, so every move is a move.
        m_nudge = (m_nudge + 1) % 3;
        // m_nudge cycles 1, 2, 0, so two moves to startButton in a row go to x 70 and then 71. The
        // move is sent to the window's QWindow, which exists only once the window has been shown,
        // so every caller first shows the window and waits for it to be exposed.
        QTest::mouseMove(window->windowHandle(), pointOn(name) + QPoint(m_nudge, 0));
    }

    // Owns the window; the raw pointers below stay valid only while this window lives.
    std::unique_ptr<QWidget> window;
    QPushButton* button;
    QLabel* label;
    QGroupBox* frame;
    QPushButton* frameButton;
    QRadioButton* option;
    QCheckBox* check;
    QListWidget* list;
    QLineEdit* text;

private:
    // Shifts each move right by 0–2 pixels. It starts at 0, so the first move lands one pixel
    // right of the centre.
    int m_nudge = 0;
};
} // namespace

class TestWindowConventions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void captionAndIcon();
    void commonColouring();
    void skin_data();
    void skin();
    void handPointerFileHasItsHotSpot();
    void iconFileAsPointer();
    void unreadablePointerFile();
    void hover_data();
    void hover();
    void handReturnsWhenBusyEnds();
    void buttonAddedLater();
    void buttonWithMouseTracking();
    void otherWindowsUnaffected();

private:
    void useProgramFolder(bool withHand);
    // The folder QUORVEL_PROGRAM_DIR names when the test starts, holding the built HAND-M.CUR. It
    // is kept because useProgramFolder later points the variable elsewhere.
    QString m_builtProgramFolder;
    // The folder the variable points to during a test; each useProgramFolder call makes a new one.
    std::unique_ptr<QTemporaryDir> m_programFolder;
};

void TestWindowConventions::initTestCase() {
    // initTestCase runs once, before the first init, so this still reads the build's folder and
    // not a temporary one.
    m_builtProgramFolder = qEnvironmentVariable("QUORVEL_PROGRAM_DIR");
    QVERIFY(QFileInfo::exists(m_builtProgramFolder + "/HAND-M.CUR"));
    // Button face and window background differ, so the colouring shows.
    QPalette palette = QApplication::palette();
    // With a white window and a grey button face, colouring with the face shows up in pixel
    // checks: commonColouring expects 0xc0 grey where the window would otherwise be white.
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Button, QColor(0xc0, 0xc0, 0xc0));
    QApplication::setPalette(palette);
}

void TestWindowConventions::init() {
    // Every test starts with a folder of its own that holds the hand pointer; hover replaces it
    // with one that may lack the hand.
    useProgramFolder(true);
}

void TestWindowConventions::cleanup() {
    // applySkin can set an application-wide style sheet, and clearing it keeps one test's skin out
    // of the next.
    qApp->setStyleSheet(QString());
}

// An empty program folder of the test's own, with the program's hand pointer when asked.
void TestWindowConventions::useProgramFolder(bool withHand) {
    // Assigning a new QTemporaryDir destroys the previous one, which removes its folder and
    // anything a test wrote there.
    m_programFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programFolder->isValid());
    if (withHand)
        QVERIFY(QFile::copy(m_builtProgramFolder + "/HAND-M.CUR",
                            m_programFolder->filePath("HAND-M.CUR")));
    // From here on the conventions look for HAND-M.CUR and the skin in this folder, so a test can
    // leave out, spoil or add files without touching the build's.
    qputenv("QUORVEL_PROGRAM_DIR", m_programFolder->path().toLocal8Bit());
}

void TestWindowConventions::captionAndIcon() {
    TestWindow t;
    // false turns colouring off, yet the title, icon and hover pointer are still applied, as the
    // checks below show.
    QVERIFY(applyWindowConventions(t.window.get(), false).ok());
    QCOMPARE(t.window->windowTitle(), QString("Quorvel"));
    QVERIFY(!applicationIcon().isNull());
    QVERIFY(!t.window->windowIcon().isNull());
    // The icons are compared as 32-pixel images, so equal pictures pass.
    QCOMPARE(t.window->windowIcon().pixmap(32).toImage(), applicationIcon().pixmap(32).toImage());
    // The pointer exists because init copied HAND-M.CUR into the program folder.
    QVERIFY(HoverPointer::of(t.window.get())->customPointer().has_value());
    // Without colouring the window keeps its own background.
    QVERIFY(!t.window->autoFillBackground());
}

void TestWindowConventions::commonColouring() {
    TestWindow t;
    const QColor face(0xc0, 0xc0, 0xc0);
    // true turns colouring on. The returned status is not checked here, only its effects.
    applyWindowConventions(t.window.get(), true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{t.window.get(), t.label, t.frame, t.option, t.check}) {
        QVERIFY2(w->autoFillBackground(), qPrintable(w->objectName()));
        // face is the Button colour set in initTestCase, so each of these widgets takes the button
        // face as its window background.
        QCOMPARE(w->palette().color(QPalette::Window), face);
    }
    // Buttons, lists and text boxes keep their own look.
    QVERIFY(!t.button->autoFillBackground());
    QVERIFY(!t.text->autoFillBackground());
    t.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    // The grab reads the painted pixel at (380, 200), on the bare window, which shows the face
    // grey in place of the white Window colour.
    const QImage shot = t.window->grab().toImage();
    QCOMPARE(QColor(shot.pixel(t.pointOn("background"))), face);
}

void TestWindowConventions::skin_data() {
    QTest::addColumn<bool>("skinFile");
    QTest::addColumn<bool>("skinFolder");
    QTest::newRow("no skin file") << false << false;
    QTest::newRow("skin file") << true << false;
    // A directory at the skin's path must count as no skin at all.
    QTest::newRow("a folder of that name is no skin") << false << true;
}

void TestWindowConventions::skin() {
    QFETCH(bool, skinFile);
    QFETCH(bool, skinFolder);
    const QByteArray sheet = "QPushButton { color: rgb(1, 2, 3); }\n";
    if (skinFile)
        TestTree::writeFile(m_programFolder->filePath("x/o.cjs"), sheet);
    if (skinFolder)
        TestTree::makeDir(m_programFolder->filePath("x/o.cjs"));
    TestWindow chooser;

    // applySkin succeeds in all three rows: neither a missing skin nor a folder in its place is an
    // error.
    QVERIFY(applySkin(chooser.window.get()).ok());

    // The sheet is applied to the whole application exactly as written, or the sheet stays empty.
    QCOMPARE(qApp->styleSheet(), skinFile ? QString::fromUtf8(sheet) : QString());
    // The chooser is coloured only together with a skin.
    QCOMPARE(chooser.window->autoFillBackground(), skinFile);
    QCOMPARE(chooser.label->autoFillBackground(), skinFile);
    // The button's text colour is read only after the window is shown and polished under the
    // sheet; rgb(1, 2, 3) can come only from the sheet.
    if (skinFile) {
        chooser.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(chooser.window.get()));
        QCOMPARE(chooser.button->palette().color(QPalette::ButtonText), QColor(1, 2, 3));
    }
}

void TestWindowConventions::handPointerFileHasItsHotSpot() {
    // Loads the copy of HAND-M.CUR that init placed in the program folder. On failure the error
    // text is printed.
    const Result<QCursor> hand = loadCursorFile(handPointerPath());
    QVERIFY2(hand.ok(), qPrintable(hand.error()));
    QCOMPARE(hand.value().shape(), Qt::BitmapCursor);
    // A pointer loaded from a file is a BitmapCursor, here of 32×32 pixels.
    QCOMPARE(hand.value().pixmap().size(), QSize(32, 32));
    // The fingertip, not the middle of the picture.
    QCOMPARE(hand.value().hotSpot(), QPoint(11, 1));
}

void TestWindowConventions::iconFileAsPointer() {
    // An ICO file carries no hot spot, so the result is the middle of the picture: 32 / 2 gives
    // (16, 16).
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = m_programFolder->filePath("drag.ico");
    // Writing needs Qt's ico image plugin; the test stops here if the write fails.
    QVERIFY(QImageWriter(path, "ico").write(image));
    const Result<QCursor> pointer = loadCursorFile(path);
    QVERIFY(pointer.ok());
    QCOMPARE(pointer.value().hotSpot(), QPoint(16, 16));
}

void TestWindowConventions::unreadablePointerFile() {
    // Replaces the good copy from init with plain text under the same name.
    TestTree::writeFile(m_programFolder->filePath("HAND-M.CUR"), "not a pointer");
    TestWindow t;
    const Status s = applyWindowConventions(t.window.get(), true);
    // The status fails and names the file, yet applyWindowConventions goes on with the rest.
    QVERIFY(!s.ok());
    QVERIFY(s.error().contains("HAND-M.CUR"));
    // The rest of the conventions still hold.
    QCOMPARE(t.window->windowTitle(), QString("Quorvel"));
    QVERIFY(t.window->autoFillBackground());
    // With no readable hand the window gets no custom pointer, so buttons show the arrow.
    QVERIFY(!HoverPointer::of(t.window.get())->customPointer().has_value());
}

// Each row moves over the controls in path, in order, and gives the window's expected pointer
// shape after the last move.
void TestWindowConventions::hover_data() {
    QTest::addColumn<bool>("withHand");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("busyFrom"); // the window is busy from this move on; -1 never
    QTest::addColumn<int>("shape");
    // A pointer from a file is a bitmap, so Qt::BitmapCursor stands for the hand in these rows.
    const int hand = Qt::BitmapCursor;
    const int arrow = Qt::ArrowCursor;
    const int wait = Qt::WaitCursor;
    QTest::newRow("hand over a button") << true << QStringList{"startButton"} << -1 << hand;
    QTest::newRow("hand over a button in a frame")
        << true << QStringList{"helpButton"} << -1 << hand;
    QTest::newRow("arrow over the background")
        << true << QStringList{"startButton", "background"} << -1 << arrow;
    QTest::newRow("arrow over a label")
        << true << QStringList{"startButton", "statusLabel"} << -1 << arrow;
    QTest::newRow("arrow over a frame")
        << true << QStringList{"helpButton", "optionsFrame"} << -1 << arrow;
    QTest::newRow("arrow over a list")
        << true << QStringList{"startButton", "driveView"} << -1 << arrow;
    QTest::newRow("arrow over a text box")
        << true << QStringList{"startButton", "countEdit"} << -1 << arrow;
    QTest::newRow("back to the hand")
        << true << QStringList{"startButton", "background", "helpButton"} << -1 << hand;
    QTest::newRow("no hand file: arrow over a button")
        << false << QStringList{"background", "startButton"} << -1 << arrow;
    QTest::newRow("busy over a button")
        << true << QStringList{"background", "startButton"} << 0 << wait;
    // busyFrom 1: the hand shows over startButton first. Busy begins before the move to the
    // background, and the wait pointer wins.
    QTest::newRow("busy over the background after the hand")
        << true << QStringList{"startButton", "background"} << 1 << wait;
    // Busy shows the wait pointer even when no hand could be loaded.
    QTest::newRow("busy without a hand file")
        << false << QStringList{"startButton", "background"} << 0 << wait;
}

void TestWindowConventions::hover() {
    QFETCH(bool, withHand);
    QFETCH(QStringList, path);
    QFETCH(int, busyFrom);
    QFETCH(int, shape);
    // Replaces the folder init set up. With withHand false the new folder has no HAND-M.CUR.
    useProgramFolder(withHand);
    TestWindow t;
    QVERIFY(applyWindowConventions(t.window.get(), true).ok());
    t.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));

    for (int i = 0; i < path.size(); ++i) {
        // busyFrom -1 never equals an index, so those rows never go busy; 0 makes the window busy
        // before the first move.
        if (i == busyFrom)
            WindowBusy::of(t.window.get())->begin(WindowBusy::Work::Walking);
        t.moveTo(path[i]);
    }

    // Shapes are compared as ints because the data column holds ints.
    QCOMPARE(int(t.window->cursor().shape()), shape);
    // (11, 1) is the hot spot read from the hand file in handPointerFileHasItsHotSpot.
    if (shape == Qt::BitmapCursor)
        QCOMPARE(t.window->cursor().hotSpot(), QPoint(11, 1));
    // The window's pointer carries the rules; no control gets one of its own.
    QVERIFY(!t.button->testAttribute(Qt::WA_SetCursor));
    // Qt sets WA_SetCursor on a widget once setCursor is called on it, so these checks show that
    // the pointer is set on the window alone, even for a button inside the group box.
    QVERIFY(!t.frameButton->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!t.frame->testAttribute(Qt::WA_SetCursor));
}

void TestWindowConventions::handReturnsWhenBusyEnds() {
    TestWindow t;
    // The returned status is ignored; the hand is there because init copied it.
    applyWindowConventions(t.window.get(), true);
    t.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    WindowBusy::of(t.window.get())->begin(WindowBusy::Work::Saving);
    t.moveTo("startButton");
    QCOMPARE(t.window->cursor().shape(), Qt::WaitCursor);
    WindowBusy::of(t.window.get())->end(WindowBusy::Work::Saving);
    // The arrow comes back as soon as the busy time ends, even with the pointer over the button.
    // The hand returns only with the next move.
    QCOMPARE(t.window->cursor().shape(), Qt::ArrowCursor);
    t.moveTo("startButton");
    QCOMPARE(t.window->cursor().shape(), Qt::BitmapCursor);
}

// The button is created after applyWindowConventions, yet the hand shows over it.
void TestWindowConventions::buttonAddedLater() {
    TestWindow t;
    applyWindowConventions(t.window.get(), true);
    auto* later = new QPushButton("Next >", t.window.get());
    later->setObjectName("nextButton");
    later->setGeometry(200, 180, 100, 30);
    t.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    t.moveTo("nextButton");
    QCOMPARE(t.window->cursor().shape(), Qt::BitmapCursor);
}

void TestWindowConventions::buttonWithMouseTracking() {
    // A tracking button ignores a plain move, which then reaches the window as well; the
    // pointer still follows what lies under it.
    TestWindow t;
    t.button->setMouseTracking(true);
    applyWindowConventions(t.window.get(), true);
    t.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    t.moveTo("startButton");
    QCOMPARE(t.window->cursor().shape(), Qt::BitmapCursor);
}

void TestWindowConventions::otherWindowsUnaffected() {
    TestWindow a;
    TestWindow b;
    applyWindowConventions(a.window.get(), true);
    applyWindowConventions(b.window.get(), true);
    // HoverPointer::of on a child gives the same object as on its window, and each window has its
    // own.
    QCOMPARE(HoverPointer::of(a.button), HoverPointer::of(a.window.get()));
    QVERIFY(HoverPointer::of(a.window.get()) != HoverPointer::of(b.window.get()));
    // A is 400 wide, so moving b to x 500 keeps the two apart, and the move reaches b only.
    b.window->move(500, 0);
    a.window->show();
    b.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.window.get()));
    b.moveTo("startButton");
    QCOMPARE(b.window->cursor().shape(), Qt::BitmapCursor);
    // A never saw a move and keeps the arrow.
    QCOMPARE(a.window->cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(TestWindowConventions)
#include "tst_WindowConventions.moc"
