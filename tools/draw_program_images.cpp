// SPDX-License-Identifier: GPL-3.0-or-later

// Draws Quorvel's application icon and its hand pointer, and writes them into the
// resources folder given as the only argument:
//   <resources>/icons/quorvel.png       the application icon, 256 x 256
//   <resources>/desktop/quorvel-48.png  the same icon for the desktop's menus, 48 x 48
//   <resources>/program/HAND-M.CUR      the hand pointer, a 32 x 32 cursor file
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <cstdio>

namespace {

// One source sheet at the top, arrows fanning out to three sticks below: one set of
// files onto many drives.
QImage drawIcon() {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient back(0, 0, 0, 256);
    back.setColorAt(0, QColor(0x2f, 0x6f, 0xb7));
    back.setColorAt(1, QColor(0x1c, 0x47, 0x7d));
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    // The source sheet with a folded corner and three text lines.
    QPainterPath sheet;
    sheet.moveTo(96, 28);
    sheet.lineTo(146, 28);
    sheet.lineTo(164, 46);
    sheet.lineTo(164, 108);
    sheet.lineTo(96, 108);
    sheet.closeSubpath();
    p.setBrush(QColor(0xfb, 0xfb, 0xf5));
    p.drawPath(sheet);
    p.setBrush(QColor(0xc9, 0xd6, 0xe6));
    p.drawPolygon(QPolygonF({QPointF(146, 28), QPointF(146, 46), QPointF(164, 46)}));
    p.setPen(QPen(QColor(0x7a, 0x93, 0xb3), 5, Qt::SolidLine, Qt::RoundCap));
    for (int y : {58, 74, 90})
        p.drawLine(QPointF(108, y), QPointF(y == 90 ? 138 : 152, y));

    // Arrows from the sheet to the three sticks.
    const QColor arrow(0xff, 0xc8, 0x3d);
    p.setPen(QPen(arrow, 9, Qt::SolidLine, Qt::RoundCap));
    const QPointF from(130, 118);
    const QPointF to[3] = {QPointF(58, 152), QPointF(130, 156), QPointF(202, 152)};
    for (const QPointF& t : to)
        p.drawLine(from, t);
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    for (const QPointF& t : to) {
        QLineF dir(from, t);
        dir.setLength(1);
        const QPointF d(dir.dx(), dir.dy());
        const QPointF n(-d.y(), d.x());
        const QPointF tip = t + d * 14;
        p.drawPolygon(QPolygonF({tip, t - d * 4 + n * 12, t - d * 4 - n * 12}));
    }

    // Three sticks: a metal plug on top of a coloured body.
    const QColor bodies[3] = {QColor(0xe8, 0x4e, 0x4e), QColor(0x4c, 0xc3, 0x6a),
                              QColor(0xf2, 0xf2, 0xf2)};
    for (int i = 0; i < 3; ++i) {
        const qreal cx = to[i].x();
        p.setBrush(QColor(0xb8, 0xc0, 0xca));
        p.drawRect(QRectF(cx - 14, 172, 28, 18));
        p.setBrush(QColor(0x55, 0x5f, 0x6b));
        p.drawRect(QRectF(cx - 8, 177, 5, 5));
        p.drawRect(QRectF(cx + 3, 177, 5, 5));
        p.setBrush(bodies[i]);
        p.drawRoundedRect(QRectF(cx - 22, 188, 44, 46), 8, 8);
    }
    return image;
}

// A pointing hand, index finger up; the hot spot is the fingertip.
constexpr QPoint kHandHotSpot(11, 1);

QImage drawHand() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const auto part = [](const QRectF& r, qreal radius) {
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        return path;
    };
    QPainterPath hand = part(QRectF(8.5, 1.5, 5, 18), 2.5);    // index finger
    hand = hand.united(part(QRectF(13.5, 10.5, 4.5, 9), 2.2)); // middle finger
    hand = hand.united(part(QRectF(18, 11.5, 4.5, 8), 2.2));   // ring finger
    hand = hand.united(part(QRectF(22.5, 13, 4, 7), 2));       // little finger
    hand = hand.united(part(QRectF(8.5, 16, 18, 10), 4));      // palm
    QTransform thumbPlace;
    thumbPlace.translate(7.5, 20);
    thumbPlace.rotate(-50);
    hand = hand.united(thumbPlace.map(part(QRectF(-1, -2.5, 9, 5), 2.5)));
    hand = hand.united(part(QRectF(11.5, 24, 13, 6.5), 1)); // wrist
    hand = hand.simplified();

    p.setPen(QPen(Qt::black, 1.1));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    // The creases between the fingers.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(13.5, 13), QPointF(13.5, 17.5));
    p.drawLine(QPointF(17.5, 13), QPointF(17.5, 17.5));
    p.drawLine(QPointF(22.5, 14.5), QPointF(22.5, 17.5));
    return image;
}

void put16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}
void put32(QByteArray& out, quint32 v) {
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

// A cursor file with one 32-bit image: the directory with the hot spot, then a
// bottom-up BGRA bitmap and its 1-bit mask (set where the pointer is transparent).
QByteArray cursorFile(const QImage& source, QPoint hotSpot) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;
    const quint32 bitmapSize = quint32(40 + w * h * 4 + maskStride * h);

    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 2); // a cursor
    put16(out, 1); // one image
    out.append(char(w));
    out.append(char(h));
    out.append(char(0)); // no palette
    out.append(char(0));
    put16(out, quint16(hotSpot.x()));
    put16(out, quint16(hotSpot.y()));
    put32(out, bitmapSize);
    put32(out, 6 + 16);

    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(h * 2)); // colour image and mask
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // uncompressed
    put32(out, quint32(w * h * 4 + maskStride * h));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);

    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            out.append(char(qBlue(c)));
            out.append(char(qGreen(c)));
            out.append(char(qRed(c)));
            out.append(char(qAlpha(c)));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_program_images <resources folder>\n");
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    const QString iconPath = resources + QStringLiteral("/icons/quorvel.png");
    QDir().mkpath(resources + QStringLiteral("/icons"));
    if (!drawIcon().save(iconPath, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(iconPath));
        return 1;
    }
    // Menus and launchers show the icon small; smooth scaling keeps the sticks readable.
    const QString smallPath = resources + QStringLiteral("/desktop/quorvel-48.png");
    QDir().mkpath(resources + QStringLiteral("/desktop"));
    const QImage small = drawIcon().scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!small.save(smallPath, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(smallPath));
        return 1;
    }
    const QString handPath = resources + QStringLiteral("/program/HAND-M.CUR");
    if (!writeFile(handPath, cursorFile(drawHand(), kHandHotSpot))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(handPath));
        return 1;
    }
    return 0;
}
