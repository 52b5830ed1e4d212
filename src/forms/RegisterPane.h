#pragma once

#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QList>
#include <QWidget>

class QFormLayout;

namespace db {
class DataSet;
}

namespace ui {
class DbEdit;
}

namespace forms {

// The shape the small registers share: captioned boxes over one data set, its navigator and a grid of its rows.
class RegisterPane : public QWidget {
    Q_OBJECT
public:
    RegisterPane(db::DataSet& data, const QList<ui::DbNavigator::Button>& buttons,
                 const QVector<ui::DbGrid::Column>& columns, QWidget* parent = nullptr);

    // All nine buttons but refresh: first, prior, next, last, new, delete, edit, save, cancel.
    static QList<ui::DbNavigator::Button> fullNavigator();

    ui::DbEdit* addBox(const QString& caption, const QString& field, const QString& objectName);
    // The navigator's new button leaves the cursor in `box`.
    void focusOnNew(QWidget* box);

    // Ctrl+Delete on the grid deletes the current row after the standard question; never in a consult-only run.
    void allowGridDelete();

    ui::DbNavigator* navigator() const { return m_navigator; }
    ui::DbGrid* grid() const { return m_grid; }
    // What the other pane of a two-pane form disables while this one has a pending row.
    QList<QWidget*> controls() const;

private:
    db::DataSet& m_data;
    QFormLayout* m_boxes;
    QList<QWidget*> m_boxWidgets;
    ui::DbNavigator* m_navigator;
    ui::DbGrid* m_grid;
};

} // namespace forms
