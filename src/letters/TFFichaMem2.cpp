#include "TFFichaMem2.h"

#include "MemberBlocks.h"
#include "MemberSheet.h"
#include "datastore/ChurchHeader.h"
#include "datastore/PlaceLookups.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace letters {

TFFichaMem2::TFFichaMem2(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_members(dm.database(), QStringLiteral("TbCad"), this)
{
    setObjectName(QStringLiteral("TFFichaMem2"));
    setWindowTitle(QStringLiteral("Ficha de Membro 2"));
    resize(820, 520);
    // The table is only browsed and printed. The MemberSheet lookups are added before any open, so
    // the preview can use them.
    m_members.setReadOnly(true);
    m_members.setOrder({QStringLiteral("Nome")});
    MemberSheet::addLookups(m_members);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    auto* choices = new QGridLayout;
    m_igreja = new QComboBox(this);
    m_igreja->setObjectName(QStringLiteral("igrejaCombo"));
    m_igreja->setMaxVisibleItems(15);
    m_igreja->setMinimumWidth(280);
    auto* igreja = new QLabel(QStringLiteral("Igreja"), this);
    igreja->setBuddy(m_igreja);
    m_membros = new QComboBox(this);
    m_membros->setObjectName(QStringLiteral("membrosCombo"));
    m_membros->setMinimumWidth(180);
    auto* membros = new QLabel(QStringLiteral("Membros"), this);
    membros->setBuddy(m_membros);
    m_todos = new QCheckBox(QStringLiteral("Todos"), this);
    m_todos->setObjectName(QStringLiteral("todosCheck"));
    choices->addWidget(igreja, 0, 0);
    choices->addWidget(m_igreja, 1, 0);
    choices->addWidget(membros, 0, 1);
    choices->addWidget(m_membros, 1, 1);
    choices->addWidget(m_todos, 1, 2);
    choices->setColumnStretch(3, 1);
    layout->addLayout(choices);

    auto* grid = new ui::DbGrid(&m_members,
                                {{QStringLiteral("Registro"), QStringLiteral("Registro")},
                                 {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                 {QStringLiteral("Endereco"), QStringLiteral("Endereço")},
                                 {QStringLiteral("Fone"), QStringLiteral("Fone")},
                                 {QStringLiteral("Celular"), QStringLiteral("Celular")}},
                                this);
    grid->setObjectName(QStringLiteral("membrosGrid"));
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid, 1);

    // TbMem must be open before fillKinds reads its rows.
    ui::runDbAction([&] {
        m_dm.TbMem.open();
        fillCongregations();
        fillKinds();
    });
    // activated fires only on the user's choice, so filling the combo does not change the current
    // congregation.
    connect(m_igreja, &QComboBox::activated, this, [this](int index) {
        ui::runDbAction([&] { m_dm.setCurrentCongregation(m_igreja->itemData(index).toInt()); });
        m_pesquisar->setEnabled(true);
    });
    connect(m_membros, &QComboBox::activated, this, [this] {
        m_todos->setChecked(false);
        m_pesquisar->setEnabled(true);
    });
    connect(m_todos, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_pesquisar->setEnabled(true);
    });
}

TFFichaMem2::~TFFichaMem2()
{
    m_members.close();
}

QWidget* TFFichaMem2::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    m_pesquisar =
        forms::addToolButton(bar, QStringLiteral("Pesquisar"), "pesquisarButton", QStyle::SP_FileDialogContentsView);
    QToolButton* preview =
        forms::addToolButton(bar, QStringLiteral("Visualizar"), "visualizarButton", QStyle::SP_FileDialogDetailedView);
    QToolButton* close = forms::addToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    for (QToolButton* b : {m_pesquisar, preview, close})
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(m_pesquisar, &QToolButton::clicked, this, &TFFichaMem2::search);
    // A failed database read while building the document shows no preview.
    connect(preview, &QToolButton::clicked, this, [this] {
        report::RenderedDocument doc;
        if (ui::runDbAction([&] { doc = document(); }))
            report::preview(doc, this);
    });
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    return bar;
}

