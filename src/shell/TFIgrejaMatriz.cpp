/*
 * Edits the single profile row of the data module's TbIgr in place. The constructor makes sure the
 * table is open and holds a row. It then builds read-only identity captions, editable contact
 * fields and a logo picture, all bound to that row through FormBuilder and DbPicture. Salvar posts
 * and re-reads the row. Cancelar drops an unsaved edit, and closing and destruction do the same
 * through abandonPending.
 */
#include "TFIgrejaMatriz.h"

#include "forms/FormBuilder.h"
#include "forms/FormRegistry.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbPicture.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

TFIgrejaMatriz::TFIgrejaMatriz(forms::TDm& dm, QWidget* parent) : ui::Form(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TFIgrejaMatriz"));
    setWindowTitle(QStringLiteral("Igreja Matriz"));

    db::Table& profile = m_dm.TbIgr;
    ui::runDbAction([&profile] {
        if (!profile.isActive())
            profile.open();
        // The installation writes the row; an older database may lack it, and the boxes need one to edit.
        if (profile.isEmpty()) {
            // Posting the blank row at once leaves a stored row for the boxes instead of a pending
            // insert.
            profile.append();
            profile.post();
        }
        // first() makes that row current whether it was just appended or was already there.
        profile.first();
    });

    auto* heading = new QLabel(QStringLiteral("Sacrium - Secretaria de Igreja"), this);
    heading->setObjectName(QStringLiteral("tituloLabel"));
    QFont font = heading->font();
    // Worked through: from a 9-point default the heading becomes 13 points bold, and the section,
    // reduced from the heading's font, becomes 11 points bold.
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);

    auto* section = new QLabel(QStringLiteral("Igreja Matriz"), this);
    section->setObjectName(QStringLiteral("secaoLabel"));
    font.setPointSize(font.pointSize() - 2);
    section->setFont(font);

    // Built in the order Enter walks them: the boxes, the logo, then the buttons.
    QWidget* identity = buildIdentity();
    auto* middle = new QHBoxLayout;
    // Stretch 1 gives the spare width to the people fields; the logo group keeps its own size.
    middle->addWidget(buildPeople(), 1);
    middle->addWidget(buildLogo());

    m_saveButton = new QPushButton(QStringLiteral("&Salvar"), this);
    m_saveButton->setObjectName(QStringLiteral("salvarButton"));
    m_cancelButton = new QPushButton(QStringLiteral("C&ancelar"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelarButton"));
    m_closeButton = new QPushButton(QStringLiteral("&Fechar"), this);
    m_closeButton->setObjectName(QStringLiteral("fecharButton"));
    connect(m_saveButton, &QPushButton::clicked, this, &TFIgrejaMatriz::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &TFIgrejaMatriz::cancelChanges);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // No button is auto-default, so pressing Enter in a box does not click Salvar, Cancelar or
    // Fechar.
    for (QPushButton* b : {m_saveButton, m_cancelButton, m_closeButton})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(section);
    layout->addWidget(identity);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    bindEditState(&profile, {m_closeButton}, {m_saveButton, m_cancelButton});
}

TFIgrejaMatriz::~TFIgrejaMatriz()
{
    // The destructor drops an unsaved edit too, for a form torn down without passing through
    // done().
    abandonPending();
}

QWidget* TFIgrejaMatriz::buildIdentity()
{
    auto* box = new QWidget(this);
    forms::FormBuilder b(m_dm, m_dm.TbIgr, box);
    // Margins are cleared so the builder's page lines up with the rest of the form.
    b.page()->layout()->setContentsMargins(0, 0, 0, 0);
    // Shown as stored: no screen edits the church's identity.
    for (const auto& [field, caption] :
         {std::pair{"Igreja", "Igreja:"}, {"Endereco", "Endereço:"}, {"Bairro", "Bairro:"}, {"Cidade", "Cidade:"},
          {"Uf", "UF:"}, {"Cep", "CEP:"}, {"Missao", "Ministério:"}})
        b.shown(QString::fromUtf8(field), QString::fromUtf8(caption));
    return box;
}

QWidget* TFIgrejaMatriz::buildPeople()
{
    auto* box = new QWidget(this);
    // Captions go over the boxes in a two-column grid; the extra 2 given for TelaFundo spans both
    // columns.
    forms::FormBuilder b(m_dm, m_dm.TbIgr, box, forms::FormBuilder::Captions::Over, 2);
    b.page()->layout()->setContentsMargins(0, 0, 0, 0);
    for (const auto& [field, caption] :
         {std::pair{"Pastor", "Pastor"}, {"FunPst", "Função do Pastor"}, {"FonePst", "Fone do Pastor"},
          {"CelularPst", "Celular do Pastor"}, {"Secretario", "Secretario(a)"}, {"FoneSecr", "Fone Secretario(a)"},
          {"CelularSecr", "Celular Secretário(a)"}, {"Tesoureiro", "Tesoureiro(a)"},
          {"FoneTes", "FoneTesoureiro(a)"}, {"CelularTes", "CelularTesoureiro"}, {"CNPJ", "CNJP"},
          {"IgrFone", "Telefone da Igreja"}, {"IgrMail", "E-mail da Igreja"}, {"IgrSite", "Home Page da Igreja"}})
        b.field(QString::fromUtf8(field), QString::fromUtf8(caption));
    // The background path takes a whole line.
    b.field(QStringLiteral("TelaFundo"), QStringLiteral("TelaFundo"), 2);
    return box;
}

QWidget* TFIgrejaMatriz::buildLogo()
{
    auto* group = new QGroupBox(QStringLiteral("Logomarca"), this);
    group->setObjectName(QStringLiteral("logomarcaGroup"));
    // The picture reads and writes the Logotipo field of the same TbIgr row as the boxes.
    m_logo = new ui::DbPicture(&m_dm.TbIgr, QStringLiteral("Logotipo"), group);
    m_logo->setObjectName(QStringLiteral("logotipoPicture"));
    m_logo->setMinimumSize(150, 150);

    auto* insert = new QPushButton(QStringLiteral("Inserir Logo"), group);
    insert->setObjectName(QStringLiteral("inserirLogoButton"));
    insert->setToolTip(QStringLiteral("Inserir Logo"));
    insert->setAutoDefault(false);
    auto* clear = new QPushButton(QStringLiteral("Apagar Logo"), group);
    clear->setObjectName(QStringLiteral("apagarLogoButton"));
    clear->setToolTip(QStringLiteral("Apagar Logo"));
    clear->setAutoDefault(false);
    connect(insert, &QPushButton::clicked, this, &TFIgrejaMatriz::insertLogo);
    connect(clear, &QPushButton::clicked, this, &TFIgrejaMatriz::clearLogo);

    auto* note = new QLabel(QStringLiteral("Imagem ideal: max 200x200 pixels"), group);
    note->setObjectName(QStringLiteral("notaLabel"));

    auto* logoButtons = new QHBoxLayout;
    logoButtons->addWidget(insert);
    logoButtons->addWidget(clear);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_logo, 1);
    layout->addLayout(logoButtons);
    layout->addWidget(note);
    return group;
}

