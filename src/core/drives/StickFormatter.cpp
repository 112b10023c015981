// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drives/StickFormatter.h"

#include "core/drives/DriveList.h"
#include "core/plan/VolumeLabelRules.h"
#include "core/report/ApplicationTitle.h"
#include "platform/Dialogs.h"
#include "platform/UDisks2.h"

#include <algorithm>

namespace {

// Strips every trailing slash but keeps a lone "/". For example, "/media/anna/KURS/" becomes
// "/media/anna/KURS". This lets a drive root be compared with UDisks2's mount points in
// matchBlocks.
QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Turns a mount point that UDisks2 returns into a drive root with one trailing '/', the form
// FormatStick::root and FormatOutcome::newRoot use.
QString asRoot(const QString& mountPoint) {
    return mountPoint.endsWith(QLatin1Char('/')) ? mountPoint : mountPoint + QLatin1Char('/');
}

// Falls back to the raw type name ("vfat") when VolumeLabelRules knows no rules for it.
QString displayNameOf(const QString& fileSystem) {
    const VolumeLabelRules* rules = VolumeLabelRules::forType(fileSystem);
    return rules ? rules->displayName : fileSystem;
}

} // namespace

StickFormatter::StickFormatter(Volumes& volumes, const UDisks2& udisks,
                               std::function<bool()> runInProgress, QObject* parent)
    : QObject(parent), m_volumes(volumes), m_udisks(udisks),
      m_runInProgress(std::move(runInProgress)) {
    // These types are carried by the signals, and registering them lets them pass through queued
    // connections.
    qRegisterMetaType<FormatStick>();
    qRegisterMetaType<FormatOutcome>();
    qRegisterMetaType<FormatRefusal>();
}

// The comparison is strict. Exactly 32 GiB (34359738368 bytes) gets vfat, one byte more gets
// exfat, and an unknown size of -1 gets vfat.
QString StickFormatter::defaultFileSystem(qint64 capacity) {
    return capacity > kLargestFat32Stick ? QStringLiteral("exfat") : QStringLiteral("vfat");
}

QString StickFormatter::unavailableReason(const UDisks2* udisks) {
    if (!udisks)
        return UDisks2::notAvailableText();
    return udisks->available() ? QString() : UDisks2::formattingNotAvailableText();
}

// When the first root is not found in `drives` (index below zero), the box starts empty instead of
// with a label.
QString askFormatLabel(Dialogs& dialogs, const DriveList& drives, const QStringList& roots) {
    const int first = drives.indexOfRoot(roots.value(0));
    return dialogs.input(applicationTitle(), StickFormatter::labelQuestion(),
                         first >= 0 ? drives.at(first).label : QString());
}

// Clears the sticks at once, but only the queued call puts the state back to Idle. Until it runs,
// the state stays Preparing or Prepared, so a second `prepare` in between is ignored. Qt drops the
// queued lambda if this object is destroyed first, because `this` is its context.
void StickFormatter::refuse(FormatRefusal::Kind kind, const QString& text) {
    m_sticks.clear();
    // Told later, as every answer is, so a caller never hears back inside its own call.
    QMetaObject::invokeMethod(
        this,
        [this, refusal = FormatRefusal{kind, text}] {
            m_state = State::Idle;
            emit refused(refusal);
        },
        Qt::QueuedConnection);
}

// Only accepted from Idle or Ended. Preparing, Prepared and Formatting ignore the call, and
// nothing is emitted.
void StickFormatter::prepare(const Request& request) {
    if (m_state != State::Idle && m_state != State::Ended)
        return;
    m_state = State::Preparing;
    m_sticks.clear();
    m_outcomes.clear();
    using Kind = FormatRefusal::Kind;
    if (m_runInProgress && m_runInProgress())
        return refuse(Kind::RunInProgress,
                      tr("Sticks cannot be formatted while a copy run is writing. "
                         "Wait for the run to end, or stop it, then format."));
    // An empty file system means "by size". Any other name must have label rules, which is also
    // what makes the unchecked `forType` in listSticks sound for a requested type.
    if (!request.fileSystem.isEmpty() && !VolumeLabelRules::forType(request.fileSystem))
        return refuse(Kind::Request, tr("Sticks are formatted as vfat (FAT32) or exfat (exFAT), "
                                        "not as \"%1\".")
                                         .arg(request.fileSystem));
    if (request.roots.isEmpty())
        return refuse(Kind::Request, tr("No stick was chosen to format."));
    // Kept because listSticks reads it later, inside the UDisks2 callback, not during this call.
    m_request = request;
    // UDisks2 is asked first, without waiting for it: where it does not run, that is the one
    // reason given, whatever else is amiss.
    m_udisks.listFileSystems(this, [this](const Result<QList<UDisks2Block>>& blocks) {
        // The drives are listed only after UDisks2 has answered. So a missing service is reported
        // even when a root would also have been refused.
        if (!blocks)
            return refuse(FormatRefusal::Kind::NoUDisks2, blocks.error());
        if (listSticks())
            matchBlocks(blocks.value());
    });
}

