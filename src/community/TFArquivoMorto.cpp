#include "TFArquivoMorto.h"

#include "TFPrintArqMor.h"
#include "datastore/MemberLookups.h"
#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace community {

namespace {

const QString Registro = QStringLiteral("Registro");

} // namespace

TFArquivoMorto::TFArquivoMorto(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_members(dm.database(), QStringLiteral("TbCad"), this),
      m_ministries(dm.database(), QStringLiteral("TbEclesi"), this),
      m_familyLink(dm.database(), QStringLiteral("TbGrFam"), this),
      m_familyMembers(dm.database(), QStringLiteral("TbGrFam"), this)
{
    setObjectName(QStringLiteral("TFArquivoMorto"));
    setWindowTitle(QStringLiteral("Consulta Arquivo Morto"));

    m_members.setReadOnly(true);
    m_members.setOrder({QStringLiteral("Nome")});
    // Until a congregation is applied, the filter is built for code 0 and a null reason, which
    // means every reason.
    m_members.setFilter(TFPrintArqMor::selection(0, {}));
    datastore::addMemberLookups(m_members);
    m_ministries.setReadOnly(true);
    // Each TbEclesi row whose CdMembro equals the current member's Registro follows that member.
    m_ministries.setMasterLink(&m_members, {Registro}, {QStringLiteral("CdMembro")});
    datastore::addParticipationLookups(m_ministries);
    // Starts with the inactive rows, matching the "Ministérios Anteriores" radio that is checked
    // by default.
    m_ministries.setFilter(db::Filter::eq(QStringLiteral("Ativo"), false));
    m_familyLink.setReadOnly(true);
    // Two-step family chain: m_familyLink holds the member's own TbGrFam row (RegMem = Registro),
    // and m_familyMembers holds every TbGrFam row with that row's CodFam. The Família tab
    // therefore lists the whole family, the member included. Nome is looked up by RegMem in the
    // whole TbCad.
    m_familyLink.setMasterLink(&m_members, {Registro}, {QStringLiteral("RegMem")});
    m_familyMembers.setReadOnly(true);
    m_familyMembers.setIndexName(QStringLiteral("Is_CodFam"));
    m_familyMembers.setMasterLink(&m_familyLink, {QStringLiteral("CodFam")}, {QStringLiteral("CodFam")});
    m_familyMembers.addLookup(QStringLiteral("Nome"), QStringLiteral("RegMem"), QStringLiteral("TbCad"), Registro,
                              QStringLiteral("Nome"));
    // Each master is opened before the tables linked to it.
    ui::runDbAction([this] {
        m_members.open();
        m_ministries.open();
        m_familyLink.open();
        m_familyMembers.open();
    });

    auto* top = buildTop();
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pages"));
    const auto page = [tabs](const QString& caption, const char* name) {
        auto* w = new QWidget(tabs);
        w->setObjectName(QLatin1String(name));
        tabs->addTab(w, caption);
        return w;
    };
    buildGerais(page(QStringLiteral("Dados &Gerais"), "geraisPage"));
    buildPessoais(page(QStringLiteral("Dados &Pessoais"), "pessoaisPage"));
    buildLista(page(QStringLiteral("&Lista de Membros"), "listaPage"));
    buildEclesiasticos(page(QStringLiteral("Dados &Eclesiásticos"), "eclesiasticosPage"));
    buildMinisterios(page(QStringLiteral("Minsitérios e Cargos"), "ministeriosPage"));
    buildHistorico(page(QStringLiteral("&Histórico"), "historicoPage"));
    buildFamilia(page(QStringLiteral("&Familia"), "familiaPage"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(tabs, 1);

    // Created after buildTop made m_selector and the pages made m_churchPhone: applying a
    // congregation calls restrict, which writes to m_churchPhone through showCongregationPhone.
    m_scope = new forms::CongregationScope(this, m_selector);
    // Applying a congregation refilters at once, using the reason of the last completed search
    // rather than the combo's current choice.
    m_scope->onApply([this](int reg2) { restrict(reg2); });
    connect(m_selector, &forms::LookupIgreja::picked, this, &TFArquivoMorto::searchNeeded);
    // The title follows the current row on scrolls and on resets, and is blank when no member
    // matches.
    connect(&m_members, &db::DataSet::scrolled, this,
            [this] { m_title->setText(m_members.isEmpty() ? QString() : m_members.asString(QStringLiteral("Nome"))); });
    connect(&m_members, &db::DataSet::rowsReset, this,
            [this] { m_title->setText(m_members.isEmpty() ? QString() : m_members.asString(QStringLiteral("Nome"))); });
    setMinimumSize(900, 600);
}

// Closes the detail tables before their masters, the reverse of the opening order.
TFArquivoMorto::~TFArquivoMorto()
{
    m_familyMembers.close();
    m_familyLink.close();
    m_ministries.close();
    m_members.close();
}

QWidget* TFArquivoMorto::buildTop()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* reasonCaption = new QLabel(QStringLiteral("Motivo:"), box);
    m_reason = new QComboBox(box);
    m_reason->setObjectName(QStringLiteral("motivoCombo"));
    m_reason->setAccessibleName(QStringLiteral("Motivo:"));
    reasonCaption->setBuddy(m_reason);
    // The reason list is read once from TbRem, sorted by Remocao. Each item shows Remocao and
    // carries CodRem as its data, which search stores in m_searchedReason.
    ui::runDbAction([this] {
        db::Table reasons(m_dm.database(), QStringLiteral("TbRem"));
        reasons.setReadOnly(true);
        reasons.setOrder({QStringLiteral("Remocao")});
        reasons.open();
        for (int row = 0; row < reasons.recordCount(); ++row)
            m_reason->addItem(reasons.valueAt(row, QStringLiteral("Remocao")).toString(),
                              reasons.valueAt(row, QStringLiteral("CodRem")));
    });
    m_reason->setCurrentIndex(-1);
    m_reason->setEnabled(false);
    // activated fires only on a user's choice, so filling the box above does not mark the list
    // stale.
    connect(m_reason, &QComboBox::activated, this, &TFArquivoMorto::searchNeeded);

    m_all = new QCheckBox(QStringLiteral("Todos"), box);
    m_all->setObjectName(QStringLiteral("todosCheck"));
    m_all->setChecked(true);
    connect(m_all, &QCheckBox::toggled, this, [this](bool all) {
        m_reason->setEnabled(!all);
        searchNeeded();
    });

    auto* bar = new QToolBar(box);
    bar->setObjectName(QStringLiteral("toolBar"));
    m_searchButton =
        forms::addToolButton(bar, QStringLiteral("&Pesquisa"), "pesquisaButton", QStyle::SP_FileDialogContentsView);
    m_searchButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Stays disabled until searchNeeded reports a changed choice.
    m_searchButton->setEnabled(false);
    m_printButton =
        forms::addToolButton(bar, QStringLiteral("I&mprimir"), "imprimirButton", QStyle::SP_FileDialogDetailedView);
    m_printButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QToolButton* close =
        forms::addToolButton(bar, QStringLiteral("Fechar"), "fecharButton", QStyle::SP_DialogCloseButton);
    connect(m_searchButton, &QToolButton::clicked, this, &TFArquivoMorto::search);
    connect(m_printButton, &QToolButton::clicked, this, &TFArquivoMorto::print);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    m_selector = new forms::LookupIgreja(m_dm, box);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setAccessibleName(QStringLiteral("Igreja"));
    auto* igrejaCaption = new QLabel(QStringLiteral("Igreja"), box);
    igrejaCaption->setBuddy(m_selector);

    m_count = new QLineEdit(box);
    m_count->setObjectName(QStringLiteral("contagemEdit"));
    m_count->setReadOnly(true);
    m_count->setFocusPolicy(Qt::NoFocus);
    m_count->setMaximumWidth(80);
    m_count->setAlignment(Qt::AlignRight);

    m_title = new QLabel(box);
    m_title->setObjectName(QStringLiteral("nomeLabel"));
    QFont font = m_title->font();
    font.setPointSize(font.pointSize() + 5);
    font.setBold(true);
    m_title->setFont(font);
    m_title->setStyleSheet(QStringLiteral("color: #b00020;")); // removed members show in red, as in the registry

    grid->addWidget(reasonCaption, 0, 0);
    grid->addWidget(m_reason, 0, 1);
    grid->addWidget(m_all, 0, 2);
    grid->addWidget(bar, 0, 3);
    grid->addWidget(igrejaCaption, 1, 0);
    grid->addWidget(m_selector, 1, 1, 1, 2);
    grid->addWidget(m_count, 1, 3, Qt::AlignLeft);
    grid->addWidget(m_title, 2, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    return box;
}

// Uses m_searchedReason, not the combo, so the list and count match what print will produce for
// the same congregation.
void TFArquivoMorto::restrict(int reg2)
{
    m_members.setFilter(TFPrintArqMor::selection(reg2, m_searchedReason));
    showCount();
    showCongregationPhone();
}

void TFArquivoMorto::searchNeeded()
{
    m_searchButton->setEnabled(true);
    m_printButton->setEnabled(false);
}

void TFArquivoMorto::showCount()
{
    // The count is zero-padded to six digits: 42 rows show as 000042.
    m_count->setText(QStringLiteral("%1").arg(m_members.recordCount(), 6, 10, QLatin1Char('0')));
}

void TFArquivoMorto::showCongregationPhone()
{
    QVariant phone;
    // A code of 0 or below means no congregation; phone stays null and the field is cleared.
    if (m_scope->code() > 0)
        ui::runDbAction([&] {
            phone = m_dm.database().lookup(QStringLiteral("TbIgr2"), QStringLiteral("Reg2"), m_scope->code(),
                                           QStringLiteral("IgrejaFone"));
        });
    m_churchPhone->setText(phone.toString());
}

void TFArquivoMorto::search()
{
    // The congregation is checked before the reason, and each refusal moves focus to the box that
    // needs a choice.
    if (m_scope->code() <= 0) {
        ui::dialogs().information(QStringLiteral("Ops! Qual a igreja ?"));
        m_selector->setFocus();
        return;
    }
    if (!m_all->isChecked() && m_reason->currentIndex() < 0) {
        ui::dialogs().information(QStringLiteral("Hum! Qual o motivo?"));
        m_reason->setFocus();
        return;
    }
    // Null stands for every reason; it is stored before refiltering so that restrict and a later
    // print both use it.
    m_searchedReason = m_all->isChecked() ? QVariant() : m_reason->currentData();
    // When refiltering fails, the buttons keep their state, so Pesquisa stays available and print
    // stays off.
    if (!ui::runDbAction([this] { restrict(m_scope->code()); }))
        return;
    m_searchButton->setEnabled(false);
    m_printButton->setEnabled(true);
}

void TFArquivoMorto::print()
{
    // The empty check uses the rows on screen, but the report is built from the congregation code
    // and the stored reason, not from m_members.
    if (m_members.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registro para impressão!"));
        return;
    }
    report::RenderedDocument doc;
    // The preview opens only when building the document succeeded.
    if (ui::runDbAction([&] {
            doc = TFPrintArqMor::document(m_dm.database(), m_scope->code(), m_searchedReason, os::clock().now());
        }))
        report::preview(doc, this);
}

void TFArquivoMorto::searchName(const QString& text)
{
    // Clearing the box leaves the current member where it is.
    if (!text.isEmpty())
        ui::runDbAction([&] { m_members.locate(QStringLiteral("Nome"), text, {true, true}); });
}

} // namespace community
