#include "TFPastor.h"

#include "PastorLists.h"
#include "SexoKeyFilter.h"
#include "datastore/PlaceLookups.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMaskEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/LookupLabel.h"
#include "forms/LookupMaintenance.h"
#include "forms/TDm.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace churches {

namespace {

const QString kCode = QStringLiteral("CodPastor");

// "Nome" → "nomeEdit", "RG" → "rgEdit", "DataNasc" → "dataNascEdit".
QString boxName(const QString& field)
{
    const QString stem = field == field.toUpper() ? field.toLower() : field.left(1).toLower() + field.mid(1);
    return stem + QStringLiteral("Edit");
}

} // namespace

TFPastor::TFPastor(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_pastors(dm.database(), QStringLiteral("TbPastor"), this)
{
    setObjectName(QStringLiteral("TFPastor"));
    setWindowTitle(QStringLiteral("Cadastro de Pastores"));

    m_pastors.setOrder({QStringLiteral("Nome")});
    datastore::addPlaceLookups(m_pastors, {}, QStringLiteral("CdCidade"), {{}, {}, QStringLiteral("UF")});
    m_pastors.onNewRecord([](db::DataSet& ds) { ds.setValue(QStringLiteral("Ativo"), true); });
    ui::runDbAction([this] {
        m_pastors.open();
        m_pastors.first();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    layout->addWidget(buildSearch());
    layout->addWidget(buildFields(), 1);

    m_navigator = new ui::DbNavigator(&m_pastors,
                                      {ui::DbNavigator::Button::First, ui::DbNavigator::Button::Prior,
                                       ui::DbNavigator::Button::Next, ui::DbNavigator::Button::Last,
                                       ui::DbNavigator::Button::Insert, ui::DbNavigator::Button::Post,
                                       ui::DbNavigator::Button::Cancel},
                                      this);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    connect(m_navigator, &ui::DbNavigator::pressed, this, [this](ui::DbNavigator::Button b) {
        if (b == ui::DbNavigator::Button::Insert && m_pastors.state() == db::DataSet::State::Insert)
            m_nome->setFocus();
    });
    layout->addWidget(m_navigator);

    // The state shown follows the city as soon as another one is chosen.
    connect(&m_pastors, &db::DataSet::fieldChanged, this, [this](const QString& field) {
        if (field.compare(QStringLiteral("CdCidade"), Qt::CaseInsensitive) == 0)
            Q_EMIT m_uf->link()->refreshNeeded();
    });
    connect(&m_pastors, &db::DataSet::rowsReset, this, &TFPastor::fillSearchList);
    fillSearchList();

    bindEditState(&m_pastors, {m_search}, {});
    m_nome->setFocus();
}

TFPastor::~TFPastor()
{
    // Closing abandons a pastor left unsaved.
    m_pastors.close();
}

QWidget* TFPastor::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));

    m_print = new QToolButton(bar);
    m_print->setObjectName(QStringLiteral("imprimirButton"));
    m_print->setText(QStringLiteral("Imprimir"));
    m_print->setToolTip(QStringLiteral("Imprimir"));
    m_print->setPopupMode(QToolButton::InstantPopup);
    m_print->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(m_print);
    menu->setObjectName(QStringLiteral("imprimirMenu"));
    QAction* list1 = menu->addAction(QStringLiteral("Lista 1"));
    list1->setObjectName(QStringLiteral("lista1Action"));
    QAction* list2 = menu->addAction(QStringLiteral("Lista 2"));
    list2->setObjectName(QStringLiteral("lista2Action"));
    connect(list1, &QAction::triggered, this, &TFPastor::previewList1);
    connect(list2, &QAction::triggered, this, &TFPastor::previewList2);
    m_print->setMenu(menu);
    bar->addWidget(m_print);

    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("fecharButton"));
    close->setText(QStringLiteral("Fechar"));
    close->setToolTip(QStringLiteral("Fechar"));
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    bar->addWidget(close);
    return bar;
}

QWidget* TFPastor::buildSearch()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    m_search = new QComboBox(box);
    m_search->setObjectName(QStringLiteral("pesquisarCombo"));
    m_search->setMinimumWidth(300);
    m_search->installEventFilter(this);
    connect(m_search, &QComboBox::activated, this, &TFPastor::searchPicked);
    auto* caption = new QLabel(QStringLiteral("Pesquisar"), box);
    caption->setBuddy(m_search);
    row->addWidget(caption);
    row->addWidget(m_search, 1);
    return box;
}

