// What the member registry does as the secretary moves, types and clicks.
#include "TFCadMem.h"

#include "MemberRecord.h"
#include "PhotoStore.h"
#include "TFConsulta.h"
#include "TFEclesia.h"
#include "churches/TFCeps.h"
#include "forms/FormPages.h"
#include "forms/FormRegistry.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/os/Settings.h"
#include "platform/os/Shell.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QRadioButton>
#include <QStandardPaths>
#include <QUrl>

namespace members {

namespace {

using State = db::DataSet::State;

// The column that holds the member's kind code. It is shared by the kind colour, fieldChanged and
// the estimates query.
const QString Membro = QStringLiteral("Membro");
const QString Foto = QStringLiteral("Foto");

// Every date check and age calculation in this file reads the date from os::clock.
QDate today()
{
    return os::clock().now().date();
}

// The page the "?" button opens. A value under Members/PostalCodeSearch in the settings replaces
// the default.
QString postalCodeSearchPage()
{
    return os::Settings::value(QStringLiteral("Members/PostalCodeSearch"),
                               QStringLiteral("https://buscacepinter.correios.com.br/app/endereco/index.php"))
        .toString();
}

} // namespace

// Updates everything shown that depends on the current row: the title, the age and whether
// credential printing can be used.
void TFCadMem::followMember()
{
    showKindColour();
    showAge();
    m_printCredential->setEnabled(!m_members.isNull(QStringLiteral("CdCredencial")));
}

void TFCadMem::showKindColour()
{
    m_title->setText(m_members.asString(QStringLiteral("Nome")));
    static const QHash<QString, QString> colours{{QStringLiteral("Inativo"), QStringLiteral("red")},
                                                 {QStringLiteral("Criança"), QStringLiteral("blue")},
                                                 {QStringLiteral("Congregado"), QStringLiteral("green")}};
    // The colour comes from the combo's shown text. Any other kind gets an empty style sheet,
    // which removes any earlier colour.
    const QString colour = colours.value(m_kind->currentText().trimmed());
    m_title->setStyleSheet(colour.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(colour));
}

void TFCadMem::showAge()
{
    m_age->setText(MemberRecord::ageText(m_members.asDate(QStringLiteral("DataNascimento")), today()));
}

QString TFCadMem::ageShown() const
{
    return m_age->text();
}

// Runs only while a row is being edited. Moving between rows does not come through here.
void TFCadMem::fieldChanged(const QString& field)
{
    if (!m_members.isEditing())
        return;
    if (field == QLatin1String("CdEstCiv")) {
        // A new civil state other than code 2 blanks the spouse and marriage date. Code 2 enables
        // those boxes.
        enableSpouse(true);
    } else if (field == QLatin1String("CdCredencial")) {
        // A chosen type prints; emptied with F7, it does not.
        m_members.setValue(QStringLiteral("PrintCredencial"), !m_members.isNull(field));
    } else if (field == QLatin1String("CdMin")) {
        // A chosen ministry turns printing on. Clearing the ministry leaves printing as it was.
        if (!m_members.isNull(field))
            m_members.setValue(QStringLiteral("PrintCredencial"), true);
    } else if (field == QLatin1String("CdSangue")) {
        if (!m_members.isNull(field))
            m_bloodWarning->setText(QStringLiteral("Atenção, confirme antes de salvar!"));
    } else if (field == Membro) {
        showKindColour();
    }
    // Runs after every handled field, so the print box follows CdCredencial even when another
    // field changed.
    m_printCredential->setEnabled(!m_members.isNull(QStringLiteral("CdCredencial")));
}

void TFCadMem::enableSpouse(bool clear)
{
    const bool married = m_members.asInt(QStringLiteral("CdEstCiv")) == 2;
    // The fields are blanked only when asked and while editing. pageChanged passes false, so just
    // opening the Familia page never erases them.
    if (!married && clear && m_members.isEditing()) {
        m_members.setValue(QStringLiteral("DataCasamento"), QVariant());
        m_members.setValue(QStringLiteral("Conjuge"), QVariant());
    }
    for (QWidget* w : m_spouse)
        w->setEnabled(married);
}

void TFCadMem::showParticipations(bool current)
{
    // Shows participations whose Ativo flag matches the chosen filter.
    ui::runDbAction([&] { m_participations.setFilter(db::Filter::eq(QStringLiteral("Ativo"), current)); });
    m_participationHeading->setText(current ? QStringLiteral("Ministérios Atuais")
                                            : QStringLiteral("Ministérios Realizados"));
    QPalette palette = m_participationGrid->palette();
    // Current participations are shown on light blue. Past ones use the palette's tooltip colour.
    palette.setColor(QPalette::Base,
                     current ? QColor(QStringLiteral("lightblue")) : palette.color(QPalette::ToolTipBase));
    m_participationGrid->setPalette(palette);
}

void TFCadMem::openParticipations()
{
    const int congregation = m_selector->currentCode();
    // Nothing opens until a congregation is chosen (code 0 means none) and a member is current
    // (recNo below 0 means none).
    if (congregation == 0 || m_members.recNo() < 0)
        return;
    TFEclesia::edit(m_dm,
                    {m_members.asInt(QStringLiteral("Registro")), m_members.asString(QStringLiteral("Nome")),
                     congregation, m_currentMinistries->isChecked()},
                    this);
    // Both tables are refreshed after the dialog, so the grid and the member row show what it
    // saved.
    ui::runDbAction([this] {
        m_participations.refresh();
        m_members.refresh();
    });
}

void TFCadMem::pageChanged(int index)
{
    // The list moves the current row, which would leave the edit behind. So the page switches back
    // to Gerais until the edit is saved or cancelled.
    if (index == Lista && m_members.isEditing()) {
        ui::dialogs().beep();
        ui::dialogs().information(QStringLiteral("Salve ou cancele as alterações para usar a lista!"));
        m_pages->setCurrentIndex(Gerais);
        return;
    }
    if (index == Lista)
        m_nameSearch->setFocus();
    else if (index == Eclesiasticos)
        ui::runDbAction([this] { m_participations.last(); });
    else if (index == Familia)
        enableSpouse(false);
    else if (index == Estimativas)
        ui::runDbAction([this] { refreshList(); });
}

// Returns the newest Registro among the kinds the archive box selects.
QVariant TFCadMem::showEstimates()
{
    // Every kind counted in one pass over the congregation, which also finds the newest member of each kind.
    db::QueryDef byKind;
    byKind.from = QStringLiteral("TbCad");
    byKind.select = {Membro, QStringLiteral("COUNT(*) AS Total"), QStringLiteral("MAX(Registro) AS Newest")};
    byKind.where = db::Filter::eq(QStringLiteral("CodIgr"), m_selector->currentCode());
    byKind.groupBy = {Membro};
    db::Query counts(m_dm.database());
    counts.setDefinition(byKind);
    counts.open();
    QHash<int, qint64> perKind;
    qint64 total = 0;
    QVariant newest;
    for (int row = 0; row < counts.recordCount(); ++row) {
        const qint64 n = counts.valueAt(row, QStringLiteral("Total")).toLongLong();
        const QVariant kind = counts.valueAt(row, Membro);
        perKind[kind.toInt()] += n;
        total += n;
        // Members without a kind are in neither list.
        const QVariant last = counts.valueAt(row, QStringLiteral("Newest"));
        // Example: rows for kind 1 (newest 50), kind 2 (newest 70) and a null kind (newest 80).
        // With the archive box unchecked the answer is 50; with it checked, 70. The null row
        // counts toward the total only.
        if (!kind.isNull() && (kind.toInt() == 2) == m_archive->isChecked() &&
            (newest.isNull() || last.toLongLong() > newest.toLongLong()))
            newest = last;
    }
    // A null kind converts to 0 in perKind, which no bar reads.
    const int kinds[] = {1, 3, 4, 2}; // Ativos, Crianças, Congregados, Inativos
    for (int i = 0; i < m_estimates.size(); ++i) {
        const qint64 n = perKind.value(kinds[i]);
        // Six digits with zeros in front, for example 42 becomes "000042".
        m_estimates[i].first->setText(QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
        // At least 1, because a bar whose minimum and maximum are both 0 shows Qt's busy indicator
        // instead of being empty.
        m_estimates[i].second->setMaximum(int(qMax<qint64>(total, 1)));
        m_estimates[i].second->setValue(int(n));
    }
    return newest;
}

void TFCadMem::birthDateLeft()
{
    const QDate birth = m_members.asDate(QStringLiteral("DataNascimento"));
    // For a future date the message is shown and the age is left as it was. An empty date goes on
    // to showAge.
    if (birth.isValid() && birth > today()) {
        ui::dialogs().information(QStringLiteral("A data de nascimento não pode ser posterior a de hoje!!!"));
        return;
    }
    showAge();
}

void TFCadMem::nameLeft()
{
    // Only while editing and only when the name is blank. Focus goes back to the name box.
    if (!m_members.isEditing() || !m_name->text().trimmed().isEmpty())
        return;
    ui::dialogs().information(QStringLiteral("Nome deve ser preenchido!"));
    m_name->setFocus();
}

void TFCadMem::clearMinistry()
{
    ui::runDbAction([this] {
        // Puts the row into editing first, so the three fields can be set even from browsing.
        m_members.edit();
        for (const char* field : {"CdEclesia", "CdMin", "CdCargo"})
            m_members.setValue(QLatin1String(field), QVariant());
    });
}

void TFCadMem::insertPhoto()
{
    const QString chosen = ui::dialogs().openPictureFileName(
        QStringLiteral("Inserir Foto"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    if (chosen.isEmpty())
        return;
    QString error;
    // On failure, the path comes back empty and error holds the message to show.
    const QString stored = PhotoStore::store(chosen, m_members.value(QStringLiteral("Registro")).toLongLong(), &error);
    if (stored.isEmpty()) {
        ui::dialogs().warning(error);
        return;
    }
    ui::runDbAction([&] {
        m_members.edit();
        m_members.setValue(Foto, stored);
    });
}

void TFCadMem::clearPhoto()
{
    // Nothing to clear, so no question is asked.
    if (m_members.asString(Foto).isEmpty()) {
        ui::dialogs().information(QStringLiteral("Caminho inexistente!"));
        return;
    }
    if (!ui::dialogs().question(QStringLiteral("Deseja realmente limpar o caminho para foto??")))
        return;
    ui::runDbAction([this] {
        m_members.edit();
        m_members.setValue(Foto, QVariant());
    });
}

void TFCadMem::sendEmail()
{
    const QString address = m_members.asString(QStringLiteral("Email")).trimmed();
    if (address.isEmpty()) {
        ui::dialogs().information(QStringLiteral("E-mail não cadastrado!"));
        return;
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address); // encoded below: an address cannot add a subject, copies or a body of its own
    // FullyEncoded keeps characters in the address from being read as parts of the URL.
    os::shell().openUrl(url.toString(QUrl::FullyEncoded));
}

void TFCadMem::searchPostalCode()
{
    os::shell().openUrl(postalCodeSearchPage());
}

void TFCadMem::openStreetDirectory()
{
    // The directory writes into m_members, so it opens only while the row is being edited.
    if (!m_members.isEditing())
        return;
    churches::AddressTarget target;
    target.row = &m_members;
    ui::Form::run(new churches::TFCeps(m_dm, this, target));
}

void TFCadMem::openLookup()
{
    // An empty optional means the lookup was closed without a choice.
    const std::optional<TFConsulta::Choice> choice = TFConsulta::choose(m_dm, this);
    if (!choice)
        return;
    ui::runDbAction([&] {
        // The congregation is switched and the list reloaded before the search, so the chosen
        // member is among the listed rows.
        if (choice->congregationChanged) {
            m_selector->showCurrent();
            refreshList();
        }
        m_members.locate(QStringLiteral("Registro"), choice->registro);
    });
}

void TFCadMem::openFamily()
{
    forms::FormRegistry::open(QStringLiteral("TFCadFam"), {m_dm, this, QStringLiteral("familiaButton"),
                                                           m_members.value(QStringLiteral("Registro"))});
}

void TFCadMem::searchName(const QString& text)
{
    // Empty text leaves the current row where it is.
    ui::runDbAction([&] {
        if (!text.isEmpty())
            m_members.locate(QStringLiteral("Nome"), text, {true, true});
    });
}

bool TFCadMem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_name)
            nameLeft();
        else if (watched == m_birth->lineEdit())
            birthDateLeft();
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == m_nameSearch)
            setOrder(QStringLiteral("Nome"));
    } else if (event->type() == QEvent::KeyPress && watched == m_address &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        openStreetDirectory();
        // F5 is consumed here, so the address box never sees the key.
        return true;
    }
    // Every other event, including the handled focus events, goes on to the base form.
    return ui::Form::eventFilter(watched, event);
}

} // namespace members
