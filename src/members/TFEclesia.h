#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QVariant>

class QLabel;

namespace forms {
class TDm;
}

namespace ui {
class DbDateEdit;
class DbGrid;
class DbLookupCombo;
class DbNavigator;
} // namespace ui

namespace members {

// Whose participations the form keeps, as the member registry hands them over.
struct ParticipationOwner {
    int registro = 0; // the member's Registro
    QString nome;
    int congregation = 0; // the congregation chosen in the registry's selector
    bool current = true;  // the registry lists the current participations (Ativo), not the previous ones
};

// The periods in which a member served in a ministry with a function: the registry's "Novo / Alterar".
class TFEclesia : public ui::Form {
    Q_OBJECT
public:
    TFEclesia(forms::TDm& dm, const ParticipationOwner& owner, QWidget* parent = nullptr);

    // Runs the form modally; the registry reads its participations again afterwards.
    static void edit(forms::TDm& dm, const ParticipationOwner& owner, QWidget* parent);

    db::Table& participations() { return m_table; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBoxes(forms::TDm& dm, QWidget* page);
    void ministryChanged(const QString& field);
    void listFunctionsOfRow();
    void listFunctions(const QVariant& ministry);
    bool exitBeforeEntry() const;
    void warnExitBeforeEntry();

    ParticipationOwner m_owner;
    db::Table m_table;
    QVariant m_listedMinistry;
    bool m_functionsListed = false;

    QLabel* m_name = nullptr;
    ui::DbLookupCombo* m_ministry = nullptr;
    ui::DbLookupCombo* m_function = nullptr;
    ui::DbDateEdit* m_entry = nullptr;
    ui::DbDateEdit* m_exit = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    ui::DbGrid* m_grid = nullptr;
};

} // namespace members
