/*
 * Phone book of a congregation's contacts over TbAgFon, restricted to the selected congregation
 * and listed by name or by register number. The constructor opens the table, then buildToolbar()
 * and buildFields() create the buttons and edit boxes. The final setup steps (focus target,
 * browse-only list, initial order) need those widgets, so they come last. Changing the order and
 * printing are both refused while a row is being edited. The report menu hands the table and the
 * congregation code to TFPrintAgFon in the simple or the detailed format.
 */
#include "TFAgFon.h"

#include "TFPrintAgFon.h"
#include "forms/CongregationScope.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "forms/RegisterToolbar.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

namespace {

const QString kNome = QStringLiteral("Nome");
const QString kRegistro = QStringLiteral("Registro");

// The order buttons read as captions, not pictures.
QToolButton* orderButton(forms::RegisterToolbar* bar, const QString& hint, const QString& caption, const char* name)
{
    // The icon only satisfies addToolButton. The text-only style hides it, and the bold caption is
    // what shows.
    QToolButton* b = bar->addToolButton(hint, name, QStyle::SP_ArrowDown);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont bold = b->font();
    bold.setBold(true);
    b->setFont(bold);
    return b;
}

void markOrder(QToolButton* button, bool inForce)
{
    // Each call starts from the parent's palette, so a button whose order is no longer in force
    // goes back to normal text instead of staying red.
    QPalette p = button->parentWidget()->palette();
    if (inForce)
        p.setColor(QPalette::ButtonText, Qt::red);
    button->setPalette(p);
}

} // namespace

TFAgFon::TFAgFon(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_contatos(dm.database(), QStringLiteral("TbAgFon"), this)
{
    setObjectName(QStringLiteral("TFAgFon"));
    setWindowTitle(QStringLiteral("Agenda de Telefones"));
    resize(640, 560);
    // The form is centred on an 800 px width and placed 90 px from the top; a 640 px form lands at
    // x = 80.
    move((800 - width()) / 2, 90);

    m_selector = new forms::LookupIgreja(dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setMinimumWidth(260);
    m_scope = new forms::CongregationScope(this, m_selector);
    m_scope->setNoCongregationMessage(QStringLiteral("Defina a igreja para cadastro!"));
    // Name order is set before the table opens, so the first load is already alphabetical.
    m_contatos.setOrder({kNome});
    m_scope->restrictTable(m_contatos, QStringLiteral("CdIgr2"));
    ui::runDbAction([this] { m_contatos.open(); });

    auto* top = new QHBoxLayout;
    auto* igreja = new QLabel(QStringLiteral("Igreja"), this);
    igreja->setBuddy(m_selector);
    top->addWidget(igreja);
    top->addWidget(m_selector, 1);

    m_navigator = ui::DbNavigator::moving(&m_contatos, this);
    m_grid = new ui::DbGrid(&m_contatos, {{kRegistro, kRegistro}, {kNome, kNome}}, this);
    m_grid->setObjectName(QStringLiteral("contatosGrid"));
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addLayout(top);
    layout->addWidget(buildFields());
    layout->addWidget(m_navigator, 0, Qt::AlignLeft);
    layout->addWidget(m_grid, 1);

    // These need widgets made by buildToolbar() and buildFields() above, so they must follow the
    // layout code.
    m_toolbar->setFocusTarget(m_nome);
    m_toolbar->setEditNeedsRow(true);
    m_toolbar->setBrowseOnly({m_navigator, m_report, m_byName, m_byCode});
    // Repeats the name order already in force, mainly to paint the "Nom" button red at start.
    setOrder(Order::Nome);
}

TFAgFon::~TFAgFon()
{
    m_contatos.close();
}

QWidget* TFAgFon::buildToolbar()
{
    m_toolbar = new forms::RegisterToolbar(this, &m_contatos);
    m_report =
        m_toolbar->addToolButton(QStringLiteral("Relatório"), "relatorioButton", QStyle::SP_FileDialogDetailedView);
    // With InstantPopup a click opens the Simples/Detalhes menu directly, since the button has no
    // action of its own.
    m_report->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_report);
    menu->setObjectName(QStringLiteral("relatorioMenu"));
    QAction* simples = menu->addAction(QStringLiteral("Simples"));
    simples->setObjectName(QStringLiteral("simplesAction"));
    QAction* detalhes = menu->addAction(QStringLiteral("Detalhes"));
    detalhes->setObjectName(QStringLiteral("detalhesAction"));
    connect(simples, &QAction::triggered, this, [this] { print(false); });
    connect(detalhes, &QAction::triggered, this, [this] { print(true); });
    m_report->setMenu(menu);

    m_byName = orderButton(m_toolbar, QStringLiteral("Ordem alfabética"), QStringLiteral("Nom"), "nomButton");
    m_byCode = orderButton(m_toolbar, QStringLiteral("Ordem de Registro"), QStringLiteral("Reg"), "regButton");
    connect(m_byName, &QToolButton::clicked, this, [this] { setOrder(Order::Nome); });
    connect(m_byCode, &QToolButton::clicked, this, [this] { setOrder(Order::Registro); });
    QToolButton* sair = m_toolbar->addToolButton(QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(sair, &QToolButton::clicked, this, &QDialog::close);
    return m_toolbar;
}

QWidget* TFAgFon::buildFields()
{
    auto* page = new QWidget(this);
    forms::FormBuilder b(m_dm, m_contatos, page, forms::FormBuilder::Captions::Over, 4);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    b.shown(kRegistro, kRegistro)->setMaximumWidth(90);
    m_nome = b.field(kNome, kNome, 3);
    b.field(QStringLiteral("Endereco"), QStringLiteral("Endereco"), 2);
    b.field(QStringLiteral("Bairro"), QStringLiteral("Bairro"), 2);
    b.field(QStringLiteral("Cidade"), QStringLiteral("Cidade"), 2);
    b.field(QStringLiteral("Uf"), QStringLiteral("UF"))->setMaximumWidth(50);
    b.newLine();
    // Builds three phone/place pairs, Fone1/Local1 to Fone3/Local3. All three place boxes carry
    // the same caption, "Local".
    for (const char* n : {"1", "2", "3"}) {
        const QString number = QString::fromLatin1(n);
        b.field(QStringLiteral("Fone") + number, QStringLiteral("Fone") + number);
        b.field(QStringLiteral("Local") + number, QStringLiteral("Local"));
    }
    b.newLine();
    b.field(QStringLiteral("Email1"), QStringLiteral("Email1"), 2);
    b.field(QStringLiteral("Email2"), QStringLiteral("Email2"), 2);
    return page;
}

void TFAgFon::setOrder(Order order)
{
    // While a row is being edited the order and the button colours stay as they are.
    if (m_contatos.isEditing())
        return;
    const bool done =
        ui::runDbAction([&] { m_contatos.setOrder(QStringList{order == Order::Nome ? kNome : kRegistro}); });
    // m_order and the colours change only when the re-sort succeeded, so a failed setOrder leaves
    // the old order shown.
    if (!done)
        return;
    m_order = order;
    markOrder(m_byName, order == Order::Nome);
    markOrder(m_byCode, order == Order::Registro);
}

void TFAgFon::print(bool details)
{
    if (m_contatos.isEditing())
        return;
    // Prints the contacts of the congregation currently chosen in the scope, in the format picked
    // from the menu.
    TFPrintAgFon::preview(m_dm.database(), m_contatos, m_scope->code(),
                          details ? TFPrintAgFon::Format::Detalhes : TFPrintAgFon::Format::Simples, this);
}

} // namespace agenda
