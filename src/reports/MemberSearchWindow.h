#pragma once

#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"

class QAction;
class QHBoxLayout;
class QVBoxLayout;

namespace forms {
class KindChooser;
class LookupIgreja;
class TDm;
} // namespace forms

namespace reports {

// What the member listings and the member labels share: a toolbar with the choosers and the search, preview and
// close buttons, a grid over the selected members, and the enabling rule: a changed choice enables the search and
// disables the preview until the next search. The member rows are read lazily (a page at a time) in their order.
class MemberSearchWindow : public ui::Form {
    Q_OBJECT
public:
    MemberSearchWindow(forms::TDm& dm, QWidget* parent = nullptr);
    ~MemberSearchWindow() override;

    db::Table& members() { return m_members; }
    ui::DbGrid* grid() const { return m_grid; }
    QAction* searchAction() const { return m_search; }
    QAction* previewAction() const { return m_preview; }
    forms::LookupIgreja* congregationChooser() const { return m_congregation; }
    forms::KindChooser* kindChooser() const { return m_kind; }

public Q_SLOTS:
    virtual void search() = 0;
    virtual void preview() = 0;

protected:
    // The choosers, in the order a window adds them to its bar.
    void addCongregationChooser(const QString& caption);
    void addKindChooser(const QString& caption);
    void addButtons(); // search, preview and close, at the right of the choosers
    void addToBar(QWidget* widget);
    QWidget* bar() const { return m_bar; }
    void addRow(QWidget* row);   // under the toolbar, above the grid
    void addBelow(QWidget* row); // under the grid
    void setGridColumns(const QVector<ui::DbGrid::Column>& columns);

    void choiceChanged(); // search on, preview off
    void searched();      // preview on, search off
    // Refuses a search: the message, the cursor in the chooser concerned, the previous rows kept.
    void refuse(const QString& message, QWidget* chooser);
    // Reads the members that pass `where` in `order` and shows the first of them.
    bool select(const db::Filter& where, const QStringList& order);
    int rowCount() const;

    forms::TDm& m_dm;
    db::Table m_members;
    ui::DbGrid* m_grid = nullptr;
    forms::LookupIgreja* m_congregation = nullptr;
    forms::KindChooser* m_kind = nullptr;

private:
    QWidget* m_bar = nullptr;
    QHBoxLayout* m_barLayout = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QAction* m_search = nullptr;
    QAction* m_preview = nullptr;
    QAction* m_close = nullptr;
};

} // namespace reports
