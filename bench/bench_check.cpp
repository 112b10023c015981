// SPDX-License-Identifier: GPL-3.0-or-later

// Checks one throttled stick's capacity with CapacityCheck and with f3write followed by
// f3read (package f3) on the same stick, taking turns over several runs, and prints the
// medians as Markdown table rows with the target they answer to (the check takes at most
// 1.1 times as long as f3). Then each checks a counterfeit stick of its own that claims
// twice what it stores, and the row says whether both find it out.
//
// The throttled stick is the tests' simulated stick: a memory disk served by nbdkit through
// its rate filter at 15 MB/s, made a file by nbdfuse, with a loop device (direct I/O, a few
// MB of dirty pages) and ext4 on that file. The counterfeit one is nbdkit's sh plugin
// wrapping writes past half of what it claims onto the start.
//
// Needs root, nbdkit with its rate filter and sh plugin, nbdfuse and f3 (Debian: nbdkit,
// libnbd-bin, f3); without them it says "skipped: ..." and exits 0. Everything it makes
// goes again at its end, after a failure, and on Ctrl-C.
// Usage: bench_check [--runs N] [--mib N]
#include "BenchSupport.h"
#include "core/run/CapacityCheck.h"
#include "core/run/Preflight.h"
#include "support/TestMounts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using bench::quoted;

// 15 MB/s, a plain USB 2 stick.
constexpr qint64 kStickBitsPerSecond = 120'000'000;
constexpr double kStickBurstSeconds = 0.2;
constexpr qint64 kStickDirtyBytes = qint64(8) << 20;
constexpr qint64 kFakeBytes = qint64(128) << 20;

ScopedMount::StickOptions stickOptions(qint64 bytes, bool fake, const QString& folder) {
    ScopedMount::StickOptions stick;
    stick.claimedBytes = bytes;
    stick.fakeCapacity = fake;
    if (!fake) {
        stick.bitsPerSecond = kStickBitsPerSecond;
        stick.burstSeconds = kStickBurstSeconds;
    }
    stick.dirtyBytes = kStickDirtyBytes;
    stick.directIo = true;
    stick.folder = folder;
    return stick;
}

// A stick made in `folder`, which Ctrl-C takes apart too, even while it is being made.
std::unique_ptr<ScopedMount> makeStick(const ScopedMount::StickOptions& options) {
    bench::pushUndo(ScopedMount::teardownScript(options.folder));
    auto stick = ScopedMount::simulatedStick(options);
    if (!stick)
        std::fprintf(stderr, "%s\n", qPrintable(ScopedMount::lastError()));
    return stick;
}

struct Verdict {
    double seconds = -1;
    bool holds = false;
    QString words;
};

