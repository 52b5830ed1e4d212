#pragma once

#include "platform/ui/Form.h"

namespace shell {
class TDm;
}

namespace churches {

class RegisterPane;

// Cities with their state, on the data module's shared city table; the form closes that table on its way out and
// whoever keeps using it opens it again (TDm::reopenSharedTables).
class TFCidades : public ui::Form {
    Q_OBJECT
public:
    explicit TFCidades(shell::TDm& dm, QWidget* parent = nullptr);
    ~TFCidades() override;

    void done(int result) override;

private:
    void closeCities();

    shell::TDm& m_dm;
    RegisterPane* m_pane;
};

} // namespace churches