// Each item carries its Reg2 as data. The local table is discarded once the combo is filled.
void TFFichaMem2::fillCongregations()
{
    db::Table congregations(m_dm.database(), QStringLiteral("TbIgr2"));
    congregations.setOrder({QStringLiteral("Igreja")});
    congregations.open();
    for (int row = 0; row < congregations.recordCount(); ++row)
        m_igreja->addItem(congregations.displayTextAt(row, QStringLiteral("Igreja")),
                          congregations.valueAt(row, QStringLiteral("Reg2")));
    // Starts with no congregation, so search asks for one before filtering.
    m_igreja->setCurrentIndex(-1);
}

// Each kind carries its CdMem as data, which search compares against the member's Membro field.
void TFFichaMem2::fillKinds()
{
    for (int row = 0; row < m_dm.TbMem.recordCount(); ++row)
        m_membros->addItem(m_dm.TbMem.displayTextAt(row, QStringLiteral("Membro")),
                           m_dm.TbMem.valueAt(row, QStringLiteral("CdMem")));
    m_membros->setCurrentIndex(-1);
}

void TFFichaMem2::search()
{
    if (m_igreja->currentIndex() < 0) {
        ui::dialogs().information(QStringLiteral("Qual igreja deseja pesquisar?"));
        m_igreja->setFocus();
        return;
    }
    if (!m_todos->isChecked() && m_membros->currentIndex() < 0) {
        ui::dialogs().information(QStringLiteral("Defina a forma de cadastro!"));
        m_membros->setFocus();
        return;
    }
    // The kind is a number; it is compared as one, never pasted into the statement as text.
    db::Filter filter = db::Filter::eq(QStringLiteral("CodIgr"), m_igreja->currentData().toInt());
    if (!m_todos->isChecked())
        filter = filter && db::Filter::eq(QStringLiteral("Membro"), m_membros->currentData().toInt());
    const bool found = ui::runDbAction([&] {
        m_members.setFilter(filter);
        if (!m_members.isActive())
            m_members.open();
        m_members.first();
    });
    // After a failure the button stays enabled so the search can be retried.
    if (found)
        m_pesquisar->setEnabled(false);
}

report::RenderedDocument TFFichaMem2::document()
{
    MemberBlocks::Congregation c;
    c.logo = datastore::ChurchHeader::church(m_dm.database()).logo;
    // With no congregation chosen, reg2 is 0 and only the church logo goes into the header.
    const int reg2 = m_igreja->currentIndex() < 0 ? 0 : m_igreja->currentData().toInt();
    if (reg2 > 0) {
        db::Table congregation(m_dm.database(), QStringLiteral("TbIgr2"));
        congregation.setFilter(db::Filter::eq(QStringLiteral("Reg2"), reg2));
        // Bairr_o and Cidad_e, read below, come from these place lookups on CdBairro and CdCidade.
        datastore::addPlaceLookups(congregation, QStringLiteral("CdBairro"), QStringLiteral("CdCidade"),
                                   datastore::kMarkedPlaceNames);
        congregation.open();
        if (!congregation.isEmpty()) {
            c.igreja = congregation.asString(QStringLiteral("Igreja"));
            c.endereco = congregation.asString(QStringLiteral("Endereco"));
            c.bairro = congregation.asString(QStringLiteral("Bairr_o"));
            c.cidade = congregation.asString(QStringLiteral("Cidad_e"));
            c.uf = congregation.asString(QStringLiteral("U_F"));
            c.cep = congregation.asString(QStringLiteral("Cep"));
        }
    }
    // Before the first search the table is closed, so an empty row source is used and only the
    // header is rendered.
    if (!m_members.isActive())
        return MemberBlocks::document(c, report::MemoryRowSource({}, {}), os::clock().now());
    return MemberBlocks::document(c, report::DataSetRowSource(m_members), os::clock().now());
}

} // namespace letters
