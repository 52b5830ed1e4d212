#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/db/Filter.h"
#include "platform/db/Table.h"
#include "platform/report/Listing.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QHBoxLayout;

namespace forms {
class CongregationScope;
class LookupIgreja;
class TDm;
} // namespace forms

namespace reports {

// What the screens that select members by a period or a status share: the congregation chooser (with an optional
// "Todas Igrejas" check), the selected members of TbCad in a grid that reads them as it scrolls, the counter, and
// the preview of a listing or of address labels of the selection.
class MemberReportScreen : public ui::Form {
    Q_OBJECT
public:
    db::Table& members() { return m_members; }
    bool allCongregations() const;
    int congregation() const; // the chooser's Reg2; 0 for none
    // The standard address labels of the selection, calibrated for this printer. Engine errors throw db::DbError.
    report::RenderedDocument labelDocument() const;

protected:
    MemberReportScreen(forms::TDm& dm, const QString& objectName, const QString& title, QWidget* parent);
    ~MemberReportScreen() override;

    // The chooser row: caption, chooser, and the "Todas Igrejas" check when `withAll`. Returns the row so the
    // screen adds its own controls to it.
    QHBoxLayout* buildCongregationRow(const QString& caption, bool withAll);
    ui::DbGrid* buildGrid(const QVector<ui::DbGrid::Column>& columns);
    QLabel* buildCounter(const QString& suffix);
    // A drop-down of a small code table by name, the code as each item's data; none chosen at first.
    QComboBox* buildCodeCombo(const QString& objectName, const QString& table, const QString& key, const QString& name);
    // "Todos" and "?? Indefinidos", either or neither checked.
    QHBoxLayout* buildStatusRadios();
    void clearStatusRadios();

    // The rows of `where`, in `order`; `restricted` adds the chooser's congregation unless "Todas Igrejas" is
    // ticked. Returns false (the previous selection stays) when the engine refused.
    bool select(const db::Filter& where, const QStringList& order = {QStringLiteral("Nome")}, bool restricted = true);
    void reselect(); // the last selection again, for the congregation now chosen
    bool hasSelection() const { return m_members.isActive(); }
    bool refuseEmpty(const QString& message); // shows `message` when nothing is selected

    // The congregation block of the page header: the chosen one, or every one.
    datastore::CongregationInfo congregationBlock() const;
    // Head church, congregation block, title, the footer, the selection's fields. Engine errors throw.
    report::Listing listing(const QString& title) const;
    report::RenderedDocument layout(const report::Listing& listing) const;
    // Lays out with the engine's errors shown, then previews.
    void previewDocument(const std::function<report::RenderedDocument()>& make);

    // Called after the chooser moved or the check changed (the check's new state is read by allCongregations()).
    virtual void congregationChanged() { reselect(); }
    virtual void allToggled() { congregationChanged(); }

    forms::TDm& m_dm;
    db::Table m_members;
    forms::LookupIgreja* m_selector = nullptr;
    QCheckBox* m_todas = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    QLabel* m_counter = nullptr;
    QRadioButton* m_todos = nullptr;
    QRadioButton* m_indefinidos = nullptr;

private:
    void showCount();

    db::Filter m_where;
    QStringList m_order;
    bool m_restricted = true;
    QString m_counterSuffix;
};

} // namespace reports
