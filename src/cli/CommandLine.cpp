// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandLine.h"

#include "cli/FormatCommand.h"
#include "core/plan/PathHelpers.h"
#include "core/report/Translation.h"
#include "core/run/CapacityCheck.h"
#include "core/run/CopyRun.h"
#include "core/run/RunReportFile.h"
#include "core/settings/SettingsStore.h"
#include "platform/Interrupts.h"
#include "platform/SleepInhibitor.h"
#include "platform/Volumes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kComplete = 0;
constexpr int kFellShort = 1;
constexpr int kUsage = 2;
constexpr int kInterrupted = 130;

// The usage text: the synopsis is the commands' syntax and stays as it is; the words around
// it are the user's language.
QString usageText() {
    // What a script types does not change with the language.
    const QString synopsis = QStringLiteral(
        "  quorvel drives [--all] [--json]\n"
        "  quorvel copy [--at-a-time N] [--depth N] [--verify|--no-verify] [--json]\n"
        "               [--only-changed] [--checksum] [--mirror] [--report FILE]\n"
        "               SOURCE... (--to DRIVE... | --to-all-removable) [-- SOURCE...]\n"
        "  quorvel check [--json] DRIVE...\n"
        "  quorvel format [--fs vfat|exfat] --label NAME [--yes] [--json] DRIVE...\n"
        "  quorvel --help | --version");
    return QCoreApplication::translate("CommandLine", "Usage:") + QLatin1Char('\n') + synopsis +
           QStringLiteral("\n\n") +
           //: Keep the command, the options and the line breaks (at most 80 columns a line).
           QCoreApplication::translate(
               "CommandLine",
               "drives   lists the removable drives (all drives with --all): mount point, label.") +
           QLatin1Char('\n') +
           //: Keep the command, the options and the line breaks (at most 80 columns a line).
           QCoreApplication::translate(
               "CommandLine",
               "copy     copies the sources to every drive given by mount point or label.\n"
               "         A folder named without a trailing '/' lands as itself, as with cp -r\n"
               "         (DRIVE/FOLDER/...); with a trailing '/' (or ending in '.' or '..') its\n"
               "         contents are merged into each drive's root, as in the windows. A file\n"
               "         lands at each drive's root. Relative sources are read from the current\n"
               "         folder.\n"
               "         --depth N (0 to 255) keeps the last N folders of each source; a folder\n"
               "         named without '/' keeps at least its own name, so --depth 0 and 1 both\n"
               "         give DRIVE/FOLDER/ and --depth 2 adds the folder above it.\n"
               "         --to names drives by mount point or label; a label names every drive\n"
               "         that carries it, and a drive named twice is written once. Every name\n"
               "         after --to is a drive, up to '--'; after '--' every name is a source,\n"
               "         even one starting with '-', so --to comes before '--'.\n"
               "         --at-a-time N (1 to 255) writes N drives at once (all of them when left\n"
               "         out). Verify follows the windows' setting.\n"
               "         --only-changed leaves a file that a drive already has with the same size\n"
               "         and modification time (as exact as its file system keeps times) as it "
               "is;\n"
               "         --checksum compares the contents instead (and implies --only-changed).\n"
               "         --mirror also removes what the folders the set writes hold beyond the\n"
               "         set: with a set merged into the root, everything else on the drive.\n"
               "         --report FILE writes the run report (a row per drive: label, serial,\n"
               "         capacity, files written, unchanged, not copied, bytes, result, verified,\n"
               "         start and end), as CSV or JSON by the name's extension (.csv, .json).") +
           QLatin1Char('\n') +
           //: Keep the command, the options and the line breaks (at most 80 columns a line).
           QCoreApplication::translate(
               "CommandLine",
               "check    writes the free space of every drive given by mount point or label\n"
               "         full and reads it back, all drives at once, to find sticks that hold\n"
               "         less than they claim. Its files go at the end, and at a stop. A stick\n"
               "         that holds less may lose files it already had.") +
           QLatin1Char('\n') +
           //: Keep the command, the options and the line breaks (at most 80 columns a line).
           QCoreApplication::translate(
               "CommandLine",
               "format   erases removable sticks, given by mount point or label, and makes a\n"
               "         new file system labelled NAME (\"\" for none) on each through UDisks2,\n"
               "         all at once, then mounts them again: one line per stick with its new\n"
               "         mount point (JSON lines with --json). --fs vfat is FAT32, --fs exfat\n"
               "         exFAT; without --fs, FAT32 up to 32 GiB and exFAT above. FAT32 labels\n"
               "         hold up to 11 ASCII characters, made upper case, none of * ? . , ; : / "
               "\\\n"
               "         | + = < > [ ] \"; exFAT labels up to 11 UTF-16 units, none of\n"
               "         \" * / : < > ? \\ |. It asks first on a terminal; --yes does not ask.\n"
               "         Exit status: 0 every stick formatted, 1 not, 2 usage error (a label\n"
               "         broken, no terminal to ask on and no --yes); Ctrl-C lets the sticks\n"
               "         being formatted finish, then exits 130.") +
           QStringLiteral("\n\n") +
           //: Keep the line breaks (at most 80 columns a line).
           QCoreApplication::translate(
               "CommandLine",
               "Exit status: 0 every drive complete (check: every drive holds what it claims),\n"
               "1 some drive fell short, 2 usage error,\n"
               "130 interrupted: Ctrl-C, SIGTERM and SIGHUP (a closed terminal or SSH session)\n"
               "stop as the Stop button does; files being written are left safe, drives synced.\n");
}

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

