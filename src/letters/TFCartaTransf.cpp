/*
 * Keeps the transfer letters in TbCrtTrs for one sending congregation and prints them. The
 * constructor builds the congregation scope before setUpTables, because setUpTables restricts the
 * table through the scope and has it stamp CdIgr2 on new rows. The member's name and dates are not
 * stored in the letter: they come in as lookups from TbCad, keyed by CodMem. Choosing a
 * congregation narrows the member combo and retitles the sender box. Scrolling, resets and state
 * changes all re-run followRecordNumber, which decides whether preview and print are enabled. The
 * pending and completed lists add a TransfOk filter on top of the congregation filter, and the
 * congregation-only filter is put back once ui::Form::run returns.
 */
#include "TFCartaTransf.h"

#include "TransferLetterList.h"
#include "TransferLetterPage.h"
#include "datastore/CodeLookups.h"
#include "forms/CongregationScope.h"
#include "forms/ConsultOnly.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/Clock.h"
#include "platform/report/PositionedLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewPrint.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace letters {

namespace {

// Column holding the sending congregation's code. The scope uses it to filter the table and to
// stamp new rows, and showState uses it to rebuild the filter.
const QString kCdIgr2 = QStringLiteral("CdIgr2");
// The letter's member number: the key for the TbCad lookups, the field checked before a post, and
// the field whose change asks for confirmation during an edit.
const QString kCodMem = QStringLiteral("CodMem");
const QString kCaption = QStringLiteral("Carta de Transferência de Membro - Cadastro");
// Shown by the scope when no congregation is set, and again by hasCongregation before a preview or
// print.
const QString kNoCongregation = QStringLiteral("Qual a igreja remetente?");

} // namespace

// The order of these steps matters. The scope must exist before setUpTables registers the
// restriction and the new-row stamp with it. setUpTables opens the table before buildFields
// creates m_codMem, which is why the new-record handler tests m_codMem before focusing it.
TFCartaTransf::TFCartaTransf(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_letters(dm.database(), QStringLiteral("TbCrtTrs"), this)
{
    setObjectName(QStringLiteral("TFCartaTransf"));
    setWindowTitle(kCaption);
    resize(820, 560);

    m_selector = new forms::LookupIgreja(dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setMinimumWidth(260);
    m_scope = new forms::CongregationScope(this, m_selector);
    m_scope->setNoCongregationMessage(kNoCongregation);
    setUpTables();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    auto* top = new QHBoxLayout;
    auto* igreja = new QLabel(QStringLiteral("Igreja Remetente"), this);
    igreja->setBuddy(m_selector);
    top->addWidget(igreja);
    top->addWidget(m_selector, 1);
    layout->addLayout(top);
    layout->addWidget(buildFields(), 1);

    using B = ui::DbNavigator::Button;
    // The navigator has nine buttons, and the nine hints below label them in the same order.
    m_navigator = new ui::DbNavigator(
        &m_letters, {B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete, B::Edit, B::Post, B::Cancel}, this);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    m_navigator->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"),
                           QStringLiteral("ÚItimo"), QStringLiteral("Novo"), QStringLiteral("Deletar"),
                           QStringLiteral("Editar"), QStringLiteral("Salvar"), QStringLiteral("Cancelar")});
    layout->addWidget(m_navigator);

    // Each time the scope applies a congregation code, the member combo and the sender caption
    // follow it.
    m_scope->onApply([this](int reg2) { congregationChosen(reg2); });
    // All three signals re-run the same check, so preview and print track moves, reloads and
    // insert/edit transitions alike.
    connect(&m_letters, &db::DataSet::scrolled, this, &TFCartaTransf::followRecordNumber);
    connect(&m_letters, &db::DataSet::rowsReset, this, &TFCartaTransf::followRecordNumber);
    connect(&m_letters, &db::DataSet::stateChanged, this, &TFCartaTransf::followRecordNumber);
    // Starts on the letter with the highest Reg, given the order set in setUpTables. The action's
    // result is ignored, so the window opens even if the move fails.
    ui::runDbAction([this] { m_letters.last(); });
    // Called directly so the buttons start in the right state even if none of the signals above
    // fired during construction.
    followRecordNumber();
    // Runs after the toolbar and navigator exist, so it can lock the navigator and both print
    // buttons.
    forms::lockIfConsultOnly(dm.database(), {m_navigator, m_preview, m_print});
}

TFCartaTransf::~TFCartaTransf()
{
    // Closes the letters table before its members and widgets are torn down.
    m_letters.close();
}

