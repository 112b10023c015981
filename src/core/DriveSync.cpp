#include "core/DriveSync.h"

#include "core/PathHelpers.h"
#include "platform/FileCopy.h"

#include <QEventLoop>
#include <QThread>
#include <memory>

Status syncDriveKeepingWindowsAlive(const QString& root) {
    // A stick that went away meanwhile cannot be synced, and its folder now belongs to
    // another file system, whose sync would say nothing about the stick.
    const Status mounted = checkStillMounted(root);
    if (!mounted)
        return mounted;
    auto result = std::make_shared<Status>(Status::success());
    std::unique_ptr<QThread> worker(QThread::create([root, result] {
        *result = syncFileSystem(root);
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    if (!worker->isFinished())
        loop.exec();
    worker->wait();
    return *result;
}
