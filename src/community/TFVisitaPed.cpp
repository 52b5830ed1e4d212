/*
 * Edits the planned activities in the table it is given, one record at a time. The activity is
 * picked in a drop-down, followed by date, time, the person in charge, notes and a done flag. A
 * navigator moves between rows, inserts, deletes, edits, saves and cancels. After an insert it
 * puts the cursor in the activity drop-down, and closing the form cancels a pending change.
 */
#include "TFVisitaPed.h"

#include "forms/FormBuilder.h"
#include "forms/TDm.h"
#include "platform/db/Table.h"
#include "platform/ui/DbNavigator.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace community {

TFVisitaPed::TFVisitaPed(forms::TDm& dm, db::Table& plans, QWidget* parent) : ui::Form(parent), m_plans(plans)
{
    setObjectName(QStringLiteral("TFVisitaPed"));
    setWindowTitle(QStringLiteral("Agenda de Atividade"));
    resize(460, 380);

    auto* page = new QWidget(this);
    forms::FormBuilder b(dm, plans, page, forms::FormBuilder::Captions::Over, 3);
    // The activity is chosen by its code CdAtividade through a drop-down showing up to 15 items at
    // once.
    auto* atividade = b.field<QComboBox>(QStringLiteral("CdAtividade"), QStringLiteral("Atividade"), 3);
    atividade->setMaxVisibleItems(15);
    b.field(QStringLiteral("Data"), QStringLiteral("Data"));
    b.field(QStringLiteral("Hora"), QStringLiteral("Hora"));
    b.field(QStringLiteral("Respons"), QStringLiteral("Respons"));
    b.field(QStringLiteral("Obs"), QStringLiteral("Obs"), 3);
    b.field(QStringLiteral("AtivOk"), QStringLiteral("Atividade concluída"), 3);

    auto* navigator = new ui::DbNavigator(
        &plans,
        {ui::DbNavigator::Button::First, ui::DbNavigator::Button::Prior, ui::DbNavigator::Button::Next,
         ui::DbNavigator::Button::Last, ui::DbNavigator::Button::Insert, ui::DbNavigator::Button::Delete,
         ui::DbNavigator::Button::Edit, ui::DbNavigator::Button::Post, ui::DbNavigator::Button::Cancel},
        this);
    navigator->setObjectName(QStringLiteral("navigator"));
    // Focus moves only when the table actually entered Insert state after the Insert press. If the
    // insert was refused, the cursor stays where it was.
    connect(navigator, &ui::DbNavigator::pressed, atividade, [this, atividade](ui::DbNavigator::Button pressed) {
        if (pressed == ui::DbNavigator::Button::Insert && m_plans.state() == db::DataSet::State::Insert)
            atividade->setFocus();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page, 1);
    layout->addWidget(navigator, 0, Qt::AlignLeft);
}

// Cancels a pending insert or edit so the shared table is not left editing when the form closes.
void TFVisitaPed::done(int result)
{
    if (m_plans.isEditing())
        m_plans.cancel();
    ui::Form::done(result);
}

} // namespace community