int usageError(const QString& why) {
    err() << "quorvel: " << why << "\n\n" << usageText();
    err().flush();
    return kUsage;
}

struct Drive {
    QString root;
    QString label;
    bool removable = false;
    StickIdentity stick;
};

// The stick's identity as JSON fields: vendor, model, serial and size (bytes, or null).
void addIdentity(QJsonObject& line, const StickIdentity& stick) {
    line.insert(QStringLiteral("vendor"), stick.vendor);
    line.insert(QStringLiteral("model"), stick.model);
    line.insert(QStringLiteral("serial"), stick.serial);
    line.insert(QStringLiteral("size"),
                stick.capacity >= 0 ? QJsonValue(double(stick.capacity)) : QJsonValue());
}

QList<Drive> listDrives(bool all) {
    Volumes& volumes = systemVolumes();
    QList<Drive> result;
    const Result<QList<DriveInfo>> found = volumes.drives();
    if (!found)
        return result;
    for (const DriveInfo& info : found.value()) {
        const bool removable = info.type == DriveType::Removable;
        if (!removable && !all)
            continue;
        result.append({info.root, volumes.volumeLabel(info.root).valueOr(QString()), removable,
                       volumes.identity(info.root)});
    }
    return result;
}

int drivesCommand(const QStringList& args) {
    bool all = false;
    bool json = false;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--all"))
            all = true;
        else if (arg == QLatin1String("--json"))
            json = true;
        else
            return usageError(
                QCoreApplication::translate("CommandLine", "unknown option for drives: %1")
                    .arg(arg));
    }
    for (const Drive& drive : listDrives(all)) {
        if (json) {
            QJsonObject line{{QStringLiteral("root"), drive.root},
                             {QStringLiteral("label"), drive.label},
                             {QStringLiteral("removable"), drive.removable}};
            addIdentity(line, drive.stick);
            out() << QJsonDocument(line).toJson(QJsonDocument::Compact) << '\n';
        } else {
            out() << drive.root << '\t' << drive.label << '\n';
        }
    }
    out().flush();
    return kComplete;
}

// Progress as a terminal shows it (one line per drive, redrawn), as plain lines when the
// output is a file or pipe, or as JSON lines for programs.
class Progress {
public:
    Progress(bool json, QList<RunDrive> drives) : m_json(json), m_drives(std::move(drives)) {
        m_terminal = !json && standardOutputIsTerminal();
        m_clock.start();
    }

    void update(const RunDrive& drive, const QString& text, int percent) {
        if (m_json) {
            QJsonObject line{{QStringLiteral("event"), QStringLiteral("progress")},
                             {QStringLiteral("drive"), drive.name},
                             {QStringLiteral("root"), drive.root},
                             {QStringLiteral("percent"), percent},
                             {QStringLiteral("status"), text}};
            addIdentity(line, drive.stick);
            emitJson(line);
            return;
        }
        m_lines[drive.root] = text;
        if (m_terminal) {
            redraw();
        } else if (m_clock.elapsed() - m_lastPlain.value(drive.root, -10000) >= 5000) {
            m_lastPlain[drive.root] = m_clock.elapsed();
            out() << drive.name << "  " << text << '\n';
            out().flush();
        }
    }

