#pragma once

#include "platform/ui/Form.h"

namespace db {
class Table;
}

namespace forms {
class TDm;
}

namespace churches {

// Fields (regional groups of congregations), on the data module's shared field table, which stays open so the
// congregation register's "Campo" drop-down offers a new field at once.
class TFCampo : public ui::Form {
    Q_OBJECT
public:
    explicit TFCampo(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFCampo() override;

    void done(int result) override;

    // Refuses, on `fields`, the delete of a field that congregations still use; installed once per table.
    void guardDeletes(db::Table& fields);

private:
    void dropPending();

    forms::TDm& m_dm;
};

} // namespace churches
