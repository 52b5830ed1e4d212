/*
 * Lists members from TbCad by congregation and member kind, each with a "Geral" box meaning all,
 * shows the count, and writes the same selection to an Excel workbook. Two filters are kept from
 * the same choices: m_where with bare field names for the grid and m_exportWhere with
 * TbCad-qualified names for the export's joined query. Picking a congregation or kind unticks its
 * Geral box, and ticking Geral clears the choice. search checks the choices, then rebuilds the
 * description and both filters together. exportList asks for a path, shows progress on large
 * lists, writes the workbook and opens it.
 */
#include "TFExportaLista.h"

#include "MemberWorkbook.h"
#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/db/DbError.h"
#include "platform/os/Clock.h"
#include "platform/os/Shell.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>

#include <stdexcept>

namespace reports {

namespace {

const QString kGeral = QStringLiteral("Geral");
// The grid reads TbCad alone; the export joins the code tables, where a bare "Membro" would be ambiguous.
QString field(const char* name, bool qualified)
{
    // field("Membro", true) gives "TbCad.Membro"; field("Membro", false) gives "Membro".
    return (qualified ? QStringLiteral("TbCad.") : QString()) + QString::fromLatin1(name);
}

QCheckBox* geralBox(QWidget* bar, const char* name)
{
    auto* box = new QCheckBox(kGeral, bar);
    box->setObjectName(QString::fromLatin1(name));
    // Geral starts ticked, so the screen opens on every congregation and kind.
    box->setChecked(true);
    return box;
}

QToolButton* barButton(QWidget* bar, const char* name, const QString& text, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(text);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// Until the first search, and when a big selection is written: the whole register is a matter of seconds.
constexpr int ProgressFrom = 2000;

} // namespace

TFExportaLista::TFExportaLista(forms::TDm& dm, QWidget* parent) : MemberSearchWindow(dm, parent)
{
    setObjectName(QStringLiteral("TFExportaLista"));
    setWindowTitle(QStringLiteral("Exportar Lista"));
    // Adds a Situ_Ecles1 column with the kind's name from TbMemb, matched by CdMem to the member's
    // Membro code; the grid shows it as Situacao.
    m_members.addLookup(QStringLiteral("Situ_Ecles1"), QStringLiteral("Membro"), QStringLiteral("TbMemb"),
                        QStringLiteral("CdMem"), QStringLiteral("Membro"));
    addCongregationChooser(QStringLiteral("Igreja"));
    // The congregation is cleared so nothing contradicts the ticked Geral box.
    m_congregation->setCurrentIndex(-1); // "Geral" is ticked
    m_allCongregations = geralBox(bar(), "igrejaGeralCheck");
    addToBar(m_allCongregations);
    addKindChooser(QStringLiteral("Membros"));
    m_allKinds = geralBox(bar(), "membroGeralCheck");
    addToBar(m_allKinds);
    QToolButton* pesquisar =
        barButton(bar(), "pesquisarButton", QStringLiteral("Pesquisar"), QStyle::SP_FileDialogContentsView);
    addToBar(pesquisar);
    auto* stretch = new QWidget(bar());
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addToBar(stretch);
    QToolButton* exportar =
        barButton(bar(), "exportarButton", QStringLiteral("Exportar para Excel"), QStyle::SP_DialogSaveButton);
    QToolButton* sair = barButton(bar(), "sairButton", QStringLiteral("Sair"), QStyle::SP_DialogCloseButton);
    addToBar(exportar);
    addToBar(sair);
    connect(pesquisar, &QToolButton::clicked, this, &TFExportaLista::search);
    connect(exportar, &QToolButton::clicked, this, &TFExportaLista::exportList);
    connect(sair, &QToolButton::clicked, this, &QDialog::reject);

    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_description = new QLineEdit(row);
    m_description->setObjectName(QStringLiteral("descricaoEdit"));
    m_description->setReadOnly(true);
    m_count = new QLabel(QStringLiteral("000"), row);
    m_count->setObjectName(QStringLiteral("contadorLabel"));
    m_count->setFrameShape(QFrame::StyledPanel);
    m_count->setMinimumWidth(64);
    m_count->setAlignment(Qt::AlignCenter);
    auto* orderBox = new QGroupBox(QStringLiteral(" Ordem dos Dados "), row);
    auto* orderLayout = new QHBoxLayout(orderBox);
    m_byRegistro = new QRadioButton(QStringLiteral("Registro"), orderBox);
    m_byRegistro->setObjectName(QStringLiteral("registroRadio"));
    m_byRegistro->setChecked(true);
    m_byName = new QRadioButton(QStringLiteral("A - Z"), orderBox);
    m_byName->setObjectName(QStringLiteral("azRadio"));
    orderLayout->addWidget(m_byRegistro);
    orderLayout->addWidget(m_byName);
    layout->addWidget(m_description, 1);
    layout->addWidget(m_count);
    layout->addWidget(orderBox);
    addRow(row);
    setGridColumns({{QStringLiteral("Registro"), {}},
                    {QStringLiteral("Nome"), {}},
                    {QStringLiteral("Fone"), {}},
                    {QStringLiteral("Celular"), {}},
                    {QStringLiteral("Situ_Ecles1"), QStringLiteral("Situacao")},
                    {QStringLiteral("Igre_ja"), QStringLiteral("Congreg")}});
    // The counter takes the description box's height once both are laid out.
    m_count->setFixedHeight(m_description->sizeHint().height());
    auto* navigation = new QWidget(this);
    auto* navigationLayout = new QHBoxLayout(navigation);
    navigationLayout->setContentsMargins(0, 0, 0, 0);
    navigationLayout->addWidget(ui::DbNavigator::moving(&m_members, navigation));
    navigationLayout->addStretch(1);
    addBelow(navigation);
    m_savedLabel = new QLabel(this);
    m_savedLabel->setObjectName(QStringLiteral("salvoLabel"));
    m_savedLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addBelow(m_savedLabel);

    connect(m_congregation, &forms::LookupIgreja::picked, m_allCongregations,
            [this] { m_allCongregations->setChecked(false); });
    connect(m_kind, &forms::KindChooser::chosen, m_allKinds, [this] { m_allKinds->setChecked(false); });
    connect(m_allCongregations, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            // The chooser's signals are blocked while it is cleared, so the clearing does not
            // reach the handler above that unticks Geral.
            const QSignalBlocker blocker(m_congregation);
            m_congregation->setCurrentIndex(-1);
        }
    });
    connect(m_allKinds, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_kind->clearChoice();
    });
    // toggled fires on both states of m_byName, so switching back to Registro also relists.
    connect(m_byName, &QRadioButton::toggled, this, &TFExportaLista::reorder);

    // Before any search: every member by register number.
    m_allCongregations->setChecked(true);
    m_allKinds->setChecked(true);
    // Both filters are built at once, so the grid and the export agree before any search.
    m_where = condition(false);
    m_exportWhere = condition(true);
    reorder();
}

