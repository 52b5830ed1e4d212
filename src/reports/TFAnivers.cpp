/*
 * Runs the birthday window. A congregation chooser and a member-kind chooser, each with an "all"
 * box, sit above a month tab and a day/month period tab that feed a grid over m_list. Every search
 * goes through show, which joins the kind condition with the month or period condition and selects
 * with the congregation restriction. show also remembers the condition and period text, so a later
 * congregation change repeats the same search. Search buttons turn off after a successful search
 * and back on at any change of choice, and labels and printing open after the first listing.
 */
#include "TFAnivers.h"

#include "BirthdayLetters.h"
#include "TwoDigitBox.h"
#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

// m_list is bound to the data module's database from construction, and the destructor closes it.
TFAnivers::TFAnivers(forms::TDm& dm, QWidget* parent) : ui::Form(parent), m_dm(dm), m_list(dm.database())
{
    setObjectName(QStringLiteral("TFAnivers"));
    setWindowTitle(QStringLiteral("Relatório Aniversariantes"));

    m_igreja = new forms::LookupIgreja(dm, this);
    m_igreja->setObjectName(QStringLiteral("igrejaCombo"));
    m_igreja->setMinimumContentsLength(20);
    m_todasIgrejas = new QCheckBox(QStringLiteral("Todas Igrejas"), this);
    m_todasIgrejas->setObjectName(QStringLiteral("todasIgrejasCheck"));
    m_membro = new forms::KindChooser(dm.database(), this);
    m_todosMembros = new QCheckBox(QStringLiteral("Todos Membros"), this);
    m_todosMembros->setObjectName(QStringLiteral("todosMembrosCheck"));
    auto* choices = new QGridLayout;
    const auto caption = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    choices->addWidget(caption(QStringLiteral("Igreja"), m_igreja), 0, 0);
    choices->addWidget(m_igreja, 0, 1);
    choices->addWidget(m_todasIgrejas, 0, 2);
    choices->addWidget(caption(QStringLiteral("Membro"), m_membro), 1, 0);
    choices->addWidget(m_membro, 1, 1);
    choices->addWidget(m_todosMembros, 1, 2);
    choices->setColumnStretch(1, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("abas"));
    m_tabs->addTab(buildMonthTab(), QStringLiteral("Mês"));
    m_tabs->addTab(buildPeriodTab(), QStringLiteral("Período"));

    m_grid = new ui::DbGrid(&m_list,
                            {{QStringLiteral("DataAniv"), QStringLiteral("Aniversário")},
                             {QStringLiteral("Nome"), QStringLiteral("Nome")},
                             {QStringLiteral("Fone"), QStringLiteral("Fone")}},
                            this);
    m_grid->setObjectName(QStringLiteral("aniversariantesGrid"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(240);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // Three status panels: the first, stretched 3 to 1 against the others, shows the choices; the
    // second shows the period and the third the row count.
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("painel%1Label").arg(i + 1));
        status->addWidget(m_panels[i], i == 0 ? 3 : 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTools());
    layout->addLayout(choices);
    layout->addWidget(m_tabs);
    layout->addWidget(m_grid, 1);
    layout->addWidget(ui::DbNavigator::moving(&m_list, this), 0, Qt::AlignLeft);
    layout->addWidget(status);
    resize(640, 620);

    m_igreja->showCurrent();
    // Picking a congregation re-runs the last search only when one has already listed rows, and
    // that search keeps its month or period.
    connect(m_igreja, &forms::LookupIgreja::picked, this, [this] {
        changed();
        if (m_listed)
            show(m_where, m_period); // the restriction follows the chooser
    });
    // Ticking "Todas Igrejas" disables the chooser and, in the same way, repeats the last search
    // under the new restriction.
    connect(m_todasIgrejas, &QCheckBox::toggled, this, [this](bool all) {
        m_igreja->setEnabled(!all);
        changed();
        if (m_listed)
            show(m_where, m_period);
    });
    connect(m_membro, &forms::KindChooser::chosen, this, &TFAnivers::kindChanged);
    connect(m_todosMembros, &QCheckBox::toggled, this, [this](bool all) {
        m_membro->setEnabled(!all);
        kindChanged();
    });
    showStatus();
}

TFAnivers::~TFAnivers()
{
    m_list.close();
}

QWidget* TFAnivers::buildTools()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QToolButton* atualizar =
        forms::addToolButton(bar, QStringLiteral("Atualizar"), "atualizarButton", QStyle::SP_BrowserReload);
    m_etiqueta = forms::addToolButton(bar, QStringLiteral("Etiqueta"), "etiquetaButton", QStyle::SP_FileIcon);
    QMenu* menu = forms::addMenuButton(bar, QStringLiteral("Imprimir"), "imprimirButton",
                                       QStyle::SP_FileDialogDetailedView, "imprimirMenu");
    // The menu button is looked up by its object name. Every use checks for null, so the window
    // still works if no button has that name.
    m_imprimir = bar->findChild<QToolButton*>(QStringLiteral("imprimirButton"));
    QAction* first = menu->addAction(QStringLiteral("Relatório 1"), this, &TFAnivers::printFirst);
    first->setObjectName(QStringLiteral("relatorio1Action"));
    QAction* second = menu->addAction(QStringLiteral("Relatório 2"), this, &TFAnivers::printSecond);
    second->setObjectName(QStringLiteral("relatorio2Action"));
    m_cartas = forms::addToolButton(bar, QStringLiteral("Cartas"), "cartasButton", QStyle::SP_DialogApplyButton);
    QToolButton* sair = forms::addToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(atualizar, &QToolButton::clicked, this, &TFAnivers::rebuild);
    connect(m_etiqueta, &QToolButton::clicked, this, &TFAnivers::printLabels);
    connect(m_cartas, &QToolButton::clicked, this, &TFAnivers::letters);
    connect(sair, &QToolButton::clicked, this, &QDialog::reject);
    m_etiqueta->setEnabled(false);
    if (m_imprimir)
        m_imprimir->setEnabled(false);
    // The letters come from another part of the program; without them the button stays off.
    m_cartas->setEnabled(bool(birthdayLettersOpener()));
    return bar;
}