    void finished(const RunDrive& drive, const QString& status) {
        if (m_json) {
            QJsonObject line{{QStringLiteral("event"), QStringLiteral("drive")},
                             {QStringLiteral("drive"), drive.name},
                             {QStringLiteral("root"), drive.root},
                             {QStringLiteral("status"), status}};
            addIdentity(line, drive.stick);
            emitJson(line);
            return;
        }
        m_lines[drive.root] = status;
        if (m_terminal) {
            redraw();
        } else {
            out() << drive.name << "  " << status << '\n';
            out().flush();
        }
    }

    void emitJson(const QJsonObject& line) {
        out() << QJsonDocument(line).toJson(QJsonDocument::Compact) << '\n';
        out().flush();
    }

private:
    void redraw() {
        if (m_drawn > 0)
            out() << "\x1b[" << m_drawn << 'A';
        for (const RunDrive& drive : std::as_const(m_drives))
            out() << "\r\x1b[2K" << drive.name << "  " << m_lines.value(drive.root) << '\n';
        m_drawn = static_cast<int>(m_drives.size());
        out().flush();
    }

    bool m_json;
    bool m_terminal = false;
    QList<RunDrive> m_drives;
    QHash<QString, QString> m_lines;
    QHash<QString, qint64> m_lastPlain;
    QElapsedTimer m_clock;
    int m_drawn = 0;
};

// A whole number from `lowest` to `highest`, written in plain digits: "2.5", "-1", "1e2"
// or "+3" in a script are mistakes to report, not numbers to round.
bool wholeNumber(const QString& text, int lowest, int highest, int* value) {
    if (text.isEmpty() || text.size() > 3)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    *value = text.toInt();
    return *value >= lowest && *value <= highest;
}

struct CopyRequest {
    QStringList sources;
    QStringList targets;
    bool toAllRemovable = false;
    bool json = false;
    bool verify = false;
    RunOptions options;
    QString reportFile;
    int atATime = 0;
    int depth = 0;
};

// Reads copy's arguments; returns the usage error, or an empty text. Every name after
// --to is a drive; after "--" every name is a source, so a file called "-x" or "--to" can
// still be copied.
QString parseCopy(const QStringList& args, CopyRequest* request) {
    bool readingTargets = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (optionsEnded) {
            request->sources.append(arg);
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--to")) {
            readingTargets = true;
        } else if (arg == QLatin1String("--to-all-removable")) {
            request->toAllRemovable = true;
        } else if (arg == QLatin1String("--at-a-time") || arg == QLatin1String("--depth")) {
            const bool lanes = arg == QLatin1String("--at-a-time");
            const int lowest = lanes ? 1 : 0;
            const QString value = i + 1 < args.size() ? args.at(++i) : QString();
            if (!wholeNumber(value, lowest, 255, lanes ? &request->atATime : &request->depth))
                return value.isEmpty()
                           ? QCoreApplication::translate("CommandLine",
                                                         "%1 takes a whole number from %2 to 255")
                                 .arg(arg, QString::number(lowest))
                           : QCoreApplication::translate(
                                 "CommandLine",
                                 "%1 takes a whole number from %2 to 255, not \"%3\"")
                                 .arg(arg, QString::number(lowest), value);
        } else if (arg == QLatin1String("--verify")) {
            request->verify = true;
        } else if (arg == QLatin1String("--no-verify")) {
            request->verify = false;
        } else if (arg == QLatin1String("--json")) {
            request->json = true;
        } else if (arg == QLatin1String("--only-changed")) {
            request->options.onlyChanged = true;
        } else if (arg == QLatin1String("--checksum")) {
            request->options.onlyChanged = true;
            request->options.compareContent = true;
        } else if (arg == QLatin1String("--mirror")) {
            request->options.mirror = true;
        } else if (arg == QLatin1String("--report")) {
            request->reportFile = i + 1 < args.size() ? args.at(++i) : QString();
            if (!runReportFormatOf(request->reportFile))
                return QCoreApplication::translate(
                    "CommandLine", "--report takes a file name ending in .csv or .json");
        } else if (arg.size() > 1 && arg.startsWith(QLatin1Char('-'))) {
            return QCoreApplication::translate("CommandLine", "unknown option for copy: %1")
                .arg(arg);
        } else if (arg.isEmpty()) {
            // Most likely an unset variable in a script: read as the current folder, it
            // would copy whatever folder the script ran in.
            return readingTargets ? QCoreApplication::translate("CommandLine",
                                                                "a drive named by --to is empty")
                                  : QCoreApplication::translate("CommandLine", "a source is empty");
        } else if (readingTargets) {
            request->targets.append(arg);
        } else {
            request->sources.append(arg);
        }
    }
    if (request->sources.isEmpty())
        return QCoreApplication::translate("CommandLine", "copy needs at least one source");
    if (request->targets.isEmpty() == !request->toAllRemovable)
        return QCoreApplication::translate("CommandLine",
                                           "copy needs --to DRIVE... or --to-all-removable");
    return QString();
}

