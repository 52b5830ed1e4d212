/*
 * Edits one member's ministry participations in TbEclesi, limited to that member and to either the
 * current or the previous ones as the registry asked. New rows take the member's Registro. A save
 * whose exit date falls before the entry date is refused with a warning, and the exit box also
 * warns as it loses focus. The function combo lists only the functions of the row's ministry. It
 * is refiltered on scrolling, on resets and on state changes, and it is cleared when the ministry
 * is changed. Closing the form cancels any edit in progress.
 */
#include "TFEclesia.h"

#include "ParticipationRule.h"
#include "datastore/MemberLookups.h"
#include "forms/FormBuilder.h"
#include "forms/TDm.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskLineEdit.h"

#include <QFocusEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace members {

namespace {

using Nav = ui::DbNavigator::Button;

const QString kCdMinist = QStringLiteral("CdMinist");
const QString kCdCargo = QStringLiteral("CdCargo");
const QString kEntrada = QStringLiteral("DataEntrada");
const QString kSaida = QStringLiteral("DataSaida");

} // namespace

TFEclesia::TFEclesia(forms::TDm& dm, const ParticipationOwner& owner, QWidget* parent)
    : ui::Form(parent), m_owner(owner), m_table(dm.database(), QStringLiteral("TbEclesi"), this)
{
    setObjectName(QStringLiteral("TFEclesia"));
    setWindowTitle(QStringLiteral("Cadastro de Participações em Ministérios"));

    datastore::addParticipationLookups(m_table);
    m_table.setIndexName(QStringLiteral("is_CdMembro"));
    // The registry's Ativo choice decides whether current or previous periods are shown.
    m_table.setFilter(db::Filter::eq(QStringLiteral("CdMembro"), owner.registro) &&
                      db::Filter::eq(QStringLiteral("Ativo"), owner.current));
    // A new row belongs to the owner without the user typing the member.
    m_table.onNewRecord(this, [this](db::DataSet& ds) { ds.setValue(QStringLiteral("CdMembro"), m_owner.registro); });
    m_table.onBeforePost(this, [this](db::DataSet&) {
        // Valid dates, or a row not being edited, let the save go on.
        if (!exitBeforeEntry())
            return;
        warnExitBeforeEntry();
        // Abort stops the post, and the row stays in edit so the dates can be corrected.
        throw db::Abort();
    });
    keepParticipationRule(m_table, this, [this] { return m_owner.congregation; });

    m_name = new QLabel(owner.nome, this);
    m_name->setObjectName(QStringLiteral("nomeLabel"));
    QFont big = m_name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_name->setFont(big);
    QPalette palette = m_name->palette();
    // Blue marks current participations and red marks previous ones, matching the registry's
    // choice.
    palette.setColor(QPalette::WindowText, owner.current ? QColor(Qt::blue) : QColor(Qt::red));
    m_name->setPalette(palette);

    auto* boxes = new QWidget(this);
    buildBoxes(dm, boxes);

    m_navigator = new ui::DbNavigator(
        &m_table, {Nav::First, Nav::Prior, Nav::Next, Nav::Last, Nav::Insert, Nav::Edit, Nav::Post, Nav::Cancel}, this);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    connect(m_navigator, &ui::DbNavigator::pressed, this, [this](Nav pressed) {
        // The ministry box takes focus only if Insert really left the table inserting.
        if (pressed == Nav::Insert && m_table.state() == db::DataSet::State::Insert)
            m_ministry->setFocus();
    });
    m_grid = new ui::DbGrid(&m_table,
                            {{QStringLiteral("Ministe_rio"), QStringLiteral("Ministerio")},
                             {QStringLiteral("Car_go"), QStringLiteral("Função")},
                             {kEntrada, QStringLiteral("Data Entrada")},
                             {QStringLiteral("DataConsagracao"), QStringLiteral("Data Consagração")},
                             {QStringLiteral("ObjetivoEntrada"), QStringLiteral("Objetivo Entrada")},
                             {kSaida, QStringLiteral("Data Saida")},
                             {QStringLiteral("MotivoSaida"), QStringLiteral("Motivo Saida")}},
                            this);
    m_grid->setObjectName(QStringLiteral("participacoesGrid"));
    bindEditState(&m_table, {m_grid}, {});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(boxes);
    layout->addWidget(m_navigator, 0, Qt::AlignLeft);
    layout->addWidget(m_grid, 1);
    resize(760, 480);

    connect(&m_table, &db::DataSet::fieldChanged, this, &TFEclesia::ministryChanged);
    // Scrolling, a reset of the rows or a state change can all bring another ministry into view,
    // so each relists the functions.
    for (auto signal : {&db::DataSet::scrolled, &db::DataSet::rowsReset})
        connect(&m_table, signal, this, &TFEclesia::listFunctionsOfRow);
    connect(&m_table, &db::DataSet::stateChanged, this, &TFEclesia::listFunctionsOfRow);
    ui::runDbAction([this] { m_table.open(); });
    // Called once after opening, so the first row's functions are listed before any signal
    // arrives.
    listFunctionsOfRow();
}

