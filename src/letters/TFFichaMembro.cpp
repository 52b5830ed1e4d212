/*
 * Lists the active members of one congregation, narrowed to men, women, office holders or
 * everyone, and prints their record sheets through MemberSheet into a preview. The constructor
 * builds the widgets, loads the sectors and the saved print offsets from the TbConFig row, and
 * then calls reselect. Picking a congregation, switching the kind radios or activating the window
 * all run reselect, which rebuilds the filter, keeps the current member where it can and refills
 * the search list; showCount then shows the new total. Changing an offset enables "Salvar";
 * savePosition clears it again, and reject asks to save while it is still enabled.
 */
#include "TFFichaMembro.h"

#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace letters {

namespace {

// Field names of the offsets in the configuration row; the constructor reads them and savePosition
// writes them, so both must use these same keys.
const QString kTop = QStringLiteral("TopFichaMembro");
const QString kLeft = QStringLiteral("LeftFichaMembro");

QRadioButton* radio(QWidget* parent, const QString& text, const char* name)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Both offsets share this range, and QSpinBox::setValue clamps to it, so a stored value above 60
// shows as 60.
QSpinBox* positionBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, 60); // two sheets still fit a page at the most the paper allows
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

} // namespace

// The member table is read-only and sorted by Nome. MemberSheet's lookups are attached here,
// before reselect opens the table for the first time.
TFFichaMembro::TFFichaMembro(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_members(dm.database(), QStringLiteral("TbCad"), this)
{
    setObjectName(QStringLiteral("TFFichaMembro"));
    setWindowTitle(QStringLiteral("Fichas de Membros"));
    resize(760, 560);
    m_members.setReadOnly(true);
    m_members.setOrder({QStringLiteral("Nome")});
    MemberSheet::addLookups(m_members);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addWidget(buildChoices());
    auto* body = new QHBoxLayout;
    m_grid = new ui::DbGrid(&m_members, {{QStringLiteral("Nome"), QStringLiteral("Nome")}}, this);
    m_grid->setObjectName(QStringLiteral("membrosGrid"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    body->addWidget(m_grid, 1);
    body->addWidget(buildOptions());
    layout->addLayout(body, 1);

    // Both offsets stay 0 when the configuration table has no row.
    int top = 0, left = 0;
    ui::runDbAction([&] {
        // The sector table is opened before fillSectors, which reads its rows.
        m_dm.TbSetor.open();
        fillSectors();
        db::Table config(m_dm.database(), QStringLiteral("TbConFig"));
        config.open();
        if (!config.isEmpty()) {
            top = config.asInt(kTop); // a field never set reads as 0
            left = config.asInt(kLeft);
        }
    });
    m_vertical->setValue(top);
    m_horizontal->setValue(left);
    // The change handlers are connected only after the saved values are set, so loading them does
    // not count as an unsaved change.
    m_salvar->setEnabled(false);
    connect(m_vertical, &QSpinBox::valueChanged, this, [this] { m_salvar->setEnabled(true); });
    connect(m_horizontal, &QSpinBox::valueChanged, this, [this] { m_salvar->setEnabled(true); });
    // m_congregation is still 0 here, so the first list is filtered on CodIgr = 0 until a
    // congregation is picked or the window is activated.
    reselect();
}

TFFichaMembro::~TFFichaMembro()
{
    m_members.close();
}

QWidget* TFFichaMembro::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QToolButton* report =
        forms::addToolButton(bar, QStringLiteral("Relatório"), "relatorioButton", QStyle::SP_FileDialogDetailedView);
    QToolButton* close = forms::addToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(report, &QToolButton::clicked, this, &TFFichaMembro::relatorio);
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    return bar;
}

QWidget* TFFichaMembro::buildChoices()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    m_selector = new forms::LookupIgreja(m_dm, box);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setMaxVisibleItems(15);
    m_selector->setMinimumWidth(300);
    // The lookup passes the picked congregation's Reg2 code.
    connect(m_selector, &forms::LookupIgreja::picked, this, [this](int reg2) {
        applyCongregation(reg2);
        showCount(); // the count belongs to the congregation the list shows
    });
    form->addRow(QStringLiteral("Igreja"), m_selector);

    m_setor = new QComboBox(box);
    m_setor->setObjectName(QStringLiteral("setorCombo"));
    m_setor->setMaxVisibleItems(15);
    // Choosing a sector moves the shared sector table to the row whose Cod is the item's data.
    connect(m_setor, &QComboBox::activated, this, [this](int index) {
        ui::runDbAction([&] { m_dm.TbSetor.locate(QStringLiteral("Cod"), m_setor->itemData(index)); });
    });
    form->addRow(QStringLiteral("Setor"), m_setor);

    m_pesquisa = new QComboBox(box);
    m_pesquisa->setObjectName(QStringLiteral("pesquisaCombo"));
    m_pesquisa->setMaxVisibleItems(15);
    // Lets eventFilter clear the search box whenever it loses focus.
    m_pesquisa->installEventFilter(this);
    // Choosing a name moves the member table, and with it the grid, to that member's Registro.
    connect(m_pesquisa, &QComboBox::activated, this, [this](int index) {
        ui::runDbAction([&] { m_members.locate(QStringLiteral("Registro"), m_pesquisa->itemData(index)); });
    });
    form->addRow(QStringLiteral("Pesquisa"), m_pesquisa);
    return box;
}

QWidget* TFFichaMembro::buildOptions()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // Shows the total that showCount writes; the user cannot focus or edit it.
    m_count = new QLineEdit(column);
    m_count->setObjectName(QStringLiteral("totalEdit"));
    m_count->setReadOnly(true);
    m_count->setFocusPolicy(Qt::NoFocus);
    m_count->setAlignment(Qt::AlignRight);
    layout->addWidget(m_count);

    auto* position = new QGroupBox(QStringLiteral(" Posicionamento "), column);
    auto* positionLayout = new QFormLayout(position);
    m_vertical = positionBox(position, "verticalSpin");
    m_horizontal = positionBox(position, "horizontalSpin");
    positionLayout->addRow(QStringLiteral("Vertical"), m_vertical);
    positionLayout->addRow(QStringLiteral("Horizontal"), m_horizontal);
    m_salvar = forms::makeToolButton(position, QStringLiteral("Salvar"), "salvarButton", QStyle::SP_DialogSaveButton);
    connect(m_salvar, &QToolButton::clicked, this, &TFFichaMembro::savePosition);
    positionLayout->addRow(m_salvar);
    layout->addWidget(position);

    auto* mode = new QGroupBox(QStringLiteral(" Modo de Impressão "), column);
    auto* modeLayout = new QVBoxLayout(mode);
    // Only "Somente Dados" is kept as a member, because document reads the other choice as its
    // negation.
    m_somenteDados = radio(mode, QStringLiteral("Somente Dados"), "somenteDadosRadio");
    QRadioButton* withForm = radio(mode, QStringLiteral("Dados e Formulário"), "dadosFormularioRadio");
    withForm->setChecked(true);
    modeLayout->addWidget(m_somenteDados);
    modeLayout->addWidget(withForm);
    layout->addWidget(mode);

    auto* filter = new QGroupBox(QStringLiteral(" Filtro "), column);
    auto* filterLayout = new QVBoxLayout(filter);
    QRadioButton* current = radio(filter, QStringLiteral("Imprimir registro atual"), "registroAtualRadio");
    current->setChecked(true);
    m_todosRegistros = radio(filter, QStringLiteral("Imprimir todos registros"), "todosRegistrosRadio");
    filterLayout->addWidget(current);
    filterLayout->addWidget(m_todosRegistros);
    layout->addWidget(filter);

    auto* kinds = new QGroupBox(QStringLiteral(" Fichas "), column);
    auto* kindsLayout = new QVBoxLayout(kinds);
    m_homens = radio(kinds, QStringLiteral("Homens"), "homensRadio");
    m_mulheres = radio(kinds, QStringLiteral("Mulheres"), "mulheresRadio");
    m_obreiros = radio(kinds, QStringLiteral("Obreiros"), "obreirosRadio");
    m_todos = radio(kinds, QStringLiteral("Todos"), "todosRadio");
    m_todos->setChecked(true);
    // Switching from Homens to Mulheres fires toggled twice, once off for Homens and once on for
    // Mulheres; the guard on on means reselect and showCount run only once.
    for (QRadioButton* kind : {m_homens, m_mulheres, m_obreiros, m_todos}) {
        kindsLayout->addWidget(kind);
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            if (!on)
                return;
            reselect();
            showCount();
        });
    }
    layout->addWidget(kinds);
    layout->addStretch(1);
    return column;
}

