// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"

#include <QList>
#include <QString>

// Keys of the settings store, section [Quorvel] of Venmarrow.ini. Each holds the text the
// file has always used for its key, whatever the constant is called.
namespace SettingKeys {
inline constexpr const char* AllDrives = "AllDrives";
// The mode window closed last, which the next start opens again (ReopenedWindow).
inline constexpr const char* WindowToReopen = "Form3Start";
// The drive count of the fourth "drives at a time" option.
inline constexpr const char* CustomDriveCount = "Text1";
// Which "drives at a time" option is chosen: 1, 3, 5 or the custom count.
inline constexpr const char* OneDriveAtATime = "Option1";
inline constexpr const char* ThreeDrivesAtATime = "Option2";
inline constexpr const char* FiveDrivesAtATime = "Option3";
inline constexpr const char* CustomDrivesAtATime = "Option4";
inline constexpr const char* Preserve = "Preserve";
inline constexpr const char* Extension = "Extension";
inline constexpr const char* LastFolder = "LastFolder";
inline constexpr const char* Snapshot = "Snapshot";
// "Verify after copying", for both modes; on unless turned off.
inline constexpr const char* Verify = "Verify";
// "Copy only changed files", for both modes: files a stick has as the source has them
// are left as they are. Off unless turned on.
inline constexpr const char* OnlyChanged = "OnlyChanged";
// With OnlyChanged, files are compared by their contents rather than size and time.
inline constexpr const char* CompareContent = "CompareContent";
// "Remove files not in the set" (a mirror), in the main window: asked before anything goes.
inline constexpr const char* Mirror = "Mirror";
} // namespace SettingKeys

// The values of SettingKeys::WindowToReopen, numbers as the file has always held them.
namespace ReopenedWindow {
inline constexpr int Chooser = 0;
inline constexpr int InsertFirstDrive = 2;
inline constexpr int Source = 3;
inline constexpr int Main = 6;
} // namespace ReopenedWindow

// What a key holds. A stored text that is not of its key's kind, or out of its range,
// reads as the key's default, so no reader ever meets a value it cannot use.
enum class SettingKind {
    Text,   // any text
    Number, // a decimal number between low and high
    // A text that begins with a decimal number between low and high, as the depth box
    // reads it ("2nd" is 2).
    LeadingNumber,
    Choice, // one of a few whole numbers
    Flag,   // True or False, or a number (0 false, else true)
};

struct SettingRule {
    const char* key;
    SettingKind kind;
    const char* defaultText;
    double low = 0;
    double high = 0;
    QList<int> choices = {};
};

// The rule of a key; nullptr for a key the program does not know.
const SettingRule* settingRule(const char* key);

// What start-up found when it looked at the settings file.
struct SettingsCheck {
    enum class Outcome {
        Fine,       // readable and writable, or not made yet
        MovedAside, // damaged: kept under movedTo, a fresh file follows
        Unwritable, // cannot be replaced: this session keeps its values in memory
    };
    Outcome outcome = Outcome::Fine;
    QString movedTo;
    // The notice for the user; empty when all is well.
    QString notice;
};

// The per-user store of text values, addressed by application "Venmarrow", section
// "Quorvel" and key. Every read goes to the file, so a value written anywhere is seen by
// the next read at once; there is no copy in memory to fall out of step.
//
// A file that cannot be read gives the defaults. A write that cannot be made is returned as
// a failure and leaves the user's file as it was. Writes replace the file whole (a new file
// renamed over the old), so a crash in the middle of one never leaves half a file.
class SettingsStore {
public:
    // The stored text when it is of the key's kind and range, else the key's default.
    static QString value(const char* key);
    static double number(const char* key);
    static bool flag(const char* key);

    // The text stored under key as it is, or fallback when absent or unreadable. Only
    // for looking at what was written: the program reads through value().
    static QString read(const char* key, const QString& fallback);
    static QString read(const char* key, double fallback);

    static Status write(const char* key, const QString& value);

    // Once at start-up: a file that cannot be parsed is moved aside to
    // "Venmarrow.ini.damaged-<date>" and the program goes on with defaults; a file that
    // cannot be written is left as it is, and the rest of this session keeps what is
    // written in memory rather than failing each write. The notice says which.
    static SettingsCheck checkAtStart();

    // Forgets what a session kept in memory (tests start each case afresh).
    static void resetSession();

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