bool StickFormatter::listSticks() {
    using Kind = FormatRefusal::Kind;
    const Request& request = m_request;
    const Result<QList<DriveInfo>> drives = m_volumes.drives();
    if (!drives) {
        refuse(Kind::NotAStick, drives.error());
        return false;
    }
    for (const QString& root : request.roots) {
        const auto listed =
            std::find_if(drives.value().cbegin(), drives.value().cend(),
                         [&root](const DriveInfo& drive) { return drive.root == root; });
        if (listed == drives.value().cend()) {
            refuse(Kind::NotAStick,
                   tr("%1 is not a drive of the list, so it is not formatted.").arg(root));
            return false;
        }
        // The same rule as the drive list's: only a drive the user plugs in is a stick. A
        // system disk shown under "show all drives" is never formatted from here.
        if (listed->type != DriveType::Removable) {
            refuse(Kind::NotAStick, tr("%1 is not a removable stick, so it is not formatted: "
                                       "only the sticks of the drive list are.")
                                        .arg(root));
            return false;
        }
        // A root given twice is listed once, keeping the place of its first occurrence.
        if (std::any_of(m_sticks.cbegin(), m_sticks.cend(),
                        [&root](const FormatStick& stick) { return stick.root == root; }))
            continue;
        FormatStick stick;
        stick.root = root;
        stick.label = m_volumes.volumeLabel(root).valueOr(QString());
        stick.identity = m_volumes.identity(root);
        // The stick's own capacity is preferred. Otherwise the mounted file system's total is
        // used, so defaultFileSystem may see the partition's size instead.
        stick.size =
            stick.identity.capacity >= 0 ? stick.identity.capacity : m_volumes.space(root).total;
        const bool bySize = request.fileSystem.isEmpty();
        stick.fileSystem = bySize ? defaultFileSystem(stick.size) : request.fileSystem;
        // Dereferenced without a null check. The type is either the requested one, already
        // accepted in prepare, or one of the two that defaultFileSystem returns.
        const Result<QString> label =
            VolumeLabelRules::forType(stick.fileSystem)->check(request.label);
        if (!label) {
            QString text = label.error();
            // Only when the type was chosen by size is the stick and the chosen type named. The
            // user did not pick that type, so the label error alone would not explain itself.
            if (bySize)
                //: After why a label does not fit: "STICK gets FAT32 by its size."
                text = tr("%1 %2 gets %3 by its size.")
                           .arg(text, stick.label.isEmpty() ? root : stick.label,
                                displayNameOf(stick.fileSystem));
            {
                refuse(Kind::Request, text);
                return false;
            }
        }
        stick.newLabel = label.value();
        m_sticks.append(stick);
    }
    return true;
}

void StickFormatter::matchBlocks(const QList<UDisks2Block>& blocks) {
    using Kind = FormatRefusal::Kind;
    QList<FormatStick> found;
    // Taken by value so that objectPath and device can be filled in on the copy that goes into
    // `found`.
    for (FormatStick stick : std::as_const(m_sticks)) {
        const QString mountPoint = withoutTrailingSlash(stick.root);
        const auto block =
            std::find_if(blocks.cbegin(), blocks.cend(), [&mountPoint](const UDisks2Block& b) {
                return b.mountPoints.contains(mountPoint);
            });
        // One root without a block refuses the whole request, so no stick of it is formatted.
        if (block == blocks.cend())
            return refuse(Kind::NotAStick,
                          tr("%1 is not known to the UDisks2 service, so it cannot be formatted.")
                              .arg(stick.root));
        if (!block->onRemovableDrive)
            return refuse(Kind::NotAStick,
                          tr("%1 is not on a removable drive as the UDisks2 service sees it, so it "
                             "is not formatted.")
                              .arg(stick.root));
        // A stick mounted at two places is formatted once.
        if (std::any_of(found.cbegin(), found.cend(), [&block](const FormatStick& other) {
                return other.objectPath == block->objectPath;
            }))
            continue;
        stick.objectPath = block->objectPath;
        stick.device = block->device;
        found.append(stick);
    }
    // Replaces the list wholesale, keeping the roots' order. `prepared` is emitted from inside the
    // UDisks2 answer, never from within `prepare` itself.
    m_sticks = found;
    m_state = State::Prepared;
    emit prepared(m_sticks);
}

QString FormatOutcome::text() const {
    if (ok)
        return StickFormatter::tr("%1: formatted as %2, mounted at %3")
            .arg(stick.newLabel, stick.fileSystem, newRoot);
    //: %1 is a stick, %2 why it was not formatted.
    return StickFormatter::tr("%1: %2").arg(stick.label.isEmpty() ? stick.root : stick.label,
                                            failureText());
}

