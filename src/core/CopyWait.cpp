#include "core/CopyWait.h"

#include "core/clsProgressCopy.h"

#include <QEventLoop>
#include <QPointer>

int waitForCopy(clsProgressCopy& copy) {
    QPointer<clsProgressCopy> guard(&copy);
    while (guard && guard->State() == 1) {
        QEventLoop loop;
        QObject::connect(guard, &clsProgressCopy::finished, &loop, &QEventLoop::quit);
        QObject::connect(guard, &QObject::destroyed, &loop, &QEventLoop::quit);
        // The end of a copy arrives as a posted event, so it cannot slip by between this
        // check and exec(); checking again covers a copy joined in the meantime.
        if (guard->State() != 1)
            break;
        loop.exec();
    }
    return guard ? guard->State() : 2;
}
