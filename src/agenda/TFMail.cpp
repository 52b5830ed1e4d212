#include "TFMail.h"

#include "MailTo.h"
#include "forms/AccessLog.h"
#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Shell.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace agenda {

namespace {

const QString kNome = QStringLiteral("Nome");
const QString kEmail = QStringLiteral("Email");

} // namespace

TFMail::TFMail(forms::TDm& dm, QWidget* parent) : ui::Form(parent), m_dm(dm), m_membros(dm.database(), this)
{
    setObjectName(QStringLiteral("TFMail"));
    setWindowTitle(QStringLiteral("Enviar Mail"));
    resize(620, 520);

    m_selector = new forms::LookupIgreja(dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setMinimumWidth(260);
    m_scope = new forms::CongregationScope(this, m_selector);
    // The applied code is ignored because reselect reads m_scope->code() itself.
    m_scope->onApply([this](int) { reselect(); });
    m_todos = new QCheckBox(QStringLiteral("Todos Membros"), this);
    m_todos->setObjectName(QStringLiteral("todosMembrosCheck"));
    connect(m_todos, &QCheckBox::toggled, this, &TFMail::setAllMembers);
    // Called only after m_todos exists, because reselect reads the box; the first list uses the
    // scope's initial congregation.
    reselect();

    auto* top = new QHBoxLayout;
    auto* igreja = new QLabel(QStringLiteral("Igreja"), this);
    igreja->setBuddy(m_selector);
    top->addWidget(igreja);
    top->addWidget(m_selector, 1);
    top->addWidget(m_todos);

    auto* grid = new ui::DbGrid(&m_membros, {{kNome, kNome}, {kEmail, QStringLiteral("E-mail")}}, this);
    grid->setObjectName(QStringLiteral("membrosGrid"));
    grid->setToolTip(QStringLiteral("Lista de todos membros que tem e-mail"));
    grid->horizontalHeader()->setStretchLastSection(true);
    auto* navigator = ui::DbNavigator::moving(&m_membros, this);

    auto* nome = new ui::DbEdit(&m_membros, kNome, this);
    nome->setObjectName(QStringLiteral("nomeEdit"));
    nome->setDisplayOnly(true);
    auto* email = new ui::DbEdit(&m_membros, kEmail, this);
    email->setObjectName(QStringLiteral("emailEdit"));
    email->setDisplayOnly(true);
    m_assunto = new QLineEdit(this);
    m_assunto->setObjectName(QStringLiteral("assuntoEdit"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Nome"), nome);
    fields->addRow(QStringLiteral("E-mail"), email);
    fields->addRow(QStringLiteral("Assunto"), m_assunto);

    auto* enviar = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Enviar"), this);
    enviar->setObjectName(QStringLiteral("enviarButton"));
    enviar->setToolTip(QStringLiteral("Enviar e-mail"));
    enviar->setAutoDefault(false);
    connect(enviar, &QPushButton::clicked, this, &TFMail::send);
    auto* fechar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("fecharButton"));
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(picture);
    buttons->addStretch(1);
    buttons->addWidget(enviar);
    buttons->addWidget(fechar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addWidget(navigator, 0, Qt::AlignLeft);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

TFMail::~TFMail()
{
    m_membros.close();
}

void TFMail::reselect()
{
    db::QueryDef q;
    q.from = QStringLiteral("TbCad");
    q.select = {kNome, kEmail, QStringLiteral("CodIgr")};
    q.where = db::Filter::notNull(kEmail); // an empty address is stored as none
    // With the box unchecked and scope code 3, the filter is Email not null and CodIgr = 3;
    // checked, only the e-mail test remains.
    if (!m_todos->isChecked())
        q.where = q.where && db::Filter::eq(QStringLiteral("CodIgr"), m_scope->code());
    q.order = {{kNome}};
    ui::runDbAction([&] {
        m_membros.setDefinition(q);
        // Later calls replace the definition of the open query; only the first call opens it.
        if (!m_membros.isActive())
            m_membros.open();
    });
}

void TFMail::setAllMembers(bool all)
{
    // A call from outside that differs from the box re-enters through toggled with matching state,
    // so the code below runs once per change.
    if (m_todos->isChecked() != all) {
        m_todos->setChecked(all); // comes back here through the box's signal
        return;
    }
    // The congregation choice no longer filters while all members are listed, so the selector is
    // disabled.
    m_selector->setEnabled(!all);
    reselect();
}

void TFMail::send()
{
    // Consult-only access gets a message, and no mail program is opened.
    if (forms::AccessLog::isConsultOnly(m_dm.database())) {
        ui::dialogs().information(QStringLiteral("Procedimento não autorizado!"));
        return;
    }
    // An empty list has no current row, so the field is not read and the "not registered" message
    // is shown, as for a blank address.
    const QString address = m_membros.isEmpty() ? QString() : m_membros.asString(kEmail).trimmed();
    if (address.isEmpty()) {
        ui::dialogs().information(QStringLiteral("E-mail não cadastrado!"));
        return;
    }
    // The subject is used as typed, and the body is "Olá " followed by the member's name.
    const QString url = mailTo(address, m_assunto->text(), QStringLiteral("Olá ") + m_membros.asString(kNome));
    // If the shell cannot open the link, the user is told instead of nothing happening.
    if (!os::shell().openUrl(url))
        ui::dialogs().information(QStringLiteral("Não foi possível abrir o programa de e-mail!"));
}

} // namespace agenda
