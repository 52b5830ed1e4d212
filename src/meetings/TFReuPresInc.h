#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QComboBox;

namespace forms {
class TDm;
}

namespace ui {
class DbGrid;
class DbNavigator;
} // namespace ui

namespace meetings {

// "Inclusão de novos participantes na reunião": one member at a time, chosen by congregation, added as absent.
class TFReuPresInc : public ui::Form {
    Q_OBJECT
public:
    TFReuPresInc(forms::TDm& dm, int meeting, QWidget* parent = nullptr);

    db::Table& participants() { return m_participants; }
    QComboBox* congregationChooser() const { return m_congregations; }
    QComboBox* memberChooser() const { return m_members; }
    // Fills the member chooser with the active members of the chosen congregation, by name.
    void congregationChosen();

private:
    void stateChanged(db::DataSet::State state);
    void completeRow(db::DataSet& ds); // the save's checks and the member's fields
    void clearChoosers();

    int m_meeting;
    db::Table m_participants;
    ui::DbGrid* m_grid = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    QComboBox* m_congregations = nullptr;
    QComboBox* m_members = nullptr;
};

} // namespace meetings
