// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/Application.h"

#include "core/drives/DriveListing.h"
#include "core/run/AtOnceRun.h"
#include "core/run/OneAtATimeRun.h"
#include "core/settings/Startup.h"
#include "core/sources/SampleFiles.h"
#include "gui/common/WindowConventions.h"
#include "gui/windows/HomePage.h"
#include "gui/windows/InsertFirstDriveWindow.h"
#include "gui/windows/LogWindow.h"
#include "gui/windows/MainWindow.h"
#include "gui/windows/ModeChooserWindow.h"
#include "gui/windows/SourceWindow.h"
#include "platform/VolumeEvents.h"
#include "platform/Volumes.h"

#include <QSpinBox>
#include <QTimer>

Application::Application(Dialogs& dialogs, QObject* parent) : QObject(parent), m_dialogs(dialogs) {
    // The chooser gets callbacks back into this object, so each mode window is made only when one
    // of the show methods first asks for it.
    ModeWindows windows;
    windows.showInsertFirstDriveWindow = [this] { showInsertFirstDriveWindow(); };
    windows.showSourceWindow = [this] { showSourceWindow(); };
    windows.showMainWindow = [this] { showMainWindow(); };
    m_chooser = new ModeChooserWindow(dialogs, windows);
    centreOnScreen(m_chooser);
}

Application::~Application() {
    // Windows already gone have null QPointers, and deleting null does nothing. The chooser is a
    // plain pointer made in the constructor and is always deleted here.
    delete m_logWindow;
    delete m_insertFirstDriveWindow;
    delete m_sourceWindow;
    delete m_mainWindow;
    delete m_chooser;
}

InsertFirstDriveWindow* Application::insertFirstDriveWindow() const {
    return m_insertFirstDriveWindow;
}
SourceWindow* Application::sourceWindow() const {
    return m_sourceWindow;
}
LogWindow* Application::logWindow() const {
    return m_logWindow;
}
MainWindow* Application::mainWindow() const {
    return m_mainWindow;
}

void Application::start(const RandomSource& homePageDraw) {
    StartupSteps steps = m_chooser->startupSteps();
    // The draw is copied into the step so it lives as long as Startup needs it.
    steps.maybeOpenHomePage = [homePageDraw] { return maybeOpenHomePage(homePageDraw); };
    steps.recordSamples = [] { return saveSampleList(); };
    // The chooser is shown only when the start-up steps report success.
    if (Startup(m_dialogs, steps).run())
        m_chooser->show();
}

void Application::showChooser() {
    m_chooser->show();
    m_chooser->raise();
}

void Application::showInsertFirstDriveWindow() {
    // Made once; later calls only show and raise the existing window.
    if (!m_insertFirstDriveWindow) {
        m_insertFirstDriveWindow = new InsertFirstDriveWindow(
            m_dialogs, [this] { showSourceWindow(); }, [this] { showChooser(); });
        centreOnScreen(m_insertFirstDriveWindow);
    }
    m_insertFirstDriveWindow->show();
    m_insertFirstDriveWindow->raise();
}

void Application::showSourceWindow() {
    if (!m_sourceWindow) {
        SourceWindow::Links links;
        links.showChooser = [this] { showChooser(); };
        links.openLogWindow = [this] { openLogWindow(); };
        // The one-at-a-time plan follows the main window's depth box while it exists.
        links.depthText = [this] {
            // m_mainWindow is read each time the text is asked for, not when the window is made.
            return m_mainWindow ? QString::number(m_mainWindow->depthSpin->value())
                                : SourceWindow::storedDepthText();
        };
        m_sourceWindow = new SourceWindow(m_dialogs, links);
        centreOnScreen(m_sourceWindow);
    }
    m_sourceWindow->showAgain();
}

void Application::openLogWindow() {
    // At most one log window exists at a time. A call while one is open does nothing, and a new
    // one can be made once the old one is deleted.
    if (m_logWindow)
        return;
    // The QPointer is copied into each link, so the links test whether the source window still
    // exists when they run.
    SourceWindow* sources = m_sourceWindow;
    LogWindow::Links back;
    back.rebuildPlan = [sources] {
        if (sources)
            sources->rebuildPlan();
    };
    back.show = [this] { showSourceWindow(); };
    back.preserveDepth = [this] {
        // This uses the same rule as the source window's depthText, but as a number: the main
        // window's box if it exists, else the stored text converted.
        return m_mainWindow ? double(m_mainWindow->depthSpin->value())
                            : preserveDepthFromText(SourceWindow::storedDepthText());
    };
    back.keepExisting = [sources] { return sources && sources->keepsExistingFiles(); };
    m_logWindow = new LogWindow(sources->sourceList(), sources->driveList(), m_dialogs, back);
    // Run options are handed over when a window is made, so a later setRunOptions reaches only
    // windows made after it.
    m_logWindow->run().setRunOptions(m_runOptions);
    centreOver(m_logWindow, sources);
    // Connected after the source window's drive list, so an arrival is listed (and
    // checked) there before the log window's run looks at the checked drives.
    if (VolumeEvents* events = systemVolumeEvents()) {
        connect(events, &VolumeEvents::volumeArrived, m_logWindow, &LogWindow::onVolumeArrived);
        connect(events, &VolumeEvents::volumeRemoved, m_logWindow, &LogWindow::onVolumeRemoved);
    }
    m_logWindow->show();
    // The first run starts from the event loop, once the source window has hidden.
    QTimer::singleShot(0, m_logWindow, &LogWindow::startFirstRun);
}

void Application::showMainWindow() {
    if (!m_mainWindow) {
        m_mainWindow = new MainWindow(m_dialogs, [this] { showChooser(); });
        // As for the log window, the options in effect now are the ones this main window keeps.
        m_mainWindow->run().setRunOptions(m_runOptions);
        centreOnScreen(m_mainWindow);
    }
    m_mainWindow->show();
    m_mainWindow->raise();
}