void TFCartaTransf::setUpTables()
{
    // Ordering by Reg makes last() land on the most recent number and keeps the printed pages in
    // register order.
    m_letters.setOrder({QStringLiteral("Reg")});
    // The member as the whole register knows it: one moved to another congregation since still prints.
    for (const auto& [name, field] : {std::pair{"Nome", "Nome"}, std::pair{"DataNasc", "DataNascimento"},
                                      std::pair{"DataBats", "DataBatismo"}, std::pair{"DataAdm", "DataAdmissao"}})
        m_letters.addLookup(QLatin1String(name), kCodMem, QStringLiteral("TbCad"), QStringLiteral("Registro"),
                            QLatin1String(field));
    // The restriction and the stamp share CdIgr2, so a new letter belongs to the congregation it
    // is listed under. Example: with congregation 3 chosen, a new row gets CdIgr2 = 3 and stays
    // visible under the filter CdIgr2 = 3.
    m_scope->restrictTable(m_letters, kCdIgr2);
    m_scope->stampNewRows(m_letters, kCdIgr2);
    // Resets the caption that showState may have changed to Pendências or Realizadas, and moves
    // the cursor to the member number when a letter is started.
    m_letters.onNewRecord(this, [this](db::DataSet&) {
        setWindowTitle(kCaption);
        if (m_codMem)
            m_codMem->setFocus(Qt::OtherFocusReason);
    });
    // A consult-only refusal aborts with the flag set, while a missing member aborts with the
    // default; in both cases the post does not happen.
    m_letters.onBeforePost(this, [](db::DataSet& ds) {
        if (forms::refuseIfConsultOnly(ds.database(), &ds))
            throw db::Abort{true};
        // A letter prints its member's name and dates: it must name someone on the register.
        const QVariant member = ds.value(kCodMem);
        // A null member, and a number with no TbCad row such as 999 when 999 is not registered,
        // both stop the post with a message.
        if (member.isNull() ||
            ds.database().count(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Registro"), member)) == 0) {
            ui::dialogs().information(QStringLiteral("Membro não cadastrado!"));
            throw db::Abort();
        }
        // TransfOk is derived on every post, never typed in. A letter with a DataConf date posts
        // as done and is listed under Realizadas; clearing the date moves it back to Pendências.
        ds.setValue(QStringLiteral("TransfOk"), !ds.isNull(QStringLiteral("DataConf")));
    });
    // The question is asked only while editing an existing letter, so filling in a new one never
    // asks. m_asking stops a second dialog from opening while the first is up.
    // m_memberChangeAllowed keeps it to one question per edit.
    connect(&m_letters, &db::DataSet::fieldChanged, this, [this](const QString& field) {
        // Asked once an edit: the number is typed a digit at a time.
        if (field != kCodMem || m_asking || m_memberChangeAllowed || m_letters.state() != db::DataSet::State::Edit)
            return;
        m_asking = true;
        const bool yes = ui::dialogs().question(QStringLiteral("Tem Certeza Que deseja alterar este Registro?"));
        m_asking = false;
        m_memberChangeAllowed = yes;
        // The cancel is queued so it runs after this field-change notification has returned,
        // rather than inside the dataset's own signal.
        if (!yes)
            QMetaObject::invokeMethod(
                this, [this] { m_letters.cancel(); }, Qt::QueuedConnection);
    });
    // Leaving the Edit state (by post, cancel or scroll) withdraws the permission, so the next
    // edit asks again.
    connect(&m_letters, &db::DataSet::stateChanged, this, [this](db::DataSet::State state) {
        if (state != db::DataSet::State::Edit)
            m_memberChangeAllowed = false;
    });
    // Opened last, after the lookups, the restriction and the handlers are in place, so the first
    // rows loaded already carry them.
    ui::runDbAction([this] { m_letters.open(); });
}

QWidget* TFCartaTransf::buildToolbar()
{
    // The preview and print buttons are kept as members because followRecordNumber and the
    // consult-only lock enable and disable them later.
    auto* bar = new QToolBar(this);
    QToolButton* pending =
        forms::addToolButton(bar, QStringLiteral("Pendências"), "pendenciasButton", QStyle::SP_MessageBoxWarning);
    QToolButton* done =
        forms::addToolButton(bar, QStringLiteral("Realizadas"), "realizadasButton", QStyle::SP_DialogApplyButton);
    bar->addSeparator();
    m_preview =
        forms::addToolButton(bar, QStringLiteral("Visualizar"), "visualizarButton", QStyle::SP_FileDialogContentsView);
    m_print = forms::addToolButton(bar, QStringLiteral("Imprimir"), "imprimirButton", QStyle::SP_DriveFDIcon);
    bar->addSeparator();
    QToolButton* close = forms::addToolButton(bar, QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);
    connect(pending, &QToolButton::clicked, this, &TFCartaTransf::showPending);
    connect(done, &QToolButton::clicked, this, &TFCartaTransf::showCompleted);
    connect(m_preview, &QToolButton::clicked, this, &TFCartaTransf::preview);
    connect(m_print, &QToolButton::clicked, this, &TFCartaTransf::print);
    // Sair closes the form through the QDialog close slot.
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    return bar;
}

// Builds three bound sections over the same letters table: the sending member, the destination
// church, and the minutes and dates.
QWidget* TFCartaTransf::buildFields()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);

    m_sender = new QGroupBox(QStringLiteral(" Desta Igreja "), box);
    m_sender->setObjectName(QStringLiteral("remetenteGroup"));
    auto* senderLayout = new QVBoxLayout(m_sender);
    auto* senderPage = new QWidget(m_sender);
    senderLayout->addWidget(senderPage);
    // Four columns with captions above the fields.
    forms::FormBuilder sender(m_dm, m_letters, senderPage, forms::FormBuilder::Captions::Over, 4);
    sender.shown(QStringLiteral("Reg"), QStringLiteral("Reg"));
    // Kept so the new-record handler can focus the member number.
    m_codMem = sender.field(kCodMem, QStringLiteral("CodMem"));
    // Lists names from TbCad by Registro and writes the chosen Registro into CodMem, so picking a
    // name and typing the number set the same field.
    m_memberList = sender.lookup(
        kCodMem, QStringLiteral("Nome"),
        datastore::CodeLookup{QStringLiteral("TbCad"), QStringLiteral("Registro"), QStringLiteral("Nome"), {}}, 2);
    m_memberList->setObjectName(QStringLiteral("nomeCombo"));
    m_memberList->setMaxVisibleItems(15);
    // Until a congregation is chosen, the combo is filtered to CodIgr 0. congregationChosen
    // replaces this with the chosen code.
    ui::runDbAction([this] { m_memberList->lookupTable()->setFilter(db::Filter::eq(QStringLiteral("CodIgr"), 0)); });
    column->addWidget(m_sender);

    auto* to = new QGroupBox(QStringLiteral(" Para Igreja "), box);
    auto* toLayout = new QVBoxLayout(to);
    auto* toPage = new QWidget(to);
    toLayout->addWidget(toPage);
    forms::FormBuilder b(m_dm, m_letters, toPage, forms::FormBuilder::Captions::Over, 4);
    b.field(QStringLiteral("Igreja"), QStringLiteral("Igreja"), 2);
    b.field(QStringLiteral("Endereco"), QStringLiteral("Endereco"), 2);
    b.field(QStringLiteral("Bairro"), QStringLiteral("Bairro"));
    b.field(QStringLiteral("Cidade"), QStringLiteral("Cidade"));
    b.field(QStringLiteral("Uf"), QStringLiteral("Uf"));
    b.field(QStringLiteral("Cep"), QStringLiteral("Cep"));
    b.field(QStringLiteral("Contato"), QStringLiteral("Contato"));
    b.field(QStringLiteral("Distrito"), QStringLiteral("Distrito"));
    b.field(QStringLiteral("Orgao"), QStringLiteral("Orgao"), 2);
    column->addWidget(to);

    auto* dates = new QWidget(box);
    // The six minute and date fields share one six-column row.
    forms::FormBuilder d(m_dm, m_letters, dates, forms::FormBuilder::Captions::Over, 6);
    d.field(QStringLiteral("Ata"), QStringLiteral("Ata"));
    d.field(QStringLiteral("DataAta"), QStringLiteral("Data"));
    d.field(QStringLiteral("Voto"), QStringLiteral("Voto"));
    d.field(QStringLiteral("DataAss"), QStringLiteral("Data Assembléia"));
    d.field(QStringLiteral("DataEnvio"), QStringLiteral("Data Envio"));
    d.field(QStringLiteral("DataConf"), QStringLiteral("Data Confirmação"));
    column->addWidget(dates);
    column->addStretch(1);
    return box;
}