QString FormatOutcome::failureText() const {
    return StickFormatter::tr("not formatted: %1").arg(error);
}

QString StickFormatter::labelQuestion() {
    return tr("The new label of the ticked sticks (up to 11 characters on FAT32):");
}

QString StickFormatter::question() const {
    return formatQuestion(m_sticks);
}

void StickFormatter::cancel() {
    // Only a Prepared formatter is cancelled. A cancel during Preparing would otherwise let the
    // pending UDisks2 answer emit `prepared` afterwards anyway.
    if (m_state != State::Prepared)
        return;
    m_sticks.clear();
    m_state = State::Idle;
}

void StickFormatter::start() {
    if (m_state != State::Prepared)
        return;
    // Asked again because a copy run can start while the question is shown, between `prepared` and
    // this call.
    if (m_runInProgress && m_runInProgress())
        return refuse(FormatRefusal::Kind::RunInProgress,
                      tr("Sticks cannot be formatted while a copy run is writing. "
                         "Wait for the run to end, or stop it, then format."));
    m_state = State::Formatting;
    m_outcomes.clear();
    // Outcomes are created up front in the order of m_sticks. This way `ended` reports them in
    // that order even though the answers arrive in any order.
    for (const FormatStick& stick : std::as_const(m_sticks)) {
        FormatOutcome outcome;
        outcome.stick = stick;
        m_outcomes.append(outcome);
    }
    m_pending = static_cast<int>(m_sticks.size());
    // Every stick's Format is sent before any answer comes back: UDisks2 runs each mkfs in
    // a job of its own, so the sticks are formatted side by side.
    for (int i = 0; i < m_sticks.size(); ++i) {
        const QString objectPath = m_sticks.at(i).objectPath;
        m_udisks.format(
            objectPath, m_sticks.at(i).fileSystem, m_sticks.at(i).newLabel, this,
            [this, i, objectPath](const Status& formatted) {
                if (!formatted) {
                    stickDone(i, false, QString(), formatted.error());
                    return;
                }
                // Mounting is asked for only after a successful format. A format failure ends that
                // stick without touching its mount.
                m_udisks.mount(objectPath, this, [this, i](const Result<QString>& mounted) {
                    if (mounted)
                        stickDone(i, true, asRoot(mounted.value()), QString());
                    else
                        stickDone(i, false, QString(),
                                  tr("Formatted, but not mounted again: %1").arg(mounted.error()));
                });
            });
    }
}

void StickFormatter::stickDone(int index, bool ok, const QString& newRoot, const QString& error) {
    // Valid because m_outcomes was sized to m_sticks in start, and every captured index comes from
    // that same loop.
    FormatOutcome& outcome = m_outcomes[index];
    outcome.ok = ok;
    outcome.newRoot = newRoot;
    outcome.error = error;
    emit stickEnded(outcome);
    // With two sticks, the first answer takes m_pending from 2 to 1 and emits only `stickEnded`.
    // The second takes it to 0 and also emits `ended`.
    if (--m_pending > 0)
        return;
    m_state = State::Ended;
    emit ended(m_outcomes);
}

QString formatQuestion(const QList<FormatStick>& sticks) {
    QStringList lines;
    // The blank line appended after the heading separates it from the per-stick lines.
    lines.append(sticks.size() == 1
                     ? StickFormatter::tr("Format this stick? Everything on it will be erased.")
                     : StickFormatter::tr("Format these %1 sticks? Everything on them will be "
                                          "erased.")
                           .arg(sticks.size()));
    lines.append(QString());
    for (const FormatStick& stick : sticks) {
        // A stick without a label is named by its root alone.
        QString line = stick.label.isEmpty()
                           ? StickFormatter::tr("The stick at %1").arg(stick.root)
                           //: A stick's label and where it is mounted: "KURS at /media/anna/KURS/".
                           : StickFormatter::tr("%1 at %2").arg(stick.label, stick.root);
        QStringList about;
        if (!stick.identity.isEmpty())
            about.append(stick.identity.text());
        // A size of -1 means unknown, and then no size is shown. The identity text is likewise
        // left out when it is empty.
        if (stick.size >= 0)
            about.append(DriveList::sizeText(stick.size));
        if (!about.isEmpty())
            line += QStringLiteral(" (%1)").arg(about.join(QStringLiteral(", ")));
        //: %1 is a stick, %2 the file system it is given ("FAT32").
        line = stick.newLabel.isEmpty()
                   ? StickFormatter::tr("%1: %2, without a label")
                         .arg(line, displayNameOf(stick.fileSystem))
                   //: %1 is a stick, %2 the file system it is given ("FAT32"), %3 its new label.
                   : StickFormatter::tr("%1: %2, labelled %3")
                         .arg(line, displayNameOf(stick.fileSystem), stick.newLabel);
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}
