#pragma once

#include "platform/Status.h"

#include <QString>

// Keys of the settings store, section [Quorvel] of Venmarrow.ini.
namespace SettingKeys {
inline constexpr const char* AllDrives = "AllDrives";
inline constexpr const char* Form3Start = "Form3Start";
inline constexpr const char* Text1 = "Text1";
inline constexpr const char* Option1 = "Option1";
inline constexpr const char* Option2 = "Option2";
inline constexpr const char* Option3 = "Option3";
inline constexpr const char* Option4 = "Option4";
inline constexpr const char* Preserve = "Preserve";
inline constexpr const char* Extension = "Extension";
inline constexpr const char* LastFolder = "LastFolder";
inline constexpr const char* Snapshot = "Snapshot";
// "Verify after copying", for both modes; on unless turned off.
inline constexpr const char* Verify = "Verify";
} // namespace SettingKeys

// The per-user store of text values, addressed by application "Venmarrow", section
// "Quorvel" and key. Every read goes to the file, so a value written anywhere is seen by
// the next read at once; there is no copy in memory to fall out of step.
//
// A file that cannot be read gives the readers' defaults. A write that cannot be made is
// returned as a failure and leaves the user's file as it was.
class SettingsStore {
public:
    static QString read(const char* key, const QString& defaultValue);
    static QString read(const char* key, double defaultValue);
    static Status write(const char* key, const QString& value);

    // The path of the settings file (for the README and tests).
    static QString filePath();
};

// The readers' conversions of a stored text.
namespace SettingText {
// A decimal number; anything else is an error.
Result<double> toNumber(const QString& text);
// A whole number for a check box: a decimal number, rounded (halves to even).
Result<int> toWholeNumber(const QString& text);
// A flag: "True" or "False" as written, or a number (0 false, else true).
Result<bool> toFlag(const QString& text);
QString fromFlag(bool value);
// The stored "Verify after copying": on when absent or unreadable.
bool verifyAfterCopying();
} // namespace SettingText