// The entry a source argument stands for, as the manifest takes it. A relative path is
// read from the current folder. "." and ".." are resolved by the file system, as cp and
// the shell's ls resolve them, so the folders a depth keeps are real names; a source
// ending in "/", "." or ".." names a folder's contents, as with cp -r.
ManifestEntry sourceEntry(const QString& argument, int depth) {
    const QLatin1Char separator('/');
    QString path =
        QDir::isAbsolutePath(argument) ? argument : QDir::currentPath() + separator + argument;
    const QString last = path.section(separator, -1);
    const bool contents =
        last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..");
    if (hasDotComponent(path)) {
        const auto resolved = [](const QString& folder) {
            const QString canonical = QFileInfo(folder).canonicalFilePath();
            return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
        };
        if (contents) {
            path = resolved(path);
        } else {
            const QString parent = resolved(path.section(separator, 0, -2));
            path = (parent.endsWith(separator) ? parent : parent + separator) + last;
        }
    }
    if (contents)
        return {path.endsWith(separator) ? path : path + separator, double(depth)};
    // A folder named as itself keeps its own name whatever the depth.
    if (QFileInfo(path).isDir())
        return {path + separator, double(std::max(depth, 1))};
    return {path, double(depth)};
}

// The drive root mounted at a folder named on the command line, or empty when the folder
// is not a listed drive's mount point (or no folder at all).
QString mountedRootAt(const QString& target, const QList<Drive>& known) {
    const QFileInfo folder(target);
    if (!folder.isDir())
        return QString();
    const auto asRoot = [](const QString& path) {
        return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    };
    const QString named = asRoot(QDir::cleanPath(folder.absoluteFilePath()));
    const QString real = asRoot(folder.canonicalFilePath());
    for (const Drive& drive : known)
        if (drive.root == named || drive.root == real)
            return drive.root;
    return QString();
}

// The drives that --to names, each once, in the order first named: every drive that
// carries a label (a duplication station gives all its sticks one label), or the drive
// mounted at a folder. Returns the usage error, or an empty text.
QString pickDrives(const QStringList& targets, const QList<Drive>& known, QList<Drive>* picked) {
    QStringList roots;
    for (const QString& target : targets) {
        QStringList found;
        for (const Drive& drive : known)
            if (!drive.label.isEmpty() && drive.label == target)
                found.append(drive.root);
        if (found.isEmpty()) {
            const QString root = mountedRootAt(target, known);
            if (root.isEmpty())
                return target.contains(QLatin1Char('/')) || QFileInfo::exists(target)
                           ? QCoreApplication::translate("CommandLine", "%1 is not a mounted drive")
                                 .arg(target)
                           : QCoreApplication::translate("CommandLine",
                                                         "no mounted drive is labelled %1")
                                 .arg(target);
            found.append(root);
        }
        for (const QString& root : std::as_const(found))
            if (!roots.contains(root))
                roots.append(root);
    }
    for (const QString& root : std::as_const(roots))
        for (const Drive& drive : known)
            if (drive.root == root)
                picked->append(drive);
    return QString();
}

// A drive as the run's lines name it: by its label, or by its root where other mounted
// drives carry the same label, so that each line can be told apart.
RunDrive runDrive(const Drive& drive, const QList<Drive>& known) {
    const auto sameLabel = std::count_if(known.cbegin(), known.cend(), [&](const Drive& other) {
        return other.label == drive.label;
    });
    return sameLabel > 1 ? RunDrive{drive.root, drive.root, drive.stick}
                         : RunDrive::labelled(drive.root, drive.label, drive.stick);
}

