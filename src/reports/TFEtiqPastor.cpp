/*
 * Lists pastors from the read-only TbPastor table, in name order and with neighbourhood and city
 * lookups, and prints their address labels. pesquisa parses the typed codes, filters on the active
 * or inactive status plus an optional IN list of codes, opens the table and moves to its first
 * row. Switching the status or entering the codes box closes the table, so the grid is empty until
 * the next search. print gathers the current pastor's code or every listed code and passes them to
 * TFPrintPastor's preview.
 */
#include "TFEtiqPastor.h"

#include "churches/TFPrintPastor.h"
#include "datastore/PlaceLookups.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace reports {

namespace {

const QString kCodPastor = QStringLiteral("CodPastor");
using Nav = ui::DbNavigator::Button;

// The first button starts checked, so each group always has a choice.
QGroupBox* choice(QWidget* parent, const QString& title, QRadioButton* first, QRadioButton* second)
{
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    row->addWidget(first);
    row->addWidget(second);
    first->setChecked(true);
    return box;
}

} // namespace

TFEtiqPastor::TFEtiqPastor(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_pastores(dm.database(), QStringLiteral("TbPastor"))
{
    setObjectName(QStringLiteral("TFEtiqPastor"));
    setWindowTitle(QStringLiteral("Etiqeta Pastoral"));
    m_pastores.setReadOnly(true);
    m_pastores.setOrder({QStringLiteral("Nome")});
    datastore::addPlaceLookups(m_pastores, QStringLiteral("CdBairro"), QStringLiteral("CdCidade"));

    m_ativos = new QRadioButton(QStringLiteral("Ativos"), this);
    m_ativos->setObjectName(QStringLiteral("ativosRadio"));
    auto* inativos = new QRadioButton(QStringLiteral("Inativos"), this);
    inativos->setObjectName(QStringLiteral("inativosRadio"));
    QGroupBox* status = choice(this, QStringLiteral(" Pastores "), m_ativos, inativos);
    // Only m_ativos needs the connection: switching either way toggles it, so the listing never
    // shows the status that is not ticked.
    connect(m_ativos, &QRadioButton::toggled, this, &TFEtiqPastor::closeSelection);

    m_codigos = new QLineEdit(this);
    m_codigos->setObjectName(QStringLiteral("codigosEdit"));
    m_codigos->setToolTip(QStringLiteral("Ex: 1,2,3"));
    // The validator admits only digits and commas, which still lets "1,,3" or "1,3," through;
    // parseCodes rejects those.
    m_codigos->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this));
    // Focus on the codes box is caught in eventFilter.
    m_codigos->installEventFilter(this);
    auto* codes = new QGroupBox(QStringLiteral(" Cod: Ex.:1,3,7 "), this);
    (new QHBoxLayout(codes))->addWidget(m_codigos);

    auto* pesquisa = new QPushButton(QStringLiteral("  Pesquisa"), this);
    pesquisa->setObjectName(QStringLiteral("pesquisaButton"));
    connect(pesquisa, &QPushButton::clicked, this, &TFEtiqPastor::pesquisa);

    auto* grid = new ui::DbGrid(&m_pastores,
                                {{kCodPastor, QStringLiteral("Cod")},
                                 {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                 {QStringLiteral("Endereco"), QStringLiteral("Endereco")},
                                 {QStringLiteral("Bairro"), QStringLiteral("Bairro")},
                                 {QStringLiteral("Cidade"), QStringLiteral("Cidade")},
                                 {QStringLiteral("UF"), QStringLiteral("UF")},
                                 {QStringLiteral("Cep"), QStringLiteral("Cep")}},
                                this);
    grid->setObjectName(QStringLiteral("pastoresGrid"));
    auto* navigator = new ui::DbNavigator(&m_pastores, {Nav::First, Nav::Prior, Nav::Next, Nav::Last}, this);
    navigator->setObjectName(QStringLiteral("navigator"));

    m_atual = new QRadioButton(QStringLiteral("Atual"), this);
    m_atual->setObjectName(QStringLiteral("atualRadio"));
    auto* todos = new QRadioButton(QStringLiteral("Todos"), this);
    todos->setObjectName(QStringLiteral("todosRadio"));
    QGroupBox* which = choice(this, QStringLiteral(" Imprimir Registro "), m_atual, todos);
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("imprimirButton"));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("sairButton"));
    connect(imprimir, &QPushButton::clicked, this, &TFEtiqPastor::print);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(status);
    top->addWidget(codes, 1);
    top->addWidget(pesquisa, 0, Qt::AlignBottom);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(navigator);
    bottom->addStretch(1);
    bottom->addWidget(which);
    bottom->addWidget(imprimir, 0, Qt::AlignBottom);
    bottom->addWidget(sair, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    setMinimumSize(820, 480);
}

TFEtiqPastor::~TFEtiqPastor()
{
    // The table is closed when the window goes away.
    m_pastores.close();
}

bool TFEtiqPastor::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the codes box closes the selection; the event is still passed on to the base
    // filter.
    if (watched == m_codigos && event->type() == QEvent::FocusIn)
        closeSelection();
    return ui::Form::eventFilter(watched, event);
}

void TFEtiqPastor::closeSelection()
{
    m_pastores.close();
}

std::optional<QList<int>> TFEtiqPastor::parseCodes(const QString& text)
{
    QList<int> codes;
    // Empty text means no restriction by code: an empty list, not a failure.
    if (text.isEmpty())
        return codes;
    // "1,3," splits into "1", "3" and ""; the empty item fails toInt and the whole text is
    // refused.
    for (const QString& item : text.split(u',')) {
        bool ok = false;
        const int code = item.toInt(&ok);
        if (!ok)
            return std::nullopt;
        codes.append(code);
    }
    return codes;
}

void TFEtiqPastor::pesquisa()
{
    const std::optional<QList<int>> codes = parseCodes(m_codigos->text());
    if (!codes) {
        ui::dialogs().information(QStringLiteral("Verifique se tem virgula no fim da pesquisa!"));
        m_codigos->setFocus();
        return;
    }
    // The status filter always applies, and codes narrow it: "1,3" with Ativos ticked gives Ativo
    // = true and CodPastor in (1, 3).
    db::Filter where = db::Filter::eq(QStringLiteral("Ativo"), m_ativos->isChecked());
    if (!codes->isEmpty()) {
        QVariantList values;
        for (int code : *codes)
            values.append(code);
        where = where && db::Filter::in(kCodPastor, values);
    }
    // The filter is set first and the table reopened if closeSelection closed it; errors are
    // reported by runDbAction and leave the grid as it was.
    ui::runDbAction([&] {
        m_pastores.setFilter(where);
        if (!m_pastores.isActive())
            m_pastores.open();
        m_pastores.first();
    });
}

QList<int> TFEtiqPastor::codesToPrint() const
{
    QList<int> codes;
    // A closed or empty table gives no codes, and print then shows its message.
    if (!m_pastores.isActive() || m_pastores.isEmpty())
        return codes;
    // "Atual" labels only the row the grid is on.
    if (m_atual->isChecked())
        return {m_pastores.value(kCodPastor).toInt()};
    // Otherwise every row's code in table order, which is name order.
    for (int row = 0; row < m_pastores.recordCount(); ++row)
        codes.append(m_pastores.valueAt(row, kCodPastor).toInt());
    return codes;
}

void TFEtiqPastor::print()
{
    const QList<int> codes = codesToPrint();
    if (codes.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registros para impressão"));
        return;
    }
    churches::TFPrintPastor::preview(m_dm.database(), codes, this);
}

} // namespace reports