QWidget* TFAnivers::buildMonthTab()
{
    auto* page = new QWidget(this);
    m_mes = new QComboBox(page);
    m_mes->setObjectName(QStringLiteral("mesCombo"));
    m_mes->addItems(BirthdayTable::monthItems());
    // No month starts chosen, so searchMonth refuses until one is picked. activated fires only on
    // a user's choice.
    m_mes->setCurrentIndex(-1);
    m_mes->setMaxVisibleItems(15);
    m_mes->setMinimumContentsLength(11); // "Indefinidos" whole
    m_searchMonth = new QPushButton(QStringLiteral("Pesquisar"), page);
    m_searchMonth->setObjectName(QStringLiteral("pesquisarMesButton"));
    auto* row = new QHBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("Mês"), page);
    label->setBuddy(m_mes);
    row->addWidget(label);
    row->addWidget(m_mes);
    row->addWidget(m_searchMonth);
    row->addStretch(1);
    connect(m_mes, &QComboBox::activated, this, &TFAnivers::changed);
    connect(m_searchMonth, &QPushButton::clicked, this, &TFAnivers::searchMonth);
    return page;
}

QWidget* TFAnivers::buildPeriodTab()
{
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    // The four boxes enter m_boxes in this order: start day, start month, end day, end month.
    // checkBox and searchPeriod depend on that order, and the "à" label goes before the third box.
    const char* names[] = {"diaInicialEdit", "mesInicialEdit", "diaFinalEdit", "mesFinalEdit"};
    const char* captions[] = {"Dia", "Mês", "Dia", "Mês"};
    for (int i = 0; i < 4; ++i) {
        if (i == 2)
            row->addWidget(new QLabel(QStringLiteral("à"), page));
        auto* box = new TwoDigitBox(page);
        box->setObjectName(QString::fromLatin1(names[i]));
        auto* label = new QLabel(QString::fromUtf8(captions[i]), page);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
        m_boxes.append(box);
        // Leaving a box checks it at once.
        connect(box, &TwoDigitBox::left, this, [this, box] { checkBox(box); });
        connect(box, &QLineEdit::textEdited, this, &TFAnivers::changed);
    }
    m_searchPeriod = new QPushButton(QStringLiteral("Pesquisar"), page);
    m_searchPeriod->setObjectName(QStringLiteral("pesquisarPeriodoButton"));
    row->addWidget(m_searchPeriod);
    row->addStretch(1);
    connect(m_searchPeriod, &QPushButton::clicked, this, &TFAnivers::searchPeriod);
    return page;
}

// Any change of choice allows a new search on either tab.
void TFAnivers::changed()
{
    m_searchMonth->setEnabled(true);
    m_searchPeriod->setEnabled(true);
}

bool TFAnivers::allCongregations() const
{
    return m_todasIgrejas->isChecked();
}

bool TFAnivers::allKinds() const
{
    return m_todosMembros->isChecked();
}

int TFAnivers::restriction() const
{
    // -1 asks for every congregation. Otherwise the chosen code is used, with any negative code
    // raised to 0.
    return allCongregations() ? -1 : qMax(0, m_igreja->currentCode());
}

void TFAnivers::kindChanged()
{
    changed();
    // Every birthday of the kind (or of every kind) at once; the status tells it.
    show({}, QStringLiteral("Mês: Todos"));
}

