#include "RegisterPane.h"

#include "ConsultOnly.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DbEdit.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace forms {

using Button = ui::DbNavigator::Button;

RegisterPane::RegisterPane(db::DataSet& data, const QList<Button>& buttons, const QVector<ui::DbGrid::Column>& columns,
                           QWidget* parent)
    : QWidget(parent), m_data(data), m_boxes(new QFormLayout), m_navigator(new ui::DbNavigator(&data, buttons, this)),
      m_grid(new ui::DbGrid(&data, columns, this))
{
    m_navigator->setObjectName(QStringLiteral("navigator"));
    m_grid->setObjectName(QStringLiteral("listaGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_boxes);
    layout->addWidget(m_navigator, 0, Qt::AlignLeft);
    layout->addWidget(m_grid, 1);
}

QList<Button> RegisterPane::fullNavigator()
{
    return {Button::First,  Button::Prior, Button::Next, Button::Last,  Button::Insert,
            Button::Delete, Button::Edit,  Button::Post, Button::Cancel};
}

ui::DbEdit* RegisterPane::addBox(const QString& caption, const QString& field, const QString& objectName)
{
    auto* box = new ui::DbEdit(&m_data, field, this);
    box->setObjectName(objectName);
    m_boxes->addRow(caption, box);
    m_boxWidgets.append(box);
    // Boxes come before the grid in the Enter order.
    if (m_boxWidgets.size() > 1)
        setTabOrder(m_boxWidgets[m_boxWidgets.size() - 2], box);
    return box;
}

void RegisterPane::focusOnNew(QWidget* box)
{
    connect(m_navigator, &ui::DbNavigator::pressed, box, [this, box](Button pressed) {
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
    QList<QWidget*> all = m_boxWidgets;
    all << m_navigator << m_grid;
    return all;
}

} // namespace forms
