/*
 * Attendance screen for one meeting. It shows a read-only header of the meeting, then the current
 * participant's name, member code and photo coloured by presence, then a grid coloured per row,
 * then a code box for typing or scanning. Every mark goes through mark(), which edits CdControle
 * and posts; P/J/A or F4/F8/F12 on the grid, a double-click, and a code found from the box all
 * call it. In consult-only mode the table is read-only, and the code box and double-click do
 * nothing. showCurrent() refreshes the top area and the counter when the table scrolls or reloads,
 * and after each mark.
 */
#include "TFReuPres.h"

#include "MeetingReportData.h"
#include "MeetingStore.h"
#include "MeetingTables.h"
#include "PresenceColours.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbPicture.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace meetings {

TFReuPres::TFReuPres(forms::TDm& dm, int meeting, bool consultOnly, QWidget* parent)
    : ui::Form(parent), m_meeting(meeting), m_consultOnly(consultOnly),
      m_participants(dm.database(), QStringLiteral("TbReuPres"))
{
    setObjectName(QStringLiteral("TFReuPres"));
    setWindowTitle(QStringLiteral("Lista de Presença"));
    MeetingTables::prepareParticipants(m_participants, this);
    m_participants.setFilter(db::Filter::eq(QStringLiteral("CdReuniao"), meeting));
    m_participants.setReadOnly(consultOnly); // this screen's own table: the others stay writable
    ui::runDbAction([this] { m_participants.open(); });

    auto* layout = new QVBoxLayout(this);
    // buildHeader creates m_countLabel, which showCurrent() writes to, so it must run before the
    // first showCurrent() call.
    layout->addWidget(buildHeader(dm.database()));

    auto* current = new QHBoxLayout;
    m_colourFrame = new QFrame(this);
    m_colourFrame->setObjectName(QStringLiteral("corFrame"));
    m_colourFrame->setFixedSize(14, 44);
    current->addWidget(m_colourFrame);
    auto* names = new QVBoxLayout;
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("nomeLabel"));
    QFont big = m_nameLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_nameLabel->setFont(big);
    m_codeLabel = new QLabel(this);
    m_codeLabel->setObjectName(QStringLiteral("codigoLabel"));
    names->addWidget(m_nameLabel);
    names->addWidget(m_codeLabel);
    current->addLayout(names, 1);
    auto* photo = new ui::DbPicture(&m_participants, QStringLiteral("Foto"), this);
    photo->setObjectName(QStringLiteral("fotoPicture"));
    photo->setMissing(ui::DbPicture::Missing::NoPhotoPicture);
    photo->setFixedSize(96, 120);
    current->addWidget(photo);
    layout->addLayout(current);

    m_grid = new ui::DbGrid(&m_participants, {{QStringLiteral("Nome"), QStringLiteral("Nome")},
                                              {QStringLiteral("Controle"), QStringLiteral("Controle")},
                                              {QStringLiteral("Ministerio"), QStringLiteral("Ministerio")},
                                              {QStringLiteral("Igreja"), QStringLiteral("Igreja")}});
    m_grid->setObjectName(QStringLiteral("presencaGrid"));
    // Each row's colour follows its own CdControle; codes outside 1 to 3 get the default style.
    m_grid->setRowStyle([this](int row) {
        return PresenceColours::rowStyle(m_participants.valueAt(row, QStringLiteral("CdControle")).toInt());
    });
    m_grid->setDeleteConfirmation();
    // The guard checks the database at each delete attempt, so a meeting closed after this screen
    // opened still blocks deletes.
    m_grid->addDeleteGuard([this] {
        if (!MeetingStore::isClosed(m_participants.database(), m_meeting))
            return true;
        ui::dialogs().information(MeetingStore::closedRefusal());
        return false;
    });
    m_grid->installEventFilter(this);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!m_consultOnly)
            mark(Present);
    });
    layout->addWidget(m_grid, 1);

    auto* legend =
        new QLabel(QStringLiteral("P ou F4 = Presente       J ou F8 = Justificativa   A ou F12 = Ausente"), this);
    legend->setObjectName(QStringLiteral("legendaLabel"));
    layout->addWidget(legend);

    auto* bottom = new QHBoxLayout;
    auto* obs = new ui::DbEdit(&m_participants, QStringLiteral("Obs"), this);
    obs->setObjectName(QStringLiteral("obsEdit"));
    bottom->addWidget(new QLabel(QStringLiteral("Obs"), this));
    bottom->addWidget(obs, 2);
    bottom->addWidget(new QLabel(QStringLiteral("Pesquisa Código"), this));
    m_codeEdit = new QLineEdit(this);
    m_codeEdit->setObjectName(QStringLiteral("pesquisaCodigoEdit"));
    m_codeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_codeEdit));
    bottom->addWidget(m_codeEdit, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Qtd Dig"), this));
    m_digits = new QSpinBox(this);
    m_digits->setObjectName(QStringLiteral("qtdDigSpin"));
    // The limit runs up to 13 so a full EAN-13 card code fits; memberNumberFromCode reads such a
    // code by its first twelve digits.
    m_digits->setRange(1, 13);
    m_digits->setValue(11);
    m_codeEdit->setMaxLength(m_digits->value());
    // The box's maximum length follows the spin box, so input beyond the set digit count is cut
    // off.
    connect(m_digits, &QSpinBox::valueChanged, m_codeEdit, &QLineEdit::setMaxLength);
    bottom->addWidget(m_digits);
    layout->addLayout(bottom);
    // Enter in the code box searches; it must not move on as elsewhere.
    m_codeEdit->installEventFilter(this);
    // The validator and length limit are removed before the notice is set, because the notice has
    // letters and runs to 16 characters; searchCode() also returns early in this mode.
    if (consultOnly) {
        m_codeEdit->setValidator(nullptr);
        m_codeEdit->setMaxLength(32767);
        m_codeEdit->setText(QStringLiteral("Somente Consulta"));
        m_codeEdit->setEnabled(false);
    }

    connect(&m_participants, &db::DataSet::scrolled, this, &TFReuPres::showCurrent);
    connect(&m_participants, &db::DataSet::rowsReset, this, &TFReuPres::showCurrent);
    showCurrent();
    resize(820, 640);
}

