// SPDX-License-Identifier: GPL-3.0-or-later

#include "testhooks/ScriptedDialogsFromFile.h"

#include "gui/common/WindowBusy.h"
#include "gui/common/WindowControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// Used in the log after each answer, in parentheses. Icon::None and any value the switch does not
// name give "none".
QString iconName(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QStringLiteral("information");
    case Dialogs::Icon::Exclamation:
        return QStringLiteral("exclamation");
    case Dialogs::Icon::Critical:
        return QStringLiteral("critical");
    case Dialogs::Icon::Question:
        return QStringLiteral("question");
    case Dialogs::Icon::None:
        break;
    }
    return QStringLiteral("none");
}

// In the screen's own pixels, where a click is sent: a scaled screen (QT_SCALE_FACTOR) has
// more of them than the window's coordinates count.
QJsonArray rectArray(const QWidget* widget) {
    // Works in screen pixels: the offset from the screen's corner is scaled, but the corner itself
    // is not. Example: at scale 2, on a screen whose corner is (1920, 0), a 100 by 30 widget at
    // (2020, 50) gives [2120, 100, 200, 60].
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    const QWindow* window = widget->window()->windowHandle();
    const QScreen* screen = widget->screen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    // Without a native window, the scale stays 1.
    const double scale = window ? window->devicePixelRatio() : 1.0;
    const auto pixels = [scale](int n) { return int(std::lround(n * scale)); };
    return {origin.x() + pixels(topLeft.x() - origin.x()),
            origin.y() + pixels(topLeft.y() - origin.y()), pixels(widget->width()),
            pixels(widget->height())};
}

// At most this many rows of each list are written out, so a list of 100,000 entries does
// not turn every rewrite into megabytes.
constexpr int kListedRows = 500;

// rowCount reports the model's full count even when only the first 500 rows are listed. A view
// with no model gives 0 and no rows.
QJsonObject describeList(const QAbstractItemView* view) {
    QJsonObject list;
    QJsonArray rows;
    const QAbstractItemModel* model = view->model();
    const int rowCount = model ? model->rowCount() : 0;
    for (int r = 0; model && r < std::min(rowCount, kListedRows); ++r) {
        QJsonArray cells;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            QString cell = model->data(index, Qt::DisplayRole).toString();
            const QVariant check = model->data(index, Qt::CheckStateRole);
            // Only cells that report a check state get a prefix; a partly checked cell shows "[ ]
            // ".
            if (check.isValid())
                cell.prepend(check.toInt() == Qt::Checked ? QStringLiteral("[x] ")
                                                          : QStringLiteral("[ ] "));
            cells.append(cell);
        }
        rows.append(cells);
    }
    list[QStringLiteral("rowCount")] = rowCount;
    list[QStringLiteral("rows")] = rows;
    return list;
}

