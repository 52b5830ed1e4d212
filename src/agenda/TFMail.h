#pragma once

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;

namespace forms {
class CongregationScope;
class LookupIgreja;
class TDm;
} // namespace forms

namespace agenda {

// Composes an e-mail to a member that has an address, in the user's own mail program: the current congregation's
// members, or with "Todos Membros" those of every congregation.
class TFMail : public ui::Form {
    Q_OBJECT
public:
    explicit TFMail(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFMail() override;

    db::Query& members() { return m_membros; }
    forms::CongregationScope* scope() const { return m_scope; }

    void setAllMembers(bool all);
    void send(); // "Enviar"

private:
    void reselect();

    forms::TDm& m_dm;
    db::Query m_membros;
    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    QCheckBox* m_todos = nullptr;
    QLineEdit* m_assunto = nullptr;
};

} // namespace agenda
