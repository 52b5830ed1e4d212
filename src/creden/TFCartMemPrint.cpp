// The "Imprimir" menu of "Emissão de Credenciais": each entry's checks, the values a credential prints besides
// the member's row, and the preview.
#include "CodeList.h"
#include "TFCartMem.h"
#include "datastore/Conventions.h"
#include "forms/ConsultOnly.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/BandLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace creden {

namespace {

// The rows of the result a credential is printed for: every row in grid order, or the current one alone.
class ChosenRows : public report::RowSource {
public:
    // Holds a reference to the data set, which must outlive this object; an inactive set yields no
    // rows. For example, with all false and the current record at index 4, rowCount is 1 and
    // value(0, f) reads record 4. With all true and 10 records, rows 0 to 9 map to records 0 to 9.
    ChosenRows(const db::DataSet& rows, bool all) : m_rows(rows)
    {
        if (!rows.isActive())
            return;
        if (all)
            for (int r = 0; r < rows.recordCount(); ++r)
                m_chosen << r;
        else if (rows.recNo() >= 0)
            m_chosen << rows.recNo();
    }
    int rowCount() const override { return int(m_chosen.size()); }
    QVariant value(int row, const QString& field) const override { return m_rows.valueAt(m_chosen.at(row), field); }

private:
    const db::DataSet& m_rows;
    QVector<int> m_chosen;
};

// A picture a layout needs; the reader's own reason when it cannot be read.
bool loadPicture(const QString& path, QImage* image)
{
    // The image is overwritten even when reading fails. An empty path also fails and is reported
    // with the reader's message.
    QImageReader reader(path);
    *image = reader.read();
    if (!image->isNull())
        return true;
    ui::dialogs().error(QStringLiteral("Não foi possível abrir a figura \"%1\": %2").arg(path, reader.errorString()));
    return false;
}

QVariantMap rowValues(const db::DataSet& set, const QStringList& fields)
{
    QVariantMap values;
    // An inactive or empty set gives an empty map; otherwise each listed field is read from the
    // set's current row.
    if (set.isActive() && !set.isEmpty())
        for (const QString& f : fields)
            values.insert(f, set.value(f));
    return values;
}

} // namespace

bool TFCartMem::passesChecks(Model model)
{
    const auto stop = [](const QString& message, QWidget* control) {
        ui::dialogs().warning(message);
        if (control)
            control->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Only M1 is refused in consult-only mode and needs a non-empty selection here. M1, M4, M5 and
    // M6 also need a credential type and a validity date.
    const bool needsType = model == Model::M1 || model == Model::M4 || model == Model::M5 || model == Model::M6;
    if (model == Model::M1) {
        if (forms::refuseIfConsultOnly(m_dm.database()))
            return false;
        if (m_selection.count() == 0)
            return stop(QStringLiteral("Não há registro para impressão"), m_grid);
    }
    if (needsType && m_credencial->currentIndex() < 0)
        return stop(QStringLiteral("Qual credencial ?"), m_credencial);
    if (needsType && m_validade->text().trimmed().isEmpty())
        return stop(QStringLiteral("Preencha a data de validade!"), m_validade->lineEdit());
    if (model != Model::Office)
        return true;
    // For Office printing, the first press only switches to the Office tab, with no message, so
    // the user sees its settings and must choose the entry again.
    if (m_tabs->currentWidget() != m_officeTab) {
        m_tabs->setCurrentWidget(m_officeTab);
        return false;
    }
    // An Obreiro card needs either a ministry or an office chosen; Membro and Presença cards skip
    // this check.
    if (officeCard() == OfficeCard::Obreiro && m_ministerio->currentIndex() < 0 && m_cargo->currentIndex() < 0)
        return stop(QStringLiteral("Escolha um Minstério ou Cargo!"), m_ministerio);
    if (m_selection.count() == 0)
        return stop(QStringLiteral("Não há registros para impressão"), m_grid);
    if (m_setor->currentIndex() < 0)
        return stop(QStringLiteral("Qual o setor??"), m_setor);
    return true;
}

std::optional<CredentialData> TFCartMem::gatherData(Model model)
{
    CredentialData d;
    d.church = rowValues(m_dm.TbIgr, {"Igreja", "Missao", "Endereco", "Bairro", "Cidade", "Uf", "Cep", "IgrFone",
                                      "CNPJ", "Pastor", "FunPst", "FonePst", "Secretario", "FoneSecr"});
    if (m_dm.TbIgr.isActive() && !m_dm.TbIgr.isEmpty())
        d.logo = QImage::fromData(m_dm.TbIgr.value(QStringLiteral("Logotipo")).toByteArray());
    // Congregation values come from the current row of TbIgrejas and are read only when a church
    // is chosen in the combo.
    if (m_igreja->currentIndex() >= 0)
        d.congregation = rowValues(m_dm.TbIgrejas, {"Endereco", "Cep", "Bairr_o", "Cidad_e", "U_F"});
    d.typeText = m_credencial->currentIndex() >= 0 ? m_credencial->currentText() : QString();
    d.typeName = d.typeText;
    d.issued = os::clock().today();
    d.validity = m_validade->text().trimmed();
    d.sector = chosenKey(m_setor);
    d.frameColor = m_frameColor;
    d.fontColor = m_fontColor;
    d.printFrame = m_imprimirMoldura->isChecked();
    d.office = officeCard();
    d.dataOnly = m_somenteDados->isChecked();
    d.top = m_vertical->value();
    d.left = m_horizontal->value();
    if (model == Model::M1 || model == Model::M2) {
        // The row is re-read so that paths saved by the picture dialog are used. M1 and M2 need
        // both pictures: with no row both paths are empty, loadPicture fails with its message, and
        // nothing is printed.
        ui::runDbAction([this] { m_config.refresh(); });
        const bool row = m_config.isActive() && !m_config.isEmpty();
        if (!loadPicture(row ? m_config.asString(QStringLiteral("Img1PrintCartMem")) : QString(), &d.front) ||
            !loadPicture(row ? m_config.asString(QStringLiteral("Img2PrintCartMem")) : QString(), &d.back))
            return std::nullopt;
    }
    // own indexes the four background controls. Only values 0 to 3 use a background, and only when
    // Padrão is unchecked; in that case the path in the box must load.
    const int own = int(model) - int(Model::M3);
    if (own >= 0 && own < 4 && !m_padrao[own]->isChecked() && !loadPicture(m_caminho[own]->text(), &d.own[own]))
        return std::nullopt;
    return d;
}

std::optional<report::RenderedDocument> TFCartMem::credentialDocument(Model model)
{
    if (!passesChecks(model))
        return std::nullopt;
    const std::optional<CredentialData> data = gatherData(model);
    if (!data)
        return std::nullopt;
    report::ReportDef def = credentialReport(model, *data);
    def.printedAt = os::clock().now();
    const ChosenRows rows(m_selection.query(), m_todos->isChecked());
    return report::BandLayout::layout(def, rows);
}

void TFCartMem::printModel(Model model)
{
    std::optional<report::RenderedDocument> doc;
    // The preview opens only when runDbAction reports success and a document was produced. A
    // failed check or an unreadable picture leaves doc empty.
    if (ui::runDbAction([&] { doc = credentialDocument(model); }) && doc)
        report::preview(*doc, this);
}

} // namespace creden