QWidget* TFReuPres::buildHeader(db::Database& database)
{
    // The header data is loaded once; a failed load leaves defaults, shown as empty fields and
    // code 0000.
    const MeetingReportData d = [&] {
        MeetingReportData data;
        ui::runDbAction([&] { data = MeetingReportData::load(database, m_meeting); });
        return data;
    }();
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto shown = [&](int row, int col, const QString& caption, const QString& value, const char* name) {
        grid->addWidget(new QLabel(caption, header), row, col * 2);
        auto* v = new QLineEdit(value, header);
        v->setReadOnly(true);
        v->setFocusPolicy(Qt::NoFocus);
        v->setObjectName(QLatin1String(name));
        v->setMinimumWidth(col == 2 ? 240 : 110);
        grid->addWidget(v, row, col * 2 + 1);
    };
    // The code is padded to four digits, so meeting 7 shows as 0007.
    shown(0, 0, QStringLiteral("Cod"), QStringLiteral("%1").arg(d.cod, 4, 10, QLatin1Char('0')), "codEdit");
    shown(0, 1, QStringLiteral("Tema"), d.theme, "temaEdit");
    shown(0, 2, QStringLiteral("Objetivo"), d.objetivo, "objetivoEdit");
    shown(1, 0, QStringLiteral("Data"), d.date.toString(QStringLiteral("dd/MM/yyyy")), "dataEdit");
    shown(1, 1, QStringLiteral("Hora Ini"), d.start.toString(QStringLiteral("HH:mm")), "horaIniEdit");
    shown(1, 2, QStringLiteral("Hora Fim"), d.end.toString(QStringLiteral("HH:mm")), "horaFimEdit");
    m_countLabel = new QLabel(header);
    m_countLabel->setObjectName(QStringLiteral("cadastradosLabel"));
    // The counter spans both header rows at the right; column 5, which holds the Objetivo and Hora
    // Fim boxes, takes the spare width.
    grid->addWidget(m_countLabel, 0, 6, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnStretch(5, 1);
    return header;
}

void TFReuPres::showCurrent()
{
    // An empty list reads as code 0, which gives black text and a black frame.
    const int code = m_participants.isEmpty() ? 0 : m_participants.asInt(QStringLiteral("CdControle"));
    const QColor colour = PresenceColours::text(code);
    const QString css = QStringLiteral("color: %1;").arg(colour.name());
    m_nameLabel->setText(m_participants.asString(QStringLiteral("Nome")));
    m_nameLabel->setStyleSheet(css);
    m_codeLabel->setText(m_participants.asString(QStringLiteral("CdMem")));
    m_codeLabel->setStyleSheet(css);
    m_colourFrame->setStyleSheet(QStringLiteral("background: %1;").arg(PresenceColours::frame(code).name()));
    // The count is padded to six digits, so 42 rows show as "Cadastrados: 000042".
    m_countLabel->setText(QStringLiteral("Cadastrados: %1").arg(m_participants.recordCount(), 6, 10, QLatin1Char('0')));
}

bool TFReuPres::mark(int code)
{
    if (m_participants.isEmpty())
        return false;
    bool saved = false;
    ui::runDbAction([&] {
        try {
            m_participants.edit();
            m_participants.setValue(QStringLiteral("CdControle"), code);
            saved = m_participants.post();
        } catch (...) {
            m_participants.cancel(); // a refused mark leaves nothing pending
            throw;
        }
    });
    // post() can return false without throwing; cancelling here keeps no unsaved change pending on
    // the row.
    if (!saved && m_participants.isEditing())
        m_participants.cancel();
    // The display is refreshed whether or not the mark was saved, so it matches the row as it now
    // stands.
    showCurrent();
    return saved;
}

void TFReuPres::searchCode()
{
    if (m_consultOnly)
        return;
    const QString entry = m_codeEdit->text();
    // A negative number counts as not found without any query being made.
    const qint64 number = MeetingStore::memberNumberFromCode(entry);
    bool found = false;
    ui::runDbAction(
        [&] { found = number >= 0 && m_participants.locate(db::Filter::eq(QStringLiteral("CdMem"), number)); });
    if (!found) {
        ui::dialogs().information(QStringLiteral("Código \"%1\" não encontrado!").arg(entry));
        return;
    }
    // The box is cleared only after a saved mark, so a refused code stays visible.
    if (mark(Present))
        m_codeEdit->clear();
}

bool TFReuPres::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return ui::Form::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_codeEdit) {
        // Enter runs the search and is consumed; returning false for other keys lets the line edit
        // handle them as usual.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            searchCode();
            return true;
        }
        return false;
    }
    // Shortcuts act only with no modifier held; modified keys fall through to the base filter.
    if (watched == m_grid && key->modifiers() == Qt::NoModifier) {
        int code = 0;
        switch (key->key()) {
        case Qt::Key_F4:
        case Qt::Key_P:
            code = Present;
            break;
        case Qt::Key_F8:
        case Qt::Key_J:
            code = Justified;
            break;
        case Qt::Key_F12:
        case Qt::Key_A:
            code = Absent;
            break;
        default:
            break;
        }
        // A mark key is consumed even when mark() fails, so the letter never reaches the grid's
        // own key handling.
        if (code != 0) {
            mark(code);
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

} // namespace meetings
