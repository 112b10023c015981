// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Status.h"
#include "platform/Volumes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class Dialogs;
class DriveList;
class UDisks2;
struct UDisks2Block;

// One stick to format: what the question names it by, and what it becomes.
struct FormatStick {
    // The drive root it is listed under now ("/media/anna/KURS/").
    QString root;
    QString label;
    StickIdentity identity;
    // The whole stick's size in bytes (its file system's where the stick's is unknown); -1
    // where neither is known.
    qint64 size = -1;
    // "vfat" or "exfat", and the label as it will be written (upper case on FAT).
    QString fileSystem;
    QString newLabel;
    // The block device UDisks2 formats.
    QString objectPath;
    QString device;
};

// What became of one stick.
struct FormatOutcome {
    FormatStick stick;
    bool ok = false;
    // Where it is mounted again, as a drive root ending in '/'.
    QString newRoot;
    // Why it was not formatted or not mounted again.
    QString error;

    // "KURS: formatted as vfat, mounted at /media/anna/KURS/", or "OLD: not formatted: …".
    QString text() const;
    // "not formatted: …", for a report that names the stick itself.
    QString failureText() const;
};

// Why a request was refused before any stick was touched.
struct FormatRefusal {
    enum class Kind {
        // A label its file system refuses, a file system sticks are not formatted with.
        Request,
        RunInProgress,
        NoUDisks2,
        // A drive that is not a removable stick of the drive list, or unknown to UDisks2.
        NotAStick
    };
    Kind kind = Kind::NotAStick;
    QString text;
};

// Formats removable sticks through UDisks2 and mounts them again, several at once. It
// never blocks the thread it lives on (the window's): every UDisks2 call is answered
// through the event loop, and everything it tells, it tells by its signals.
//
// States: Idle → Preparing (checks, UDisks2's list of file systems) → Prepared (the
// question is the caller's to ask) → Formatting → Ended. A refusal returns it to Idle.
class StickFormatter : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Preparing, Prepared, Formatting, Ended };

    struct Request {
        // Drive roots as the drive list has them.
        QStringList roots;
        // "vfat" or "exfat"; empty: each stick by its size (see defaultFileSystem).
        QString fileSystem;
        QString label;
    };

    // `runInProgress` tells whether a copy run is writing: formatting is refused then.
    StickFormatter(Volumes& volumes, const UDisks2& udisks, std::function<bool()> runInProgress,
                   QObject* parent = nullptr);

    // FAT32 up to 32 GiB (the largest FAT32 that Windows' own format makes, so every
    // "32 GB" stick), exFAT above; FAT32 where the size is unknown, as it reads everywhere.
    static QString defaultFileSystem(qint64 capacity);
    static constexpr qint64 kLargestFat32Stick = qint64(32) << 30;

    // What the label box asks before sticks are formatted.
    static QString labelQuestion();

    // Why formatting cannot be offered at all now, for a menu item or a run to say; empty
    // when it can. Without `udisks` (the disk service was never found) it is the service's
    // own text. It asks the bus whether the service runs (or would start), not the
    // service, so the answer comes at once.
    static QString unavailableReason(const UDisks2* udisks);

    // Looks at the drives and asks UDisks2 for their block devices; then `prepared` or
    // `refused`, never before this returns. Ignored while sticks are being prepared or
    // formatted.
    void prepare(const Request& request);
    // The sticks prepared, in the order their roots were given.
    const QList<FormatStick>& sticks() const { return m_sticks; }
    // The question to ask once before `start`, naming every prepared stick.
    QString question() const;
    // Formats every prepared stick at once, then mounts each again as soon as it is done.
    // Refused (by `refused`, and back to Idle) when a copy run has started meanwhile.
    // Ignored unless Prepared.
    void start();
    // Forgets the prepared sticks, for a question answered No.
    void cancel();

    State state() const { return m_state; }

signals:
    void prepared(const QList<FormatStick>& sticks);
    void refused(const FormatRefusal& refusal);
    // A stick is formatted and mounted again, or failed; in the order they finish.
    void stickEnded(const FormatOutcome& outcome);
    // Every stick has ended; outcomes in the order of sticks().
    void ended(const QList<FormatOutcome>& outcomes);

private:
    void refuse(FormatRefusal::Kind kind, const QString& text);
    // The requested drives as sticks of the drive list, each with its file system and
    // label; false when one is refused.
    bool listSticks();
    void matchBlocks(const QList<UDisks2Block>& blocks);
    void stickDone(int index, bool ok, const QString& newRoot, const QString& error);

    Volumes& m_volumes;
    const UDisks2& m_udisks;
    std::function<bool()> m_runInProgress;
    State m_state = State::Idle;
    Request m_request;
    QList<FormatStick> m_sticks;
    QList<FormatOutcome> m_outcomes;
    int m_pending = 0;
};

// Asks the new label of the sticks at `roots` (ticked in `drives`), offering the first one's;
// empty when the user gives none.
QString askFormatLabel(Dialogs& dialogs, const DriveList& drives, const QStringList& roots);

// The question asked once before formatting: each stick by its label, root, identity and
// size, with the file system and label it gets.
QString formatQuestion(const QList<FormatStick>& sticks);

Q_DECLARE_METATYPE(FormatStick)
Q_DECLARE_METATYPE(FormatOutcome)
Q_DECLARE_METATYPE(FormatRefusal)
