// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/plan/VolumeLabelRules.h"

#include <QCoreApplication>

namespace {

// Characters as a user would type them in a quoted list: * ? . , ; : / \ | + = < > [ ] "
QString spaced(const QString& characters) {
    QStringList each;
    for (const QChar c : characters)
        each.append(QString(c));
    return each.join(QLatin1Char(' '));
}

} // namespace

const QList<VolumeLabelRules>& VolumeLabelRules::table() {
    // FAT: mkfs.fat refuses exactly these characters and control characters. exFAT keeps
    // a label under the rules of its file names, which refuse control characters and
    // " * / : < > ? \ |; the rest (dots, commas, brackets) is allowed there.
    static const QList<VolumeLabelRules> rows{
        {QStringLiteral("vfat"), QStringLiteral("FAT32"), 11, false, true, true,
         QStringLiteral("*?.,;:/\\|+=<>[]\"")},
        {QStringLiteral("exfat"), QStringLiteral("exFAT"), 11, true, false, false,
         QStringLiteral("\"*/:<>?\\|")},
    };
    return rows;
}

const VolumeLabelRules* VolumeLabelRules::forType(const QString& type) {
    for (const VolumeLabelRules& rules : table())
        if (rules.type == type)
            return &rules;
    return nullptr;
}

Result<QString> VolumeLabelRules::check(const QString& label) const {
    const auto broken = [](const QString& text) { return Result<QString>::failure(text); };
    for (const char32_t c : label.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        if (QChar::category(c) == QChar::Other_Control)
            //: %1 is a file system, "FAT32".
            return broken(QCoreApplication::translate(
                              "VolumeLabelRules",
                              "%1 labels cannot hold control characters such as a tab or a line "
                              "break.")
                              .arg(displayName));
        if (c <= 0xffff && refused.contains(QChar(c)))
            return broken(QCoreApplication::translate("VolumeLabelRules",
                                                      "%1 labels cannot hold \"%2\" (none of %3).")
                              .arg(displayName, character, spaced(refused)));
        if (printableAsciiOnly && (c < 0x20 || c > 0x7e))
            return broken(QCoreApplication::translate(
                              "VolumeLabelRules",
                              "%1 labels take only the letters A to Z, digits, spaces and ASCII "
                              "punctuation, not \"%2\"; exFAT labels can hold it.")
                              .arg(displayName, character));
    }
    // Printable ASCII is one byte a character, so on FAT the length in bytes is the number
    // of characters; on exFAT a character beyond the Basic Multilingual Plane takes two.
    const QString written = upperCase ? label.toUpper() : label;
    const QString length = QString::number(written.size());
    if (written.size() > longest)
        return broken(
            countsUtf16Units
                ? QCoreApplication::translate("VolumeLabelRules",
                                              "%1 labels hold at most %2 UTF-16 units (an "
                                              "emoji takes two): \"%3\" needs %4.")
                      .arg(displayName, QString::number(longest), label, length)
                : QCoreApplication::translate(
                      "VolumeLabelRules", "%1 labels hold at most %2 characters: \"%3\" has %4.")
                      .arg(displayName, QString::number(longest), label, length));
    return written;
}
