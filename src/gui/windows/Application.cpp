// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/Application.h"

#include "core/drives/DriveListing.h"
#include "core/settings/Startup.h"
#include "core/sources/SampleFiles.h"
#include "gui/common/WindowConventions.h"
#include "gui/windows/Form1.h"
#include "gui/windows/Form2.h"
#include "gui/windows/Form3.h"
#include "gui/windows/Form4.h"
#include "gui/windows/Form6.h"
#include "gui/windows/HomePage.h"
#include "platform/VolumeEvents.h"
#include "platform/Volumes.h"

#include <QLineEdit>
#include <QTimer>

Application::Application(Dialogs& dialogs, QObject* parent) : QObject(parent), m_dialogs(dialogs) {
    ModeWindows windows;
    windows.showForm2 = [this] { showForm2(); };
    windows.showForm3 = [this] { showForm3(); };
    windows.showForm6 = [this] { showForm6(); };
    m_chooser = new Form1(dialogs, windows);
    centreOnScreen(m_chooser);
}

Application::~Application() {
    delete m_form4;
    delete m_form2;
    delete m_form3;
    delete m_form6;
    delete m_chooser;
}

Form2* Application::form2() const {
    return m_form2;
}
Form3* Application::form3() const {
    return m_form3;
}
Form4* Application::form4() const {
    return m_form4;
}
Form6* Application::form6() const {
    return m_form6;
}

void Application::start(const RandomSource& homePageDraw) {
    StartupSteps steps = m_chooser->startupSteps();
    steps.maybeOpenHomePage = [homePageDraw] { return MaybeOpenHomePage(homePageDraw); };
    steps.recordSamples = [] { return SaveSampleList(); };
    if (Startup(m_dialogs, steps).run())
        m_chooser->show();
}

void Application::showChooser() {
    m_chooser->show();
    m_chooser->raise();
}

void Application::showForm2() {
    if (!m_form2) {
        m_form2 = new Form2(
            m_dialogs, [this] { showForm3(); }, [this] { showChooser(); });
        centreOnScreen(m_form2);
    }
    m_form2->show();
    m_form2->raise();
}

void Application::showForm3() {
    if (!m_form3) {
        Form3::Links links;
        links.showChooser = [this] { showChooser(); };
        links.openLogWindow = [this] { openLogWindow(); };
        // The one-at-a-time plan follows the main window's depth box while it exists.
        links.depthText = [this] {
            return m_form6 ? m_form6->Text2->text() : Form3::storedDepthText();
        };
        m_form3 = new Form3(m_dialogs, links);
        centreOnScreen(m_form3);
    }
    m_form3->showAgain();
}

void Application::openLogWindow() {
    if (m_form4)
        return;
    Form3* sources = m_form3;
    Form4::SourceWindow back;
    back.rebuildPlan = [sources] {
        if (sources)
            sources->rebuildPlan();
    };
    back.show = [this] { showForm3(); };
    back.preserveDepth = [this] {
        return PreserveDepthFromText(m_form6 ? m_form6->Text2->text() : Form3::storedDepthText());
    };
    m_form4 = new Form4(sources->sourceList(), sources->driveList(), m_dialogs, back);
    centreOnScreen(m_form4);
    // Connected after the source window's drive list, so an arrival is listed (and
    // checked) there before the log window's run looks at the checked drives.
    if (VolumeEvents* events = systemVolumeEvents()) {
        connect(events, &VolumeEvents::volumeArrived, m_form4, &Form4::onVolumeArrived);
        connect(events, &VolumeEvents::volumeRemoved, m_form4, &Form4::onVolumeRemoved);
    }
    m_form4->show();
    // The first run starts from the event loop, once the source window has hidden.
    QTimer::singleShot(0, m_form4, &Form4::Form_Activate);
}

void Application::showForm6() {
    if (!m_form6) {
        m_form6 = new Form6(m_dialogs, [this] { showChooser(); });
        centreOnScreen(m_form6);
    }
    m_form6->show();
    m_form6->raise();
}