QWidget* TFPastor::buildFields()
{
    db::Database& database = m_dm.database();
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    int col = 0;
    // Caption over box, three pairs a line; `span` widens a box over several columns.
    auto place = [&](QWidget* caption, QWidget* w, int span = 1) {
        if (col + span > 3) {
            row += 2;
            col = 0;
        }
        grid->addWidget(caption, row, col, 1, span);
        grid->addWidget(w, row + 1, col, 1, span);
        col += span;
    };
    auto edit = [&](const QString& caption, const QString& field, int span = 1) {
        auto* e = new ui::DbEdit(&m_pastors, field, box);
        e->setObjectName(boxName(field));
        place(new QLabel(caption, box), e, span);
        return e;
    };
    auto masked = [&](const QString& caption, const QString& field, const QString& mask) {
        auto* e = new ui::DbMaskEdit(&m_pastors, field, mask, box);
        e->setObjectName(boxName(field));
        place(new QLabel(caption, box), e);
    };
    auto date = [&](const QString& caption, const QString& field) {
        auto* e = new ui::DbDateEdit(&m_pastors, field, box);
        e->setObjectName(boxName(field));
        place(new QLabel(caption, box), e);
    };
    auto lookup = [&](const QString& caption, const QString& field, const QString& table, const QString& key,
                      const QString& text, const QString& form, const char* name) {
        auto* combo = new ui::DbLookupCombo(box);
        combo->setObjectName(QLatin1String(name));
        combo->setLookup(database, table, key, text);
        combo->bind(&m_pastors, field);
        forms::attachMaintenanceForm(combo, m_dm, form);
        place(new ui::LookupLabel(caption, combo, box), combo);
    };

    auto* code = edit(QStringLiteral("Cod"), kCode);
    code->setObjectName(QStringLiteral("codEdit"));
    code->setFocusPolicy(Qt::NoFocus);
    m_nome = edit(QStringLiteral("Nome"), QStringLiteral("Nome"), 2);
    auto* sexo = edit(QStringLiteral("Sexo"), QStringLiteral("Sexo"));
    sexo->setLetterCase(ui::LetterCase::Upper);
    sexo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[FfMm]?")), sexo));
    sexo->installEventFilter(new SexoKeyFilter(sexo));
    date(QStringLiteral("Data Nasc"), QStringLiteral("DataNasc"));
    edit(QStringLiteral("RG"), QStringLiteral("RG"));
    masked(QStringLiteral("CPF"), QStringLiteral("Cpf"), QStringLiteral("999.999.999-99;1;_"));
    edit(QStringLiteral("Conjugê"), QStringLiteral("Conjuge"), 2);
    edit(QStringLiteral("Endereco"), QStringLiteral("Endereco"), 3);
    lookup(QStringLiteral("Bairro"), QStringLiteral("CdBairro"), QStringLiteral("TbBairro"), QStringLiteral("CodBairr"),
           QStringLiteral("Bairro"), QStringLiteral("TFCadBairro"), "bairroCombo");
    lookup(QStringLiteral("Cidade"), QStringLiteral("CdCidade"), QStringLiteral("TbCidade"), QStringLiteral("CdCidade"),
           QStringLiteral("Cidade"), QStringLiteral("TFCidades"), "cidadeCombo");
    m_uf = edit(QStringLiteral("UF"), QStringLiteral("UF"));
    m_uf->setFocusPolicy(Qt::NoFocus);
    masked(QStringLiteral("Cep"), QStringLiteral("Cep"), QStringLiteral("99999-999;1;_"));
    edit(QStringLiteral("Mail"), QStringLiteral("Mail"), 2);
    edit(QStringLiteral("Fone"), QStringLiteral("Fone"));
    edit(QStringLiteral("Celular"), QStringLiteral("Celular"));
    auto* active = new ui::DbCheckBox(QStringLiteral("Ativo"), &m_pastors, QStringLiteral("Ativo"), box);
    active->setObjectName(QStringLiteral("ativoCheck"));
    place(new QLabel(box), active);
    date(QStringLiteral("Data Ordenação"), QStringLiteral("DataOrdenacao"));
    date(QStringLiteral("Data Entrada"), QStringLiteral("DataEntrada"));
    date(QStringLiteral("Data Saida"), QStringLiteral("DataSaida"));
    auto* obs = new ui::DbMemo(&m_pastors, QStringLiteral("Obs"), box);
    obs->setObjectName(QStringLiteral("obsMemo"));
    obs->setTabChangesFocus(true);
    place(new QLabel(QStringLiteral("Obs"), box), obs, 3);
    return box;
}

void TFPastor::fillSearchList()
{
    const QSignalBlocker blocker(m_search);
    m_search->clear();
    if (!m_pastors.isActive())
        return;
    ui::runDbAction([this] {
        for (int row = 0; row < m_pastors.recordCount(); ++row)
            m_search->addItem(m_pastors.valueAt(row, QStringLiteral("Nome")).toString(), m_pastors.valueAt(row, kCode));
    });
    m_search->setCurrentIndex(m_search->hasFocus() ? m_search->findData(m_pastors.value(kCode)) : -1);
}

void TFPastor::showCurrentInSearch()
{
    const QSignalBlocker blocker(m_search);
    m_search->setCurrentIndex(m_pastors.isEmpty() ? -1 : m_search->findData(m_pastors.value(kCode)));
}

void TFPastor::searchPicked(int index)
{
    if (index < 0 || m_pastors.isEditing())
        return;
    const QVariant code = m_search->itemData(index);
    ui::runDbAction([this, &code] { m_pastors.locate(db::Filter::eq(kCode, code)); });
    showCurrentInSearch();
}

bool TFPastor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search) {
        if (event->type() == QEvent::FocusIn) {
            showCurrentInSearch();
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            const QSignalBlocker blocker(m_search);
            m_search->setCurrentIndex(-1);
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TFPastor::previewList1()
{
    report::RenderedDocument doc;
    if (ui::runDbAction([&] { doc = PastorLists::list1(m_dm.database(), os::clock().now()); }))
        report::preview(doc, this);
}

void TFPastor::previewList2()
{
    report::RenderedDocument doc;
    if (ui::runDbAction([&] { doc = PastorLists::list2(m_dm.database(), os::clock().now()); }))
        report::preview(doc, this);
}

} // namespace churches
