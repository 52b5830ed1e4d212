#include "TFRAlteracao.h"

#include "forms/LookupIgreja.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

TFRAlteracao::TFRAlteracao(forms::TDm& dm, QWidget* parent)
    : MemberReportScreen(dm, QStringLiteral("TFRAlteracao"), QStringLiteral("Relatório Última Alteracao"), parent)
{
    QHBoxLayout* top = buildCongregationRow(QStringLiteral("Igreja"), false);
    m_membro = buildCodeCombo(QStringLiteral("membroCombo"), QStringLiteral("TbMemb"), QStringLiteral("CdMem"),
                              QStringLiteral("Membro"));
    m_todosMembros = new QCheckBox(QStringLiteral("Todos Membros"), this);
    m_todosMembros->setObjectName(QStringLiteral("todosMembrosCheck"));
    // Ticking the box disables the combo, so no single kind can be picked while all kinds are
    // asked for; unticking enables it again.
    connect(m_todosMembros, &QCheckBox::toggled, m_membro, &QWidget::setDisabled);
    auto* kind = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Membro"), this);
    caption->setBuddy(m_membro);
    kind->addWidget(caption);
    kind->addWidget(m_membro, 1);
    kind->addWidget(m_todosMembros);
    kind->addStretch(1);

    auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    pesquisar->setObjectName(QStringLiteral("pesquisarButton"));
    auto* visualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    visualizar->setObjectName(QStringLiteral("visualizarButton"));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("sairButton"));
    connect(pesquisar, &QPushButton::clicked, this, &TFRAlteracao::search);
    // The document is handed to previewDocument as a callable rather than built here.
    connect(visualizar, &QPushButton::clicked, this, [this] { previewDocument([this] { return reportDocument(); }); });
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {pesquisar, visualizar, sair})
        kind->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(kind);
    layout->addWidget(buildGrid({{QStringLiteral("Registro"), QStringLiteral("Registro")},
                                 {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                 {QStringLiteral("Alteracao"), QStringLiteral("Alteração")}}),
                      1);
    layout->addWidget(buildCounter(QStringLiteral("  Registros")), 0, Qt::AlignRight);
    setMinimumSize(680, 520);
}

void TFRAlteracao::search()
{
    // Congregation code 0 means none is chosen; the refusal puts the cursor back in the
    // congregation selector.
    if (congregation() == 0) {
        ui::dialogs().information(QStringLiteral("Qual Igreja que deseja pesquisar?"));
        m_selector->setFocus();
        return;
    }
    const bool allKinds = m_todosMembros->isChecked();
    // An index below 0 means the combo holds no current choice, which is only accepted when all
    // kinds are ticked.
    if (!allKinds && m_membro->currentIndex() < 0) {
        ui::dialogs().information(QStringLiteral("Que Cadastro deseja pesquisar?"));
        m_membro->setFocus();
        return;
    }
    // All kinds give an empty Filter; otherwise the Membro column must equal the chosen kind's
    // code, read from the combo item's data.
    select(allKinds ? db::Filter() : db::Filter::eq(QStringLiteral("Membro"), m_membro->currentData()));
}

report::RenderedDocument TFRAlteracao::reportDocument() const
{
    report::Listing l = listing(QStringLiteral("Secretaria de Igrejas - Listagem de Membros / Última Alteração"));
    // The subtitle reads the box and combo when the document is built, not their state at the last
    // search.
    l.subtitles = {QStringLiteral("Membro: ") +
                   (m_todosMembros->isChecked() ? QStringLiteral("Todos") : m_membro->currentText())};
    l.page.paper = QPageSize::Legal;
    l.detailColumns = 2;
    // Unlike the grid, the change date comes before the name and is printed as
    // day/month/four-digit year.
    l.columns = {{QStringLiteral("Registro"), 16, QStringLiteral("Registro"), report::Align::Right},
                 {QStringLiteral("Alteracao"), 20, QStringLiteral("Alteração"), report::Align::Left,
                  QStringLiteral("dd/MM/yyyy")},
                 {QStringLiteral("Nome"), 0, QStringLiteral("Nome")}};
    return layout(l);
}

} // namespace reports