void TFIgrejaMatriz::save()
{
    db::Table& profile = m_dm.TbIgr;
    // Salvar does nothing when no edit is pending; after a successful post the row is re-read, so
    // the form shows what was stored.
    if (!profile.isEditing())
        return;
    ui::runDbAction([&profile] {
        if (profile.post())
            profile.refresh();
    });
}

void TFIgrejaMatriz::cancelChanges()
{
    // Only a pending edit is cancelled; with none, Cancelar does nothing.
    if (m_dm.TbIgr.isEditing())
        m_dm.TbIgr.cancel();
}

void TFIgrejaMatriz::insertLogo()
{
    // The picture's link must begin an edit before any file is asked for; a false return or an
    // empty file name leaves the logo unchanged.
    if (!m_logo->link()->beginEdit())
        return;
    const QString file = ui::dialogs().openPictureFileName(QStringLiteral("Inserir Logo"), QDir::homePath());
    if (file.isEmpty())
        return;
    // Only a picture the program can draw becomes the logo; anything else would print as a blank frame.
    if (QImageReader(file).canRead())
        m_logo->setPictureFile(file);
}

void TFIgrejaMatriz::clearLogo()
{
    m_logo->clearPicture();
}

void TFIgrejaMatriz::done(int result)
{
    // Closing abandons what was not saved.
    abandonPending();
    // abandonPending runs before the base done, so the shared TbIgr is not left mid-edit for other
    // screens once this one closes.
    ui::Form::done(result);
}

void TFIgrejaMatriz::abandonPending()
{
    // Called from both done() and the destructor; the isEditing test makes the second call do
    // nothing.
    if (m_dm.TbIgr.isEditing())
        m_dm.TbIgr.cancel();
}

void registerProfileForm()
{
    // The registry key is the same text the constructor sets as the object name.
    forms::FormRegistry::add<TFIgrejaMatriz>(QStringLiteral("TFIgrejaMatriz"));
}

} // namespace shell