int copyCommand(const QStringList& args) {
    CopyRequest request;
    request.verify = SettingText::verifyAfterCopying();
    if (const QString why = parseCopy(args, &request); !why.isEmpty())
        return usageError(why);

    QList<ManifestEntry> entries;
    for (const QString& source : std::as_const(request.sources))
        entries.append(sourceEntry(source, request.depth));

    const QList<Drive> known = listDrives(true);
    QList<Drive> chosen;
    if (request.toAllRemovable) {
        for (const Drive& drive : known)
            if (drive.removable)
                chosen.append(drive);
        if (chosen.isEmpty()) {
            err() << "quorvel: "
                  << QCoreApplication::translate("CommandLine", "no removable drive is mounted")
                  << '\n';
            err().flush();
            return kFellShort;
        }
    } else if (const QString why = pickDrives(request.targets, known, &chosen); !why.isEmpty()) {
        return usageError(why);
    }
    QList<RunDrive> drives;
    for (const Drive& drive : std::as_const(chosen))
        drives.append(runDrive(drive, known));

    // Ctrl-C, SIGTERM and a closed terminal stop the run as the Stop button does.
    InterruptNotifier interrupts;
    if (!interrupts.isValid())
        return kFellShort;
    CopyRun run;
    RunOptions options = request.options;
    options.verify = request.verify;
    run.setOptions(options);
    const bool json = request.json;
    Progress progress(json, drives);
    int status = kComplete;
    bool interrupted = false;
    QObject::connect(&interrupts, &InterruptNotifier::interrupted, &run, [&] {
        interrupted = true;
        run.stop();
    });
    QObject::connect(&run, &CopyRun::progress, &run,
                     [&](const RunDrive& drive, const LaneProgress& snapshot) {
                         if (snapshot.phase != Lane::Ended)
                             progress.update(drive, snapshot.text(), snapshot.percent());
                     });
    QObject::connect(&run, &CopyRun::laneEnded, &run,
                     [&](const RunDrive& drive, const LaneOutcome& outcome) {
                         progress.finished(drive, RunReport::statusText(outcome));
                     });
    QObject::connect(&run, &CopyRun::ended, &run, [&](const RunReport& report) {
        if (json) {
            progress.emitJson({{QStringLiteral("event"), QStringLiteral("ended")},
                               {QStringLiteral("complete"), report.allComplete()}});
        } else {
            // What each drive received, as the log window ends each stick.
            for (const QString& line : report.closingLines())
                out() << line << '\n';
            out().flush();
        }
        for (const QString& line : report.shortfallLines())
            err() << line << '\n';
        for (const QString& line : report.failureLines())
            err() << "  " << line << '\n';
        err().flush();
        status = interrupted ? kInterrupted : report.allComplete() ? kComplete : kFellShort;
        if (!request.reportFile.isEmpty()) {
            const Status written = writeRunReport(report, request.reportFile);
            if (!written) {
                err() << "quorvel: "
                      << QCoreApplication::translate(
                             "CommandLine", "the run report could not be written to %1: %2")
                             .arg(request.reportFile, written.error())
                      << '\n';
                err().flush();
                if (status == kComplete)
                    status = kFellShort;
            }
        }
        QCoreApplication::exit(status);
    });
    // A station left alone keeps awake until its sticks are done; no notification, as the
    // script that started the copy reads the exit status.
    SleepInhibitor awake;
    run.start(entries, drives,
              request.atATime > 0 ? request.atATime : static_cast<int>(drives.size()));
    awake.acquire();
    QCoreApplication::exec();
    awake.release();
    return status;
}

// Reads check's arguments into `json` and `targets`; returns the usage error, or an empty
// text.
QString parseCheck(const QStringList& args, bool* json, QStringList* targets) {
    for (const QString& arg : args) {
        if (arg == QLatin1String("--json"))
            *json = true;
        else if (arg.size() > 1 && arg.startsWith(QLatin1Char('-')))
            return QCoreApplication::translate("CommandLine", "unknown option for check: %1")
                .arg(arg);
        else if (arg.isEmpty())
            return QCoreApplication::translate("CommandLine", "a drive to check is empty");
        else
            targets->append(arg);
    }
    if (targets->isEmpty())
        return QCoreApplication::translate("CommandLine", "check needs at least one drive");
    return QString();
}

// A drive's verdict as a JSON line: the words, what it claims, what it really holds and,
// for a stick whose writes wrap around, where they began to.
QJsonObject checkedLine(const RunDrive& drive, const CapacityResult& result) {
    const auto bytes = [](qint64 value) {
        return value >= 0 ? QJsonValue(double(value)) : QJsonValue();
    };
    QJsonObject line{{QStringLiteral("event"), QStringLiteral("drive")},
                     {QStringLiteral("drive"), drive.name},
                     {QStringLiteral("root"), drive.root},
                     {QStringLiteral("verdict"), result.verdictName()},
                     {QStringLiteral("status"), result.text()},
                     {QStringLiteral("claimedBytes"), bytes(result.claimedBytes)},
                     {QStringLiteral("usableBytes"), bytes(result.usableBytes)},
                     {QStringLiteral("writtenBytes"), bytes(result.writtenBytes)},
                     {QStringLiteral("firstWrappedOffset"), bytes(result.firstWrappedOffset)}};
    addIdentity(line, drive.stick);
    return line;
}

