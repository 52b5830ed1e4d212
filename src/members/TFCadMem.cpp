/*
 * Builds the member registry window over four data sets on one database: members from TbCad, their
 * ministry participations from TbEclesi, and two views of TbGrFam chained as member, then family
 * link, then family members. The three detail sets are read-only. The member set starts filtered
 * to congregation 0 and is opened by applyFilter. After that, the selector, the archive box and
 * the order menu decide what is listed, and refreshList is the path a congregation change takes.
 * Saving fills the birthday key and change date before the post and writes the TbAniv row after
 * it. Scrolling, row resets and a return to Browse all call followMember.
 */
#include "TFCadMem.h"

#include "MemberRecord.h"
#include "forms/FormPages.h"
#include "forms/FormRegistry.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/db/DataSetModel.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbPicture.h"
#include "platform/ui/DbRowCombo.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace members {

namespace {

using State = db::DataSet::State;

const QString Registro = QStringLiteral("Registro");
const QString Nome = QStringLiteral("Nome");
const QString Membro = QStringLiteral("Membro");
const QString CodIgr = QStringLiteral("CodIgr");

QDate today()
{
    return os::clock().now().date();
}

} // namespace

// Both m_familyLink and m_familyMembers read TbGrFam. The first finds the current member's family
// rows; the second lists every row of those families.
TFCadMem::TFCadMem(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_members(dm.database(), QStringLiteral("TbCad")),
      m_participations(dm.database(), QStringLiteral("TbEclesi")),
      m_familyLink(dm.database(), QStringLiteral("TbGrFam")), m_familyMembers(dm.database(), QStringLiteral("TbGrFam"))
{
    setObjectName(QStringLiteral("TFCadMem"));
    setWindowTitle(QStringLiteral("Cadastro de Membros"));

    m_members.setOrder({Nome});
    m_members.setFilter(db::Filter::eq(CodIgr, 0)); // nothing until the form shows its congregation
    // A new row takes the selector's congregation, plus m_listedAtStart as the count for its
    // general code. newMember records that count just before appending.
    m_members.onNewRecord(this, [this](db::DataSet& ds) {
        MemberRecord::applyNewMemberDefaults(ds, m_selector->currentCode(), m_listedAtStart, today());
    });
    // Each post recomputes DiaAniv from the birth date, which is empty when there is none, and
    // stamps Alteracao with today.
    m_members.onBeforePost(this, [](db::DataSet& ds) {
        ds.setValue(QStringLiteral("DiaAniv"), MemberRecord::birthdayText(ds.asDate(QStringLiteral("DataNascimento"))));
        ds.setValue(QStringLiteral("Alteracao"), today());
    });
    // Every save of a member also writes its TbAniv row inside that same save.
    MemberRecord::keepBirthdayRow(m_members, this);

    // Participations follow the current member through Registro = CdMembro and show ministry and
    // function names through lookups.
    m_participations.setMasterLink(&m_members, {Registro}, {QStringLiteral("CdMembro")});
    m_participations.addLookup(QStringLiteral("Ministerio"), QStringLiteral("CdMinist"), QStringLiteral("TbMinis1"),
                               QStringLiteral("CodMnt"), QStringLiteral("Ministerio"));
    m_participations.addLookup(QStringLiteral("Funcao"), QStringLiteral("CdSubMin"), QStringLiteral("TbMinis2"),
                               QStringLiteral("Cod"), QStringLiteral("SubMinisterio"));
    m_participations.setReadOnly(true);
    m_familyLink.setMasterLink(&m_members, {Registro}, {QStringLiteral("RegMem")});
    m_familyLink.setReadOnly(true);
    m_familyMembers.setIndexName(QStringLiteral("Is_CodFam"));
    // Family members follow the link by CodFam in the order of the Is_CodFam index, with each name
    // looked up from TbCad.
    m_familyMembers.setMasterLink(&m_familyLink, {QStringLiteral("CodFam")}, {QStringLiteral("CodFam")});
    m_familyMembers.addLookup(Nome, QStringLiteral("RegMem"), QStringLiteral("TbCad"), Registro, Nome);
    m_familyMembers.setReadOnly(true);

    auto* bar = new QWidget(this);
    buildToolBar(bar);
    auto* header = new QWidget(this);
    buildHeader(header);

    m_pages = new forms::FormPages(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    buildGerais(m_pages->addPage(QStringLiteral("Dados &Gerais"), QStringLiteral("geraisPage")));
    buildPessoais(m_pages->addPage(QStringLiteral("Dados &Pessoais"), QStringLiteral("pessoaisPage")));
    buildEclesiasticos(m_pages->addPage(QStringLiteral("Dados &Eclesiásticos"), QStringLiteral("eclesiasticosPage")));
    buildMinisterios(m_pages->addPage(QStringLiteral("Minsitérios e Funções"), QStringLiteral("ministeriosPage")));
    buildHistorico(m_pages->addPage(QStringLiteral("&Histórico"), QStringLiteral("historicoPage")));
    buildFamilia(m_pages->addPage(QStringLiteral("&Familia"), QStringLiteral("familiaPage")));
    buildLista(m_pages->addPage(QStringLiteral("&Lista de Membros"), QStringLiteral("listaPage")));
    buildEstimativas(m_pages->addPage(QStringLiteral("Estimativas"), QStringLiteral("estimativasPage")));
    m_pages->chainNextScreens();
    connect(m_pages, &QTabWidget::currentChanged, this, &TFCadMem::pageChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(header);
    layout->addWidget(m_pages, 1);

    // Navigation, search, selector, list and archive controls form one group, and Save and Cancel
    // form another. Both groups are bound to the edit state of m_members.
    bindEditState(&m_members,
                  {m_newButton, m_searchButton, m_orderButton, m_navigator, m_list, m_nameSearch, m_selector,
                   m_participationButton, m_familyButton, m_locate, m_archive},
                  {m_saveButton, m_cancelButton});
    connect(&m_members, &db::DataSet::scrolled, this, &TFCadMem::followMember);
    connect(&m_members, &db::DataSet::rowsReset, this, &TFCadMem::followMember);
    connect(&m_members, &db::DataSet::fieldChanged, this, &TFCadMem::fieldChanged);
    // A return to Browse also refreshes what followMember shows.
    connect(&m_members, &db::DataSet::stateChanged, this, [this](State s) {
        if (s == State::Browse)
            followMember();
    });
    setMinimumSize(980, 660); // every page's tab in sight
}

// Any pending edit is cancelled before the sets close: the detail sets first, the master last.
TFCadMem::~TFCadMem()
{
    m_members.cancel();
    m_familyMembers.close();
    m_familyLink.close();
    m_participations.close();
    m_members.close();
}

void TFCadMem::buildToolBar(QWidget* bar)
{
    auto* toolBar = new QToolBar(bar);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Each tool button uses its hint as both tooltip and accessible name, gets a standard style
    // icon, and joins the bar in call order.
    const auto button = [&](const QString& hint, const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setIcon(style()->standardIcon(icon));
        toolBar->addWidget(b);
        return b;
    };
    m_newButton = button(QStringLiteral("Novo registro"), "novoButton", QStyle::SP_FileIcon);
    m_cancelButton = button(QStringLiteral("Cancelar"), "cancelarButton", QStyle::SP_DialogCancelButton);
    m_saveButton = button(QStringLiteral("Salvar"), "salvarButton", QStyle::SP_DialogSaveButton);
    m_searchButton = button(QStringLiteral("Pesquisar"), "pesquisarButton", QStyle::SP_FileDialogContentsView);
    m_orderButton = button(QStringLiteral("Ordenar dados"), "ordenarButton", QStyle::SP_ArrowDown);
    auto* orders = new QMenu(m_orderButton);
    orders->setObjectName(QStringLiteral("ordenarMenu"));
    // Each menu entry names the field it sorts by. Its action is named after the lowercased field
    // plus "OrderAction", for example "enderecoOrderAction".
    const QList<QPair<QString, QString>> items{{QStringLiteral("A ... Z"), Nome},
                                               {QStringLiteral("Registro"), Registro},
                                               {QStringLiteral("Endereço"), QStringLiteral("Endereco")}};
    for (const auto& [caption, field] : items) {
        QAction* a = orders->addAction(caption);
        a->setObjectName(field.toLower() + QStringLiteral("OrderAction"));
        // setOrder ignores a choice equal to the order already in force.
        connect(a, &QAction::triggered, this, [this, field] { setOrder(field); });
    }
    m_orderButton->setMenu(orders);
    m_orderButton->setPopupMode(QToolButton::InstantPopup);
    QToolButton* exit = button(QStringLiteral("Sair"), "sairButton", QStyle::SP_DialogCloseButton);

    connect(m_newButton, &QToolButton::clicked, this, &TFCadMem::newMember);
    connect(m_cancelButton, &QToolButton::clicked, this, &TFCadMem::cancel);
    connect(m_saveButton, &QToolButton::clicked, this, &TFCadMem::save);
    connect(m_searchButton, &QToolButton::clicked, this, &TFCadMem::openLookup);
    // Sair closes the form through reject, not through save.
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
}

void TFCadMem::buildHeader(QWidget* header)
{
    m_title = new QLabel(header);
    m_title->setObjectName(QStringLiteral("nomeLabel"));
    QFont font = m_title->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    m_title->setFont(font);

    m_selector = new forms::LookupIgreja(m_dm, header);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setRegisterOnF5(true);
    m_selector->setAccessibleName(QStringLiteral("Igreja"));
    connect(m_selector, &forms::LookupIgreja::picked, this, [this] { ui::runDbAction([this] { refreshList(); }); });

    m_archive = new QCheckBox(QStringLiteral("Arquivo Morto"), header);
    m_archive->setObjectName(QStringLiteral("arquivoMortoCheck"));
    // Toggling the archive box only refilters and recounts. Unlike a congregation pick, it keeps
    // the current order and does not move to the newest member.
    connect(m_archive, &QCheckBox::toggled, this, [this] {
        ui::runDbAction([this] {
            applyFilter();
            showCount();
        });
    });

    m_count = new QLabel(header);
    m_count->setObjectName(QStringLiteral("contagemLabel"));
    m_count->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    m_count->setAccessibleName(QStringLiteral("Membros listados"));

    // The listed names, read page by page as the list scrolls: a congregation may list many thousands.
    m_locate = new ui::DbRowCombo(header);
    m_locate->setObjectName(QStringLiteral("localizarCombo"));
    m_locate->setAccessibleName(QStringLiteral("Localizar"));
    m_locate->setDataSet(&m_members, Nome);
    m_locate->setShowsCurrentOnlyWithFocus(true);

    m_navigator = ui::DbNavigator::moving(&m_members, header);

    m_photo = new ui::DbPicture(&m_members, QStringLiteral("Foto"), header);
    m_photo->setObjectName(QStringLiteral("fotoPicture"));
    m_photo->setAccessibleName(QStringLiteral("Fotografia"));
    m_photo->setMissing(ui::DbPicture::Missing::NoPhotoPicture);
    m_photo->setPathAsHint(true);
    m_photo->setFixedSize(96, 120);
    auto* insertPhoto = new QToolButton(header);
    insertPhoto->setObjectName(QStringLiteral("inserirFotoButton"));
    insertPhoto->setText(QStringLiteral("Inserir Foto"));
    auto* clearPhoto = new QToolButton(header);
    clearPhoto->setObjectName(QStringLiteral("limparFotoButton"));
    clearPhoto->setText(QStringLiteral("Limpar Foto"));
    connect(insertPhoto, &QToolButton::clicked, this, &TFCadMem::insertPhoto);
    connect(clearPhoto, &QToolButton::clicked, this, &TFCadMem::clearPhoto);

    auto* locateLabel = new QLabel(QStringLiteral("Localizar"), header);
    locateLabel->setBuddy(m_locate);
    auto* left = new QVBoxLayout;
    left->addWidget(m_title);
    auto* line = new QHBoxLayout;
    line->addWidget(m_selector, 1);
    line->addWidget(m_archive);
    line->addWidget(m_count);
    left->addLayout(line);
    auto* line2 = new QHBoxLayout;
    line2->addWidget(locateLabel);
    line2->addWidget(m_locate, 1);
    line2->addWidget(m_navigator);
    left->addLayout(line2);
    auto* photoButtons = new QVBoxLayout;
    photoButtons->addWidget(insertPhoto);
    photoButtons->addWidget(clearPhoto);
    photoButtons->addStretch();
    // The member's telephones beside the picture, whatever page is showing.
    for (const auto& [caption, field] : {std::pair{"Fone:", "Fone"}, std::pair{"Celular:", "Celular"}}) {
        auto* shown = new ui::DbEdit(&m_members, QLatin1String(field), header);
        // The shown fields get the names "foneFotoEdit" and "celularFotoEdit".
        shown->setObjectName(QLatin1String(field).toString().toLower() + QStringLiteral("FotoEdit"));
        shown->setDisplayOnly(true);
        auto* label = new QLabel(QString::fromUtf8(caption), header);
        label->setBuddy(shown);
        shown->setAccessibleName(QLatin1String(field));
        photoButtons->addWidget(label);
        photoButtons->addWidget(shown);
    }
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 1);
    layout->addWidget(m_photo);
    layout->addLayout(photoButtons);
}

// Only the first successful show loads the list. Once m_members is open, later shows keep the list
// and position as they were, and a show after a failed load tries again.
void TFCadMem::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    if (m_members.isActive())
        return;
    // The selector read the congregations when it was made, moments ago.
    ui::runDbAction([this] { refreshList(); });
    m_selector->setFocus();
}

// Lists the selector's congregation: archived members (Membro 2) when the box is checked, everyone
// else otherwise. The first call also opens the member set and then its three detail sets.
void TFCadMem::applyFilter()
{
    const int code = m_selector->currentCode();
    const db::Filter kind = m_archive->isChecked() ? db::Filter::eq(Membro, 2) : db::Filter::ne(Membro, 2);
    m_members.setFilter(db::Filter::eq(CodIgr, code) && kind);
    if (!m_members.isActive()) {
        m_members.open();
        m_participations.open();
        m_familyLink.open();
        m_familyMembers.open();
    }
}

// Resets the order to name, refilters, locates the Registro that showEstimates returns, then shows
// the count. A null result leaves the position where the filter put it.
void TFCadMem::refreshList()
{
    // Goes through setOrder so that m_orderField stays in step with the set's real order.
    if (m_orderField != Nome)
        setOrder(Nome);
    applyFilter();
    // The newest member listed is the current one, in a list by name.
    const QVariant newest = showEstimates();
    if (!newest.isNull())
        m_members.locate(Registro, newest);
    showCount();
}

// Shows how many rows the current filter lists.
void TFCadMem::showCount()
{
    m_count->setText(QString::number(m_members.recordCount()));
}

// m_orderField changes only when the new order was applied without error, so it always names the
// order in force.
void TFCadMem::setOrder(const QString& field)
{
    if (field == m_orderField)
        return;
    ui::runDbAction([&] {
        m_members.setOrder({field});
        m_orderField = field;
    });
}

// Switches to the general page, records the listed count for the new general code, and appends.
// Focus moves to the name only when the append really left the set in Insert.
void TFCadMem::newMember()
{
    ui::runDbAction([this] {
        m_pages->setCurrentIndex(Gerais);
        m_listedAtStart = m_members.recordCount();
        m_members.append();
    });
    if (m_members.state() == State::Insert)
        m_name->setFocus();
}

// Returns false and does nothing when no edit is pending. A row without Membro is refused, with
// the ecclesiastical page and its kind field brought forward. Otherwise the row is posted in a
// database action, and the count is refreshed only after a successful post.
bool TFCadMem::save()
{
    if (!m_members.isEditing())
        return false;
    if (m_members.isNull(Membro)) {
        m_pages->setCurrentIndex(Eclesiasticos);
        m_kind->setFocus();
        ui::dialogs().information(QStringLiteral("Preencha o campo membro"));
        return false;
    }
    bool saved = false;
    ui::runDbAction([&] { saved = m_members.post(); });
    if (saved)
        showCount();
    return saved;
}

void TFCadMem::cancel()
{
    m_members.cancel();
}

// Looks for the member in the current list first. When it is absent, the member's CodIgr is read
// from TbCad, that congregation is made current, shown in the selector, the list is rebuilt, and
// the search runs again. Returns false when the member does not exist or the congregation cannot
// be made current.
bool TFCadMem::showMember(qint64 registro)
{
    bool found = false;
    ui::runDbAction([&] {
        found = m_members.locate(Registro, registro);
        if (!found) {
            const QVariant code = m_dm.database().lookup(QStringLiteral("TbCad"), Registro, registro, CodIgr);
            if (!code.isNull() && m_dm.setCurrentCongregation(code.toInt())) {
                m_selector->showCurrent();
                refreshList();
                found = m_members.locate(Registro, registro);
            }
        }
    });
    return found;
}

void TFCadMem::keyPressEvent(QKeyEvent* event)
{
    // Insert with no modifier starts a new member only while nothing is being edited; every other
    // key goes to the form.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && !m_members.isEditing()) {
        newMember();
        return;
    }
    ui::Form::keyPressEvent(event);
}

} // namespace members
