#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace db {
class DataSet;
}

namespace ui {

// The row of buttons that moves through a data set and adds, deletes, edits, saves and cancels its rows.
// Each button is enabled only when it can do something from the data set's state and position.
class DbNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static QList<Button> allButtons();
    static QString defaultHint(Button button);

    explicit DbNavigator(QWidget* parent = nullptr);
    DbNavigator(db::DataSet* dataSet, QList<Button> buttons, QWidget* parent = nullptr);
    // The four buttons that only move through the rows, with their usual hints, named `objectName`.
    static DbNavigator* moving(db::DataSet* dataSet, QWidget* parent,
                               const QString& objectName = QStringLiteral("navigator"));

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return m_dataSet; }
    void setVisibleButtons(const QList<Button>& buttons);
    void setHint(Button button, const QString& hint);
    void setHints(const QStringList& hints); // in the order of the visible buttons
    // Asked before deleting; an empty text deletes without asking.
    void setDeleteQuestion(const QString& text) { m_deleteQuestion = text; }
    QToolButton* button(Button button) const { return m_buttons.value(button); }

    void press(Button button);

Q_SIGNALS:
    void pressed(ui::DbNavigator::Button button); // after the action ran

private:
    void updateButtons();

    QPointer<db::DataSet> m_dataSet;
    QHash<Button, QToolButton*> m_buttons;
    QList<Button> m_visible;
    QString m_deleteQuestion = QStringLiteral("Excluir o registro?");
    QList<QMetaObject::Connection> m_connections;
};

} // namespace ui