void TFEclesia::buildBoxes(forms::TDm& dm, QWidget* page)
{
    forms::FormBuilder b(dm, m_table, page, forms::FormBuilder::Captions::Over, 3);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    m_ministry = b.field<ui::DbLookupCombo>(kCdMinist, QStringLiteral("Ministério +"));
    m_function = b.field<ui::DbLookupCombo>(kCdCargo, QStringLiteral("Função Ministerial +"));
    b.newLine();
    m_entry = b.field<ui::DbDateEdit>(kEntrada, QStringLiteral("Data Entrada"));
    m_exit = b.field<ui::DbDateEdit>(kSaida, QStringLiteral("Data Saida"));
    b.field(QStringLiteral("DataConsagracao"), QStringLiteral("Data Consagração"));
    b.field(QStringLiteral("ObjetivoEntrada"), QStringLiteral("Objetivo Entrada"));
    b.field(QStringLiteral("MotivoSaida"), QStringLiteral("Motivo Saida"));
    b.field(QStringLiteral("Obs"), QStringLiteral("Local/Obs"));
    // The exit date's text box is watched so that eventFilter can check it on focus out.
    m_exit->lineEdit()->installEventFilter(this);
}

void TFEclesia::edit(forms::TDm& dm, const ParticipationOwner& owner, QWidget* parent)
{
    ui::Form::run(new TFEclesia(dm, owner, parent));
}

void TFEclesia::done(int result)
{
    // Closing abandons what was being typed.
    if (m_table.isEditing())
        m_table.cancel();
    ui::Form::done(result);
}

void TFEclesia::ministryChanged(const QString& field)
{
    // Only a change to the ministry made while editing relists and clears; other fields and
    // browsing pass through.
    if (field != kCdMinist || !m_table.isEditing())
        return;
    listFunctions(m_table.value(kCdMinist));
    // A function belongs to one ministry: another ministry starts without one.
    ui::runDbAction([this] { m_table.setValue(kCdCargo, QVariant()); });
}

void TFEclesia::listFunctionsOfRow()
{
    // With no open table or no row, the functions of ministry 0 are listed.
    listFunctions(m_table.isActive() && m_table.recNo() >= 0 ? m_table.value(kCdMinist) : QVariant());
}

void TFEclesia::listFunctions(const QVariant& ministry)
{
    // Normalised to an int so that equal codes compare equal whatever type they arrive as; a null
    // ministry becomes 0.
    const QVariant wanted = ministry.isNull() ? QVariant(0) : QVariant(ministry.toInt());
    // The first call always filters; after that, the same ministry again is skipped.
    if (m_functionsListed && wanted == m_listedMinistry)
        return;
    db::Table* functions = m_function->lookupTable();
    if (!functions)
        return;
    // The cache is updated only when the filter was applied, so a failed attempt is retried on the
    // next call.
    if (ui::runDbAction([&] { functions->setFilter(db::Filter::eq(QStringLiteral("CdMinis1"), wanted)); })) {
        m_listedMinistry = wanted;
        m_functionsListed = true;
    }
}

bool TFEclesia::exitBeforeEntry() const
{
    // Browsing never counts as a bad range; only a row being edited is checked.
    if (!m_table.isEditing())
        return false;
    const QDate entry = m_table.asDate(kEntrada);
    const QDate exit = m_table.asDate(kSaida);
    // An empty date on either side passes. An exit one day before the entry fails.
    return entry.isValid() && exit.isValid() && exit < entry;
}

void TFEclesia::warnExitBeforeEntry()
{
    ui::dialogs().warning(QStringLiteral("Data de saida menor que data de entrada!"));
    // Focus is still moving when the exit box is left: the entry box takes it once that is over.
    QTimer::singleShot(0, m_entry, [entry = m_entry] { entry->setFocus(Qt::OtherFocusReason); });
}

bool TFEclesia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_exit->lineEdit() && event->type() == QEvent::FocusOut) {
        // Leaving because another window was activated or a popup opened, such as the date picker,
        // is not checked.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A date still being typed is not in the row yet: only a whole date is compared.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_exit->isAcceptable() &&
            exitBeforeEntry())
            warnExitBeforeEntry();
    }
    // The focus event is passed on after the check, so the box still handles it.
    return ui::Form::eventFilter(watched, event);
}

} // namespace members
