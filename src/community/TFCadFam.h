#pragma once

#include "FamilyReports.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QLabel;
class QToolBar;
class QToolButton;

namespace forms {
class CongregationScope;
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbGrid;
class DbLookupCombo;
} // namespace ui

namespace community {

class FamilyMembersPanel;

// The family register of a congregation: each family headed by a member (its leader), whose name, address and
// neighbourhood the family keeps a copy of, and the other members of the household attached to it in a panel of
// its own. Prints the five family listings and the family labels.
class TFCadFam : public ui::Form {
    Q_OBJECT
public:
    TFCadFam(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFCadFam() override;

    db::Table& families() { return m_families; }
    db::Table& familyMembers() { return m_familyMembers; }
    FamilyMembersPanel* panel() const { return m_panel; }

    void addFamily();   // "Adicionar Familia"
    void alterFamily(); // "Alterar"
    bool save();        // "Salvar"; false when nothing was saved
    void cancel();      // "Cancelar"
    void deleteFamily();
    void refreshCopies(); // "Atualizar Dados"
    void setOrder(const QString& field);
    void showPanel(); // "Adicionar Familiares"
    void hidePanel();
    // Makes current the family that `registro` leads or belongs to, once the congregation is shown.
    void showFamilyOf(const QVariant& registro);
    QString orderField() const { return m_order; }
    QString statusText() const;

    void previewReport(FamilyReports::Layout layout);
    void previewLabels();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolBar* buildToolBar();
    QWidget* buildFields();
    void leaderPicked();
    void beforeSave(db::DataSet& family);
    void locateSubject();

    forms::TDm& m_dm;
    db::Table m_families;
    db::Table m_familyMembers;
    QString m_order = QStringLiteral("CodFam");
    QVariant m_subject; // the member whose family to show once the list is there
    bool m_leaderMissing = false;

    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    QToolBar* m_toolBar = nullptr;
    QWidget* m_body = nullptr;
    ui::DbGrid* m_familyGrid = nullptr;
    ui::DbGrid* m_memberGrid = nullptr;
    ui::DbLookupCombo* m_leader = nullptr;
    QLabel* m_status = nullptr;
    FamilyMembersPanel* m_panel = nullptr;
};

} // namespace community
