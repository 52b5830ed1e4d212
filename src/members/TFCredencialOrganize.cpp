/*
 * Lets a user walk through members and set, for each, the ministry function, the credential type
 * and the print mark that the credential printing reads. The table starts with every member.
 * Picking a congregation or pressing "Todas Congregações" then refilters it with archived members
 * (Membro 2) left out. A pick is allowed only after any pending edit settles. The grid, the photo
 * and the print boxes all follow the same table, and the navigator saves or cancels what the boxes
 * and "Limpa Ministério" change.
 */
#include "TFCredencialOrganize.h"

#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbPicture.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace members {

namespace {

using Nav = ui::DbNavigator::Button;

const QString kCodIgr = QStringLiteral("CodIgr");
const QString kMembro = QStringLiteral("Membro");
const QString kCdMin = QStringLiteral("CdMin");
const QString kCdCredencial = QStringLiteral("CdCredencial");
const QString kPrint = QStringLiteral("PrintCredencial");
// The Membro value both list filters exclude.
constexpr int kArchived = 2;

} // namespace

TFCredencialOrganize::TFCredencialOrganize(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_membros(dm.database(), QStringLiteral("TbCad"), this)
{
    setObjectName(QStringLiteral("TFCredencialOrganize"));
    setWindowTitle(QStringLiteral("Organizar Gredenciais"));

    m_membros.setOrder({QStringLiteral("Nome")});
    // Fun_cao shows the ministry name from TbMinis1, matched on CodMnt, in the grid's fourth
    // column.
    m_membros.addLookup(QStringLiteral("Fun_cao"), kCdMin, QStringLiteral("TbMinis1"), QStringLiteral("CodMnt"),
                        QStringLiteral("Ministerio"));
    ui::runDbAction([this] { m_membros.open(); }); // every member, the archived ones too, until a choice

    auto* list = new QGroupBox(QStringLiteral("Lista de membros"), this);
    m_grid = new ui::DbGrid(&m_membros,
                            {{QStringLiteral("Registro"), QStringLiteral("Registro")},
                             {QStringLiteral("Nome"), QStringLiteral("Nome")},
                             {QStringLiteral("Sx"), QStringLiteral("Sx")},
                             {QStringLiteral("Fun_cao"), QStringLiteral("Ministério")}},
                            list);
    m_grid->setObjectName(QStringLiteral("membrosGrid"));
    (new QVBoxLayout(list))->addWidget(m_grid);

    auto* member = new QWidget(this);
    auto* nome = new ui::DbEdit(&m_membros, QStringLiteral("Nome"), member);
    nome->setObjectName(QStringLiteral("nomeEdit"));
    nome->setDisplayOnly(true);
    m_photo = new ui::DbPicture(&m_membros, QStringLiteral("Foto"), member);
    m_photo->setObjectName(QStringLiteral("fotoPicture"));
    m_photo->setMissing(ui::DbPicture::Missing::Blank); // no photograph, no picture and no message
    m_photo->setMinimumSize(120, 150);
    auto* memberLayout = new QVBoxLayout(member);
    memberLayout->addWidget(nome);
    memberLayout->addWidget(m_photo, 1, Qt::AlignHCenter);
    memberLayout->addWidget(buildPrintGroup());

    m_navigator =
        new ui::DbNavigator(&m_membros, {Nav::First, Nav::Prior, Nav::Next, Nav::Last, Nav::Post, Nav::Cancel}, this);
    m_navigator->setObjectName(QStringLiteral("navigator"));

    auto* body = new QHBoxLayout;
    body->addWidget(list, 3);
    body->addWidget(member, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSelector());
    layout->addLayout(body, 1);
    layout->addWidget(m_navigator);
    setMinimumSize(760, 520); // the four columns and the photograph side by side
}

TFCredencialOrganize::~TFCredencialOrganize()
{
    // The member table is closed as the form is destroyed.
    m_membros.close();
}

QWidget* TFCredencialOrganize::buildSelector()
{
    auto* box = new QGroupBox(QStringLiteral("Congregação"), this);
    m_igreja = new forms::LookupIgreja(m_dm, box);
    // A member being changed is saved before the list changes, or the pick is refused.
    m_igreja->addPickGuard(this, [this] { return ui::runDbAction([this] { m_membros.settle(); }); });
    // Reached only after the pick guard let the pick through.
    connect(m_igreja, &forms::LookupIgreja::picked, this, &TFCredencialOrganize::listCongregation);
    auto* todas = new QPushButton(QStringLiteral("Todas Congregações"), box);
    todas->setObjectName(QStringLiteral("todasButton"));
    // Kept from being the dialog's default button, so Enter in a box does not list every
    // congregation.
    todas->setAutoDefault(false);
    connect(todas, &QPushButton::clicked, this, &TFCredencialOrganize::listAll);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(m_igreja, 1);
    layout->addWidget(todas);
    return box;
}

QWidget* TFCredencialOrganize::buildPrintGroup()
{
    auto* group = new QGroupBox(QStringLiteral("  Dados para Impressão da Credencial  "), this);
    group->setObjectName(QStringLiteral("credencialGroup"));
    auto* inner = new QWidget(group);
    forms::FormBuilder b(m_dm, m_membros, inner);
    b.field(kCdMin, QStringLiteral("Função Eclesiástica +"));
    m_credencial = b.field<ui::DbLookupCombo>(kCdCredencial, QStringLiteral("Credencial de +"));
    // activated fires only on a choice made by the user, so moving between rows never marks anyone
    // for printing.
    connect(m_credencial, &QComboBox::activated, this, &TFCredencialOrganize::credentialChosen);
    b.field(kPrint, QStringLiteral("Print Credencial"));
    auto* limpa = new QPushButton(QStringLiteral("Limpa Ministério"));
    limpa->setObjectName(QStringLiteral("limpaMinisterioButton"));
    limpa->setToolTip(QStringLiteral("Limpa a função e a credencial do membro"));
    limpa->setAutoDefault(false);
    connect(limpa, &QPushButton::clicked, this, &TFCredencialOrganize::clearMinistry);
    // The button takes a row with no caption.
    b.add(QString(), limpa);
    (new QVBoxLayout(group))->addWidget(inner);
    return group;
}

void TFCredencialOrganize::listCongregation(int reg2)
{
    // For congregation 4 this lists the members of 4 whose Membro is anything but 2.
    ui::runDbAction([&] { m_membros.setFilter(db::Filter::eq(kCodIgr, reg2) && db::Filter::ne(kMembro, kArchived)); });
}

void TFCredencialOrganize::listAll()
{
    // Unlike the list at opening, archived members are left out here.
    ui::runDbAction([this] { m_membros.setFilter(db::Filter::ne(kMembro, kArchived)); });
}

void TFCredencialOrganize::credentialChosen()
{
    // Choosing a credential while editing marks the member for printing. Clearing the credential
    // leaves the mark as it was.
    if (m_membros.isEditing() && !m_membros.isNull(kCdCredencial))
        m_membros.setValue(kPrint, true);
}

void TFCredencialOrganize::clearMinistry()
{
    // Returns only when there is no row and nothing is being edited, so a row being inserted can
    // still be cleared.
    if (m_membros.recNo() < 0 && !m_membros.isEditing())
        return;
    ui::runDbAction([this] {
        if (!m_membros.isEditing())
            m_membros.edit();
        m_membros.setValue(kCdMin, QVariant());
        m_membros.setValue(kCdCredencial, QVariant());
        // Function and credential become null, and the print mark is turned off rather than left
        // empty.
        m_membros.setValue(kPrint, false);
    });
}

} // namespace members
