#include "TFRSituacao.h"

#include "forms/TDm.h"
#include "platform/ui/DbAction.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

const QString kCdSitu = QStringLiteral("CdSitu");
const QString kSituacao = QStringLiteral("Situacao");

db::Filter anySituation()
{
    return db::Filter::notNull(kCdSitu);
}

} // namespace

TFRSituacao::TFRSituacao(forms::TDm& dm, QWidget* parent)
    : MemberReportScreen(dm, QStringLiteral("TFRSituacao"), QStringLiteral("Relatório - Situação do Membro"), parent),
      m_situacoes(dm.database(), QStringLiteral("TbSituc"))
{
    // The lookup adds a Situacao field, read from TbSituc where CodSitu equals the member's
    // CdSitu; the grid and the report column show this text.
    m_members.addLookup(kSituacao, kCdSitu, QStringLiteral("TbSituc"), QStringLiteral("CodSitu"), kSituacao);
    m_situacoes.setReadOnly(true);
    m_situacoes.setOrder({kSituacao});
    // The result of runDbAction is not checked here: the screen is built either way.
    ui::runDbAction([this] { m_situacoes.open(); });

    QHBoxLayout* top = buildCongregationRow(QStringLiteral("Igreja"), false);
    m_situacoesGrid = new ui::DbGrid(&m_situacoes, {{kSituacao, QStringLiteral("Situação")}}, this);
    m_situacoesGrid->setObjectName(QStringLiteral("situacoesGrid"));
    m_situacoesGrid->setFixedWidth(230);
    // The filter lets eventFilter see the grid's focus events.
    m_situacoesGrid->installEventFilter(this);
    connect(m_situacoesGrid, &QAbstractItemView::clicked, this, &TFRSituacao::situationClicked);

    QHBoxLayout* radios = buildStatusRadios();
    connect(m_todos, &QRadioButton::clicked, this, &TFRSituacao::showAll);
    connect(m_indefinidos, &QRadioButton::clicked, this, &TFRSituacao::showUndefined);

    auto* etiquetas = new QPushButton(QStringLiteral("Imprimir Etiquetas"), this);
    etiquetas->setObjectName(QStringLiteral("etiquetasButton"));
    auto* relatorio = new QPushButton(QStringLiteral("Imprimir Relatório"), this);
    relatorio->setObjectName(QStringLiteral("relatorioButton"));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("sairButton"));
    connect(etiquetas, &QPushButton::clicked, this, [this] { previewDocument([this] { return labelDocument(); }); });
    connect(relatorio, &QPushButton::clicked, this, &TFRSituacao::printReport);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(m_situacoesGrid, 1);
    left->addLayout(radios);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(buildGrid({{QStringLiteral("Registro"), QStringLiteral("Registro")},
                                 {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                 {kSituacao, QStringLiteral("Situação")},
                                 {QStringLiteral("Fone"), QStringLiteral("Fone")},
                                 {QStringLiteral("Celular"), QStringLiteral("Celular")}}),
                      1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buildCounter(QStringLiteral("  Registro")));
    buttons->addStretch(1);
    for (QPushButton* b : {etiquetas, relatorio, sair})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    setMinimumSize(860, 520);

    // Opening lists the members that have a situation, as "Todos" does, and says so.
    m_todos->setChecked(true);
    select(anySituation());
}

TFRSituacao::~TFRSituacao()
{
    m_situacoes.close();
}

bool TFRSituacao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_situacoesGrid && event->type() == QEvent::FocusIn)
        clearStatusRadios();
    return MemberReportScreen::eventFilter(watched, event);
}

void TFRSituacao::situationClicked()
{
    // With no situations there is no current row to read, so the selection and header stay as they
    // were.
    if (m_situacoes.isEmpty())
        return;
    clearStatusRadios();
    // The name is kept for the report header, which reads it only when neither radio is ticked.
    m_situacao = m_situacoes.asString(kSituacao);
    // The filter uses the table's current row, so the header name and the selected code come from
    // the same row.
    select(db::Filter::eq(kCdSitu, m_situacoes.value(QStringLiteral("CodSitu"))));
}

void TFRSituacao::showAll()
{
    // The radio is ticked here as well, so calling showAll directly leaves the same state as a
    // click.
    m_todos->setChecked(true);
    select(anySituation());
}

void TFRSituacao::showUndefined()
{
    m_indefinidos->setChecked(true);
    select(db::Filter::eq(kCdSitu, 0));
}

void TFRSituacao::printReport()
{
    // When refuseEmpty reports no rows, nothing is previewed.
    if (refuseEmpty(QStringLiteral("Não há registros para impressão!")))
        return;
    previewDocument([this] { return reportDocument(); });
}

report::RenderedDocument TFRSituacao::reportDocument() const
{
    // With either radio the rows can hold different situations, so a Situação column is added; for
    // one clicked situation the subtitle already names it.
    const bool byStatus = m_todos->isChecked() || m_indefinidos->isChecked();
    report::Listing l = listing(QStringLiteral("Secretaria de Igrejas - Situação de Membros"));
    // Example: after a situation row is clicked both radios are clear, so the subtitle is
    // "Situação: " followed by the name stored in m_situacao.
    const QString value = m_todos->isChecked()         ? QStringLiteral("Todos")
                          : m_indefinidos->isChecked() ? QStringLiteral("?? Indefindos")
                                                       : m_situacao;
    l.subtitles = {QStringLiteral("Situação: ") + value};
    l.columns = {{QStringLiteral("Registro"), 16, QStringLiteral("Registro"), report::Align::Right},
                 {QStringLiteral("Nome"), 52, QStringLiteral("Nome")}};
    if (byStatus)
        l.columns.append({kSituacao, 26, QStringLiteral("Situação")});
    // The address comes last, with width 0 unlike the fixed widths before it.
    l.columns += {{QStringLiteral("Fone"), 22, QStringLiteral("Fone")},
                  {QStringLiteral("Celular"), 22, QStringLiteral("Celular")},
                  {QStringLiteral("Endereco"), 0, QStringLiteral("Endereço")}};
    return layout(l);
}

} // namespace reports
