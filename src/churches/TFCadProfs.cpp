#include "TFCadProfs.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "forms/TDm.h"

namespace churches {

namespace {

const QString CodProfs = QStringLiteral("CodProfs");
const QString CdProfs = QStringLiteral("CdProfs");

} // namespace

TFCadProfs::TFCadProfs(forms::TDm& dm, QWidget* parent)
    : CodeTableForm(dm,
                    {QStringLiteral("TFCadProfs"),
                     QStringLiteral("Gadastro : Profissões"),
                     {},
                     &forms::TDm::TbProfs,
                     QStringLiteral("Profissao"),
                     QStringLiteral("Profissão"),
                     QStringLiteral("Lista de Profissões"),
                     CodProfs,
                     forms::RegisterToolbar::Variant::Delete},
                    parent)
{
    ui::runDbAction([this] {
        db::QueryDef q;
        q.from = QStringLiteral("TbCad");
        q.select = {CdProfs};
        q.where = db::Filter::notNull(CdProfs);
        q.distinct = true;
        db::Query members(this->dm().database());
        members.setDefinition(q);
        members.open();
        for (int row = 0; row < members.recordCount(); ++row)
            m_usedCodes.insert(members.displayTextAt(row, CdProfs));
    });
    connect(toolbar(), &forms::RegisterToolbar::deleteRequested, this, &TFCadProfs::deleteCurrent);
    grid()->addDeleteGuard([this] { return !refuseIfUsed(); });
}

void TFCadProfs::deleteCurrent()
{
    db::Table& professions = table();
    if (professions.isEmpty() || professions.isEditing())
        return;
    if (!ui::dialogs().question(QStringLiteral("Tem Certeza Que deseja Excluir Este Registro?")) || refuseIfUsed())
        return;
    ui::runDbAction([&professions] { professions.remove(); });
}

bool TFCadProfs::refuseIfUsed()
{
    // The code as the box shows it, against the codes as members stored them.
    const auto* codeBox = findChild<ui::DbEdit*>(QStringLiteral("codProfsEdit"));
    const QString code = codeBox ? codeBox->text() : table().displayText(CodProfs);
    if (!m_usedCodes.contains(code))
        return false;
    ui::dialogs().information(QStringLiteral("Este registro não pode ser deletado!"));
    return true;
}

} // namespace churches
