#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/ReportDef.h"

#include <QDateTime>
#include <QList>

namespace db {
class Database;
}

namespace letters {

// The presentation letter: the member's particulars between the head church's heading and the signatures of its
// pastor, secretary and treasurer.
class PresentationLetter {
public:
    struct Signature {
        QString name, caption, phone;
    };
    struct Member {
        QString nome, dataAdmissao, endereco, municipio, uf, cpf, rg, fone;
    };

    // The three people who sign, as the head-church profile names them.
    static QList<Signature> signatures(db::Database& db);
    static report::RenderedDocument document(const datastore::ChurchInfo& church, const QList<Signature>& signatures,
                                             const Member& member, const QString& saudacao, const QString& text,
                                             const QDateTime& printedAt);
};

} // namespace letters