int checkCommand(const QStringList& args) {
    bool json = false;
    QStringList targets;
    if (const QString why = parseCheck(args, &json, &targets); !why.isEmpty())
        return usageError(why);
    const QList<Drive> known = listDrives(true);
    QList<Drive> chosen;
    if (const QString why = pickDrives(targets, known, &chosen); !why.isEmpty())
        return usageError(why);
    QList<RunDrive> drives;
    for (const Drive& drive : std::as_const(chosen))
        drives.append(runDrive(drive, known));

    // Ctrl-C, SIGTERM and a closed terminal stop the check, which removes its files.
    InterruptNotifier interrupts;
    if (!interrupts.isValid())
        return kFellShort;
    CapacityCheck check;
    Progress progress(json, drives);
    int status = kComplete;
    bool interrupted = false;
    QObject::connect(&interrupts, &InterruptNotifier::interrupted, &check, [&] {
        interrupted = true;
        check.stop();
    });
    QObject::connect(&check, &CapacityCheck::progress, &check,
                     [&](const RunDrive& drive, const CheckProgress& snapshot) {
                         if (snapshot.phase != CapacityLane::Ended)
                             progress.update(drive, snapshot.text(), snapshot.percent());
                     });
    QObject::connect(&check, &CapacityCheck::driveChecked, &check,
                     [&](const RunDrive& drive, const CapacityResult& result) {
                         if (json)
                             progress.emitJson(checkedLine(drive, result));
                         else
                             progress.finished(drive, result.text());
                     });
    QObject::connect(&check, &CapacityCheck::ended, &check, [&](const CapacityReport& report) {
        if (json)
            progress.emitJson(
                {{QStringLiteral("event"), QStringLiteral("ended")},
                 {QStringLiteral("allHoldWhatTheyClaim"), report.allHoldWhatTheyClaim()}});
        status = interrupted                     ? kInterrupted
                 : report.allHoldWhatTheyClaim() ? kComplete
                                                 : kFellShort;
        QCoreApplication::exit(status);
    });
    SleepInhibitor awake;
    check.start(drives);
    awake.acquire();
    QCoreApplication::exec();
    awake.release();
    return status;
}

// Whether the command's options, before any "--", hold --json.
bool asksForJson(const QStringList& args) {
    for (const QString& arg : args) {
        if (arg == QLatin1String("--"))
            return false;
        if (arg == QLatin1String("--json"))
            return true;
    }
    return false;
}

} // namespace

bool isCommandLine(int argc, char** argv) {
    if (argc < 2)
        return false;
    // Options are the windows' (Qt reads its own: -platform, -style, -geometry ...). A
    // word is a command, known or not, so that a misspelt one is told so in the terminal
    // rather than opening the windows.
    const QByteArray first(argv[1]);
    return !first.startsWith('-') || first == "--help" || first == "-h" || first == "--version";
}

int runCommandLine(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    // A script that asks for JSON reads every line the same in any language: the status
    // texts inside it and the messages around it stay English, numbers as C writes them.
    if (asksForJson(args)) {
        QLocale::setDefault(QLocale::c());
        installEnglishPlurals(app);
    } else {
        installTranslations(app);
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out() << usageText();
        out().flush();
        return kComplete;
    }
    if (command == QLatin1String("--version")) {
        out() << "quorvel " << QUORVEL_VERSION << '\n';
        out().flush();
        return kComplete;
    }
    if (command == QLatin1String("drives"))
        return drivesCommand(args);
    if (command == QLatin1String("copy"))
        return copyCommand(args);
    if (command == QLatin1String("check"))
        return checkCommand(args);
    if (command == QLatin1String("format"))
        return formatCommand(
            args,
            [](const QStringList& names, QStringList* roots) {
                QList<Drive> picked;
                const QString why = pickDrives(names, listDrives(true), &picked);
                for (const Drive& drive : std::as_const(picked))
                    roots->append(drive.root);
                return why;
            },
            usageError);
    return usageError(
        QCoreApplication::translate("CommandLine", "unknown command \"%1\"").arg(command));
}
