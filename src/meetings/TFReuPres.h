#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace forms {
class TDm;
}

namespace ui {
class DbGrid;
}

namespace meetings {

// "Lista de Presença": marks each participant present, justified or absent, by key, double-click or the member's
// code (typed, or scanned from the member card). A closed meeting is shown for consultation only.
class TFReuPres : public ui::Form {
    Q_OBJECT
public:
    TFReuPres(forms::TDm& dm, int meeting, bool consultOnly, QWidget* parent = nullptr);

    db::Table& participants() { return m_participants; }
    ui::DbGrid* grid() const { return m_grid; }

    // Sets the current participant's code and saves the row at once; false when nothing was saved.
    bool mark(int code);
    // What Enter in "Pesquisa Código" does.
    void searchCode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader(db::Database& database);
    void showCurrent();

    int m_meeting;
    bool m_consultOnly;
    db::Table m_participants;
    ui::DbGrid* m_grid = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_codeLabel = nullptr;
    QFrame* m_colourFrame = nullptr;
    QLabel* m_countLabel = nullptr;
    QLineEdit* m_codeEdit = nullptr;
    QSpinBox* m_digits = nullptr;
};

} // namespace meetings
