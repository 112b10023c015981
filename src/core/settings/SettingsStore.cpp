// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/SettingsStore.h"

#include "core/plan/CopyPlan.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <cmath>

namespace {
constexpr const char* kOrganization = "Venmarrow";
constexpr const char* kSection = "Quorvel";

// Every key the program keeps, with what its readers can use. The custom drive count is
// that of a batch, which a run caps at 255; the window to reopen is one of the three mode
// windows or the chooser.
const SettingRule kRules[] = {
    {SettingKeys::AllDrives, SettingKind::Flag, "0"},
    {SettingKeys::WindowToReopen,
     SettingKind::Choice,
     "0",
     0,
     0,
     {ReopenedWindow::Chooser, ReopenedWindow::InsertFirstDrive, ReopenedWindow::Source,
      ReopenedWindow::Main}},
    {SettingKeys::CustomDriveCount, SettingKind::Number, "2", 0, 255},
    {SettingKeys::OneDriveAtATime, SettingKind::Flag, "1"},
    {SettingKeys::ThreeDrivesAtATime, SettingKind::Flag, "0"},
    {SettingKeys::FiveDrivesAtATime, SettingKind::Flag, "0"},
    {SettingKeys::CustomDrivesAtATime, SettingKind::Flag, "0"},
    {SettingKeys::Preserve, SettingKind::LeadingNumber, "0", -2147483648.0, 2147483647.0},
    {SettingKeys::Extension, SettingKind::Text, "*"},
    {SettingKeys::LastFolder, SettingKind::Text, ""},
    {SettingKeys::Snapshot, SettingKind::Text, ""},
    {SettingKeys::Verify, SettingKind::Flag, "1"},
    {SettingKeys::OnlyChanged, SettingKind::Flag, "0"},
    {SettingKeys::CompareContent, SettingKind::Flag, "0"},
    {SettingKeys::Mirror, SettingKind::Flag, "0"},
};

// Set by checkAtStart() when the file cannot be written: the user has been told once, and
// the windows' writes then live in memory for the session instead of failing one by one.
bool s_memoryOnly = false;
QHash<QString, QString> s_sessionValues;

// QSettings reads any bytes as best it can and, on the next write, saves only what it
// made of them. A file that is not text (invalid UTF-8, control characters such as a tail
// of NUL bytes) is damaged: reads give the defaults and writes are refused until start-up
// has moved it aside.
bool looksLikeText(const QString& path) {
    QFile f(path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 && u != '\t' && u != '\r' && u != '\n')
            return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

QString keyPath(const char* key) {
    return QString::fromLatin1(kSection) + QLatin1Char('/') + QString::fromLatin1(key);
}

bool fitsRule(const SettingRule& rule, const QString& text) {
    switch (rule.kind) {
    case SettingKind::Text:
        return true;
    case SettingKind::Flag:
        return SettingText::toFlag(text).ok();
    case SettingKind::Number: {
        const Result<double> n = SettingText::toNumber(text);
        return n && n.value() >= rule.low && n.value() <= rule.high;
    }
    case SettingKind::LeadingNumber: {
        static const QRegularExpression leading(QStringLiteral("^[ \\t]*[+-]?(\\d|\\.\\d)"));
        const double depth = preserveDepthFromText(text);
        return leading.match(text).hasMatch() && depth >= rule.low && depth <= rule.high;
    }
    case SettingKind::Choice: {
        const Result<double> n = SettingText::toNumber(text);
        return n && n.value() == std::floor(n.value()) && std::abs(n.value()) < 1e9 &&
               rule.choices.contains(static_cast<int>(n.value()));
    }
    }
    return false;
}

// The folder or file a write must be allowed to change: the file's folder, since the new
// file is renamed over the old one; the nearest existing folder when it is still to be made.
QString placeToWrite(const QString& path) {
    QString existing = QFileInfo(path).path();
    while (!QFileInfo::exists(existing) && existing != QFileInfo(existing).path())
        existing = QFileInfo(existing).path();
    return existing;
}

// Empty when the file can be replaced, else the reason.
QString cannotWriteReason(const QString& path) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        //: Why the settings file cannot be written.
        return QCoreApplication::translate("SettingsStore", "a folder stands in its place");
    for (const QString& place : {info.exists() ? path : QString(), placeToWrite(path)}) {
        if (place.isEmpty())
            continue;
        if (const int error = mayWrite(QFile::encodeName(place)))
            return systemErrorText(error);
    }
    return {};
}

bool isDamaged(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    if (!looksLikeText(path))
        return QFileInfo(path).isReadable();
    QSettings s(path, QSettings::IniFormat);
    return s.status() == QSettings::FormatError;
}

// "Venmarrow.ini.damaged-2026-12-13", or with "-2", "-3" ... when that name is taken.
QString asideName(const QString& path) {
    const QString base =
        path + QStringLiteral(".damaged-") + QDate::currentDate().toString(Qt::ISODate);
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}
} // namespace

const SettingRule* settingRule(const char* key) {
    for (const SettingRule& rule : kRules) {
        if (qstrcmp(rule.key, key) == 0)
            return &rule;
    }
    return nullptr;
}

QString SettingsStore::filePath() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kOrganization));
    return s.fileName();
}

