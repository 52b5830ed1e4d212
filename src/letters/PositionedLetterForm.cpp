/*
 * Builds the letter window for one LetterKind from its LetterDesign. It sets up a member table
 * (TbCad) and the design's history table, an issue tab and a history tab. The issue tab holds the
 * member picker, read-only member fields, the design's inputs, a date, optional observations and
 * the print options. The history tab holds a navigator, a grid and observations. Both tables open
 * filtered to code 0, so they show nothing until CongregationScope reports a congregation through
 * applyCongregation. m_inputs maps each of the design's LetterInput values to the widget created
 * for it, which the action methods read back.
 */
#include "PositionedLetterForm.h"

#include "datastore/MemberLookups.h"
#include "datastore/PrintPosition.h"
#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRowCombo.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace letters {

namespace {

const QString kCdMembro = QStringLiteral("CdMembro");
const QString kCdIgreja = QStringLiteral("CdIgreja");

// Gives each input widget an object name. A value outside the switch gets an empty name.
const char* inputName(LetterInput input)
{
    switch (input) {
    case LetterInput::DestinationCity:
        return "cidadeDestinoEdit";
    case LetterInput::Place:
        return "localEdit";
    case LetterInput::Destination:
        return "localDestinoEdit";
    case LetterInput::Sector:
        return "setorCombo";
    case LetterInput::DestinationSector:
        return "paraSetorCombo";
    }
    return "";
}

bool isSectorList(LetterInput input)
{
    // Sector inputs become combos of TbSetor rows; every other input becomes a 30-character line
    // edit.
    return input == LetterInput::Sector || input == LetterInput::DestinationSector;
}

} // namespace

