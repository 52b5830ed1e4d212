/*
 * Builds the credential printing window and drives a MemberSelection from its controls. The church
 * and credential combos, the search tab and the grid header clicks each change the selection, then
 * refresh the description and count shown under the grid. Every database call goes through
 * ui::runDbAction. The validity date, search list and sector combo are watched through
 * eventFilter. Ini settings are read on the first show, and the colours are written back on close.
 */
#include "TFCartMem.h"

#include "CodeList.h"
#include "datastore/Conventions.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/os/IniFile.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskLineEdit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace creden {

TFCartMem::TFCartMem(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_selection(dm.database(), this), m_config(dm.database(), QStringLiteral("TbConFig"))
{
    setObjectName(QStringLiteral("TFCartMem"));
    setWindowTitle(QStringLiteral("Emissão de Credenciais"));
    resize(900, 640);
    // The config and the sectors are opened first, because proposeCongregation reads CdIgreja from
    // the config at the end of construction.
    ui::runDbAction([this] {
        m_config.open();
        if (!m_dm.TbSetor.isActive())
            m_dm.TbSetor.open();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addWidget(buildTop());
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_grid = new ui::DbGrid(
        &m_selection.query(),
        {{QStringLiteral("Registro"), QStringLiteral("Registro")}, {QStringLiteral("Nome"), QStringLiteral("Nome")}},
        this);
    m_grid->setObjectName(QStringLiteral("membrosGrid"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // Column 0 sorts by Registro and any other column by Nome; ordering also opens the query if no
    // search has run.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        ui::runDbAction(
            [&] { m_selection.orderBy(column == 0 ? QStringLiteral("Registro") : QStringLiteral("Nome")); });
        showCount();
    });
    left->addWidget(m_grid, 1);
    m_pesquisa = new QLabel(QStringLiteral("Pesquisa"), this);
    m_pesquisa->setObjectName(QStringLiteral("pesquisaLabel"));
    m_registros = new QLabel(this);
    m_registros->setObjectName(QStringLiteral("registrosLabel"));
    left->addWidget(m_pesquisa);
    left->addWidget(m_registros);
    m_todos = new QCheckBox(QStringLiteral("Imprimir todos registros"), this);
    m_todos->setObjectName(QStringLiteral("todosCheck"));
    left->addWidget(m_todos);
    body->addLayout(left, 2);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("paginas"));
    m_tabs->addTab(buildSearchTab(), QStringLiteral("Pesquisa"));
    m_tabs->addTab(buildPicturesTab(), QStringLiteral("M 1 e 2"));
    m_tabs->addTab(buildBackgroundsTab(3), QStringLiteral("M 3 e 4"));
    m_tabs->addTab(buildBackgroundsTab(5), QStringLiteral("M 5 e 6"));
    m_officeTab = buildOfficeTab();
    m_tabs->addTab(m_officeTab, QStringLiteral("Office"));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 1 is the M 1 e 2 tab, whose pictures are reloaded each time it is entered.
        if (index == 1)
            reloadPictures();
    });
    body->addWidget(m_tabs, 3);
    layout->addLayout(body, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusBar"));
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("12,0304"), status));
    layout->addWidget(status);

    // Validity defaults to 180 days after today. The filter installed next checks the date
    // whenever its edit loses focus.
    m_validade->lineEdit()->setText(datastore::screenDate(os::clock().today().addDays(180)));
    m_validade->lineEdit()->installEventFilter(this);
    proposeCongregation();
    // The count reads 0 Registros until a selection opens the query.
    showCount();
}

TFCartMem::~TFCartMem()
{
    m_selection.query().close();
    m_config.close();
}

QWidget* TFCartMem::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    auto* imprimir = new QToolButton(bar);
    imprimir->setObjectName(QStringLiteral("imprimirButton"));
    imprimir->setText(QStringLiteral("Imprimir"));
    imprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    imprimir->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    imprimir->setPopupMode(QToolButton::InstantPopup);
    imprimir->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(imprimir);
    menu->setObjectName(QStringLiteral("imprimirMenu"));
    const QList<std::pair<QString, Model>> entries{
        {QStringLiteral("Modelo 1"), Model::M1}, {QStringLiteral("Modelo 2"), Model::M2},
        {QStringLiteral("Modelo 3"), Model::M3}, {QStringLiteral("Modelo 4"), Model::M4},
        {QStringLiteral("Modelo 5"), Model::M5}, {QStringLiteral("Modelo 6"), Model::M6}};
    int n = 0;
    for (const auto& [caption, model] : entries) {
        QAction* a = menu->addAction(caption);
        // ++n names the actions modelo1Action to modelo6Action in entry order.
        a->setObjectName(QStringLiteral("modelo%1Action").arg(++n));
        // The model is copied into the lambda, so each action prints its own model.
        connect(a, &QAction::triggered, this, [this, m = model] { printModel(m); });
    }
    menu->addSeparator();
    QAction* office = menu->addAction(QStringLiteral("Modelo Office"));
    office->setObjectName(QStringLiteral("modeloOfficeAction"));
    connect(office, &QAction::triggered, this, [this] { printModel(Model::Office); });
    imprimir->setMenu(menu);
    bar->addWidget(imprimir);
    auto* sair = new QToolButton(bar);
    sair->setObjectName(QStringLiteral("sairButton"));
    sair->setText(QStringLiteral("Sair"));
    sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    sair->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sair->setFocusPolicy(Qt::NoFocus);
    // Closing goes through closeEvent, which may offer to save the card position.
    connect(sair, &QToolButton::clicked, this, &QDialog::close);
    bar->addWidget(sair);
    return bar;
}

