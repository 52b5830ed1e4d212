#pragma once

#include <QFrame>
#include <QVariant>

namespace db {
class Table;
}

namespace forms {
class CongregationScope;
class TDm;
} // namespace forms

namespace ui {
class DbGrid;
class DbLookupCombo;
class Form;
} // namespace ui

namespace community {

// The family-members panel of the family register: choose a family, then attach members of the congregation to it
// or detach them. While it shows, the register's own toolbar rests.
class FamilyMembersPanel : public QFrame {
    Q_OBJECT
public:
    FamilyMembersPanel(forms::TDm& dm, db::Table& families, db::Table& members, forms::CongregationScope& scope,
                       ui::Form* form);

    void add();   // "Adicionar"
    void alter(); // "Alterar"
    bool save();  // "Salvar"; false when nothing was saved
    void cancel();
    void deleteMember(); // "Excluir Membro da Família"
    // The members offered in "Nome": those of congregation `reg2`.
    void restrictTo(int reg2);

Q_SIGNALS:
    void closeRequested(); // "Sair"

private:
    void start(bool adding);
    void memberPicked();
    void setNameEnabled(bool enabled);

    forms::TDm& m_dm;
    db::Table& m_families;
    db::Table& m_members;
    QVariant m_originalRegMem; // of the row being changed: attaching it again is no duplicate
    QWidget* m_nameBox = nullptr;
    ui::DbLookupCombo* m_name = nullptr;
    ui::DbGrid* m_memberGrid = nullptr;
};

} // namespace community
