// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/windows/AllDrivesOptionWindow.h"

#include "core/drives/DriveListing.h"
#include "core/report/ApplicationTitle.h"
#include "core/report/ErrorReport.h"
#include "core/settings/SettingsStore.h"
#include "gui/common/HoverPointer.h"
#include "gui/common/KeyboardAccess.h"
#include "gui/common/WindowControls.h"
#include "gui/panels/DriveListPanel.h"
#include "platform/ProgramFolder.h"
#include "platform/Volumes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

QString AllDrivesOptionWindow::unmountedText(int sticks) {
    // Zero or a negative count gives an empty line, which the constructor leaves out.
    if (sticks <= 0)
        return {};
    // The %n form is chosen by the count, so one stick and several sticks can read differently in
    // translation.
    return tr("%n stick(s) are plugged in but not mounted, so not listed. Open them in the file "
              "manager to mount them; they are then listed at once.",
              nullptr, sticks);
}

QString AllDrivesOptionWindow::unusableText(const QStringList& mountPoints) {
    if (mountPoints.isEmpty())
        return {};
    //: %1 is the list of the folders' names.
    return tr("%n stick(s) are mounted at a folder whose name is not valid UTF-8 (%1), so not "
              "listed: mount it at a folder with a readable name to use it.",
              nullptr, static_cast<int>(mountPoints.size()))
        .arg(mountPoints.join(QStringLiteral(", ")));
}

void AllDrivesOptionWindow::setOpener(DriveListPanel* panel) {
    m_opener = panel;
    // m_opener is a QPointer and turns null if the panel is deleted. A null panel, or one hosted
    // anywhere but the main window, leaves openedFromMainWindow false.
    openedFromMainWindow = panel && panel->host() == DriveListPanel::Host::MainWindow;
}

AllDrivesOptionWindow::AllDrivesOptionWindow(Dialogs& dialogs, Volumes& volumes, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_volumes(volumes) {
    setObjectName(QStringLiteral("AllDrivesOptionWindow"));
    showAllCheck = new QCheckBox(tr("&Enable \"Seeing\" All Drives"), this);
    showAllCheck->setObjectName(QStringLiteral("showAllCheck"));
    warningLabel = new QLabel(
        tr("Check this checkbox if you want to show all drives mounted on this computer. "
           "WARNING: Only enable this feature if you know that your device is plugged in and not "
           "being seen. Please note that this feature will show regular hard drives that you "
           "probably don't want to copy to so you'll have to be a little more careful if you "
           "enable this feature."),
        this);
    warningLabel->setObjectName(QStringLiteral("warningLabel"));
    warningLabel->setWordWrap(true);
    warningLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The drives are asked once, here; both lines stay as they were while the window is open.
    QStringList notes{unmountedText(m_volumes.unmountedRemovableDisks()),
                      unusableText(m_volumes.unusableMountPoints())};
    // Empty lines are taken out so the join adds no stray space. With both empty, the label is
    // hidden.
    notes.removeAll(QString());
    unmountedLabel = new QLabel(notes.join(QLatin1Char(' ')), this);
    unmountedLabel->setObjectName(QStringLiteral("unmountedLabel"));
    unmountedLabel->setWordWrap(true);
    unmountedLabel->setVisible(!unmountedLabel->text().isEmpty());
    okButton = makePushButton(this, "okButton", tr("&OK"));
    layOut();

    // Any change of the box is a click, also the one the load makes from the setting.
    connect(showAllCheck, &QCheckBox::toggled, this, &AllDrivesOptionWindow::applyShowAll);
    connect(okButton, &QPushButton::clicked, this, &AllDrivesOptionWindow::closeOptions);
    // load comes after the connection so that checking the box from the setting reaches
    // applyShowAll. toggled fires only on a change, so a stored "off" on the unchecked box causes
    // no re-listing.
    load();
}

void AllDrivesOptionWindow::layOut() {
    // The texts wrap and take the height they need at the window's width; OK follows them.
    auto* column = new QVBoxLayout(this);
    setWindowSpacing(column);
    column->addWidget(showAllCheck);
    for (QLabel* text : {warningLabel, unmountedLabel}) {
        // The texts are indented by the window margin so that they sit under the check box's
        // caption.
        text->setContentsMargins(kWindowMargin, 0, 0, 0);
        column->addWidget(text);
    }
    column->addStretch(1);
    column->addWidget(okButton);
    const int width = twipsToPixels(8040);
    // The width is fixed at 8040 twips. The height is 1980 twips, or more when the wrapped texts
    // need it at that width.
    resize(width, std::max(twipsToPixels(1980), column->totalHeightForWidth(width)));
    answerEnter(this, okButton);
}

void AllDrivesOptionWindow::load() {
    guardCommand(m_dialogs, QStringLiteral("AllDrivesOptionWindow::load"), [&] {
        setAutoFillBackground(true);
        QPalette colours = palette();
        // The window takes the button colour as its background. setAutoFillBackground is needed
        // for that colour to be painted.
        colours.setColor(QPalette::Window, colours.color(QPalette::Button));
        setPalette(colours);
        const QString pointer = programFile(QStringLiteral("HAND-M.CUR"));
        // Without the cursor file the default pointer stays.
        if (QFileInfo::exists(pointer)) {
            m_handPointer = QCursor(QPixmap(pointer));
            // Over OK, as over every button of the other windows.
            HoverPointer::of(this)->setCustomPointer(m_handPointer);
        }
        setWindowTitle(QString::fromLatin1(kProductName));
        showAllCheck->setChecked(allDrivesShown());
    });
}

void AllDrivesOptionWindow::applyShowAll() {
    // A setting that cannot be stored is said, not passed over; both lists are re-listed
    // either way, from what the store holds, each listing under its own guard.
    guardCommand(m_dialogs, QStringLiteral("AllDrivesOptionWindow::applyShowAll"), [&] {
        // The setting is stored as "1" or "0".
        return SettingsStore::write(SettingKeys::AllDrives, showAllCheck->isChecked()
                                                                ? QStringLiteral("1")
                                                                : QStringLiteral("0"));
    });
    // The re-listing runs whether or not the write succeeded, in every list window that exists.
    for (DriveListPanel* panel : DriveListPanel::all())
        panel->listDrives();
}

void AllDrivesOptionWindow::closeOptions() {
    close();
}

void AllDrivesOptionWindow::closeEvent(QCloseEvent* event) {
    guardCommand(m_dialogs, QStringLiteral("AllDrivesOptionWindow::closeEvent"), [&] {
        // The opener's window may have gone while this one was open.
        if (m_opener) {
            // The opener's drive list is refreshed before its window shows, so it reflects any
            // change made here.
            m_opener->listDrives();
            m_opener->window()->show();
        }
        // The window is hidden, not deleted.
        hide();
    });
    // The close is accepted even when the guarded steps failed.
    event->accept();
}