QWidget* TFCartMem::buildTop()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    m_validade = new ui::DbDateEdit(box);
    m_validade->setObjectName(QStringLiteral("validadeEdit"));
    m_igreja = new QComboBox(box);
    m_igreja->setObjectName(QStringLiteral("igrejaCombo"));
    m_igreja->setMinimumWidth(240);
    fillCodeList(m_igreja, m_dm.database(), QStringLiteral("TbIgr2"), QStringLiteral("Reg2"), QStringLiteral("Igreja"),
                 {QStringLiteral("Igreja")});
    connect(m_igreja, &QComboBox::activated, this, [this] {
        // A null key means no code was chosen, and nothing changes.
        const QVariant reg2 = chosenKey(m_igreja);
        if (reg2.isNull())
            return;
        // The chosen congregation becomes current in dm and becomes the list's filter, replacing
        // any ministry or office filter.
        m_dm.setCurrentCongregation(reg2.toInt());
        ui::runDbAction([&] { m_selection.filterCongregation(reg2.toInt()); });
        showCount();
    });
    m_credencial = new QComboBox(box);
    m_credencial->setObjectName(QStringLiteral("credencialCombo"));
    m_credencial->setMinimumWidth(200);
    fillCodeList(m_credencial, m_dm.database(), QStringLiteral("TbCredencial"), QStringLiteral("Cod"),
                 QStringLiteral("Nome"), {QStringLiteral("Nome")});
    connect(m_credencial, &QComboBox::activated, this, [this] {
        const QVariant cod = chosenKey(m_credencial);
        if (cod.isNull())
            return;
        // Replaces the selection with that credential type; the search description shown stays as
        // it was.
        ui::runDbAction([&] { m_selection.selectType(cod.toInt()); });
        showCount();
    });
    const auto caption = [box](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, box);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(caption(QStringLiteral("Data de Validade:"), m_validade), 0, 0);
    grid->addWidget(m_validade, 0, 1);
    grid->addWidget(caption(QStringLiteral("Igreja"), m_igreja), 0, 2);
    grid->addWidget(m_igreja, 0, 3);
    grid->addWidget(caption(QStringLiteral("Credencial"), m_credencial), 0, 4);
    grid->addWidget(m_credencial, 0, 5);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    return box;
}

QWidget* TFCartMem::buildSearchTab()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    const auto radio = [page](const QString& text, const char* name) {
        auto* r = new QRadioButton(text, page);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    const auto box = [page](const char* name, const QString& text, int length, const QString& pattern) {
        auto* e = new QLineEdit(text, page);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        // Only boxes given a pattern get a validator: the number boxes take up to five digits, and
        // the list takes only digits and commas.
        if (!pattern.isEmpty())
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
        return e;
    };
    m_nomeRadio = radio(QStringLiteral("Nome"), "nomeRadio");
    m_numeroRadio = radio(QStringLiteral("Número"), "numeroRadio");
    m_listaRadio = radio(QStringLiteral("Registros(separar por virgula)"), "listaRadio");
    m_nomeDe = box("nomeDeEdit", QStringLiteral("A"), 40, {});
    m_nomeAte = box("nomeAteEdit", QStringLiteral("Z"), 40, {});
    m_numeroDe = box("numeroDeEdit", QStringLiteral("0"), 5, QStringLiteral("[0-9]{0,5}"));
    m_numeroAte = box("numeroAteEdit", QStringLiteral("0"), 5, QStringLiteral("[0-9]{0,5}"));
    m_lista = box("listaEdit", QStringLiteral("1,2,3"), 20, QStringLiteral("[0-9,]*"));
    // Through eventFilter, the list is cleared each time it gains focus.
    m_lista->installEventFilter(this);
    int row = 0;
    // Lays out two radio rows, each followed by its De/Até row (rows 0 to 3), then the list radio,
    // the list box and the buttons.
    for (auto [r, from, to] :
         {std::tuple{m_nomeRadio, m_nomeDe, m_nomeAte}, std::tuple{m_numeroRadio, m_numeroDe, m_numeroAte}}) {
        grid->addWidget(r, row, 0, 1, 4);
        ++row;
        grid->addWidget(new QLabel(QStringLiteral("De:"), page), row, 0);
        grid->addWidget(from, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("Até:"), page), row, 2);
        grid->addWidget(to, row, 3);
        ++row;
    }
    grid->addWidget(m_listaRadio, row++, 0, 1, 4);
    grid->addWidget(m_lista, row++, 0, 1, 4);
    auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), page);
    pesquisar->setObjectName(QStringLiteral("pesquisarButton"));
    // These buttons are not auto-default, so a focused button does not become the dialog's default
    // for Enter.
    pesquisar->setAutoDefault(false);
    auto* limpar = new QPushButton(QStringLiteral("Limpar"), page);
    limpar->setObjectName(QStringLiteral("limparButton"));
    limpar->setAutoDefault(false);
    connect(pesquisar, &QPushButton::clicked, this, &TFCartMem::search);
    connect(limpar, &QPushButton::clicked, this, &TFCartMem::clearSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pesquisar);
    buttons->addWidget(limpar);
    buttons->addStretch();
    grid->addLayout(buttons, row++, 0, 1, 4);
    grid->setRowStretch(row, 1);
    return page;
}

