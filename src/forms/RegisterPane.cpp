/*
 * Lays out a small register as three stacked parts over one data set: a box area filled through
 * the FormBuilder, the navigator aligned left, and the grid taking the remaining height. The tab
 * order is fixed on the first show, after the caller has placed its boxes, and runs from the boxes
 * to the grid.
 */
#include "RegisterPane.h"

#include "ConsultOnly.h"
#include "platform/db/DataSet.h"

#include <QLayout>
#include <QVBoxLayout>

namespace forms {

using Button = ui::DbNavigator::Button;

RegisterPane::RegisterPane(TDm& dm, db::DataSet& data, const QList<Button>& buttons,
                           const QVector<ui::DbGrid::Column>& columns, QWidget* parent)
    : QWidget(parent), m_data(data), m_boxArea(new QWidget(this)),
      m_builder(std::make_unique<FormBuilder>(dm, data, m_boxArea)),
      m_navigator(new ui::DbNavigator(&data, buttons, this)), m_grid(new ui::DbGrid(&data, columns, this))
{
    // The FormBuilder constructor has already given the box area its layout; m_boxArea is declared
    // before m_builder, so it is built first.
    m_boxArea->layout()->setContentsMargins(0, 0, 0, 0);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    m_grid->setObjectName(QStringLiteral("listaGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_boxArea);
    layout->addWidget(m_navigator, 0, Qt::AlignLeft);
    layout->addWidget(m_grid, 1);
}

RegisterPane::~RegisterPane() = default;

QList<Button> RegisterPane::fullNavigator()
{
    return {Button::First,  Button::Prior, Button::Next, Button::Last,  Button::Insert,
            Button::Delete, Button::Edit,  Button::Post, Button::Cancel};
}

void RegisterPane::focusOnNew(QWidget* box)
{
    connect(m_navigator, &ui::DbNavigator::pressed, box, [this, box](Button pressed) {
        // The state check means a press that did not leave the data set inserting (refused or
        // failed) moves no focus.
        if (pressed == Button::Insert && m_data.state() == db::DataSet::State::Insert)
            box->setFocus();
    });
}

void RegisterPane::allowGridDelete()
{
    forms::allowGridDelete(m_grid, m_data.database());
}

QList<QWidget*> RegisterPane::controls() const
{
    QList<QWidget*> all = m_builder->controls();
    all << m_navigator << m_grid;
    return all;
}

void RegisterPane::showEvent(QShowEvent* event)
{
    // The boxes are placed after the navigator and grid exist; the Enter order still starts with them.
    if (!m_tabOrderSet) {
        m_tabOrderSet = true;
        QList<QWidget*> order = m_builder->controls();
        // The navigator is left out of the chain, so Tab goes straight from the last box to the
        // grid.
        order << m_grid; // the navigator's buttons take no focus
        for (int i = 1; i < order.size(); ++i)
            setTabOrder(order[i - 1], order[i]);
    }
    QWidget::showEvent(event);
}

} // namespace forms
