#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace forms {
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbGrid;
class DbRowCombo;
} // namespace ui

namespace members {

// Moves one member to another congregation of the church: pick the member, pick the target (it becomes the current
// congregation and its members are listed), confirm.
class TFTransfereMembro : public ui::Form {
    Q_OBJECT
public:
    explicit TFTransfereMembro(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFTransfereMembro() override;

    db::Table& members() { return m_membros; }
    db::Table& targetMembers() { return m_destino; }

    void confirm(); // "Confirmar Transferência"

private:
    QWidget* buildMemberGroup();
    QWidget* buildTargetGroup();
    void targetPicked(int reg2);
    void showCount();

    forms::TDm& m_dm;
    db::Table m_membros; // every member, by name
    db::Table m_destino; // the target congregation's members, of every kind
    ui::DbRowCombo* m_membroCombo = nullptr;
    forms::LookupIgreja* m_igreja = nullptr;
    ui::DbGrid* m_grid = nullptr;
    QCheckBox* m_inativo = nullptr;
    QPushButton* m_confirmar = nullptr;
    QLineEdit* m_count = nullptr;
};

} // namespace members
