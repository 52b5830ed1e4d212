#pragma once

#include "platform/ui/Form.h"

namespace db {
class Table;
}

namespace letters {

// A read-only list of the letters the transfer form shows, over its own letter table: the row chosen here is the
// current letter there when the list closes. Two clicks or Escape close it.
class TransferLetterList : public ui::Form {
    Q_OBJECT
public:
    TransferLetterList(const QString& formClass, const QString& caption, db::Table& letters, QWidget* parent = nullptr);
};

} // namespace letters
