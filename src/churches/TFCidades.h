#pragma once

#include "platform/ui/Form.h"

namespace forms {
class TDm;
}

namespace churches {

// Cities with their state, on the data module's shared city table; the form closes that table on its way out and
// whoever keeps using it opens it again (forms::TDm::reopenSharedTables).
class TFCidades : public ui::Form {
    Q_OBJECT
public:
    explicit TFCidades(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFCidades() override;

    void done(int result) override;

private:
    void closeCities();

    forms::TDm& m_dm;
};

} // namespace churches
