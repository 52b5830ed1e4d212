/*
 * The age screen sets an age range, sex, member kind and congregation over a grid bound to an
 * AgeList, and filters it through AgeSearch. search() checks the choices, stores the selection and
 * range in members, then calls reselect(). reselect() joins the selection with an age condition
 * for today's date and reloads the list in the order orderBy() last set. If the reload fails, the
 * previous state is put back. cancelRange() drops only the range, and m_selected keeps anything
 * from reloading before a search has succeeded. Editing any choice re-enables Pesquisa through
 * changed(), and a successful search disables it again.
 */
#include "TFIdade.h"

#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/os/Clock.h"
#include "platform/os/IniFile.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// Menu captions and order-label texts, indexed by the same item number that orderBy() and
// orderOf() take.
const char* const kOrderItems[] = {"Registro", "Nome", "Sexo", "Idade"};

// Maps an order item to the sort keys the list is selected with.
QVector<db::OrderItem> orderOf(int item)
{
    // Item 1 and any index outside 0–3 fall to the name order, which matches m_order's starting
    // value of 1.
    switch (item) {
    case 0:
        return {{QStringLiteral("Registro")}};
    case 2:
        // Sexo sorts by the sex letter, then by name within each sex.
        return {{QStringLiteral("Sx")}, {QStringLiteral("Nome")}};
    case 3:
        return {{QStringLiteral("DataNascimento"), true}}; // youngest first
    default:
        return {{QStringLiteral("Nome")}};
    }
}

} // namespace

// m_list is given the database and today's date when the window is built. Later reloads take a
// fresh date from os::clock() in reselect().
TFIdade::TFIdade(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_list(dm.database(), os::clock().today())
{
    setObjectName(QStringLiteral("TFIdade"));
    setWindowTitle(QStringLiteral("Consulta Por Idade"));

    // Each age box takes at most three digits, 0 to 999, and is sized to four zeros plus padding.
    // textEdited fires only on user edits, so filling a box from code does not re-enable Pesquisa.
    const auto ageBox = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(3);
        box->setValidator(new QIntValidator(0, 999, box));
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        connect(box, &QLineEdit::textEdited, this, &TFIdade::changed);
        return box;
    };
    m_inicio = ageBox("idadeInicioEdit");
    m_fim = ageBox("idadeFimEdit");
    m_sexo = new QComboBox(this);
    m_sexo->setObjectName(QStringLiteral("sexoCombo"));
    m_sexo->addItems({QStringLiteral("Masculino"), QStringLiteral("Feminino"), QStringLiteral("Todos")});
    // With no sex chosen, search() refuses with "Escolha o Sexo!" until the user picks one.
    m_sexo->setCurrentIndex(-1);
    m_membro = new forms::KindChooser(dm.database(), this);
    m_igreja = new forms::LookupIgreja(dm, this);
    m_igreja->setObjectName(QStringLiteral("igrejaCombo"));
    m_igreja->setMinimumContentsLength(20);
    m_todasIgrejas = new QCheckBox(QStringLiteral("Todas Igrejas"), this);
    m_todasIgrejas->setObjectName(QStringLiteral("todasIgrejasCheck"));
    m_atualizar = new QPushButton(QStringLiteral("Atualização da Idade"), this);
    m_atualizar->setObjectName(QStringLiteral("atualizarIdadeButton"));

    auto* choices = new QGridLayout;
    int column = 0;
    // Row 0 places label/control pairs left to right, and column, captured by reference, advances
    // by 2: Idade Inicio takes 0–1, Idade Fim 2–3, Sexo 4–5 and Membro 6–7. Row 1 puts its label
    // in column 0 with the control spanning 1–3, which leaves 4–5 for the checkbox and 6–7 for the
    // update button.
    const auto add = [&](const QString& caption, QWidget* control, int row) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        choices->addWidget(label, row, row == 0 ? column : 0);
        choices->addWidget(control, row, row == 0 ? column + 1 : 1, 1, row == 0 ? 1 : 3);
        if (row == 0)
            column += 2;
    };
    add(QStringLiteral("Idade Inicio"), m_inicio, 0);
    add(QStringLiteral("Idade Fim"), m_fim, 0);
    add(QStringLiteral("Sexo"), m_sexo, 0);
    add(QStringLiteral("Membro"), m_membro, 0);
    add(QStringLiteral("Igreja"), m_igreja, 1);
    choices->addWidget(m_todasIgrejas, 1, 4, 1, 2);
    choices->addWidget(m_atualizar, 1, 6, 1, 2);
    // Column 7 takes any extra width, so the choices stay packed to the left.
    choices->setColumnStretch(7, 1);

    // Each pair is a field name and its caption, and IdadeAnos holds the stored age.
    auto* grid = new ui::DbGrid(&m_list,
                                {{QStringLiteral("Registro"), QStringLiteral("Registro")},
                                 {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                 {QStringLiteral("DataNascimento"), QStringLiteral("Data Nascimento")},
                                 {QStringLiteral("Sx"), QStringLiteral("Sx")},
                                 {QStringLiteral("IdadeAnos"), QStringLiteral("Idade")}},
                                this);
    grid->setObjectName(QStringLiteral("membrosGrid"));
    grid->setMinimumHeight(260);
    grid->horizontalHeader()->setStretchLastSection(true);

    m_orderLabel = new QLabel(QStringLiteral("Ordem de dados: Nome"), this);
    m_orderLabel->setObjectName(QStringLiteral("ordemLabel"));
    m_searchLabel = new QLabel(QStringLiteral("Pesquisa"), this);
    m_searchLabel->setObjectName(QStringLiteral("pesquisaLabel"));
    m_lastUpdate = new QLabel(this);
    m_lastUpdate->setObjectName(QStringLiteral("ultimaAtualizacaoLabel"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_orderLabel);
    bottom->addSpacing(16);
    bottom->addWidget(m_searchLabel, 1);
    bottom->addWidget(m_lastUpdate);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTools());
    layout->addLayout(choices);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(820, 600);

    m_igreja->showCurrent();
    connect(m_sexo, &QComboBox::activated, this, &TFIdade::changed);
    connect(m_membro, &forms::KindChooser::chosen, this, &TFIdade::changed);
    connect(m_igreja, &forms::LookupIgreja::picked, this, &TFIdade::changed);
    // Ticking Todas Igrejas disables the congregation lookup, and search() then passes -1 in place
    // of its code.
    connect(m_todasIgrejas, &QCheckBox::toggled, this, [this](bool all) {
        m_igreja->setEnabled(!all);
        changed();
    });
    connect(m_atualizar, &QPushButton::clicked, this, &TFIdade::updateAges);
    // Shows the date of the last age update as soon as the window opens.
    showLastUpdate();
}

