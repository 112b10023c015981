// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/CopyFailure.h"

#include <QCoreApplication>
#include <cerrno>

// Each kind maps to one sentence, translated in the "CopyFailure" context, so that the report, the
// log and ItemFailure::reason() word a kind alike. The switch has a case for every enumerator.
QString failureSentence(FailureKind kind) {
    switch (kind) {
    case FailureKind::DriveRemoved:
        return QCoreApplication::translate("CopyFailure", "the drive was removed");
    case FailureKind::NoSpace:
        return QCoreApplication::translate("CopyFailure", "no space left on the drive");
    case FailureKind::ReadOnly:
        return QCoreApplication::translate("CopyFailure", "the drive is read-only");
    case FailureKind::NameNotAllowed:
        return QCoreApplication::translate("CopyFailure", "name not allowed on this drive");
    case FailureKind::CaseTwin:
        return QCoreApplication::translate(
            "CopyFailure", "another entry has this name on this drive (names differ only in case)");
    case FailureKind::FileTooLarge:
        return QCoreApplication::translate("CopyFailure",
                                           "the file is too large for the drive's file system");
    case FailureKind::SourceMissing:
        return QCoreApplication::translate("CopyFailure", "the source is missing");
    case FailureKind::SourceUnreadable:
        return QCoreApplication::translate("CopyFailure", "the source cannot be read");
    case FailureKind::SourceChanged:
        return QCoreApplication::translate("CopyFailure", "the source changed while it was copied");
    case FailureKind::SourceInTheWay:
        return QCoreApplication::translate(
            "CopyFailure", "the file of this name on the drive is one of the sources, and stays");
    case FailureKind::Stopped:
        return QCoreApplication::translate("CopyFailure", "copying was stopped");
    case FailureKind::LinkOnDrive:
        return QCoreApplication::translate(
            "CopyFailure", "a link on the drive stands in the way (links on a drive are not "
                           "followed)");
    case FailureKind::MountOnDrive:
        return QCoreApplication::translate("CopyFailure", "a mount on the drive leads outside it");
    case FailureKind::WriteFailed:
        return QCoreApplication::translate("CopyFailure", "the drive could not be written");
    case FailureKind::VerifyMismatch:
        return QCoreApplication::translate("CopyFailure",
                                           "the copy on the drive differs from the source");
    }
    // Reached only for a value outside the enumerators, such as an integer cast to FailureKind,
    // which gets an empty sentence.
    return QString();
}

// The order of the tests decides the kind: a stop first, then the source side, then a drive that
// has gone, then the error number. ENOENT on the drive side gives DriveRemoved with driveGone set
// and WriteFailed without it. On the source side it gives SourceMissing whatever driveGone says.
FailureKind classifyFailure(int error, bool sourceSide, bool driveGone) {
    // A cancelled call reads as Stopped on either side, even on a drive that has since gone.
    if (error == ECANCELED)
        return FailureKind::Stopped;
    if (sourceSide && error == kSourceChanged)
        return FailureKind::SourceChanged;
    // Source failures never take a drive kind: ENOENT and ENOTDIR mean the source is missing, and
    // any other number, such as EACCES or EIO, means it cannot be read.
    if (sourceSide)
        return error == ENOENT || error == ENOTDIR ? FailureKind::SourceMissing
                                                   : FailureKind::SourceUnreadable;
    // Whatever the system said, a drive that is no longer there was removed: a pulled
    // stick shows as "No such file or directory" or "Input/output error" on the drive.
    if (driveGone || error == ENODEV || error == ENXIO || error == ESHUTDOWN)
        return FailureKind::DriveRemoved;
    // Only drive-side failures on a drive still in place get here; CaseTwin, SourceInTheWay and
    // VerifyMismatch never come out of this function.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return FailureKind::NoSpace;
    case EROFS:
        return FailureKind::ReadOnly;
    case EFBIG:
        return FailureKind::FileTooLarge;
    case EINVAL:
    case ENAMETOOLONG:
    case EILSEQ:
        return FailureKind::NameNotAllowed;
    case ELOOP:
        return FailureKind::LinkOnDrive;
    case EXDEV:
        return FailureKind::MountOnDrive;
    default:
        return FailureKind::WriteFailed;
    }
}

// With kind NoSpace and system text "No space left on device" this gives "no space left on the
// drive (No space left on device)"; a stop drops the system's words.
QString ItemFailure::reason() const {
    const QString sentence = failureSentence(kind);
    if (systemText.isEmpty() || kind == FailureKind::Stopped)
        return sentence;
    return sentence + QStringLiteral(" (") + systemText + QLatin1Char(')');
}