// One check of the stick, waited for in an event loop as the window waits for it, with
// the status text built for every progress signal as the window builds it.
Verdict checkWithQuorvel(const ScopedMount& stick) {
    CapacityCheck check;
    QEventLoop loop;
    CapacityReport report;
    QString status;
    QObject::connect(&check, &CapacityCheck::progress,
                     [&](const RunDrive&, const CheckProgress& p) { status = p.text(); });
    QObject::connect(&check, &CapacityCheck::ended, &loop, [&](const CapacityReport& r) {
        report = r;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    check.start({{stick.root(), QStringLiteral("STICK")}});
    loop.exec();
    Verdict v;
    v.seconds = clock.nsecsElapsed() / 1e9;
    v.holds = report.allHoldWhatTheyClaim();
    v.words = report.drives.isEmpty() ? QString() : report.drives.first().result.text();
    return v;
}

// f3write then f3read on the stick; their files are removed afterwards, untimed. f3 says a
// stick holds what it claims when no sector is lost.
Verdict checkWithF3(const ScopedMount& stick) {
    Verdict v;
    QElapsedTimer clock;
    clock.start();
    QString written;
    QString read;
    if (!bench::run(QStringLiteral("f3write"), {stick.path()}, &written) ||
        !bench::run(QStringLiteral("f3read"), {stick.path()}, &read))
        return v;
    v.seconds = clock.nsecsElapsed() / 1e9;
    const QRegularExpressionMatch ok =
        QRegularExpression(QStringLiteral("Data OK: (.*) \\((\\d+) sectors\\)")).match(read);
    const QRegularExpressionMatch lost =
        QRegularExpression(QStringLiteral("Data LOST: (.*) \\((\\d+) sectors\\)")).match(read);
    if (!ok.hasMatch() || !lost.hasMatch()) {
        std::fprintf(stderr, "f3read said:\n%s\n", qPrintable(read));
        v.seconds = -1;
        return v;
    }
    v.holds = lost.captured(2) == QLatin1String("0");
    v.words = QStringLiteral("Data OK %1, Data LOST %2").arg(ok.captured(1), lost.captured(1));
    bench::shell(QStringLiteral("rm -f %1/*.h2w && sync -f %1").arg(quoted(stick.path())));
    return v;
}

QString skipReason() {
    if (::geteuid() != 0)
        return QStringLiteral("needs root (loop devices and mounts)");
    for (const char* tool : {"f3write", "f3read", "rm", "sync"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("%1 not found (Debian: apt-get install f3)")
                .arg(QLatin1String(tool));
    }
    const QString reason = ScopedMount::unavailableReason(stickOptions(kFakeBytes, false, {}));
    return reason.isEmpty() ? ScopedMount::unavailableReason(stickOptions(kFakeBytes, true, {}))
                            : reason;
}

const char* verdictWord(bool holds) {
    return holds ? "holds what it claims" : "holds less";
}

} // namespace

int main(int argc, char** argv) {
    if (::geteuid() == 0)
        bench::mountPrivately();
    QCoreApplication app(argc, argv);
    int runs = 3;
    qint64 stickBytes = qint64(256) << 20;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--mib"))
            stickBytes = qint64(std::max(16, args[i + 1].toInt())) << 20;
    }
    const QString skip = skipReason();
    if (!skip.isEmpty()) {
        std::printf("skipped: %s\n", qPrintable(skip));
        return 0;
    }
    bench::undoOnInterrupt();
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/bench-check-XXXXXX"));
    if (!scratch.isValid())
        return 1;
    // Last of all, once nothing is mounted beneath it.
    bench::pushUndo(QStringLiteral("rm -rf --one-file-system %1").arg(quoted(scratch.path())));

    std::printf("making a %lld MiB stick throttled to %.0f MB/s...\n", stickBytes >> 20,
                kStickBitsPerSecond / 8e6);
    std::fflush(stdout);
    auto stick = makeStick(stickOptions(stickBytes, false, scratch.path() + "/stick"));
    if (!stick)
        return 1;
    std::vector<double> ours, f3;
    for (int r = 0; r < runs; ++r) {
        std::printf("run %d:", r + 1);
        for (int k = 0; k < 2; ++k) {
            const bool quorvelNow = (k == 0) == (r % 2 == 0);
            const Verdict v = quorvelNow ? checkWithQuorvel(*stick) : checkWithF3(*stick);
            if (v.seconds < 0 || !v.holds) {
                std::fprintf(stderr, "\n%s failed on the true stick: %s\n",
                             quorvelNow ? "the check" : "f3", qPrintable(v.words));
                return 1;
            }
            (quorvelNow ? ours : f3).push_back(v.seconds);
            std::printf(" %s %.2f s (%s);", quorvelNow ? "Quorvel" : "f3write + f3read", v.seconds,
                        qPrintable(v.words));
            std::fflush(stdout);
        }
        std::printf("\n");
    }

    std::printf("making two counterfeit sticks of %lld MiB that store half...\n", kFakeBytes >> 20);
    std::fflush(stdout);
    auto fakeForQuorvel = makeStick(stickOptions(kFakeBytes, true, scratch.path() + "/fake1"));
    auto fakeForF3 = makeStick(stickOptions(kFakeBytes, true, scratch.path() + "/fake2"));
    if (!fakeForQuorvel || !fakeForF3)
        return 1;
    const Verdict fakeOurs = checkWithQuorvel(*fakeForQuorvel);
    const Verdict fakeF3 = checkWithF3(*fakeForF3);
    if (fakeOurs.seconds < 0 || fakeF3.seconds < 0)
        return 1;
    std::printf("counterfeit stick: Quorvel %.1f s, %s; f3write + f3read %.1f s, %s\n",
                fakeOurs.seconds, qPrintable(fakeOurs.words), fakeF3.seconds,
                qPrintable(fakeF3.words));

    const double o = bench::median(ours);
    const double f = bench::median(f3);
    const bool sameVerdict = fakeOurs.holds == fakeF3.holds;
    std::printf("\nmedians of %d runs\n\n", runs);
    std::printf("| Measure | Quorvel | Reference | Quorvel / reference |\n");
    std::printf("|---|---|---|---|\n");
    std::printf("| Capacity check of a %lld MiB ext4 stick throttled to 15 MB/s (target ≤ 1.10) "
                "| %.2f s | f3write + f3read %.2f s | %.2f |\n",
                stickBytes >> 20, o, f, o / f);
    std::printf("| Verdict on a counterfeit %lld MiB ext4 stick that stores half | %s: \"%s\" "
                "| f3read: %s (%s) | %s |\n",
                kFakeBytes >> 20, verdictWord(fakeOurs.holds), qPrintable(fakeOurs.words),
                verdictWord(fakeF3.holds), qPrintable(fakeF3.words),
                sameVerdict ? "same verdict" : "DIFFERENT verdict");
    std::printf("\ntargets: time %s, verdict %s\n", o <= 1.10 * f ? "met" : "NOT met",
                sameVerdict && !fakeOurs.holds ? "met" : "NOT met");
    return 0;
}