db::Filter TFExportaLista::condition(bool qualified) const
{
    const db::Filter congregation = db::Filter::eq(field("CodIgr", qualified), m_congregation->currentCode());
    const db::Filter kind = db::Filter::eq(field("Membro", qualified), m_kind->code());
    if (m_allCongregations->isChecked())
        return m_allKinds->isChecked() ? db::Filter::gt(field("Registro", qualified), 0) : kind;
    return m_allKinds->isChecked() ? congregation : congregation && kind;
}

QVector<db::OrderItem> TFExportaLista::order(bool qualified) const
{
    // Name order falls back to Registro, so members with the same name keep a fixed order.
    if (m_byName->isChecked())
        return {{field("Nome", qualified)}, {field("Registro", qualified)}};
    return {{field("Registro", qualified)}};
}

void TFExportaLista::reorder()
{
    QStringList fields;
    for (const db::OrderItem& o : order(false))
        fields.append(o.field);
    // The count is shown only after a successful select, padded to three digits: 7 shows "007",
    // 1234 shows "1234".
    if (select(m_where, fields))
        m_count->setText(QStringLiteral("%1").arg(rowCount(), 3, 10, QLatin1Char('0')));
}

void TFExportaLista::search()
{
    const bool allCongregations = m_allCongregations->isChecked();
    const bool allKinds = m_allKinds->isChecked();
    // A choice that is not Geral needs a code above zero; refuse returns before anything changes.
    if (!allCongregations && m_congregation->currentCode() <= 0)
        return refuse(QStringLiteral("Defina o campo igreja!"), m_congregation);
    if (!allKinds && m_kind->code() <= 0)
        return refuse(QStringLiteral("Defina o campo membro!"), m_kind);
    const QString igreja = m_congregation->currentText();
    QString description;
    if (allCongregations && allKinds)
        description = QStringLiteral("Lista Geral de Membros");
    else if (allCongregations)
        description = QStringLiteral("Lista Geral de Membros - ") + m_kind->kindName();
    else if (allKinds)
        description = QStringLiteral("Lista de Membros / Igreja: ") + igreja + QStringLiteral(" - Geral");
    else
        description =
            QStringLiteral("Lista de Membros / Igreja: ") + igreja + QStringLiteral(" - ") + m_kind->kindName();
    // Filters and description change only after the checks pass, so a refused search leaves both
    // the listing and the export selection as they were.
    m_where = condition(false);
    m_exportWhere = condition(true);
    m_description->setText(description);
    reorder();
}

void TFExportaLista::preview()
{
    // On this screen, preview means exporting.
    exportList();
}

void TFExportaLista::exportList()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder is created so the proposed path points into an existing folder.
    QDir().mkpath(documents);
    QString path = ui::dialogs().saveFileName(QStringLiteral("Exportar para Excel"),
                                              MemberWorkbook::proposedPath(documents, os::clock().today()),
                                              QStringLiteral("Pasta de trabalho do Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    // The extension is added only when missing, case-insensitively, so "lista.XLSX" is kept as
    // typed.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");

    std::unique_ptr<QProgressDialog> progress;
    // The dialog is created only when the grid holds at least ProgressFrom rows; with fewer, the
    // export runs without it.
    if (rowCount() >= ProgressFrom) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("Exportando para o excel..."),
                                                     QStringLiteral("Cancelar"), 0, rowCount(), this);
        progress->setObjectName(QStringLiteral("progressoDialog"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(300);
    }
    // The writer reports rows written and its own total; with no dialog it always continues, and
    // with one it stops once Cancel is pressed.
    const auto step = [&](int written, int total) {
        if (!progress)
            return true;
        progress->setMaximum(total);
        progress->setValue(written);
        return !progress->wasCanceled();
    };
    // Database and runtime errors are shown and end the export before the path is recorded or the
    // file opened.
    try {
        MemberWorkbook::write(m_dm.database(), path, m_exportWhere, order(true), step);
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
        return;
    } catch (const std::runtime_error& e) {
        ui::dialogs().error(QString::fromUtf8(e.what()));
        return;
    }
    // The progress dialog is closed before the file is handed to the system.
    progress.reset();
    m_saved = path;
    m_savedLabel->setText(QStringLiteral("Planilha salva em: ") + QDir::toNativeSeparators(path));
    // The workbook is opened with the handler the system has for the path.
    os::shell().openPath(path);
}

} // namespace reports
