// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/common/WindowConventions.h"

#include "core/report/ApplicationTitle.h"
#include "gui/common/HoverPointer.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {
// Like setWhiteBackground, but in the given colour.
void paintInButtonFace(QWidget* widget, const QColor& buttonFace) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, buttonFace);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Reads the low byte first. The caller checks that `at + 1` lies inside `bytes`.
quint16 littleEndian16(const QByteArray& bytes, int at) {
    return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}

QString skinUnreadable(const QString& path, const QFile& file) {
    return QCoreApplication::translate("WindowConventions", "The skin file %1 cannot be read: %2")
        .arg(path, file.errorString());
}
} // namespace

QIcon applicationIcon() {
    return QIcon(QStringLiteral(":/icons/quorvel.png"));
}

void applyCaptionAndIcon(QWidget* window) {
    window->setWindowTitle(QString::fromLatin1(kProductName));
    window->setWindowIcon(applicationIcon());
}

// The colour is taken from the window's palette before it is repainted. findChildren is recursive,
// so nested labels and check boxes are painted too, while buttons and text boxes keep their own
// palette.
void applyCommonColouring(QWidget* window) {
    const QColor buttonFace = window->palette().color(QPalette::Button);
    paintInButtonFace(window, buttonFace);
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (qobject_cast<QRadioButton*>(child) || qobject_cast<QCheckBox*>(child) ||
            qobject_cast<QGroupBox*>(child) || qobject_cast<QLabel*>(child))
            paintInButtonFace(child, buttonFace);
    }
}

QString handPointerPath() {
    return programFile(QStringLiteral("HAND-M.CUR"));
}

bool handPointerExists() {
    return QFileInfo(handPointerPath()).isFile();
}

// The file is read twice: the first 22 bytes give the ICO/CUR header and the first directory
// entry, and QPixmap then decodes the picture from the path itself.
Result<QCursor> loadCursorFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QCursor>::failure(
            QCoreApplication::translate("WindowConventions",
                                        "The pointer file %1 cannot be read: %2")
                .arg(path, file.errorString()));
    const QByteArray head = file.read(22);
    file.close();
    QPixmap picture;
    // Fails when no image reader installed in Qt can decode the file.
    if (!picture.load(path))
        return Result<QCursor>::failure(
            QCoreApplication::translate("WindowConventions",
                                        "The pointer file %1 is not a picture that can be read.")
                .arg(path));
    // A cursor file (type 2) keeps the hot spot of its first image where an icon keeps its
    // planes and bit count; without it the pointer's centre is the hot spot.
    int hotX = -1;
    int hotY = -1;
    // Header fields: reserved 0, type 2 (a cursor), at least one image. For example, x=5 and y=3
    // on a 32×32 picture keep the hot spot at (5,3). An icon (type 1), or a hot spot outside the
    // picture, leaves -1, which QCursor takes as the centre.
    if (head.size() == 22 && littleEndian16(head, 0) == 0 && littleEndian16(head, 2) == 2 &&
        littleEndian16(head, 4) >= 1) {
        const int x = littleEndian16(head, 10);
        const int y = littleEndian16(head, 12);
        if (x < picture.width() && y < picture.height()) {
            hotX = x;
            hotY = y;
        }
    }
    return QCursor(picture, hotX, hotY);
}

// On failure, any custom pointer set before stays in place.
Status loadHandPointer(QWidget* window) {
    const Result<QCursor> pointer = loadCursorFile(handPointerPath());
    if (!pointer)
        return Status::failure(pointer.error());
    HoverPointer::of(window)->setCustomPointer(pointer.value());
    return Status::success();
}

Status applyWindowConventions(QWidget* window, bool colour) {
    if (colour)
        applyCommonColouring(window);
    // Created even without a pointer file, so the arrow and wait rules hold regardless.
    HoverPointer::of(window);
    Status pointer = Status::success();
    // A pointer failure is only returned at the end; the caption and icon are still applied.
    if (handPointerExists())
        pointer = loadHandPointer(window);
    applyCaptionAndIcon(window);
    return pointer;
}

// Without the file, nothing changes, not even the chooser's colouring.
Status applySkin(QWidget* chooser) {
    const QString path = programFile(QStringLiteral("x/o.cjs"));
    if (!QFileInfo(path).isFile())
        return Status::success();
    // Coloured before the file is read, so a read failure still leaves the chooser coloured.
    applyCommonColouring(chooser);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(skinUnreadable(path, file));
    const QByteArray sheet = file.readAll();
    // readAll reports no error by itself; the device's error state is checked afterwards.
    if (file.error() != QFileDevice::NoError)
        return Status::failure(skinUnreadable(path, file));
    // The sheet is decoded as UTF-8 and replaces any style sheet the application had.
    qApp->setStyleSheet(QString::fromUtf8(sheet));
    return Status::success();
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A window larger than the free area (a small screen, or one scaled up) is made smaller,
    // down to what its controls need.
    QSize decoration = window->frameGeometry().size() - window->size();
    // Before a window is first shown its frame is not known: a title bar and borders are
    // allowed for.
    if (decoration.isEmpty()) {
        // An estimate from the style. For example, a border of 4 and a title bar of 20 give 8×28.
        const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        decoration =
            QSize(2 * border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    }
    // For example, with a free area of 1280×720 and decoration of 8×28, a 1400×800 window becomes
    // 1272×692. If its minimum size hint is 1300 wide, it stays 1300 wide and is placed at the
    // left edge below.
    window->resize(
        window->size().boundedTo(area.size() - decoration).expandedTo(window->minimumSizeHint()));
    // Read again after the resize, because the frame now has a different size.
    const QSize size = window->frameGeometry().size();
    // max(0, …) keeps the top-left corner inside the area when the window is larger than it.
    window->move(area.x() + std::max(0, (area.width() - size.width()) / 2),
                 area.y() + std::max(0, (area.height() - size.height()) / 2));
}

void centreOver(QWidget* window, const QWidget* over) {
    // A missing or hidden opener falls back to centring on the screen.
    if (!over || !over->isVisible()) {
        centreOnScreen(window);
        return;
    }
    const QScreen* screen = over->screen();
    // Without a screen the rect is invalid and no clamping is done.
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect frame = window->frameGeometry();
    QRect placed(QPoint(), frame.size());
    placed.moveCenter(over->frameGeometry().center());
    // Right and bottom are clamped first, then left and top, so a window larger than the area
    // keeps its top-left corner on the screen.
    if (area.isValid()) {
        placed.moveRight(std::min(placed.right(), area.right()));
        placed.moveBottom(std::min(placed.bottom(), area.bottom()));
        placed.moveLeft(std::max(placed.left(), area.left()));
        placed.moveTop(std::max(placed.top(), area.top()));
    }
    window->move(placed.topLeft());
}