// Keeps a JSON file with every visible top-level window and its named controls up to
// date, looking a few times a second and writing only when something changed.
class WindowMap : public QObject {
public:
    // Starts writing at once, every 150 ms, for as long as the map lives.
    WindowMap(QString file, QObject* parent) : QObject(parent), m_file(std::move(file)) {
        connect(&m_timer, &QTimer::timeout, this, &WindowMap::write);
        m_timer.start(150);
    }

private:
    void write() {
        QJsonArray windows;
        // Windows are written in the order QApplication lists them, and hidden ones are left out.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            QJsonObject w;
            w[QStringLiteral("name")] = window->objectName();
            w[QStringLiteral("title")] = window->windowTitle();
            // The native window's id, so a test can send it the desktop's close request.
            w[QStringLiteral("xid")] = QString::number(window->internalWinId());
            w[QStringLiteral("rect")] = rectArray(window);
            // Only a WindowBusy that is a direct child of the window counts.
            const auto* busy =
                window->findChild<const WindowBusy*>(QString(), Qt::FindDirectChildrenOnly);
            w[QStringLiteral("busy")] = busy && busy->isBusy();
            w[QStringLiteral("active")] = window->isActiveWindow();
            QJsonObject controls;
            // Searches every level below the window, but only named and visible controls are
            // written. They are keyed by name, so when two controls share a name the later one
            // replaces the earlier.
            for (QWidget* child : window->findChildren<QWidget*>()) {
                if (child->objectName().isEmpty() || !child->isVisible())
                    continue;
                QJsonObject c;
                c[QStringLiteral("rect")] = rectArray(child);
                c[QStringLiteral("enabled")] = child->isEnabled();
                if (auto* button = qobject_cast<QAbstractButton*>(child)) {
                    // The caption as the user reads it, without its mnemonic's "&".
                    c[QStringLiteral("text")] = withoutMnemonic(button->text());
                    c[QStringLiteral("checked")] = button->isChecked();
                } else if (auto* label = qobject_cast<QLabel*>(child)) {
                    c[QStringLiteral("text")] = label->text();
                } else if (auto* view = qobject_cast<QAbstractItemView*>(child)) {
                    c[QStringLiteral("list")] = describeList(view);
                } else if (child->metaObject()->indexOfProperty("plainText") >= 0) {
                    c[QStringLiteral("text")] = child->property("plainText").toString();
                } else if (child->metaObject()->indexOfProperty("text") >= 0) {
                    c[QStringLiteral("text")] = child->property("text").toString();
                }
                controls[child->objectName()] = c;
            }
            w[QStringLiteral("controls")] = controls;
            windows.append(w);
        }
        const QByteArray content = QJsonDocument(windows).toJson(QJsonDocument::Indented);
        // Unchanged content writes nothing, so a test watching the file sees a rewrite only on a
        // real change.
        if (content == m_written)
            return;
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a reader
        // never sees half a file. m_written changes only after a successful commit, so a failed
        // write is tried again on the next tick.
        QSaveFile out(m_file);
        if (out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit())
            m_written = content;
    }

    QString m_file;
    QTimer m_timer;
    QByteArray m_written;
};

} // namespace

// With QUORVEL_DIALOG_SCRIPT unset or empty, the real dialogs are used and QUORVEL_DIALOG_LOG is
// not read.
std::unique_ptr<QtDialogs> makeDialogs() {
    const QString script = qEnvironmentVariable("QUORVEL_DIALOG_SCRIPT");
    if (script.isEmpty())
        return std::make_unique<QtDialogs>();
    return std::make_unique<ScriptedDialogsFromFile>(script,
                                                     qEnvironmentVariable("QUORVEL_DIALOG_LOG"));
}

ScriptedDialogsFromFile::ScriptedDialogsFromFile(QString scriptFile, QString logFile)
    : m_scriptFile(std::move(scriptFile)), m_logFile(std::move(logFile)) {
    // The map's parent is the application object, so it is torn down with the application even if
    // these dialogs outlive it.
    if (!m_logFile.isEmpty())
        m_windowMap =
            new WindowMap(m_logFile + QStringLiteral(".windows"), QCoreApplication::instance());
}

ScriptedDialogsFromFile::~ScriptedDialogsFromFile() {
    // m_windowMap is a QPointer, so if the application object already destroyed the map, this
    // deletes nothing.
    delete m_windowMap;
}

QtDialogs& programDialogs() {
    // A function-local static: it is made on the first call and destroyed at program exit.
    static const std::unique_ptr<QtDialogs> dialogs = makeDialogs();
    return *dialogs;
}

