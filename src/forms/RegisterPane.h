#pragma once

#include "FormBuilder.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace db {
class DataSet;
}

namespace forms {

class TDm;

// The shape the small registers share: captioned boxes over one data set, its navigator and a grid of its rows.
class RegisterPane : public QWidget {
    Q_OBJECT
public:
    RegisterPane(TDm& dm, db::DataSet& data, const QList<ui::DbNavigator::Button>& buttons,
                 const QVector<ui::DbGrid::Column>& columns, QWidget* parent = nullptr);
    ~RegisterPane() override;

    // All nine buttons but refresh: first, prior, next, last, new, delete, edit, save, cancel.
    static QList<ui::DbNavigator::Button> fullNavigator();

    // Places the boxes above the navigator; they come first in the Enter order.
    FormBuilder& boxes() { return *m_builder; }
    // The navigator's new button leaves the cursor in `box`.
    void focusOnNew(QWidget* box);

    // Ctrl+Delete on the grid deletes the current row after the standard question; never in a consult-only run.
    void allowGridDelete();

    ui::DbNavigator* navigator() const { return m_navigator; }
    ui::DbGrid* grid() const { return m_grid; }
    // What the other pane of a two-pane form disables while this one has a pending row.
    QList<QWidget*> controls() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataSet& m_data;
    QWidget* m_boxArea;
    std::unique_ptr<FormBuilder> m_builder;
    ui::DbNavigator* m_navigator;
    ui::DbGrid* m_grid;
    bool m_tabOrderSet = false;
};

} // namespace forms
