/*
 * Builds the pastor register over TbPastor: a toolbar with two list previews and a close button, a
 * name search combo, a grid of data-bound boxes, and a navigator. The search combo is rebuilt from
 * the table on every row reset. It points at the current pastor only while it has focus. Picking
 * an item moves the table to that pastor, unless a row is being edited. Both previews lay out a
 * PastorLists document stamped with the current clock time.
 */
#include "TFPastor.h"

#include "PastorLists.h"
#include "SexoKeyFilter.h"
#include "datastore/PlaceLookups.h"
#include "forms/FormBuilder.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNavigator.h"

#include <QComboBox>
#include <QFocusEvent>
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

// Key field of TbPastor. It is the data stored with each search item and the value located when an
// item is picked.
const QString kCode = QStringLiteral("CodPastor");

} // namespace

TFPastor::TFPastor(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_pastors(dm.database(), QStringLiteral("TbPastor"), this)
{
    setObjectName(QStringLiteral("TFPastor"));
    setWindowTitle(QStringLiteral("Cadastro de Pastores"));

    m_pastors.setOrder({QStringLiteral("Nome")});
    // The neighbourhood key is passed empty here, while the pastor label report passes CdBairro.
    datastore::addPlaceLookups(m_pastors, {}, QStringLiteral("CdCidade"), {{}, {}, QStringLiteral("UF")});
    // Every new pastor starts out active.
    m_pastors.onNewRecord([](db::DataSet& ds) { ds.setValue(QStringLiteral("Ativo"), true); });
    // Moves to the first pastor in Nome order, so the boxes show a row as soon as the form opens.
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
    // After Insert the name box takes focus, but only if the table is actually in Insert state by
    // then.
    connect(m_navigator, &ui::DbNavigator::pressed, this, [this](ui::DbNavigator::Button b) {
        if (b == ui::DbNavigator::Button::Insert && m_pastors.state() == db::DataSet::State::Insert)
            m_nome->setFocus();
    });
    layout->addWidget(m_navigator);

    // Every reset of the table's rows rebuilds the search list. The direct call fills it for the
    // rows opened above.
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
    // InstantPopup opens the menu on a plain click. NoFocus keeps the keyboard focus in the data
    // boxes.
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
    // Fechar rejects the dialog, the same way Escape does on a QDialog.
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
    // The form watches the combo's focus events; see eventFilter.
    m_search->installEventFilter(this);
    // activated fires only on user choices, so the index changes made in code never move the
    // table.
    connect(m_search, &QComboBox::activated, this, &TFPastor::searchPicked);
    auto* caption = new QLabel(QStringLiteral("Pesquisar"), box);
    caption->setBuddy(m_search);
    row->addWidget(caption);
    row->addWidget(m_search, 1);
    return box;
}

QWidget* TFPastor::buildFields()
{
    auto* box = new QWidget(this);
    forms::FormBuilder b(m_dm, m_pastors, box, forms::FormBuilder::Captions::Over, 3);
    box->layout()->setContentsMargins(0, 0, 0, 0); // in line with the search box and the navigator
    b.field(kCode, QStringLiteral("Cod"));
    m_nome = b.field<ui::DbEdit>(QStringLiteral("Nome"), QStringLiteral("Nome"), 2);
    auto* sexo = b.field<ui::DbEdit>(QStringLiteral("Sexo"));
    // The Sexo box accepts nothing or a single F or M in either case. SexoKeyFilter also watches
    // its keys.
    sexo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[FfMm]?")), sexo));
    sexo->installEventFilter(new SexoKeyFilter(sexo));
    b.field(QStringLiteral("DataNasc"), QStringLiteral("Data Nasc"));
    b.field(QStringLiteral("RG"));
    b.field(QStringLiteral("Cpf"), QStringLiteral("CPF"));
    b.field(QStringLiteral("Conjuge"), QStringLiteral("Conjugê"), 2);
    b.field(QStringLiteral("Endereco"), QStringLiteral("Endereco"), 3);
    b.field(QStringLiteral("CdBairro"), QStringLiteral("Bairro"));
    b.field(QStringLiteral("CdCidade"), QStringLiteral("Cidade"));
    b.field(QStringLiteral("UF"));
    b.field(QStringLiteral("Cep"));
    b.field(QStringLiteral("Mail"), QStringLiteral("Mail"), 2);
    b.field(QStringLiteral("Fone"));
    b.field(QStringLiteral("Celular"));
    b.field(QStringLiteral("Ativo"));
    b.field(QStringLiteral("DataOrdenacao"), QStringLiteral("Data Ordenação"));
    b.field(QStringLiteral("DataEntrada"), QStringLiteral("Data Entrada"));
    b.field(QStringLiteral("DataSaida"), QStringLiteral("Data Saida"));
    b.field(QStringLiteral("Obs"), QStringLiteral("Obs"), 3);
    return box;
}

void TFPastor::fillSearchList()
{
    // Signals stay blocked while the list is cleared and refilled, so no index change in between
    // reaches searchPicked.
    const QSignalBlocker blocker(m_search);
    m_search->clear();
    // A closed table leaves the list empty.
    if (!m_pastors.isActive())
        return;
    ui::runDbAction([this] {
        // Items follow the table's row order, so they are sorted by Nome. Each item carries the
        // pastor's code as its data.
        for (int row = 0; row < m_pastors.recordCount(); ++row)
            m_search->addItem(m_pastors.valueAt(row, QStringLiteral("Nome")).toString(), m_pastors.valueAt(row, kCode));
    });
    // While the combo has focus it keeps pointing at the current pastor. Otherwise it shows no
    // item, as it does after losing focus. findData gives -1 when the code is absent.
    m_search->setCurrentIndex(m_search->hasFocus() ? m_search->findData(m_pastors.value(kCode)) : -1);
}

void TFPastor::showCurrentInSearch()
{
    const QSignalBlocker blocker(m_search);
    // An empty table, or a code that is not in the list, leaves no item selected.
    m_search->setCurrentIndex(m_pastors.isEmpty() ? -1 : m_search->findData(m_pastors.value(kCode)));
}

void TFPastor::searchPicked(int index)
{
    // A negative index means no item. A row under edit is never left through a search pick.
    if (index < 0 || m_pastors.isEditing())
        return;
    const QVariant code = m_search->itemData(index);
    ui::runDbAction([this, &code] { m_pastors.locate(db::Filter::eq(kCode, code)); });
    // Resyncs the combo with whatever row the table stands on after locate.
    showCurrentInSearch();
}

bool TFPastor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search) {
        // On focus the combo shows the current pastor. On losing focus it clears, except when
        // focus goes to its own drop-down list, where clearing would wipe the user's choice
        // mid-pick.
        if (event->type() == QEvent::FocusIn) {
            showCurrentInSearch();
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            const QSignalBlocker blocker(m_search);
            m_search->setCurrentIndex(-1);
        }
    }
    // Events are always passed on, so the combo still gets them.
    return ui::Form::eventFilter(watched, event);
}

void TFPastor::previewList1()
{
    report::RenderedDocument doc;
    // The preview opens only when runDbAction reports that building the list succeeded.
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
