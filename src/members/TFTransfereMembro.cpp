/*
 * Builds the internal member-transfer form over two TbCad tables. m_membros lists every member in
 * name order, with the congregation name looked up from TbIgr2. m_destino is read-only and lists
 * the members of the congregation chosen as target. Picking a congregation in the LookupIgreja
 * refilters m_destino by CodIgr and updates the zero-padded count under the grid. Confirming hands
 * the current member, the chosen code and the inactive flag to transferMember, then re-reads the
 * target list, moves to the moved member and reports the outcome in a dialog.
 */
#include "TFTransfereMembro.h"

#include "MemberTransfer.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbRowCombo.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace members {

namespace {

const QString kNome = QStringLiteral("Nome");
const QString kRegistro = QStringLiteral("Registro");
const QString kCodIgr = QStringLiteral("CodIgr");

} // namespace

TFTransfereMembro::TFTransfereMembro(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_membros(dm.database(), QStringLiteral("TbCad"), this),
      m_destino(dm.database(), QStringLiteral("TbCad"), this)
{
    setObjectName(QStringLiteral("TFTransfereMembro"));
    setWindowTitle(QStringLiteral("Transferência Interna de Membros"));

    m_membros.setOrder({kNome});
    m_membros.addLookup(QStringLiteral("Igre_ja"), kCodIgr, QStringLiteral("TbIgr2"), QStringLiteral("Reg2"),
                        QStringLiteral("Igreja"));
    m_destino.setReadOnly(true);
    m_destino.setOrder({kNome});
    m_destino.setFilter(db::Filter::eq(kCodIgr, 0)); // nothing until a target is picked
    // Both tables are opened before the groups bind the row combo, the builder's fields and the
    // grid to them; a failure here is left to runDbAction.
    ui::runDbAction([this] {
        m_membros.open();
        m_destino.open();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildMemberGroup());
    layout->addWidget(buildTargetGroup(), 1);
    auto* countLine = new QHBoxLayout;
    countLine->addStretch(1);
    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("totalEdit"));
    m_count->setReadOnly(true);
    m_count->setFocusPolicy(Qt::NoFocus);
    m_count->setAlignment(Qt::AlignRight);
    m_count->setMaximumWidth(90);
    countLine->addWidget(m_count);
    layout->addLayout(countLine);
    // This must come after m_count is created, since showCount writes into it.
    showCount();
    resize(560, 560);
}

TFTransfereMembro::~TFTransfereMembro()
{
    m_destino.close();
    m_membros.close();
}

QWidget* TFTransfereMembro::buildMemberGroup()
{
    auto* group = new QGroupBox(QStringLiteral(" MEMBRO "), this);
    group->setObjectName(QStringLiteral("membroGroup"));
    auto* inner = new QWidget(group);
    forms::FormBuilder b(m_dm, m_membros, inner);
    m_membroCombo = new ui::DbRowCombo;
    m_membroCombo->setObjectName(QStringLiteral("membroCombo"));
    m_membroCombo->setDataSet(&m_membros, kNome);
    b.add(QStringLiteral("Membro"), m_membroCombo);
    b.shown(kNome, QStringLiteral("Nome"));
    b.shown(kRegistro, QStringLiteral("Registro"));
    b.shown(QStringLiteral("Igre_ja"), QStringLiteral("Igreja"));
    b.shown(QStringLiteral("Pai"), QStringLiteral("Pai"));
    b.shown(QStringLiteral("Mae"), QStringLiteral("Mãe"));
    (new QVBoxLayout(group))->addWidget(inner);
    return group;
}

QWidget* TFTransfereMembro::buildTargetGroup()
{
    auto* group = new QGroupBox(QStringLiteral(" TRANSFERIR PARA "), this);
    group->setObjectName(QStringLiteral("transferirGroup"));
    m_igreja = new forms::LookupIgreja(m_dm, group);
    {
        // The target is the secretary's choice: none until she picks one.
        const QSignalBlocker blocker(m_igreja);
        m_igreja->setCurrentIndex(-1);
    }
    // The connection is made after the blocked reset, so targetPicked only ever runs for a
    // congregation picked in the control.
    connect(m_igreja, &forms::LookupIgreja::picked, this, &TFTransfereMembro::targetPicked);
    m_grid =
        new ui::DbGrid(&m_destino, {{kRegistro, QStringLiteral("Registro")}, {kNome, QStringLiteral("Nome")}}, group);
    m_grid->setObjectName(QStringLiteral("membrosGrid"));
    m_inativo = new QCheckBox(QStringLiteral("Transferir como Inativo"), group);
    m_inativo->setObjectName(QStringLiteral("inativoCheck"));
    m_confirmar = new QPushButton(QStringLiteral("Confirmar Transferência"), group);
    m_confirmar->setObjectName(QStringLiteral("confirmarButton"));
    // Without this the button could become the form's default and be pressed by an Enter typed in
    // another field.
    m_confirmar->setAutoDefault(false);
    connect(m_confirmar, &QPushButton::clicked, this, &TFTransfereMembro::confirm);

    auto* layout = new QVBoxLayout(group);
    auto* caption = new QLabel(QStringLiteral("Igreja"), group);
    caption->setBuddy(m_igreja);
    layout->addWidget(caption);
    layout->addWidget(m_igreja);
    layout->addWidget(m_grid, 1);
    auto* actions = new QHBoxLayout;
    actions->addWidget(m_inativo);
    actions->addStretch(1);
    actions->addWidget(m_confirmar);
    layout->addLayout(actions);
    return group;
}

void TFTransfereMembro::targetPicked(int reg2)
{
    // Only the filter changes: the rows are re-read for the new CodIgr and the grid follows. A
    // failing query is handled by runDbAction, and the count is refreshed either way.
    ui::runDbAction([&] { m_destino.setFilter(db::Filter::eq(kCodIgr, reg2)); });
    showCount();
}

void TFTransfereMembro::showCount()
{
    // Six digits, zero-padded: 42 members show as 000042, and a target table that is not active
    // shows 000000.
    m_count->setText(QStringLiteral("%1").arg(m_destino.isActive() ? m_destino.recordCount() : 0, 6, 10, QChar(u'0')));
}

void TFTransfereMembro::confirm()
{
    // recNo is -1 when the member table has no row, so there is no member to move.
    if (m_membros.recNo() < 0)
        return;
    const int target = m_igreja->currentCode();
    TransferOutcome outcome = TransferOutcome::NoTarget;
    // When runDbAction reports a failure, the method ends with no dialog of its own. outcome holds
    // NoTarget only until the action assigns it.
    if (!ui::runDbAction([&] { outcome = transferMember(m_membros, target, m_inativo->isChecked()); }))
        return;
    if (outcome == TransferOutcome::Transferred) {
        // The moved member's Registro is read from the member table so that the refreshed target
        // list can land on that member.
        const QVariant registro = m_membros.value(kRegistro);
        ui::runDbAction([&] {
            m_destino.refresh();
            m_destino.locate(kRegistro, registro);
        });
        showCount();
        ui::dialogs().information(transferMessage(outcome));
        return;
    }
    // Every outcome other than Transferred is shown as a warning, with the text transferMessage
    // gives for it.
    ui::dialogs().warning(transferMessage(outcome));
}

} // namespace members
