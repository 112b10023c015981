#include "core/settings/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QRegularExpression>
#include <QSettings>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace {
constexpr const char* kOrganization = "Venmarrow";
constexpr const char* kSection = "Quorvel";

// QSettings reads any bytes as best it can and, on the next write, saves only what it
// made of them. A file that is not text (invalid UTF-8, control characters) is not ours
// to rewrite: reads give the defaults and writes are refused, so it stays as it is.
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
} // namespace

QString SettingsStore::filePath() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kOrganization));
    return s.fileName();
}

QString SettingsStore::read(const char* key, const QString& defaultValue) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kOrganization));
    if (s.status() != QSettings::NoError || !looksLikeText(s.fileName()))
        return defaultValue;
    const QVariant v = s.value(keyPath(key));
    if (!v.isValid())
        return defaultValue;
    // A list or other structure where a text belongs is not ours; treat it as absent.
    if (!v.canConvert<QString>())
        return defaultValue;
    return v.toString();
}

QString SettingsStore::read(const char* key, double defaultValue) {
    return read(key, QString::number(defaultValue, 'g', 15));
}

Status SettingsStore::write(const char* key, const QString& value) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kOrganization));
    // A file QSettings could not parse would be rewritten from what it understood of it,
    // losing the rest; refuse instead and leave the file alone.
    if (s.status() == QSettings::FormatError || !looksLikeText(s.fileName()))
        return Status::failure(QStringLiteral("The settings file %1 cannot be read.")
                                   .arg(s.fileName()));
    const QFileInfo info(s.fileName());
    if (info.exists() && !info.isFile())
        return Status::failure(QStringLiteral("The settings file %1 is not a file.")
                                   .arg(s.fileName()));
    const QString cannotWrite =
        QStringLiteral("The settings file %1 cannot be written.").arg(s.fileName());
    // QSettings keeps a write that failed to reach the file and shows it to later reads
    // in this program; so ask first whether the file can be written at all.
    // A folder still to be made is made in the nearest one that exists.
    QString existing = info.exists() ? info.filePath() : info.path();
    while (!QFileInfo::exists(existing) && existing != QFileInfo(existing).path())
        existing = QFileInfo(existing).path();
    const QByteArray target = QFile::encodeName(existing);
    if (::access(target.constData(), W_OK) != 0)
        return Status::failure(cannotWrite + QLatin1Char(' ') + systemErrorText(errno));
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
    return toFlag(SettingsStore::read(SettingKeys::Verify, 1.0)).valueOr(true);
}
