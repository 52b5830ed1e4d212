#pragma once

#include <QString>

namespace datastore {

// The code table behind a code field: rows store `key`, screens list `text` (in that order) and F5 opens `form`
// to maintain the table (empty when the system has no such form).
struct CodeLookup {
    QString table;
    QString key;
    QString text;
    QString form;
};

// The code table of `field` in `table` ("TbCad", "CdBai" → neighbourhoods); null when the field is no code field.
const CodeLookup* codeLookup(const QString& table, const QString& field);

} // namespace datastore