// Example: with reg2 = 5, the member combo lists only members with CodIgr 5 and the box reads "
// De: <congregation> - <bairro> ". With reg2 of 0 or less, the combo filter becomes CodIgr equal
// to that value and the neutral caption comes back.
void TFCartaTransf::congregationChosen(int reg2)
{
    m_memberList->lookupTable()->setFilter(db::Filter::eq(QStringLiteral("CodIgr"), reg2));
    if (reg2 <= 0) {
        m_sender->setTitle(QStringLiteral(" Desta Igreja "));
        return;
    }
    const SendingChurch s = SendingChurch::read(m_dm.database(), reg2);
    const QString bairro = m_dm.TbIgrejas.asString(QStringLiteral("Bairr_o")).trimmed();
    m_sender->setTitle(QStringLiteral(" De: ") + s.congregation + QStringLiteral(" - ") + bairro + u' ');
}

// Preview and print need an open table with a current letter that has a Reg and is not being
// inserted. While a new letter is in Insert, both buttons stay off until it is posted.
void TFCartaTransf::followRecordNumber()
{
    const bool numbered = m_letters.isActive() && !m_letters.isEmpty() && !m_letters.isNull(QStringLiteral("Reg")) &&
                          m_letters.state() != db::DataSet::State::Insert;
    m_preview->setEnabled(numbered);
    m_print->setEnabled(numbered);
}

