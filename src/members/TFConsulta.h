#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class LookupIgreja;
class CongregationScope;
class TDm;
} // namespace forms

namespace ui {
class DbEdit;
class DbGrid;
} // namespace ui

namespace members {

// The member lookup: the active members (kind 1) of the current congregation or of all of them, ordered by any
// column and searched incrementally in it. Opened from the menu it only shows; opened for the member registry it
// also offers "  Ok", which hands the chosen member back.
class TFConsulta : public ui::Form {
    Q_OBJECT
public:
    enum class Opening { Menu, Registry };

    // What "  Ok" hands the member registry.
    struct Choice {
        int registro = 0;
        // The current congregation is no longer the one the lookup opened with ("Todas Igrejas", or a pick in the
        // selector): the registry lists the new one before it shows the member.
        bool congregationChanged = false;
    };

    TFConsulta(forms::TDm& dm, QWidget* parent = nullptr, Opening opening = Opening::Menu);

    // Runs the lookup for the member registry, modally; the chosen member, or nothing when it was closed.
    static std::optional<Choice> choose(forms::TDm& dm, QWidget* parent);

    db::Table& members() { return m_members; }
    std::optional<Choice> choice() const { return m_choice; }
    bool allCongregations() const;
    QString searchField() const { return m_searchField; }

    void orderBy(int column); // what a click on a column title does
    void search(const QString& text);
    void chooseCurrent(); // "  Ok"

private:
    void buildTop(QWidget* box);
    void allToggled(bool all);
    void reopen(int reg2);
    void showCount();

    forms::TDm& m_dm;
    Opening m_opening;
    db::Table m_members;
    int m_openedWith = 0; // the current congregation when the lookup opened
    QString m_searchField;
    std::optional<Choice> m_choice;

    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    QCheckBox* m_todas = nullptr;
    ui::DbEdit* m_igreja = nullptr;
    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_searchBox = nullptr;
    QLineEdit* m_count = nullptr;
    ui::DbGrid* m_grid = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace members
