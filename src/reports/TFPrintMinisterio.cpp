#include "TFPrintMinisterio.h"

#include "forms/LookupIgreja.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

const QString kCodIgr = QStringLiteral("CodIgr");
const QString kCdMin = QStringLiteral("CdMin");
const QString kCargo = QStringLiteral("Cargo");
const QString kEmpty = QStringLiteral("Não há registros para impressão");

} // namespace

TFPrintMinisterio::TFPrintMinisterio(forms::TDm& dm, QWidget* parent)
    : MemberReportScreen(dm, QStringLiteral("TFPrintMinisterio"), QStringLiteral("Relatório por Ministérios"), parent)
{
    // Adds a Cargo field looked up in TbMinis1 through CdMin and CodMnt, which the grid and report
    // show as the ministry.
    m_members.addLookup(kCargo, kCdMin, QStringLiteral("TbMinis1"), QStringLiteral("CodMnt"),
                        QStringLiteral("Ministerio"));
    QHBoxLayout* top = buildCongregationRow(QStringLiteral("Igreja"), true);

    m_ministerioCombo = buildCodeCombo(QStringLiteral("ministerioCombo"), QStringLiteral("TbMinis1"),
                                       QStringLiteral("CodMnt"), QStringLiteral("Ministerio"));
    // The filter lets focus entering the combo clear the radios.
    m_ministerioCombo->installEventFilter(this);
    connect(m_ministerioCombo, &QComboBox::activated, this, &TFPrintMinisterio::ministryChosen);
    auto* caption = new QLabel(QStringLiteral("Ministério"), this);
    caption->setBuddy(m_ministerioCombo);
    auto* ministry = new QHBoxLayout;
    ministry->addWidget(caption);
    ministry->addWidget(m_ministerioCombo, 1);
    ministry->addLayout(buildStatusRadios());
    connect(m_todos, &QRadioButton::clicked, this, &TFPrintMinisterio::showAll);
    connect(m_indefinidos, &QRadioButton::clicked, this, &TFPrintMinisterio::showUndefined);

    auto* etiquetas = new QPushButton(QStringLiteral("Imprimir Etiquetas"), this);
    etiquetas->setObjectName(QStringLiteral("etiquetasButton"));
    auto* relatorios = new QPushButton(QStringLiteral("Imprimir Relatórios"), this);
    relatorios->setObjectName(QStringLiteral("relatoriosButton"));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("sairButton"));
    connect(etiquetas, &QPushButton::clicked, this, &TFPrintMinisterio::printLabels);
    connect(relatorios, &QPushButton::clicked, this, &TFPrintMinisterio::printReport);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buildCounter(QStringLiteral("  Registros")));
    buttons->addStretch(1);
    for (QPushButton* b : {etiquetas, relatorios, sair})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(ministry);
    layout->addWidget(buildGrid({{QStringLiteral("Registro"), QStringLiteral("Registro")},
                                 {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                 {kCargo, QStringLiteral("Ministério")},
                                 {QStringLiteral("Fone"), QStringLiteral("Fone")},
                                 {QStringLiteral("Celular"), QStringLiteral("Celular")}}),
                      1);
    layout->addLayout(buttons);
    setMinimumSize(800, 520);
}

// Every event is passed on, so clearing the radios on focus never swallows one.
bool TFPrintMinisterio::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ministerioCombo && event->type() == QEvent::FocusIn)
        clearStatusRadios();
    return MemberReportScreen::eventFilter(watched, event);
}

void TFPrintMinisterio::congregationChanged()
{
    clearStatusRadios();
    select(db::Filter::eq(kCodIgr, congregation()), {QStringLiteral("Registro")}, false);
}

// Focus goes to the congregation selector when neither "all" nor a congregation is set, since that
// choice is needed next.
void TFPrintMinisterio::allToggled()
{
    clearStatusRadios();
    // Nothing until a choice says which members: the congregation's code 0 matches no member.
    select(db::Filter::eq(kCodIgr, 0), {QStringLiteral("Registro")}, false);
    if (!allCongregations() && congregation() == 0)
        m_selector->setFocus();
}

// Returns true, after telling the user and focusing the selector, when neither "all" nor a
// congregation is set. Callers then stop and clear the radios.
bool TFPrintMinisterio::needsCongregation()
{
    if (allCongregations() || congregation() != 0)
        return false;
    ui::dialogs().information(QStringLiteral("Escolha a Igreja para consulta!"));
    m_selector->setFocus();
    return true;
}

// m_ministerio changes only when the selection succeeds, so the subtitle always names the rows
// shown.
void TFPrintMinisterio::selectWith(const db::Filter& where, const QString& ministerio)
{
    if (select(where))
        m_ministerio = ministerio;
}

void TFPrintMinisterio::showAll()
{
    if (needsCongregation()) {
        clearStatusRadios();
        return;
    }
    selectWith(db::Filter::notNull(QStringLiteral("CdCargo")), QStringLiteral("Todos"));
}

void TFPrintMinisterio::showUndefined()
{
    if (needsCongregation()) {
        clearStatusRadios();
        return;
    }
    // Members with ministry code 0 are the undefined ones.
    selectWith(db::Filter::eq(kCdMin, 0), QStringLiteral("Indefinidos ??"));
}

void TFPrintMinisterio::ministryChosen()
{
    // An index below 0 means no ministry is chosen yet.
    if (m_ministerioCombo->currentIndex() < 0 || needsCongregation())
        return;
    // The combo's item data holds the ministry code compared with CdMin.
    selectWith(db::Filter::eq(kCdMin, m_ministerioCombo->currentData()), m_ministerioCombo->currentText());
}

void TFPrintMinisterio::printReport()
{
    // refuseEmpty returns true when there is nothing to print, so nothing is laid out.
    if (refuseEmpty(kEmpty))
        return;
    previewDocument([this] { return reportDocument(); });
}

void TFPrintMinisterio::printLabels()
{
    if (refuseEmpty(kEmpty))
        return;
    previewDocument([this] { return labelDocument(); });
}

report::RenderedDocument TFPrintMinisterio::reportDocument() const
{
    // The subtitle names the ministry of the last successful selection, and the page is Letter.
    report::Listing l = listing(QStringLiteral("Secretaria de igrejas - Listagem de Membros / Ministérios"));
    l.subtitles = {QStringLiteral("Ministério: ") + m_ministerio};
    l.page.paper = QPageSize::Letter;
    l.columns = {{QStringLiteral("Registro"), 18, QStringLiteral("Registro"), report::Align::Right},
                 {QStringLiteral("Nome"), 0, QStringLiteral("Nome")},
                 {kCargo, 40, QStringLiteral("Cargo")},
                 {QStringLiteral("Fone"), 28, QStringLiteral("Telefone")},
                 {QStringLiteral("Celular"), 28, QStringLiteral("Celular")}};
    return layout(l);
}

} // namespace reports