TFIdade::~TFIdade()
{
    m_list.close();
}

// Cancelar starts disabled because no range applies yet. The loop makes one order action per entry
// of kOrderItems, so item 3 becomes "ordemIdadeAction" and calls orderBy(3). Sair rejects the
// dialog.
QWidget* TFIdade::buildTools()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pesquisa =
        forms::addToolButton(bar, QStringLiteral("Pesquisa"), "pesquisaButton", QStyle::SP_FileDialogContentsView);
    m_cancelar = forms::addToolButton(bar, QStringLiteral("Cancelar"), "cancelarButton", QStyle::SP_DialogCancelButton);
    m_cancelar->setEnabled(false);
    QMenu* order = forms::addMenuButton(bar, QStringLiteral("Ordenar Dados"), "ordenarButton", QStyle::SP_ArrowDown,
                                        "ordenarMenu");
    for (int i = 0; i < 4; ++i) {
        QAction* a = order->addAction(QString::fromLatin1(kOrderItems[i]), this, [this, i] { orderBy(i); });
        a->setObjectName(QStringLiteral("ordem%1Action").arg(QString::fromLatin1(kOrderItems[i])));
    }
    QMenu* print = forms::addMenuButton(bar, QStringLiteral("Imprimir"), "imprimirButton",
                                        QStyle::SP_FileDialogDetailedView, "imprimirMenu");
    print->addAction(QStringLiteral("Simples"), this, &TFIdade::printSimple)
        ->setObjectName(QStringLiteral("simplesAction"));
    print->addAction(QStringLiteral("Detalhes"), this, &TFIdade::printDetails)
        ->setObjectName(QStringLiteral("detalhesAction"));
    QToolButton* sair = forms::addToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(m_pesquisa, &QToolButton::clicked, this, &TFIdade::search);
    connect(m_cancelar, &QToolButton::clicked, this, &TFIdade::cancelRange);
    connect(sair, &QToolButton::clicked, this, &QDialog::reject);
    return bar;
}

void TFIdade::changed()
{
    m_pesquisa->setEnabled(true);
}