TFFichaMembro::Sheets TFFichaMembro::sheets() const
{
    if (m_homens->isChecked())
        return Sheets::Homens;
    if (m_mulheres->isChecked())
        return Sheets::Mulheres;
    if (m_obreiros->isChecked())
        return Sheets::Obreiros;
    return Sheets::Todos;
}

// Checking a radio fires its toggled handler, which reselects and recounts. Asking for the kind
// already checked emits no toggled signal, so nothing is reloaded.
void TFFichaMembro::setSheets(Sheets sheets)
{
    QRadioButton* kind = sheets == Sheets::Homens     ? m_homens
                         : sheets == Sheets::Mulheres ? m_mulheres
                         : sheets == Sheets::Obreiros ? m_obreiros
                                                      : m_todos;
    kind->setChecked(true);
}

void TFFichaMembro::applyCongregation(int reg2)
{
    m_congregation = reg2;
    reselect();
}

// Only active members (kind 1) are ever listed, of the congregation shown.
void TFFichaMembro::reselect()
{
    // For Obreiros, any CdCargo of 1 or more passes, so members whose office code is 0 are left
    // out.
    db::Filter filter =
        db::Filter::eq(QStringLiteral("Membro"), 1) && db::Filter::eq(QStringLiteral("CodIgr"), m_congregation);
    switch (sheets()) {
    case Sheets::Homens:
        filter = filter && db::Filter::eq(QStringLiteral("Sx"), QStringLiteral("M"));
        break;
    case Sheets::Mulheres:
        filter = filter && db::Filter::eq(QStringLiteral("Sx"), QStringLiteral("F"));
        break;
    case Sheets::Obreiros:
        filter = filter && db::Filter::ge(QStringLiteral("CdCargo"), 1);
        break;
    case Sheets::Todos:
        break;
    }
    // Coming back from the preview or a message keeps the member the grid stood on.
    const QVariant current =
        m_members.isActive() && !m_members.isEmpty() ? m_members.value(QStringLiteral("Registro")) : QVariant();
    // If the previous member is not in the new filter, for example a man after switching to
    // Mulheres, locate fails and the first row is taken.
    ui::runDbAction([&] {
        m_members.setFilter(filter);
        if (!m_members.isActive())
            m_members.open();
        if (current.isNull() || !m_members.locate(QStringLiteral("Registro"), current))
            m_members.first();
    });
    // The search list is rebuilt after every filter change, so it offers exactly the rows now
    // listed.
    fillSearch();
}

