/*
 * Maintains the TbLogin user register. A grid and four navigator buttons move over the table
 * sorted by Usuario. Adicionar, Alterar and Excluir each open a LoginPanel whose name and password
 * must pass a Users check before the table goes into insert, edit or delete. While a row is
 * pending, navigation is locked, and the user box opens only when renaming is allowed. Salvar
 * stores Users::hashFor of the typed password in Senha. The table's signals drive showRow and
 * updateState, which keep the boxes, the grid selection and the buttons in step with the table.
 */
#include "TFLogin.h"

#include "forms/EnterAsTab.h"
#include "LoginPanel.h"
#include "Users.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/Dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace shell {

namespace {

// Column names shared by the sort order, the grid, the delete guard and every read and write
// below.
const QString Usuario = QStringLiteral("Usuario");
const QString Senha = QStringLiteral("Senha");

} // namespace

TFLogin::TFLogin(db::Database& db, QWidget* parent)
    : QDialog(parent), m_db(db), m_table(new db::Table(db, QStringLiteral("TbLogin"), this))
{
    setObjectName(QStringLiteral("TFLogin"));
    m_table->setOrder(QStringList{Usuario});
    // The guard sits on the table itself, so it applies to any delete, not only to the Excluir
    // path.
    m_table->onBeforeDelete([](db::DataSet& users) {
        // The administrator's row is shipped with the database and must stay.
        if (users.asString(Usuario) == Users::administrator())
            throw db::Abort();
    });
    m_table->open();
    buildUi();

    // showRow runs on every move and reset; a state change also runs updateState, so the buttons
    // follow entering and leaving an edit.
    connect(m_table, &db::DataSet::scrolled, this, &TFLogin::showRow);
    connect(m_table, &db::DataSet::rowsReset, this, &TFLogin::showRow);
    connect(m_table, &db::DataSet::stateChanged, this, [this] {
        showRow();
        updateState();
    });
    connect(m_adicionarButton, &QPushButton::clicked, this, [this] { openPanel(m_adicionarPanel); });
    connect(m_alterarButton, &QPushButton::clicked, this, [this] { openPanel(m_alterarPanel); });
    connect(m_excluirButton, &QPushButton::clicked, this, [this] { openPanel(m_deletarPanel); });
    connect(m_salvarButton, &QPushButton::clicked, this, &TFLogin::save);
    connect(m_cancelarButton, &QPushButton::clicked, this, &TFLogin::cancel);
    connect(m_sairButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_adicionarPanel, &LoginPanel::confirmed, this, &TFLogin::confirmAdd);
    connect(m_alterarPanel, &LoginPanel::confirmed, this, &TFLogin::confirmChange);
    connect(m_deletarPanel, &LoginPanel::confirmed, this, &TFLogin::confirmDelete);
    // Typing a name in any panel moves the cursor to the matching user, so Alterar and Excluir
    // check against that row; this is skipped while a row is pending.
    for (LoginPanel* panel : {m_adicionarPanel, m_alterarPanel, m_deletarPanel})
        connect(panel, &LoginPanel::nameTyped, this, [this](const QString& name) {
            if (!name.isEmpty() && !m_table->isEditing())
                m_table->locate(db::Filter::eq(Usuario, name));
        });
    // The navigator buttons are indexed in the order buildUi made them: first, prior, next, last.
    connect(m_navigator[0], &QPushButton::clicked, m_table, &db::DataSet::first);
    connect(m_navigator[1], &QPushButton::clicked, m_table, &db::DataSet::prior);
    connect(m_navigator[2], &QPushButton::clicked, m_table, &db::DataSet::next);
    connect(m_navigator[3], &QPushButton::clicked, m_table, &db::DataSet::last);
    // As with the navigator, a grid click does not move the table while a row is pending;
    // updateState disables the grid then as well.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.row() != m_table->recNo() && !m_table->isEditing())
            m_table->moveTo(i.row());
    });

    m_table->first();
    showRow();
    updateState();
}

TFLogin::~TFLogin() = default;