QString SettingsStore::value(const char* key) {
    const SettingRule* rule = settingRule(key);
    if (!rule)
        return read(key, QString());
    const QString fallback = QString::fromLatin1(rule->defaultText);
    const QString stored = read(key, fallback);
    return fitsRule(*rule, stored) ? stored : fallback;
}

double SettingsStore::number(const char* key) {
    return SettingText::toNumber(value(key)).valueOr(0);
}

bool SettingsStore::flag(const char* key) {
    return SettingText::toFlag(value(key)).valueOr(false);
}

QString SettingsStore::read(const char* key, const QString& fallback) {
    const auto kept = s_sessionValues.constFind(QString::fromLatin1(key));
    if (kept != s_sessionValues.constEnd())
        return *kept;
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kOrganization));
    if (s.status() != QSettings::NoError || !looksLikeText(s.fileName()))
        return fallback;
    const QVariant v = s.value(keyPath(key));
    if (!v.isValid())
        return fallback;
    // A list or other structure where a text belongs is not ours; treat it as absent.
    if (!v.canConvert<QString>())
        return fallback;
    return v.toString();
}

QString SettingsStore::read(const char* key, double fallback) {
    return read(key, QString::number(fallback, 'g', 15));
}

Status SettingsStore::write(const char* key, const QString& value) {
    if (s_memoryOnly) {
        s_sessionValues.insert(QString::fromLatin1(key), value);
        return Status::success();
    }
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kOrganization));
    // QSettings writes the new file beside the old and renames it over it.
    // A file QSettings could not parse would be rewritten from what it understood of it,
    // losing the rest; refuse instead and leave the file alone.
    if (s.status() == QSettings::FormatError || !looksLikeText(s.fileName()))
        return Status::failure(
            QCoreApplication::translate("SettingsStore", "The settings file %1 cannot be read.")
                .arg(s.fileName()));
    const QFileInfo info(s.fileName());
    if (info.exists() && !info.isFile())
        return Status::failure(
            QCoreApplication::translate("SettingsStore", "The settings file %1 is not a file.")
                .arg(s.fileName()));
    const QString cannotWrite =
        QCoreApplication::translate("SettingsStore", "The settings file %1 cannot be written.")
            .arg(s.fileName());
    // QSettings keeps a write that failed to reach the file and shows it to later reads
    // in this program; so ask first whether the file can be written at all.
    const QString reason = cannotWriteReason(s.fileName());
    if (!reason.isEmpty())
        return Status::failure(cannotWrite + QLatin1Char(' ') + reason);
    const QVariant previous = s.value(keyPath(key));
    s.setValue(keyPath(key), value);
    s.sync();
    if (s.status() != QSettings::NoError) {
        if (previous.isValid())
            s.setValue(keyPath(key), previous);
        else
            s.remove(keyPath(key));
        return Status::failure(cannotWrite);
    }
    return Status::success();
}

SettingsCheck SettingsStore::checkAtStart() {
    const QString path = filePath();
    SettingsCheck check;
    if (isDamaged(path)) {
        const QString aside = asideName(path);
        QFile damaged(path);
        if (damaged.rename(aside)) {
            check.outcome = SettingsCheck::Outcome::MovedAside;
            check.movedTo = aside;
            check.notice =
                QCoreApplication::translate(
                    "SettingsStore",
                    "The settings file could not be read, so Quorvel starts with its default "
                    "settings and saves them in a new file.\n\nThe damaged file was kept as %1.")
                    .arg(aside);
            return check;
        }
        s_memoryOnly = true;
        check.outcome = SettingsCheck::Outcome::Unwritable;
        check.notice = QCoreApplication::translate(
                           "SettingsStore",
                           "The settings file %1 could not be read, nor moved aside (%2). Quorvel "
                           "starts with its default settings and keeps changes only until it is "
                           "closed.")
                           .arg(path, damaged.errorString());
        return check;
    }
    const QString reason = cannotWriteReason(path);
    if (reason.isEmpty())
        return check;
    s_memoryOnly = true;
    check.outcome = SettingsCheck::Outcome::Unwritable;
    check.notice = QCoreApplication::translate(
                       "SettingsStore",
                       "Quorvel cannot save its settings in %1 (%2). It goes on with the settings "
                       "it has and keeps changes only until it is closed.")
                       .arg(path, reason);
    return check;
}

void SettingsStore::resetSession() {
    s_memoryOnly = false;
    s_sessionValues.clear();
}

namespace SettingText {

Result<double> toNumber(const QString& text) {
    static const QRegularExpression decimal(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!decimal.match(text).hasMatch())
        return Result<double>::failure(QStringLiteral("Type mismatch"));
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return Result<double>::failure(QStringLiteral("Type mismatch"));
    return v;
}

Result<int> toWholeNumber(const QString& text) {
    const Result<double> n = toNumber(text);
    if (!n)
        return Result<int>::failure(n.error());
    const double r = std::nearbyint(n.value());
    if (r < -2147483648.0 || r > 2147483647.0)
        return Result<int>::failure(QStringLiteral("Overflow"));
    return static_cast<int>(r);
}

Result<bool> toFlag(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const Result<double> n = toNumber(text);
    if (!n)
        return Result<bool>::failure(n.error());
    return n.value() != 0.0;
}

QString fromFlag(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace SettingText

bool SettingText::verifyAfterCopying() {
    return SettingsStore::flag(SettingKeys::Verify);
}