// Rereads the whole file on each call. m_used[kind] counts the answers of that kind already taken,
// and the matching lines before that count are skipped. Example: with "input a", "message yes" and
// "input b", the second input call skips "input a" and returns "b", leaving the count at 2. If the
// file cannot be opened, the call returns false and the count does not change.
bool ScriptedDialogsFromFile::nextAnswer(const QString& kind, QString* answer) {
    QFile file(m_scriptFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    int seen = 0;
    int& used = m_used[kind];
    for (QString line : lines) {
        // Files with CRLF line ends read the same as LF ones.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        // The kind is the text before the first space. A bare "input" line matches and gives an
        // empty answer.
        const QString lineKind = space < 0 ? line : line.left(space);
        if (lineKind != kind)
            continue;
        if (seen++ < used)
            continue;
        ++used;
        *answer = space < 0 ? QString() : line.mid(space + 1);
        return true;
    }
    return false;
}

void ScriptedDialogsFromFile::record(const QString& kind, const QString& title, const QString& text,
                                     const QString& answer) {
    if (m_logFile.isEmpty())
        return;
    QJsonObject call;
    call[QStringLiteral("kind")] = kind;
    call[QStringLiteral("title")] = title;
    call[QStringLiteral("text")] = text;
    call[QStringLiteral("answer")] = answer;
    QFile log(m_logFile);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n');
}

Dialogs::Answer ScriptedDialogsFromFile::message(const QString& title, const QString& text,
                                                 Icon icon, Buttons buttons) {
    QString scripted;
    const bool given = nextAnswer(QStringLiteral("message"), &scripted);
    // Only YesNo takes the scripted word into account. Any other button set answers Ok, though it
    // still uses up a "message" line.
    Answer answer = buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    if (given && buttons == Buttons::YesNo)
        answer = scripted.trimmed().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
                     ? Answer::Yes
                     : Answer::No;
    const QString answerText = answer == Answer::Yes  ? QStringLiteral("yes")
                               : answer == Answer::No ? QStringLiteral("no")
                                                      : QStringLiteral("ok");
    // Logged as, for example, "no (question)".
    record(QStringLiteral("message"), title, text,
           answerText + QStringLiteral(" (") + iconName(icon) + QLatin1Char(')'));
    return answer;
}

int ScriptedDialogsFromFile::choose(const QString& title, const QString& text,
                                    const QStringList& buttons, Icon icon) {
    QString scripted;
    // When the script has no "choose" line left, the first button is chosen.
    int chosen = 0;
    if (nextAnswer(QStringLiteral("choose"), &scripted)) {
        scripted = scripted.trimmed();
        bool isIndex = false;
        const int index =
            scripted.startsWith(QLatin1Char('#')) ? scripted.mid(1).toInt(&isIndex) : -1;
        const qsizetype i = isIndex ? index : buttons.indexOf(scripted);
        // A caption that is not found, or an index out of range, falls to the last button.
        // Example: "#5" among three buttons gives 2.
        chosen = i < 0 || i >= buttons.size() ? static_cast<int>(buttons.size()) - 1
                                              : static_cast<int>(i);
    }
    record(QStringLiteral("choose"), title, text,
           buttons.value(chosen) + QStringLiteral(" (") + iconName(icon) + QLatin1Char(')'));
    return chosen;
}

QString ScriptedDialogsFromFile::input(const QString& title, const QString& prompt,
                                       const QString& defaultText) {
    QString answer;
    // When no line is left, the default text comes back as though the user accepted it.
    if (!nextAnswer(QStringLiteral("input"), &answer))
        answer = defaultText;
    record(QStringLiteral("input"), title, prompt, answer);
    return answer;
}

QStringList ScriptedDialogsFromFile::openFiles(const QString& title, const QString& startFolder,
                                               const QString&, bool multiple) {
    QString answer;
    nextAnswer(QStringLiteral("open"), &answer);
    // Tabs separate the paths and empty pieces are dropped, so an empty answer or no answer gives
    // an empty list.
    QStringList files = answer.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    if (!multiple && files.size() > 1)
        files = files.mid(0, 1);
    record(QStringLiteral("open"), title, startFolder, files.join(QLatin1Char('\t')));
    return files;
}

QString ScriptedDialogsFromFile::saveFile(const QString& title, const QString& startFolder,
                                          const QString&, const QString& defaultName) {
    QString answer;
    nextAnswer(QStringLiteral("save"), &answer);
    // The logged text joins the start folder and the default name with a space; the filter is
    // neither used nor logged.
    record(QStringLiteral("save"), title, startFolder + QLatin1Char(' ') + defaultName, answer);
    return answer;
}

QString ScriptedDialogsFromFile::pickFolder(const QString& title, const QString& startFolder) {
    QString answer;
    nextAnswer(QStringLiteral("folder"), &answer);
    record(QStringLiteral("folder"), title, startFolder, answer);
    return answer;
}
