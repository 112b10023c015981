// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/common/KeyboardAccess.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {
// Parented to its list, so it is deleted with it.
class CurrentRowOnFocus : public QObject {
public:
    explicit CurrentRowOnFocus(QAbstractItemView* list) : QObject(list), m_list(list) {}

protected:
    // With NoUpdate, row 0 becomes current without being selected, so only the focus frame
    // appears. A list without a model or rows is left as it is.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && m_list->model() &&
            !m_list->currentIndex().isValid() && m_list->model()->rowCount() > 0)
            m_list->selectionModel()->setCurrentIndex(m_list->model()->index(0, 0),
                                                      QItemSelectionModel::NoUpdate);
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* m_list;
};
} // namespace

void answerEnter(QWidget* window, QPushButton* defaultButton) {
    if (defaultButton)
        defaultButton->setDefault(true);
    // Guarded, so Enter does nothing once the default button has been deleted.
    QPointer<QPushButton> fallback(defaultButton);
    const auto enter = [window, fallback] {
        QWidget* focus = window->focusWidget();
        // A focused push button takes Enter even when it is not the default; a disabled one
        // swallows it, with no fallback.
        if (auto* button = qobject_cast<QPushButton*>(focus)) {
            if (button->isEnabled())
                button->click();
            return;
        }
        if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus))
            return;
        if (fallback && fallback->isEnabled() && fallback->isVisible())
            fallback->click();
    };
    // Covers both Return and keypad Enter. The window context makes them fire wherever the focus
    // sits in the window.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, enter);
    }
}

// Chains neighbouring pairs; a list of fewer than two controls sets nothing.
void setKeyboardOrder(const QList<QWidget*>& controls) {
    for (int i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

void showFocusInList(QAbstractItemView* list) {
    list->installEventFilter(new CurrentRowOnFocus(list));
}
