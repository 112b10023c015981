// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/FormatCommand.h"

#include "core/drives/StickFormatter.h"
#include "core/plan/VolumeLabelRules.h"
#include "platform/Interrupts.h"
#include "platform/UDisks2.h"
#include "platform/Volumes.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

// The exit statuses match the header's promise; 130 is the shell's status for a process ended by
// SIGINT (128 + 2), used here for SIGTERM and SIGHUP as well.
constexpr int kAllFormatted = 0;
constexpr int kNotAllFormatted = 1;
constexpr int kUsage = 2;
constexpr int kInterrupted = 130;

// The parsed command line: `engine` is what StickFormatter::prepare receives, its roots filled
// later from `names`. `labelGiven` tells an omitted --label apart from --label "", since both
// leave the label text empty.
struct FormatRequest {
    StickFormatter::Request engine;
    QStringList names;
    bool labelGiven = false;
    bool yes = false;
    bool json = false;
};

// Reads format's arguments; returns the usage error, or an empty text. After "--" every
// argument is a drive, even one starting with '-'.
QString parseFormat(const QStringList& args, FormatRequest* request) {
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (optionsEnded) {
            request->names.append(arg);
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--fs")) {
            // A --fs at the very end reads as an empty value. The pre-increment consumes the
            // value, so the loop does not see it again as an argument.
            const QString value = i + 1 < args.size() ? args.at(++i) : QString();
            if (!VolumeLabelRules::forType(value))
                return value.isEmpty()
                           ? QCoreApplication::translate("FormatCommand",
                                                         "--fs takes vfat or exfat")
                           : QCoreApplication::translate("FormatCommand",
                                                         "--fs takes vfat or exfat, not \"%1\"")
                                 .arg(value);
            request->engine.fileSystem = value;
        } else if (arg == QLatin1String("--label")) {
            // Only a missing argument is an error here; an empty one is kept and means the stick
            // gets no label.
            if (i + 1 >= args.size())
                return QCoreApplication::translate("FormatCommand",
                                                   "--label takes the new label (\"\" for none)");
            request->engine.label = args.at(++i);
            request->labelGiven = true;
        } else if (arg == QLatin1String("--yes")) {
            request->yes = true;
        } else if (arg == QLatin1String("--json")) {
            request->json = true;
        } else if (arg.size() > 1 && arg.startsWith(QLatin1Char('-'))) {
            return QCoreApplication::translate("FormatCommand", "unknown option for format: %1")
                .arg(arg);
        } else if (arg.isEmpty()) {
            // This check applies only before "--"; names after it are appended as given.
            return QCoreApplication::translate("FormatCommand", "a drive to format is empty");
        } else {
            request->names.append(arg);
        }
    }
    // The label is checked before the drives, so with neither given the --label message is the one
    // reported.
    if (!request->labelGiven)
        return QCoreApplication::translate("FormatCommand",
                                           "format needs --label NAME (\"\" for no label)");
    if (request->names.isEmpty())
        return QCoreApplication::translate("FormatCommand", "format needs at least one drive");
    return QString();
}

// A line of the formatting's output on stdout or stderr, written at once: a script reads
// each stick's line as it ends.
void say(FILE* stream, const QString& line) {
    QTextStream text(stream);
    text << line << '\n';
    text.flush();
}

// One compact object per stick. `newRoot` is null unless formatting succeeded, `size` is null when
// it is negative (unknown), and `error` appears only on failure.
QJsonObject jsonLine(const FormatOutcome& outcome) {
    const FormatStick& stick = outcome.stick;
    QJsonObject line{
        {QStringLiteral("event"), QStringLiteral("formatted")},
        {QStringLiteral("root"), stick.root},
        {QStringLiteral("label"), stick.label},
        {QStringLiteral("fileSystem"), stick.fileSystem},
        {QStringLiteral("newLabel"), stick.newLabel},
        {QStringLiteral("ok"), outcome.ok},
        {QStringLiteral("newRoot"), outcome.ok ? QJsonValue(outcome.newRoot) : QJsonValue()},
        {QStringLiteral("vendor"), stick.identity.vendor},
        {QStringLiteral("model"), stick.identity.model},
        {QStringLiteral("serial"), stick.identity.serial},
        {QStringLiteral("size"), stick.size >= 0 ? QJsonValue(double(stick.size)) : QJsonValue()}};
    if (!outcome.ok)
        line.insert(QStringLiteral("error"), outcome.error);
    return line;
}

// Called only for successful outcomes. The forType result is dereferenced unchecked, so the
// stick's file system must be one VolumeLabelRules knows. With an empty new label, both the label
// and its leading space are left out.
QString plainLine(const FormatOutcome& outcome) {
    const FormatStick& stick = outcome.stick;
    const QString as = VolumeLabelRules::forType(stick.fileSystem)->displayName +
                       (stick.newLabel.isEmpty() ? QString() : QLatin1Char(' ') + stick.newLabel);
    //: A formatted stick: where it was, its file system and label, where it is mounted now.
    return QCoreApplication::translate("FormatCommand", "%1: %2 at %3")
        .arg(stick.root, as, outcome.newRoot);
}