void TFFichaMembro::showCount()
{
    // The count is padded to six digits, so 42 members show as "000042".
    m_count->setText(QStringLiteral("%1").arg(m_members.recordCount(), 6, 10, QLatin1Char('0')));
}

// Each item's text is the sector's name and its data is the Cod. No item is left selected, so
// document asks for a sector until one is chosen.
void TFFichaMembro::fillSectors()
{
    m_setor->clear();
    for (int row = 0; row < m_dm.TbSetor.recordCount(); ++row)
        m_setor->addItem(m_dm.TbSetor.displayTextAt(row, QStringLiteral("Setor")),
                         m_dm.TbSetor.valueAt(row, QStringLiteral("Cod")));
    m_setor->setCurrentIndex(-1);
}

// The search list mirrors the member rows, with Nome as text and Registro as data, and starts with
// no selection.
void TFFichaMembro::fillSearch()
{
    m_pesquisa->clear();
    for (int row = 0; row < m_members.recordCount(); ++row)
        m_pesquisa->addItem(m_members.displayTextAt(row, QStringLiteral("Nome")),
                            m_members.valueAt(row, QStringLiteral("Registro")));
    m_pesquisa->setCurrentIndex(-1);
}

bool TFFichaMembro::event(QEvent* event)
{
    // Activation also happens when the preview or a message closes, so the list follows whatever
    // congregation the lookup now shows.
    if (event->type() == QEvent::WindowActivate) {
        m_selector->showCurrent();
        applyCongregation(m_selector->currentCode());
        showCount();
    }
    return ui::Form::event(event);
}