PositionedLetterForm::PositionedLetterForm(LetterKind kind, forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_design(LetterDesign::of(kind)), m_dm(dm), m_members(dm.database(), QStringLiteral("TbCad")),
      m_history(dm.database(), LetterDesign::of(kind).historyTable)
{
    setObjectName(m_design.formClass);
    setWindowTitle(m_design.caption);
    resize(860, 620);

    m_selector = new forms::LookupIgreja(dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setMaxVisibleItems(15);
    m_scope = new forms::CongregationScope(this, m_selector);
    // The tables are configured and opened before the tabs bind the member combo, the member
    // fields and the history grid to them.
    setUpTables();

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    QToolButton* view =
        forms::addToolButton(bar, QStringLiteral("Visualizar"), "visualizarButton", QStyle::SP_FileDialogContentsView);
    QToolButton* close = forms::addToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(view, &QToolButton::clicked, this, &PositionedLetterForm::preview);
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    layout->addWidget(bar);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    // The print groups are built inside the issue tab, so the spin boxes exist before the saved
    // position is set below.
    m_tabs->addTab(buildIssueTab(), m_design.issueTab);
    m_tabs->addTab(buildHistoryTab(), m_design.historyTab);
    layout->addWidget(m_tabs, 1);

    // What the window shows on opening: the saved position, untouched.
    const datastore::PrintPosition position = [&] {
        datastore::PrintPosition p;
        ui::runDbAction(
            [&] { p = datastore::PrintPosition::read(dm.database(), m_design.topField, m_design.leftField); });
        return p;
    }();
    m_vertical->setValue(position.top);
    m_horizontal->setValue(position.left);
    // Setting the values fires valueChanged, which enables the button, so it is disabled again
    // afterward. That way done() asks only about later changes.
    m_savePosition->setEnabled(false);
    // Connected last, because applyCongregation touches m_saveIssue and m_allChurches, which exist
    // only after both tabs are built.
    m_scope->onApply([this](int reg2) { applyCongregation(reg2); });
}

PositionedLetterForm::~PositionedLetterForm()
{
    m_history.close();
    m_members.close();
}

void PositionedLetterForm::setUpTables()
{
    m_members.setReadOnly(true);
    m_members.setOrder({QStringLiteral("Nome")});
    // The office is looked up by CdCargo in TbMinis2, and the birth city by CdCidNasc in TbCidade.
    datastore::addMemberLookups(m_members, datastore::kMarkedMemberNames);
    // The office by its own code, which is what the member's CdCargo holds.
    m_members.addLookup(QStringLiteral("Car_go"), QStringLiteral("CdCargo"), QStringLiteral("TbMinis2"),
                        QStringLiteral("Cod"), QStringLiteral("SubMinisterio"));
    m_members.addLookup(QStringLiteral("Cid_Nasc"), QStringLiteral("CdCidNasc"), QStringLiteral("TbCidade"),
                        QStringLiteral("CdCidade"), QStringLiteral("Cidade"));
    // Code 0 keeps the member table empty until a congregation is applied.
    m_members.setFilter(db::Filter::eq(QStringLiteral("CodIgr"), 0));

    // Change history is ordered by date first and then by the design's key; the other kinds are
    // ordered by the key alone.
    if (m_design.kind == LetterKind::Change)
        m_history.setOrder(QStringList{QStringLiteral("Data"), m_design.historyKey});
    else
        m_history.setOrder(QStringList{m_design.historyKey});
    m_history.addLookup(QStringLiteral("Igre_ja"), kCdIgreja, QStringLiteral("TbIgr2"), QStringLiteral("Reg2"),
                        QStringLiteral("Igreja"));
    m_history.addLookup(QStringLiteral("Memb_ro"), kCdMembro, QStringLiteral("TbCad"), QStringLiteral("Registro"),
                        QStringLiteral("Nome"));
    // Only non-Change rows carry CdMinisterio and CdCargo, because saveIssue writes them only for
    // those kinds.
    if (m_design.kind != LetterKind::Change) {
        m_history.addLookup(QStringLiteral("Ministe_rio"), QStringLiteral("CdMinisterio"), QStringLiteral("TbMinis1"),
                            QStringLiteral("CodMnt"), QStringLiteral("Ministerio"));
        m_history.addLookup(QStringLiteral("Car_go"), QStringLiteral("CdCargo"), QStringLiteral("TbMinis2"),
                            QStringLiteral("Cod"), QStringLiteral("SubMinisterio"));
    }
    m_history.setFilter(db::Filter::eq(kCdIgreja, 0));
    ui::runDbAction([this] {
        m_members.open();
        m_history.open();
    });
}

QWidget* PositionedLetterForm::buildIssueTab()
{
    auto* tab = new QWidget(this);
    auto* columns = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 3);

    auto* grid = new QGridLayout;
    left->addLayout(grid);
    int row = 0;
    // Each call puts a caption and its widget on the shared row and then advances row.
    const auto captioned = [&](const QString& caption, QWidget* w) {
        auto* label = new QLabel(caption, tab);
        label->setBuddy(w);
        grid->addWidget(label, row, 0);
        grid->addWidget(w, row++, 1);
    };
    captioned(QStringLiteral("Igreja"), m_selector);
    m_memberList = new ui::DbRowCombo(tab);
    m_memberList->setObjectName(QStringLiteral("membroCombo"));
    m_memberList->setDataSet(&m_members, QStringLiteral("Nome"));
    m_memberList->setMaxVisibleItems(15);
    // Activating a member enables saving only when the filtered member table has rows.
    connect(m_memberList, &QComboBox::activated, this, [this] { m_saveIssue->setEnabled(!m_members.isEmpty()); });
    captioned(QStringLiteral("Membro"), m_memberList);

    auto* data = new QGroupBox(tab);
    auto* dataGrid = new QGridLayout(data);
    int i = 0;
    for (const CaptionedField& f : m_design.memberData) {
        auto* edit = new ui::DbEdit(&m_members, f.field, data);
        edit->setObjectName(f.field + QStringLiteral("Shown"));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
        auto* label = new QLabel(f.caption, data);
        label->setBuddy(edit);
        // Fields fill two columns, with each caption above its field. For example, field i = 3
        // goes to column 1, with its caption in row 2 and the edit in row 3.
        dataGrid->addWidget(label, (i / 2) * 2, i % 2);
        dataGrid->addWidget(edit, (i / 2) * 2 + 1, i % 2);
        ++i;
    }
    left->addWidget(data);

    auto* inputs = new QGridLayout;
    left->addLayout(inputs);
    row = 0;
    std::vector<std::pair<int, QString>> sectors;
    // The sector list is read once and copied into every sector combo the design uses.
    ui::runDbAction([&] {
        db::Table setor(m_dm.database(), QStringLiteral("TbSetor"));
        setor.setReadOnly(true);
        setor.setOrder({QStringLiteral("Setor")});
        setor.open();
        for (int r = 0; r < setor.recordCount(); ++r)
            sectors.emplace_back(setor.valueAt(r, QStringLiteral("Cod")).toInt(),
                                 setor.valueAt(r, QStringLiteral("Setor")).toString());
    });
    for (LetterInput input : m_design.inputs) {
        QWidget* w = nullptr;
        if (isSectorList(input)) {
            auto* combo = new QComboBox(tab);
            for (const auto& [cod, name] : sectors)
                combo->addItem(name, cod);
            // Nothing is preselected, so an untouched sector combo counts as empty for the checks
            // and gives sectorCode 0.
            combo->setCurrentIndex(-1);
            combo->setMaxVisibleItems(15);
            w = combo;
        } else {
            auto* edit = new QLineEdit(tab);
            edit->setMaxLength(30);
            w = edit;
        }
        w->setObjectName(QLatin1String(inputName(input)));
        m_inputs.insert(int(input), w);
        auto* label = new QLabel(inputCaption(input, m_design.kind), tab);
        label->setBuddy(w);
        inputs->addWidget(label, row, 0);
        inputs->addWidget(w, row++, 1);
    }
    // Defaults to today's date from os::clock.
    m_date = new QDateEdit(os::clock().today(), tab);
    m_date->setObjectName(QStringLiteral("dataEdit"));
    m_date->setDisplayFormat(QStringLiteral("d 'de' MMMM 'de' yyyy"));
    m_date->setMinimumWidth(220);
    m_date->setCalendarPopup(true);
    auto* dateLabel = new QLabel(QStringLiteral("Data"), tab);
    dateLabel->setBuddy(m_date);
    inputs->addWidget(dateLabel, row, 0);
    inputs->addWidget(m_date, row++, 1);
    // Without observations m_obs stays null, which values() and saveIssue test.
    if (m_design.hasObservations) {
        m_obs = new QPlainTextEdit(tab);
        m_obs->setObjectName(QStringLiteral("observacoesMemo"));
        auto* obsLabel = new QLabel(QStringLiteral("Observações"), tab);
        obsLabel->setBuddy(m_obs);
        left->addWidget(obsLabel);
        left->addWidget(m_obs, 1);
    } else {
        left->addStretch(1);
    }

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    right->addWidget(buildPrintGroups(tab));
    m_saveIssue = new QPushButton(QStringLiteral("Salvar Emissão"), tab);
    m_saveIssue->setObjectName(QStringLiteral("salvarEmissaoButton"));
    m_saveIssue->setEnabled(false);
    connect(m_saveIssue, &QPushButton::clicked, this, [this] { saveIssue(); });
    right->addWidget(m_saveIssue);
    right->addStretch(1);
    return tab;
}

QWidget* PositionedLetterForm::buildPrintGroups(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);

    auto* position = new QGroupBox(QStringLiteral(" Posicionamento "), box);
    auto* positionGrid = new QGridLayout(position);
    m_vertical = new QSpinBox(position);
    m_vertical->setObjectName(QStringLiteral("verticalSpin"));
    m_horizontal = new QSpinBox(position);
    m_horizontal->setObjectName(QStringLiteral("horizontalSpin"));
    for (QSpinBox* spin : {m_vertical, m_horizontal}) {
        // Offsets run from -99 to 99, and any change enables "Salvar" for the position.
        spin->setRange(-99, 99);
        spin->setSuffix(QStringLiteral(" mm"));
        connect(spin, &QSpinBox::valueChanged, this, [this] { m_savePosition->setEnabled(true); });
    }
    m_savePosition =
        forms::makeToolButton(position, QStringLiteral("Salvar"), "salvarPosicaoButton", QStyle::SP_DialogSaveButton);
    connect(m_savePosition, &QToolButton::clicked, this, &PositionedLetterForm::savePosition);
    positionGrid->addWidget(new QLabel(QStringLiteral("Vertical"), position), 0, 0);
    positionGrid->addWidget(m_vertical, 0, 1);
    positionGrid->addWidget(new QLabel(QStringLiteral("Horizontal"), position), 1, 0);
    positionGrid->addWidget(m_horizontal, 1, 1);
    positionGrid->addWidget(m_savePosition, 0, 2, 2, 1);
    column->addWidget(position);

    auto* mode = new QGroupBox(QStringLiteral(" Modo de Impressão "), box);
    auto* modeColumn = new QVBoxLayout(mode);
    m_dataOnly = new QRadioButton(QStringLiteral("Somente Dados"), mode);
    m_dataOnly->setObjectName(QStringLiteral("somenteDadosRadio"));
    m_dataAndForm = new QRadioButton(QStringLiteral("Dados e Formulário"), mode);
    m_dataAndForm->setObjectName(QStringLiteral("dadosFormularioRadio"));
    (m_design.initialMode == report::PositionedDoc::Mode::DataOnly ? m_dataOnly : m_dataAndForm)->setChecked(true);
    modeColumn->addWidget(m_dataOnly);
    modeColumn->addWidget(m_dataAndForm);
    column->addWidget(mode);

    auto* include = new QGroupBox(QStringLiteral(" Incluir na Impressão "), box);
    auto* includeColumn = new QVBoxLayout(include);
    m_administration = new QCheckBox(QStringLiteral("Dados da Aministração"), include);
    m_administration->setObjectName(QStringLiteral("administracaoCheck"));
    m_withPastor = new QCheckBox(QStringLiteral("Nome do Pastor"), include);
    m_withPastor->setObjectName(QStringLiteral("pastorCheck"));
    m_withSecretary = new QCheckBox(QStringLiteral("Nome do Secretário(a)"), include);
    m_withSecretary->setObjectName(QStringLiteral("secretarioCheck"));
    for (QCheckBox* check : {m_administration, m_withPastor, m_withSecretary}) {
        // All three parts start included.
        check->setChecked(true);
        includeColumn->addWidget(check);
    }
    column->addWidget(include);
    return box;
}