void TFCartMem::search()
{
    QString problem;
    QWidget* back = nullptr;
    // With no radio checked, problem stays empty and only the count is refreshed.
    ui::runDbAction([&] {
        if (m_nomeRadio->isChecked()) {
            problem = m_selection.searchNames(m_nomeDe->text(), m_nomeAte->text());
            back = m_nomeDe;
        } else if (m_numeroRadio->isChecked()) {
            // An empty box reads as 0 through toInt.
            problem = m_selection.searchNumbers(m_numeroDe->text().toInt(), m_numeroAte->text().toInt());
            back = m_numeroDe;
        } else if (m_listaRadio->isChecked()) {
            problem = m_selection.searchList(m_lista->text());
            back = m_lista;
        }
    });
    // A rejected search leaves the selection unchanged: the warning is shown and focus returns to
    // the first box of that search.
    if (!problem.isEmpty()) {
        ui::dialogs().warning(problem);
        if (back)
            back->setFocus(Qt::OtherFocusReason);
        return;
    }
    showCount();
}

void TFCartMem::clearSearch()
{
    // Only the number boxes are reset; the name boxes and the list keep their text.
    m_numeroDe->setText(QStringLiteral("0"));
    m_numeroAte->setText(QStringLiteral("0"));
    ui::runDbAction([this] { m_selection.clearSearch(); });
    showCount();
}

void TFCartMem::showCount()
{
    m_pesquisa->setText(m_selection.description());
    m_registros->setText(m_selection.countText());
}

// The congregation the main program left current is proposed by its exact code; the list is not filtered by it.
void TFCartMem::proposeCongregation()
{
    const QVariant reg2 =
        m_config.isActive() && !m_config.isEmpty() ? m_config.value(QStringLiteral("CdIgreja")) : QVariant();
    // The combo shows the code only when dm accepts it as current; otherwise the combo is cleared.
    if (!reg2.isNull() && m_dm.setCurrentCongregation(reg2.toInt()))
        showKey(m_igreja, reg2.toInt());
    else
        showKey(m_igreja, {});
}

bool TFCartMem::checkValidity()
{
    const QDate date = datastore::parseScreenDate(m_validade->text());
    // An empty or unreadable date passes; only a valid date before today is refused.
    if (!date.isValid() || date >= os::clock().today())
        return true;
    ui::dialogs().warning(QStringLiteral("Data inválida"));
    // Refocusing is deferred to the event loop, so it happens after the focus change that
    // triggered the check has finished.
    QTimer::singleShot(0, m_validade->lineEdit(), [edit = m_validade->lineEdit()] { edit->setFocus(); });
    return false;
}

bool TFCartMem::eventFilter(QObject* watched, QEvent* event)
{
    // The check runs only while the window is visible, so hiding or closing it does not raise the
    // warning.
    if (watched == m_validade->lineEdit() && event->type() == QEvent::FocusOut && isVisible()) {
        checkValidity();
    } else if (watched == m_lista && event->type() == QEvent::FocusIn) {
        m_lista->clear();
    } else if (watched == m_setor && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7) {
        m_setor->setCurrentIndex(-1);
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void TFCartMem::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    // The flag makes the ini settings load on the first show only.
    if (!m_validityShown) {
        m_validityShown = true;
        readIniSettings();
    }
}

void TFCartMem::closeEvent(QCloseEvent* event)
{
    // An enabled m_salvarPosicao marks unsaved position changes. The colours below are written
    // whether or not the position is saved.
    if (m_salvarPosicao->isEnabled() &&
        ui::dialogs().question(QStringLiteral("Você fez alterações no posicionamento do Cartão\nDeseja Salvar?")))
        savePosition();
    os::IniFile ini(QStringLiteral("KELMA.INI"));
    ini.writeColor(QStringLiteral("KELMA"), QStringLiteral("ShpCor"), m_frameColor);
    ini.writeColor(QStringLiteral("KELMA"), QStringLiteral("FntCor"), m_fontColor);
    event->accept();
    ui::Form::closeEvent(event);
}

} // namespace creden