// Shows the message, moves focus to the control at fault and returns false.
bool TFIdade::refuse(const QString& message, QWidget* control)
{
    ui::dialogs().information(message);
    control->setFocus(Qt::OtherFocusReason);
    return false;
}

int TFIdade::age(const QLineEdit* box) const
{
    return box->text().toInt(); // empty reads as 0
}

QString TFIdade::sexLetter() const
{
    switch (m_sexo->currentIndex()) {
    case 0:
        return QStringLiteral("M");
    case 1:
        return QStringLiteral("F");
    default:
        return {};
    }
}

// The checks run in order (congregation, range, sex, kind) and the first failure stops the search
// with its message. Two empty boxes read as 0 to 0 and pass. A start of 30 with an end of 20 is
// refused, with focus on the start box.
void TFIdade::search()
{
    if (!m_todasIgrejas->isChecked() && m_igreja->currentCode() <= 0) {
        refuse(QStringLiteral("Qual Igreja gostaria de pesquisar?!"), m_igreja);
        return;
    }
    const int from = age(m_inicio), to = age(m_fim);
    if (to < from) {
        refuse(QStringLiteral("Idande final menor que idade inicial!"), m_inicio);
        return;
    }
    if (m_sexo->currentIndex() < 0) {
        refuse(QStringLiteral("Escolha o Sexo!"), m_sexo);
        return;
    }
    if (m_membro->code() <= 0) {
        refuse(QStringLiteral("Escolha o tipo de membro!"), m_membro);
        return;
    }
    const db::Filter selection =
        AgeSearch::selection(m_membro->code(), m_todasIgrejas->isChecked() ? -1 : m_igreja->currentCode(), sexLetter());
    // The old selection and range are saved so that a failed reload leaves the screen exactly as
    // it was.
    const db::Filter previous = m_selection;
    const bool wasRanged = m_ranged;
    const int oldFrom = m_from, oldTo = m_to;
    m_selection = selection;
    m_ranged = true;
    m_from = from;
    m_to = to;
    if (!reselect()) {
        m_selection = previous;
        m_ranged = wasRanged;
        m_from = oldFrom;
        m_to = oldTo;
        return;
    }
    // These run only after a successful reload. The sex and kind captions kept here feed the
    // printout subtitles, and the label reads, for example, "Pesquisa: Idade de: 18 à 30 anos,
    // Sexo: Feminino, Membro: …".
    m_selected = true;
    m_searchSex = m_sexo->currentText();
    m_searchKind = m_membro->kindName();
    m_pesquisa->setEnabled(false);
    m_cancelar->setEnabled(true);
    m_searchLabel->setText(QStringLiteral("Pesquisa: Idade de: %1 à %2 anos, Sexo: %3, Membro: %4")
                               .arg(from)
                               .arg(to)
                               .arg(m_searchSex, m_searchKind));
}

// The age condition is rebuilt with today's date on every call, so a reorder after midnight uses
// the new day. The result of runDbAction is returned as success or failure.
bool TFIdade::reselect()
{
    db::Filter where = m_selection;
    if (m_ranged)
        where = where && AgeSearch::rangeCondition(m_from, m_to, os::clock().today());
    return ui::runDbAction([&] { m_list.select(where, orderOf(m_order)); });
}

// The stored selection is reloaded without the age range, but only once a search has succeeded.
// Before that, only the label and buttons change.
void TFIdade::cancelRange()
{
    m_ranged = false;
    if (m_selected)
        reselect();
    m_searchLabel->setText(QStringLiteral("Consulta Geral !"));
    m_cancelar->setEnabled(false);
    m_pesquisa->setEnabled(true);
}

// Before any search, only m_order and the label change. After one, the list is reloaded, and a
// failed reload restores the previous order and leaves the label as it was.
void TFIdade::orderBy(int item)
{
    const int previous = m_order;
    m_order = item;
    if (m_selected && !reselect()) {
        m_order = previous;
        return;
    }
    m_orderLabel->setText(QStringLiteral("Ordem de dados: ") + QString::fromLatin1(kOrderItems[item]));
}

// A date that was never written reads as invalid and empties the label.
void TFIdade::showLastUpdate()
{
    const QDate last = os::IniFile(AgeSearch::iniFile()).readDate(AgeSearch::iniSection(), AgeSearch::iniKey());
    m_lastUpdate->setText(last.isValid() ? QStringLiteral("Última atualização da idade: ") +
                                               last.toString(QStringLiteral("dd/MM/yyyy"))
                                         : QString());
}

} // namespace reports
