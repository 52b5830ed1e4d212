/*
 * Adds activity records to the history table it is given, showing the visitor's name above the
 * Data and Atividade fields. A RegisterToolbar drives the table, with its Alter button hidden and
 * Add relabelled "Novo". The close button is available only while browsing, and closing the form
 * cancels a pending row.
 */
#include "TFVisitaHistor.h"

#include "forms/FormBuilder.h"
#include "forms/RegisterToolbar.h"
#include "forms/TDm.h"
#include "platform/db/Table.h"

#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace community {

TFVisitaHistor::TFVisitaHistor(forms::TDm& dm, db::Table& history, const QString& visitorName, QWidget* parent)
    : ui::Form(parent), m_history(history)
{
    setObjectName(QStringLiteral("TFVisitaHistor"));
    setWindowTitle(QStringLiteral("Atividades realizadas com o Visitante"));
    resize(520, 220);

    m_toolbar = new forms::RegisterToolbar(this, &history);
    // Alter is hidden, so existing history rows can be added to but not changed here.
    m_toolbar->button(forms::RegisterToolbar::Action::Alter)->hide();
    QToolButton* novo = m_toolbar->button(forms::RegisterToolbar::Action::Add);
    novo->setObjectName(QStringLiteral("novoButton"));
    novo->setText(QStringLiteral("Novo"));
    novo->setToolTip(QStringLiteral("Novo"));
    QToolButton* close = m_toolbar->addCloseButton();

    auto* page = new QWidget(this);
    forms::FormBuilder b(dm, history, page, forms::FormBuilder::Captions::Over, 3);
    // The name comes from the caller rather than the history table, so it is read-only and skips
    // focus.
    auto* nome = new QLineEdit(visitorName, page);
    nome->setObjectName(QStringLiteral("nomeVisitanteEdit"));
    nome->setReadOnly(true);
    nome->setFocusPolicy(Qt::NoFocus);
    b.add(QStringLiteral("Nome do Visitante"), nome, 3);
    b.newLine();
    QWidget* data = b.field(QStringLiteral("Data"), QStringLiteral("Data"));
    b.field(QStringLiteral("Atividade"), QStringLiteral("Atividade"), 2);
    b.stretch();
    // After New, the cursor goes to the Data box.
    m_toolbar->setFocusTarget(data);
    // Close is usable only while no row is pending.
    m_toolbar->setBrowseOnly({close});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addWidget(page, 1);
}

// Drops a row still being entered, so the shared table is left browsing.
void TFVisitaHistor::done(int result)
{
    if (m_history.isEditing())
        m_history.cancel();
    ui::Form::done(result);
}

} // namespace community
