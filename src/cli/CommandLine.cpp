#include "cli/CommandLine.h"

#include "core/plan/PathHelpers.h"
#include "core/run/CopyRun.h"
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
#include <QTextStream>
#include <cstdio>

namespace {

constexpr int kComplete = 0;
constexpr int kFellShort = 1;
constexpr int kUsage = 2;
constexpr int kInterrupted = 130;

const char* const kUsageText =
    "Usage:\n"
    "  quorvel drives [--all] [--json]\n"
    "  quorvel copy [--at-a-time N] [--depth N] [--verify|--no-verify] [--json]\n"
    "               SOURCE... (--to ROOT... | --to-all-removable)\n"
    "  quorvel --help | --version\n"
    "\n"
    "drives   lists the removable drives (all drives with --all): mount point, label.\n"
    "copy     copies the sources to every drive given by mount point or label. A folder\n"
    "         ending in '/' is merged into each drive's root, as in the windows; --depth N\n"
    "         keeps the last N folders of each source. --at-a-time N writes N drives at\n"
    "         once (all of them when left out). Verify follows the windows' setting.\n"
    "\n"
    "Exit status: 0 every drive complete, 1 some drive fell short, 2 usage error,\n"
    "130 interrupted (files being written are left safe and the drives synced).\n";

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

int usageError(const QString& why) {
    err() << "quorvel: " << why << "\n\n" << kUsageText;
    err().flush();
    return kUsage;
}

struct Drive {
    QString root;
    QString label;
    bool removable = false;
};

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
        result.append({info.root, volumes.volumeLabel(info.root).valueOr(QString()), removable});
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
            return usageError(QStringLiteral("unknown option for drives: ") + arg);
    }
    for (const Drive& drive : listDrives(all)) {
        if (json) {
            QJsonObject line{{QStringLiteral("root"), drive.root},
                             {QStringLiteral("label"), drive.label},
                             {QStringLiteral("removable"), drive.removable}};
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
            emitJson({{QStringLiteral("event"), QStringLiteral("progress")},
                      {QStringLiteral("drive"), drive.name},
                      {QStringLiteral("root"), drive.root},
                      {QStringLiteral("percent"), percent},
                      {QStringLiteral("status"), text}});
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
            emitJson({{QStringLiteral("event"), QStringLiteral("drive")},
                      {QStringLiteral("drive"), drive.name},
                      {QStringLiteral("root"), drive.root},
                      {QStringLiteral("status"), status}});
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

int copyCommand(const QStringList& args) {
    QStringList sources;
    QStringList targets;
    bool toAllRemovable = false;
    bool json = false;
    bool verify = SettingText::verifyAfterCopying();
    int atATime = 0;
    double depth = 0;
    bool readingTargets = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const auto number = [&](double* value) {
            bool ok = false;
            *value = i + 1 < args.size() ? args.at(i + 1).toDouble(&ok) : 0;
            ++i;
            return ok;
        };
        double value = 0;
        if (arg == QLatin1String("--to")) {
            readingTargets = true;
        } else if (arg == QLatin1String("--to-all-removable")) {
            toAllRemovable = true;
        } else if (arg == QLatin1String("--at-a-time")) {
            if (!number(&value) || value < 1)
                return usageError(QStringLiteral("--at-a-time needs a number of 1 or more"));
            atATime = static_cast<int>(value);
        } else if (arg == QLatin1String("--depth")) {
            if (!number(&value))
                return usageError(QStringLiteral("--depth needs a number"));
            depth = value;
        } else if (arg == QLatin1String("--verify")) {
            verify = true;
        } else if (arg == QLatin1String("--no-verify")) {
            verify = false;
        } else if (arg == QLatin1String("--json")) {
            json = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return usageError(QStringLiteral("unknown option for copy: ") + arg);
        } else if (readingTargets) {
            targets.append(arg);
        } else {
            sources.append(arg);
        }
    }
    if (sources.isEmpty())
        return usageError(QStringLiteral("copy needs at least one source"));
    if (targets.isEmpty() == !toAllRemovable)
        return usageError(QStringLiteral("copy needs --to ROOT... or --to-all-removable"));

    QStringList entries;
    for (const QString& source : std::as_const(sources)) {
        const QString dots = dotComponentOf(source);
        if (!dots.isEmpty())
            return usageError(source + QStringLiteral(" holds \"") + dots +
                              QStringLiteral("\"; give the path without it"));
        QString entry = QFileInfo(source).absoluteFilePath();
        // A folder named with a trailing '/' is merged into each root, as in the windows.
        if (source.endsWith(QLatin1Char('/')) && !entry.endsWith(QLatin1Char('/')))
            entry += QLatin1Char('/');
        entries.append(entry);
    }

    QList<RunDrive> drives;
    const QList<Drive> known = listDrives(true);
    if (toAllRemovable) {
        for (const Drive& drive : known)
            if (drive.removable)
                drives.append(RunDrive::labelled(drive.root, drive.label));
        if (drives.isEmpty()) {
            err() << "quorvel: no removable drive is mounted\n";
            err().flush();
            return kFellShort;
        }
    }
    for (const QString& target : std::as_const(targets)) {
        const Drive* byName = nullptr;
        for (const Drive& drive : known)
            if (drive.label == target || drive.root == target ||
                drive.root == target + QLatin1Char('/'))
                byName = &drive;
        if (byName) {
            drives.append(RunDrive::labelled(byName->root, byName->label));
            continue;
        }
        const QFileInfo folder(target);
        if (!folder.isDir())
            return usageError(target + QStringLiteral(" is neither a drive's label nor a folder"));
        const QString root = folder.absoluteFilePath() + QLatin1Char('/');
        QString label;
        for (const Drive& drive : known)
            if (drive.root == root)
                label = drive.label;
        drives.append(RunDrive::labelled(root, label));
    }

    // Ctrl-C stops the run as the Stop button does.
    InterruptNotifier interrupts;
    if (!interrupts.isValid())
        return kFellShort;
    CopyRun run;
    run.setVerify(verify);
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
        }
        for (const QString& line : report.shortfallLines())
            err() << line << '\n';
        for (const QString& line : report.failureLines())
            err() << "  " << line << '\n';
        err().flush();
        status = interrupted ? kInterrupted : report.allComplete() ? kComplete : kFellShort;
        QCoreApplication::exit(status);
    });
    // A station left alone keeps awake until its sticks are done; no notification, as the
    // script that started the copy reads the exit status.
    SleepInhibitor awake;
    run.start(entries, drives, atATime > 0 ? atATime : static_cast<int>(drives.size()), depth);
    awake.acquire();
    QCoreApplication::exec();
    awake.release();
    return status;
}

} // namespace

bool isCommandLine(int argc, char** argv) {
    if (argc < 2)
        return false;
    const QByteArray first(argv[1]);
    return first == "drives" || first == "copy" || first == "--help" || first == "-h" ||
           first == "--version";
}

int runCommandLine(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out() << kUsageText;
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
    return copyCommand(args);
}