// Shows the message and puts the cursor on the control if one is given. Returning false lets a
// check end with return refuse(...).
bool TFAnivers::refuse(const QString& message, QWidget* control)
{
    ui::dialogs().information(message);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TFAnivers::checkChoices(const QString& noKindMessage)
{
    // Codes at or below 0 count as no choice. The kind's message differs between the month tab and
    // the period tab.
    if (!allCongregations() && m_igreja->currentCode() <= 0)
        return refuse(QStringLiteral("Defina a Igreja para consulta!"), m_igreja);
    if (!allKinds() && m_membro->code() <= 0)
        return refuse(noKindMessage, m_membro);
    return true;
}

void TFAnivers::searchMonth()
{
    if (!checkChoices(QStringLiteral("Defina o Membro!")))
        return;
    const int item = m_mes->currentIndex();
    if (item < 0) {
        refuse(QStringLiteral("Defina o mês!"), m_mes);
        return;
    }
    // monthCondition takes the combo's index as it stands, counting from 0, while the status shows
    // the month's text.
    if (show(BirthdayTable::monthCondition(item), QStringLiteral("Mês: ") + m_mes->currentText()))
        m_searchMonth->setEnabled(false);
}

bool TFAnivers::checkBox(TwoDigitBox* box)
{
    // While another check's message is moving the focus, nested calls return false at once,
    // without padding the box or warning.
    if (m_checking)
        return false;
    static const char* const empty[] = {"Preencha o dia inicial!", "Preencha o mês inicial!", "Preencha o dia final!",
                                        "Preencha o mês final!"};
    const int i = int(m_boxes.indexOf(box));
    // Even positions in m_boxes are days, and odd positions are months.
    const bool day = i % 2 == 0;
    QString message;
    if (box->text().isEmpty()) {
        message = QString::fromUtf8(empty[i]);
    } else {
        const int value = box->text().toInt();
        // The text is rewritten two digits wide before the range test, so 7 becomes 07 and the
        // string comparison in searchPeriod orders correctly.
        box->setText(QString::asprintf("%.2d", value));
        // Days above 31 and months above 12 are refused, and the box keeps both the padded text
        // and the cursor.
        if (value > (day ? 31 : 12))
            message = day ? QStringLiteral("O dia deve ser menor ou igual a 31 !")
                          : QStringLiteral("O mês deve ser menor ou igual a 12 !");
    }
    if (message.isEmpty())
        return true;
    // Taking the cursor back makes another box lose it: that one is not checked meanwhile.
    m_checking = true;
    refuse(message, box);
    m_checking = false;
    return false;
}

void TFAnivers::searchPeriod()
{
    if (!checkChoices(QStringLiteral("Defina o tipo de cadastro!")))
        return;
    for (TwoDigitBox* box : m_boxes)
        if (box->text().isEmpty()) {
            refuse(QStringLiteral("Preencha o período para cunsulta!"), m_boxes[0]);
            return;
        }
    // Checked again here: a value typed and searched with the mouse never left its box.
    for (TwoDigitBox* box : m_boxes)
        if (!checkBox(box))
            return;
    // Month comes first, so 15/03 becomes "03/15". Because every part has two digits, comparing
    // the strings orders the dates. Thus 15/03 to 10/02 ("03/15" > "02/10") is refused, as is any
    // period running from December into January.
    const QString from = m_boxes[1]->text() + u'/' + m_boxes[0]->text();
    const QString to = m_boxes[3]->text() + u'/' + m_boxes[2]->text();
    if (from > to) {
        refuse(QStringLiteral("Data Final menor que data inicial !"), m_boxes[0]);
        return;
    }
    // The status shows the period day first, for example "15/03 até 10/04".
    const QString period = m_boxes[0]->text() + u'/' + m_boxes[1]->text() + QStringLiteral(" até ") +
                           m_boxes[2]->text() + u'/' + m_boxes[3]->text();
    if (show(BirthdayTable::periodCondition(from, to), period))
        m_searchPeriod->setEnabled(false);
}

bool TFAnivers::show(const db::Filter& where, const QString& period)
{
    // All kinds adds no condition and a chosen kind uses its code. With neither, only rows with a
    // null Memb are listed.
    const db::Filter kind = allKinds()             ? db::Filter()
                            : m_membro->code() > 0 ? BirthdayTable::kindCondition(m_membro->code())
                                                   : db::Filter::isNull(QStringLiteral("Memb"));
    // Empty parts drop out, so with no date condition and all kinds the select gets an empty
    // filter.
    const db::Filter filter = where.isEmpty() ? kind : kind.isEmpty() ? where : kind && where;
    // When the select fails, nothing is remembered and the buttons keep their state.
    if (!ui::runDbAction([&] { m_list.select(filter, restriction()); }))
        return false;
    // Only after a successful select are the condition and period kept, to be re-run when the
    // congregation changes.
    m_where = where;
    m_period = period;
    m_listed = true;
    m_etiqueta->setEnabled(true);
    if (m_imprimir)
        m_imprimir->setEnabled(true);
    showStatus();
    return true;
}

void TFAnivers::showStatus()
{
    const QString igreja = allCongregations() ? QStringLiteral("Todas Igrejas") : m_igreja->currentText();
    const QString membro = allKinds() ? QStringLiteral("Todos Membros") : m_membro->kindName();
    m_panels[0]->setText(QStringLiteral("Igreja: ") + igreja + QStringLiteral(" - Membros: ") + membro);
    m_panels[1]->setText(m_period);
    // The count reads 0 until m_list is active, as it is before any listing.
    m_panels[2]->setText(QString::number(m_list.isActive() ? m_list.recordCount() : 0) + QStringLiteral(" Reg."));
}

} // namespace reports
