#pragma once

#include "platform/db/Filter.h"

#include <QDate>
#include <QString>

namespace community {

// One search of the visitor search form: a range of codes, of first letters or of visit dates, as the boxes hold
// them. The rows it finds come from bound values only; the description line is what the form shows and prints.
struct VisitorSearch {
    enum class Kind { Code, Name, Date };

    Kind kind = Kind::Code;
    QString from; // Code: the typed numbers; Name: one letter each
    QString to;
    QDate fromDate; // Date
    QDate toDate;

    struct Result {
        bool valid = false;    // false: `problem` says what is missing and nothing changes
        QString problem;       // the message for an invalid search
        bool reversed = false; // "De" after "Até": warned, and the (empty) result shown all the same
        db::Filter filter;
        QString description;
    };

    Result build() const;

    // The text the description line shows with no search in force, and after "C&acelar".
    static QString initialDescription() { return QStringLiteral("Todo Cadastro ...!"); }
    static QString cancelledDescription() { return QStringLiteral(" Todo cadastro..!"); }
    static QString reversedWarning() { return QStringLiteral("\"De\" tem que ser menor que \"Até\" !"); }
};

} // namespace community