// Asks on the terminal, once, with the question the windows ask; only "y" or "yes" formats.
bool userAgrees(const QString& question) {
    // The question goes to stderr so that stdout carries only results. One line is read from
    // stdin; any other reply, an empty line or end of input all count as no.
    QTextStream ask(stderr);
    //: The answer that formats stays "y" or "yes" in every language.
    ask << question << "\n\n" << QCoreApplication::translate("FormatCommand", "Format? [y/N] ");
    ask.flush();
    QTextStream answer(stdin);
    const QString reply = answer.readLine().trimmed().toLower();
    return reply == QLatin1String("y") || reply == QLatin1String("yes");
}

} // namespace

int formatCommand(const QStringList& args, const DriveNamesToRoots& namesToRoots,
                  const std::function<int(const QString&)>& usageError) {
    FormatRequest request;
    if (const QString why = parseFormat(args, &request); !why.isEmpty())
        return usageError(why);
    // Before anything else is looked at, so a script learns at once what it got wrong.
    if (!request.engine.fileSystem.isEmpty()) {
        // The label rules depend on the file system, so the label can be checked before any drive
        // is looked at only when --fs names one.
        const Result<QString> label =
            VolumeLabelRules::forType(request.engine.fileSystem)->check(request.engine.label);
        if (!label) {
            say(stderr, QStringLiteral("quorvel: ") + label.error());
            return kUsage;
        }
    }
    // Without --yes the prepared handler must ask. When stdin is a pipe or file there is nobody to
    // answer, so the command refuses here with status 2 rather than reading a reply from the data.
    if (!request.yes && !standardInputIsTerminal()) {
        say(stderr, QStringLiteral("quorvel: ") +
                        QCoreApplication::translate("FormatCommand",
                                                    "format erases the sticks and asks first; "
                                                    "with no terminal to ask on, give --yes"));
        return kUsage;
    }
    // Names are resolved only after every cheaper check has passed; a name that matches no drive
    // is a usage error.
    if (const QString why = namesToRoots(request.names, &request.engine.roots); !why.isEmpty())
        return usageError(why);

    // No copy run goes on in this process; one in another process keeps files open on its
    // sticks, and UDisks2 then refuses to take them down.
    StickFormatter formatter(systemVolumes(), systemUDisks2(), [] { return false; });
    // The notifier is created only after the user agrees, inside the prepared handler, so no
    // interrupt handling is installed while the question is open.
    std::unique_ptr<InterruptNotifier> interrupts;
    bool interrupted = false;
    // Stays 0 unless a stickEnded reports a failure; the ended handler reads it.
    int status = kAllFormatted;
    // A refusal ends the event loop at once: status 2 when the request itself is refused, 1 for
    // any other kind. exec below returns that code.
    QObject::connect(
        &formatter, &StickFormatter::refused, &formatter, [](const FormatRefusal& refusal) {
            say(stderr, QStringLiteral("quorvel: ") + refusal.text);
            QCoreApplication::exit(refusal.kind == FormatRefusal::Kind::Request ? kUsage
                                                                                : kNotAllFormatted);
        });
    // The handlers capture locals by reference; they stay valid because exec below blocks until
    // one of the exit calls. The order of events is: prepare, then prepared (ask, then start),
    // then stickEnded once per stick, then ended.
    QObject::connect(&formatter, &StickFormatter::prepared, &formatter, [&] {
        if (!request.yes && !userAgrees(formatter.question())) {
            say(stderr, QStringLiteral("quorvel: ") +
                            QCoreApplication::translate("FormatCommand", "nothing was formatted"));
            QCoreApplication::exit(kNotAllFormatted);
            return;
        }
        // A stick's file system cannot be left half made: Ctrl-C, SIGTERM and a closed
        // terminal let the sticks being formatted finish, then end with 130.
        interrupts = std::make_unique<InterruptNotifier>();
        // Repeated interrupts print the notice only once. Formatting is not stopped; the flag only
        // changes the final status.
        QObject::connect(interrupts.get(), &InterruptNotifier::interrupted, &formatter, [&] {
            if (!interrupted)
                say(stderr, QStringLiteral("quorvel: ") +
                                QCoreApplication::translate(
                                    "FormatCommand", "formatting cannot stop halfway; the sticks "
                                                     "being formatted are finished first"));
            interrupted = true;
        });
        formatter.start();
    });
    QObject::connect(
        &formatter, &StickFormatter::stickEnded, &formatter, [&](const FormatOutcome& outcome) {
            // With --json every outcome goes to stdout, failures included. Plain output prints
            // only successes; in both modes a failure also gets a line on stderr.
            if (request.json)
                say(stdout, QString::fromUtf8(
                                QJsonDocument(jsonLine(outcome)).toJson(QJsonDocument::Compact)));
            else if (outcome.ok)
                say(stdout, plainLine(outcome));
            if (outcome.ok)
                return;
            say(stderr, QStringLiteral("quorvel: %1: %2").arg(outcome.stick.root, outcome.error));
            status = kNotAllFormatted;
        });
    // An interrupt overrides the status: 130 even when every stick succeeded, or when one failed.
    QObject::connect(&formatter, &StickFormatter::ended, &formatter,
                     [&] { QCoreApplication::exit(interrupted ? kInterrupted : status); });
    formatter.prepare(request.engine);
    return QCoreApplication::exec();
}
