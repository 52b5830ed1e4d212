#pragma once

#include "platform/db/Database.h"

#include <QDialog>

namespace shell {

class AdminPasswordBoxes;

// Asked at the administrator's login while the stored password is still the initial one: the login goes on only
// once a password of her own is stored.
class TFNovaSenha : public QDialog {
    Q_OBJECT
public:
    explicit TFNovaSenha(db::Database& db, QWidget* parent = nullptr);

    // Modal; true once the new password is stored.
    static bool ask(db::Database& db, QWidget* parent);

    void accept() override;

private:
    db::Database& m_db;
    AdminPasswordBoxes* m_boxes;
};

} // namespace shell
