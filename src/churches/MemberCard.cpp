#include "MemberCard.h"

#include "datastore/PlaceLookups.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"

#include <QFormLayout>

namespace churches {

MemberCard::MemberCard(db::Database& db, const QString& prefix, QWidget* parent)
    : QWidget(parent), m_member(db, QStringLiteral("TbCad"))
{
    m_member.setReadOnly(true);
    datastore::addPlaceLookups(m_member, QStringLiteral("CdBai"), QStringLiteral("CdCidade"));
    m_member.setFilter(db::Filter::eq(QStringLiteral("Registro"), 0));
    ui::runDbAction([this] { m_member.open(); });

    const QList<QPair<QString, QString>> fields{
        {QStringLiteral("Nome"), QStringLiteral("Nome")},     {QStringLiteral("Endereço"), QStringLiteral("Endereco")},
        {QStringLiteral("Bairro"), QStringLiteral("Bairro")}, {QStringLiteral("Cidade"), QStringLiteral("Cidade")},
        {QStringLiteral("UF"), QStringLiteral("UF")},         {QStringLiteral("CEP"), QStringLiteral("Cep")},
        {QStringLiteral("Telefone"), QStringLiteral("Fone")}, {QStringLiteral("Celular"), QStringLiteral("Celular")},
        {QStringLiteral("E-mail"), QStringLiteral("Email")},
    };
    auto* form = new QFormLayout(this);
    for (const auto& [caption, field] : fields) {
        auto* edit = new ui::DbEdit(&m_member, field, this);
        edit->setObjectName(prefix + field + QStringLiteral("Edit"));
        edit->setReadOnly(true);
        form->addRow(caption, edit);
    }
}

void MemberCard::showMember(const QVariant& registro)
{
    const QVariant key = registro.isNull() ? QVariant(0) : registro;
    ui::runDbAction([&] { m_member.setFilter(db::Filter::eq(QStringLiteral("Registro"), key)); });
}

} // namespace churches
