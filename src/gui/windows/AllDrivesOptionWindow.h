#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

class Dialogs;
class DriveListPanel;
class Volumes;
class QCheckBox;
class QLabel;
class QPushButton;

// The show-all-drives option window. Its check box switches the setting AllDrives and
// re-lists the drive list of each list window that exists; closing it re-lists the drives
// of the window that opened it and shows that window again.
class AllDrivesOptionWindow : public QWidget {
    Q_OBJECT
public:
    // Loads the window from the setting. A stored "on" sets the check box, which counts as
    // a click. The drives are asked how many sticks are plugged in but not mounted.
    AllDrivesOptionWindow(Dialogs& dialogs, Volumes& volumes, QWidget* parent = nullptr);

    // The line said when sticks are plugged in but not mounted; empty for none.
    static QString unmountedText(int sticks);
    // The line said for sticks left out because their mount points cannot be named.
    static QString unusableText(const QStringList& mountPoints);

    // Set by the opener right after showing this window: the drive list whose button
    // opened it. OpenForm1 is then true from the main window (Form6), false from the
    // one-at-a-time source window (Form3).
    void setOpener(DriveListPanel* panel);
    bool OpenForm1 = false;

    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;
    // Below the warning: why a stick that is plugged in may not be listed (not mounted, or
    // mounted where the program cannot name the folder).
    QLabel* unmountedLabel = nullptr;
    QPushButton* PushButton16 = nullptr;

    void Check1_Click();
    void PushButton16_Click();

protected:
    // Form_QueryUnload: never refuses.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // Places the texts at the heights they need and the window around them.
    void layOut();

    Dialogs& m_dialogs;
    Volumes& m_volumes;
    QPointer<DriveListPanel> m_opener;
    QCursor m_handPointer;
};