// Tool buttons are not auto-default, so pressing Enter in a box does not click one.
QPushButton* TFLogin::toolButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void TFLogin::buildUi()
{
    setWindowTitle(QStringLiteral("Cadastro de Login"));

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("usuariosGrid"));
    // Only the name column is shown; Senha holds a hash written by save().
    m_grid->setModel(new db::DataSetModel(m_table, {{Usuario, QStringLiteral("Usuário")}}, m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    const QList<QPair<QString, QString>> nav{{QStringLiteral("primeiroButton"), QStringLiteral("Primeiro")},
                                             {QStringLiteral("anteriorButton"), QStringLiteral("Anterior")},
                                             {QStringLiteral("proximoButton"), QStringLiteral("Próximo")},
                                             {QStringLiteral("ultimoButton"), QStringLiteral("Último")}};
    // The glyphs pair by index with nav: '|<' is Primeiro and '>|' is Último.
    const QStringList navText{QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    auto* navRow = new QHBoxLayout;
    for (int i = 0; i < nav.size(); ++i) {
        QPushButton* b = toolButton(navText[i], nav[i].first);
        b->setToolTip(nav[i].second);
        m_navigator.append(b);
        navRow->addWidget(b);
    }
    navRow->addStretch();

    m_usuarioEdit = new QLineEdit(this);
    m_usuarioEdit->setObjectName(QStringLiteral("usuarioEdit"));
    m_usuarioEdit->setMaxLength(12);
    m_senhaEdit = new QLineEdit(this);
    m_senhaEdit->setObjectName(QStringLiteral("senhaEdit"));
    m_senhaEdit->setMaxLength(12);
    m_senhaEdit->setEchoMode(QLineEdit::Password);
    m_senhaEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 35;")); // '#'
    m_senhaLabel = new QLabel(QStringLiteral("Senha"), this);
    m_hintLabel = new QLabel(this);
    m_hintLabel->setObjectName(QStringLiteral("obsHintLabel"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, 0);
    fields->addWidget(m_usuarioEdit, 0, 1);
    fields->addWidget(m_senhaLabel, 1, 0);
    fields->addWidget(m_senhaEdit, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Obs"), this), 2, 0);
    fields->addWidget(m_hintLabel, 2, 1);

    m_adicionarPanel = new LoginPanel(QStringLiteral(" Adicionar "), QStringLiteral("adicionar"), this);
    m_alterarPanel = new LoginPanel(QStringLiteral(" Alterar "), QStringLiteral("alterar"), this);
    m_deletarPanel = new LoginPanel(QStringLiteral(" Deletar "), QStringLiteral("deletar"), this);

    m_adicionarButton = toolButton(QStringLiteral("Adicionar"), QStringLiteral("adicionarButton"));
    m_alterarButton = toolButton(QStringLiteral("Alterar"), QStringLiteral("alterarButton"));
    m_cancelarButton = toolButton(QStringLiteral("Cancelar"), QStringLiteral("cancelarButton"));
    m_salvarButton = toolButton(QStringLiteral("Salvar"), QStringLiteral("salvarButton"));
    m_excluirButton = toolButton(QStringLiteral("Excluir"), QStringLiteral("excluirButton"));
    m_sairButton = toolButton(QStringLiteral("Sair"), QStringLiteral("sairButton"));
    auto* toolbar = new QHBoxLayout;
    for (QPushButton* b :
         {m_adicionarButton, m_alterarButton, m_cancelarButton, m_salvarButton, m_excluirButton, m_sairButton})
        toolbar->addWidget(b);
    toolbar->addStretch();

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(m_adicionarPanel);
    right->addWidget(m_alterarPanel);
    right->addWidget(m_deletarPanel);
    right->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(m_grid);
    left->addLayout(navRow);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addLayout(body);

    auto* enter = new forms::EnterAsTab(this);
    for (QLineEdit* box : {m_usuarioEdit, m_senhaEdit}) {
        enter->watch(box);
        box->installEventFilter(this);
    }
    // Each panel's two boxes get the same Enter handling and focus hints as the main boxes.
    for (LoginPanel* panel : {m_adicionarPanel, m_alterarPanel, m_deletarPanel})
        for (QLineEdit* box : {panel->nameEdit(), panel->passwordEdit()}) {
            enter->watch(box);
            box->installEventFilter(this);
        }
}

// Both return an empty string on an empty table, so the Users checks never read a missing row.
QString TFLogin::rowUser() const
{
    return m_table->isEmpty() ? QString() : m_table->asString(Usuario);
}

QString TFLogin::rowHash() const
{
    return m_table->isEmpty() ? QString() : m_table->asString(Senha);
}

// The other two panels are hidden before the chosen one starts.
void TFLogin::openPanel(LoginPanel* panel)
{
    for (LoginPanel* other : {m_adicionarPanel, m_alterarPanel, m_deletarPanel})
        if (other != panel)
            other->hide();
    panel->start();
}

void TFLogin::confirmAdd()
{
    LoginPanel* panel = m_adicionarPanel;
    // checkAdd gives an empty string when the pair may be added, and otherwise the text to show;
    // focus returns to the password box only when the typed name is the administrator's.
    const QString refusal = Users::checkAdd(m_db, panel->name(), panel->password());
    if (!refusal.isEmpty()) {
        ui::dialogs().information(refusal);
        (panel->name() != Users::administrator() ? panel->nameEdit() : panel->passwordEdit())->setFocus();
        return;
    }
    panel->hide();
    // A new row may always take a name; append puts the table in Insert, and the stateChanged
    // handler then empties the user box and opens it.
    m_renameAllowed = true;
    m_table->append();
    // Nothing reaches the table until Salvar; the panel's password is not carried over, unlike in
    // confirmChange.
    m_senhaEdit->clear();
    m_usuarioEdit->setFocus();
}

void TFLogin::confirmChange()
{
    LoginPanel* panel = m_alterarPanel;
    // The panel's name and password are checked against the current row's name and stored hash.
    const QString refusal = Users::checkChange(rowUser(), rowHash(), panel->name(), panel->password());
    if (!refusal.isEmpty()) {
        ui::dialogs().information(refusal);
        return;
    }
    const QString password = panel->password();
    panel->hide();
    // canRename decides from the row's current name whether Salvar may overwrite Usuario; when it
    // may not, the user box stays disabled and focus goes to the password box.
    m_renameAllowed = Users::canRename(rowUser());
    m_table->edit();
    // The stored hash cannot be shown; the box starts with the password just confirmed.
    m_senhaEdit->setText(password);
    (m_renameAllowed ? m_usuarioEdit : m_senhaEdit)->setFocus();
}

void TFLogin::confirmDelete()
{
    LoginPanel* panel = m_deletarPanel;
    // Only the AdministratorNotDeleted refusal clears the panel for a new try; other refusals keep
    // what was typed.
    const QString refusal = Users::checkDelete(rowUser(), rowHash(), panel->name(), panel->password());
    if (!refusal.isEmpty()) {
        ui::dialogs().information(refusal);
        if (refusal == QString::fromUtf8(Users::AdministratorNotDeleted)) {
            panel->clearBoxes();
            panel->nameEdit()->setFocus();
        }
        return;
    }
    panel->hide();
    // A false from remove() ends here without the Deleted message.
    if (!m_table->remove())
        return;
    ui::dialogs().information(QString::fromUtf8(Users::Deleted));
}

void TFLogin::save()
{
    if (!m_table->isEditing())
        return;
    const QString name = m_usuarioEdit->text();
    const QString password = m_senhaEdit->text();
    // An empty name sends the focus back to the user box, and any other refusal sends it to the
    // password box.
    const QString refusal = Users::checkSave(name, password);
    if (!refusal.isEmpty()) {
        ui::dialogs().information(refusal);
        (name.isEmpty() ? m_usuarioEdit : m_senhaEdit)->setFocus();
        return;
    }
    try {
        // The name is written only when renaming is allowed, so a locked user keeps its stored
        // name; the password is always stored as Users::hashFor of the typed text, never as typed.
        if (m_renameAllowed)
            m_table->setValue(Usuario, name);
        m_table->setValue(Senha, Users::hashFor(password));
        m_table->post();
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
        return;
    }
    m_senhaEdit->clear();
}

void TFLogin::cancel()
{
    if (m_table->isEditing())
        m_table->cancel();
    // The password box is cleared even when nothing was pending.
    m_senhaEdit->clear();
}

void TFLogin::showRow()
{
    // A pending row shows its starting values (empty for a new one); what is typed stays in the box until "Salvar".
    const bool hasRow = m_table->isActive() && (m_table->isEditing() || !m_table->isEmpty());
    // Only the name box follows the row; the password box is filled only by confirmChange.
    m_usuarioEdit->setText(hasRow ? m_table->asString(Usuario) : QString());
    // The grid selection follows the cursor only outside an edit and only when it differs, so the
    // currentRowChanged handler finds nothing to move.
    if (!m_table->isEditing() && m_table->recNo() >= 0 && m_grid->currentIndex().row() != m_table->recNo())
        m_grid->selectRow(m_table->recNo());
}

void TFLogin::updateState()
{
    const bool editing = m_table->isEditing();
    for (QPushButton* b : m_navigator)
        b->setEnabled(!editing);
    m_grid->setEnabled(!editing);
    m_adicionarButton->setEnabled(!editing);
    m_alterarButton->setEnabled(!editing);
    m_excluirButton->setEnabled(!editing);
    m_salvarButton->setEnabled(editing);
    m_cancelarButton->setEnabled(editing);
    // Worked through: in Insert the name box is open, in Edit it is open only when m_renameAllowed
    // is set, and otherwise it is closed. The password box and its label show only while a row is
    // pending, and leaving the edit clears the box.
    const bool renaming = m_table->state() == db::DataSet::State::Insert ||
                          (m_table->state() == db::DataSet::State::Edit && m_renameAllowed);
    m_usuarioEdit->setEnabled(renaming);
    m_senhaEdit->setVisible(editing);
    m_senhaLabel->setVisible(editing);
    if (!editing)
        m_senhaEdit->clear();
}

bool TFLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The Obs line names what the focused box expects; the Adicionar panel's boxes get their
        // own texts.
        if (watched == m_adicionarPanel->nameEdit())
            m_hintLabel->setText(QStringLiteral("Entrando com usuário principal"));
        else if (watched == m_adicionarPanel->passwordEdit())
            m_hintLabel->setText(QStringLiteral("Insira a senha do usuário"));
        else if (watched == m_usuarioEdit || watched == m_alterarPanel->nameEdit() ||
                 watched == m_deletarPanel->nameEdit())
            m_hintLabel->setText(QStringLiteral("Nome do usuário"));
        else if (watched == m_senhaEdit || watched == m_alterarPanel->passwordEdit() ||
                 watched == m_deletarPanel->passwordEdit())
            m_hintLabel->setText(QStringLiteral("Senha do usuário"));
    }
    return QDialog::eventFilter(watched, event);
}

void TFLogin::done(int result)
{
    // Closing by any path cancels a pending row and closes the table before the dialog finishes.
    if (m_table->isEditing())
        m_table->cancel();
    m_table->close();
    QDialog::done(result);
}

} // namespace shell