bool TFFichaMembro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pesquisa && event->type() == QEvent::FocusOut)
        m_pesquisa->setCurrentIndex(-1);
    return ui::Form::eventFilter(watched, event);
}

// The empty check comes before the sector check, so an empty list never asks for a sector.
std::optional<report::RenderedDocument> TFFichaMembro::document()
{
    if (m_members.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registro para impressão!"));
        return std::nullopt;
    }
    if (m_setor->currentIndex() < 0) {
        ui::dialogs().information(QStringLiteral("Escolha o Setor!!"));
        m_setor->setFocus();
        return std::nullopt;
    }
    std::optional<report::RenderedDocument> doc;
    ui::runDbAction([&] {
        MemberSheet::Options options;
        options.kind = sheets() == Sheets::Obreiros ? MemberSheet::Kind::Worker : MemberSheet::Kind::Member;
        options.withForm = !m_somenteDados->isChecked();
        options.top = m_vertical->value();
        options.left = m_horizontal->value();
        options.church = datastore::ChurchHeader::church(m_dm.database());
        // The congregation's name is read from TbIgr2 by its Reg2 code.
        options.congregation =
            m_dm.database()
                .lookup(QStringLiteral("TbIgr2"), QStringLiteral("Reg2"), m_congregation, QStringLiteral("Igreja"))
                .toString();
        // This is the chosen item's data, the sector's Cod, and not its displayed name.
        options.sector = m_setor->currentData().toString();
        options.printedAt = os::clock().now();
        const report::DataSetRowSource rows(m_members);
        QVector<int> chosen;
        if (!m_todosRegistros->isChecked())
            chosen.append(std::max(0, m_members.recNo()));
        doc = MemberSheet::document(options, rows, chosen);
    });
    // Stays nullopt if the database action fails.
    return doc;
}

void TFFichaMembro::relatorio()
{
    if (const std::optional<report::RenderedDocument> doc = document())
        report::preview(*doc, this);
}

// Writes to the first configuration row, appending one when the table is empty. Salvar is disabled
// only after a successful save, so after a failure reject still offers to save.
bool TFFichaMembro::savePosition()
{
    const bool saved = ui::runDbAction([&] {
        db::Table config(m_dm.database(), QStringLiteral("TbConFig"));
        config.open();
        if (config.isEmpty())
            config.append();
        else
            config.edit();
        config.setValue(kTop, m_vertical->value());
        config.setValue(kLeft, m_horizontal->value());
        config.post();
        config.close();
    });
    if (saved)
        m_salvar->setEnabled(false);
    return saved;
}

void TFFichaMembro::reject()
{
    // Salvar is enabled only while an offset change is unsaved. The form closes whether the user
    // declines or the save fails.
    if (m_salvar->isEnabled() &&
        ui::dialogs().question(QStringLiteral("Você fez alterações no posicionamento do relatório!\nDeseja Salvar?")))
        savePosition();
    ui::Form::reject();
}

} // namespace letters
