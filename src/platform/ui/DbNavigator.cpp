/*
 * Builds a row of ten tool buttons that move through and edit a data set; all are created once and
 * shown or hidden by setVisibleButtons. Each click goes through press, which runs the data set
 * call inside runDbAction, refreshes the buttons and emits pressed. updateButtons sets which
 * buttons are enabled from the data set's state, and it runs on the stateChanged, scrolled and
 * rowsReset signals.
 */
#include "DbNavigator.h"

#include "DbAction.h"
#include "Dialogs.h"
#include "platform/db/DataSet.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace ui {

using Button = DbNavigator::Button;

QList<Button> DbNavigator::allButtons()
{
    // The buttons are created and laid out in this order.
    return {Button::First,  Button::Prior, Button::Next, Button::Last,   Button::Insert,
            Button::Delete, Button::Edit,  Button::Post, Button::Cancel, Button::Refresh};
}

DbNavigator* DbNavigator::moving(db::DataSet* dataSet, QWidget* parent, const QString& objectName)
{
    // A navigator built this way shows only the four moving buttons.
    auto* navigator = new DbNavigator(dataSet, {Button::First, Button::Prior, Button::Next, Button::Last}, parent);
    navigator->setObjectName(objectName);
    return navigator;
}

QString DbNavigator::defaultHint(Button button)
{
    switch (button) {
    case Button::First:
        return QStringLiteral("Primeiro");
    case Button::Prior:
        return QStringLiteral("Anterior");
    case Button::Next:
        return QStringLiteral("Próximo");
    case Button::Last:
        return QStringLiteral("Último");
    case Button::Insert:
        return QStringLiteral("Inserir");
    case Button::Delete:
        return QStringLiteral("Excluir");
    case Button::Edit:
        return QStringLiteral("Editar");
    case Button::Post:
        return QStringLiteral("Gravar");
    case Button::Cancel:
        return QStringLiteral("Cancelar");
    case Button::Refresh:
        return QStringLiteral("Atualizar");
    }
    return {};
}

static const char* buttonName(Button button)
{
    // Like the glyph table below, this is indexed by the button's enum value, so each entry must
    // sit at its button's value.
    static const char* names[] = {"firstButton",  "priorButton", "nextButton", "lastButton",   "insertButton",
                                  "deleteButton", "editButton",  "postButton", "cancelButton", "refreshButton"};
    return names[int(button)];
}

static QString glyph(Button button)
{
    static const char16_t* glyphs[] = {u"|◀", u"◀", u"▶", u"▶|", u"+", u"−", u"▲", u"✔", u"✖", u"↻"};
    return QString::fromUtf16(glyphs[int(button)]);
}

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (Button b : allButtons()) {
        auto* tb = new QToolButton(this);
        tb->setObjectName(QLatin1String(buttonName(b)));
        tb->setText(glyph(b));
        tb->setToolTip(defaultHint(b));
        // The buttons take no focus, so a click leaves focus in the edit box the user is in and
        // does not trigger its focus-out checks.
        tb->setFocusPolicy(Qt::NoFocus);
        row->addWidget(tb);
        m_buttons.insert(b, tb);
        connect(tb, &QToolButton::clicked, this, [this, b] { press(b); });
    }
    setVisibleButtons(allButtons());
}

DbNavigator::DbNavigator(db::DataSet* dataSet, QList<Button> buttons, QWidget* parent) : DbNavigator(parent)
{
    setVisibleButtons(buttons);
    setDataSet(dataSet);
}

void DbNavigator::setDataSet(db::DataSet* dataSet)
{
    // Signals of the previous data set no longer update these buttons.
    for (const QMetaObject::Connection& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        m_connections << connect(dataSet, &db::DataSet::stateChanged, this, &DbNavigator::updateButtons)
                      << connect(dataSet, &db::DataSet::scrolled, this, &DbNavigator::updateButtons)
                      << connect(dataSet, &db::DataSet::rowsReset, this, &DbNavigator::updateButtons);
    }
    updateButtons();
}

void DbNavigator::setVisibleButtons(const QList<Button>& buttons)
{
    m_visible = buttons;
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setVisible(buttons.contains(it.key()));
}

void DbNavigator::setHint(Button button, const QString& hint)
{
    m_buttons.value(button)->setToolTip(hint);
}

void DbNavigator::setHints(const QStringList& hints)
{
    // Hints go to the visible buttons in the order given to setVisibleButtons: with First and Next
    // visible and three hints, First gets the first, Next the second, and the third is dropped.
    for (int i = 0; i < hints.size() && i < m_visible.size(); ++i)
        setHint(m_visible[i], hints[i]);
}

void DbNavigator::updateButtons()
{
    db::DataSet* ds = m_dataSet;
    const bool active = ds && ds->isActive();
    const bool editing = active && ds->isEditing();
    const bool canModify = active && !ds->isReadOnly();
    const bool hasRows = active && !ds->isEmpty();
    // A data set with five rows at row 0 disables First and Prior and enables Next and Last; an
    // empty or closed one disables all four.
    const bool atStart = !hasRows || ds->recNo() <= 0;
    const bool atEnd = !hasRows || ds->recNo() >= ds->recordCount() - 1;
    m_buttons[Button::First]->setEnabled(!atStart);
    m_buttons[Button::Prior]->setEnabled(!atStart);
    m_buttons[Button::Next]->setEnabled(!atEnd);
    m_buttons[Button::Last]->setEnabled(!atEnd);
    m_buttons[Button::Insert]->setEnabled(canModify);
    // Delete stays on while a new row is being edited, even in a data set with no rows yet.
    m_buttons[Button::Delete]->setEnabled(canModify && (hasRows || editing));
    m_buttons[Button::Edit]->setEnabled(canModify && !editing && hasRows);
    m_buttons[Button::Post]->setEnabled(canModify && editing);
    m_buttons[Button::Cancel]->setEnabled(canModify && editing);
    // Reading the rows again would drop the pending change.
    m_buttons[Button::Refresh]->setEnabled(active && !editing);
}

void DbNavigator::press(Button button)
{
    db::DataSet* ds = m_dataSet;
    // The enabled check makes press follow the same rules as updateButtons.
    if (!ds || !m_buttons.value(button)->isEnabled())
        return;
    runDbAction([&] {
        switch (button) {
        case Button::First:
            ds->first();
            break;
        case Button::Prior:
            ds->prior();
            break;
        case Button::Next:
            ds->next();
            break;
        case Button::Last:
            ds->last();
            break;
        case Button::Insert:
            ds->append();
            break;
        case Button::Delete:
            // With no question set, Delete removes the row without asking.
            if (m_deleteQuestion.isEmpty() || dialogs().question(m_deleteQuestion))
                ds->remove();
            break;
        case Button::Edit:
            ds->edit();
            break;
        case Button::Post:
            ds->post();
            break;
        case Button::Cancel:
            ds->cancel();
            break;
        case Button::Refresh:
            ds->refresh();
            break;
        }
    });
    // The buttons are updated again, so they match the state whether or not the call succeeded.
    updateButtons();
    // pressed is emitted after every enabled press, even when the action failed or the delete was
    // declined.
    Q_EMIT pressed(button);
}

} // namespace ui