// Any code above zero counts as chosen. Otherwise the user is told and sent to the selector.
bool TFCartaTransf::hasCongregation()
{
    if (m_scope->code() > 0)
        return true;
    ui::dialogs().information(kNoCongregation);
    m_selector->setFocus(Qt::OtherFocusReason);
    return false;
}

// Does nothing while a letter is being edited or inserted. Example: pending for congregation 3
// filters on (TransfOk = false or TransfOk null) and CdIgr2 = 3. A null TransfOk therefore counts
// as pending. If the filter fails, no list opens. The caption set here stays until a new record
// resets it.
void TFCartaTransf::showState(const QString& caption, const QString& formClass, const QString& listCaption,
                              bool completed)
{
    if (m_letters.isEditing())
        return;
    setWindowTitle(caption);
    const int reg2 = m_scope->code();
    const db::Filter state = completed ? db::Filter::eq(QStringLiteral("TransfOk"), true)
                                       : (db::Filter::eq(QStringLiteral("TransfOk"), false) ||
                                          db::Filter::isNull(QStringLiteral("TransfOk")));
    if (!ui::runDbAction([&] { m_letters.setFilter(state && db::Filter::eq(kCdIgr2, reg2)); }))
        return;
    ui::Form::run(new TransferLetterList(formClass, listCaption, m_letters, this));
    // Puts back the congregation-only filter, so the main form again shows every letter of that
    // congregation.
    ui::runDbAction([&] { m_letters.setFilter(db::Filter::eq(kCdIgr2, reg2)); });
}

void TFCartaTransf::showPending()
{
    showState(QStringLiteral("Carta de Transferência de Membro - Pendências"), QStringLiteral("TFCartaTransfPend"),
              QStringLiteral("Cartas de Transferências Aguardando Confirmação"), false);
}

void TFCartaTransf::showCompleted()
{
    showState(QStringLiteral("Carta de Transferência de Membro - Realizadas"), QStringLiteral("TFCartaTransfOk"),
              QStringLiteral("Transferências Realizadas Com Sucesso"), true);
}

// Returns an empty document both when no congregation is chosen and when the database action
// fails, so the page check in preview and print stops both in either case.
report::RenderedDocument TFCartaTransf::document()
{
    report::RenderedDocument out;
    if (!hasCongregation())
        return out;
    ui::runDbAction([&] {
        report::PositionedDoc doc = TransferLetterPage::document(SendingChurch::read(m_dm.database(), m_scope->code()));
        // Stamps the print time from the program clock, not from the record.
        doc.printedAt = os::clock().now();
        out = report::PositionedLayout::layout(doc, report::DataSetRowSource(m_letters));
    });
    return out;
}

// Nothing opens when there are no pages. The user has already seen a message if the cause was a
// missing congregation.
void TFCartaTransf::preview()
{
    const report::RenderedDocument doc = document();
    if (!doc.pages.isEmpty())
        report::preview(doc, this);
}

// Prints straight to a high-resolution printer without a dialog, and ignores the result of
// printDirect.
void TFCartaTransf::print()
{
    const report::RenderedDocument doc = document();
    if (doc.pages.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    report::printDirect(doc, printer);
}

} // namespace letters