QWidget* PositionedLetterForm::buildHistoryTab()
{
    auto* tab = new QWidget(this);
    auto* column = new QVBoxLayout(tab);
    auto* top = new QHBoxLayout;
    using B = ui::DbNavigator::Button;
    // The hints below follow the same order as these buttons.
    auto* navigator = new ui::DbNavigator(&m_history, {B::First, B::Prior, B::Next, B::Last, B::Delete}, tab);
    navigator->setObjectName(QStringLiteral("navigator"));
    navigator->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"),
                         QStringLiteral("Último"), QStringLiteral("Delete")});
    top->addWidget(navigator);
    m_allChurches = new QCheckBox(QStringLiteral("Mostrar de todas igrejas"), tab);
    m_allChurches->setObjectName(QStringLiteral("todasIgrejasCheck"));
    // Toggling switches the history between all churches and the current congregation.
    connect(m_allChurches, &QCheckBox::toggled, this, &PositionedLetterForm::applyHistoryFilter);
    top->addWidget(m_allChurches);
    top->addStretch(1);
    column->addLayout(top);

    auto* name = new QLabel(tab);
    name->setObjectName(QStringLiteral("membroLabel"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSize(12);
    name->setFont(bold);
    const auto showName = [this, name] {
        // Shows the member name of the current history row, or nothing when the table is closed or
        // empty. It is refreshed on scrolling and on reset.
        name->setText(m_history.isActive() && !m_history.isEmpty() ? m_history.asString(QStringLiteral("Memb_ro"))
                                                                   : QString());
    };
    connect(&m_history, &db::DataSet::scrolled, name, showName);
    connect(&m_history, &db::DataSet::rowsReset, name, showName);
    column->addWidget(name);

    QVector<ui::DbGrid::Column> columns;
    for (const CaptionedField& f : m_design.historyColumns)
        columns.append({f.field, f.caption});
    // Columns and captions come from the design. Rows cannot be edited here, and the navigator's
    // Delete is the only change this tab offers.
    auto* grid = new ui::DbGrid(&m_history, columns, tab);
    grid->setObjectName(QStringLiteral("historicoGrid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(grid, 1);
    if (m_design.hasObservations) {
        // Shown only for designs with observations, read-only, for the current history row.
        auto* obs = new ui::DbMemo(&m_history, QStringLiteral("Obs"), tab);
        obs->setObjectName(QStringLiteral("obsHistoricoMemo"));
        obs->setReadOnly(true);
        obs->setMaximumHeight(90);
        column->addWidget(obs);
    }
    return tab;
}

} // namespace letters
