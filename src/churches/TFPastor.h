#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QComboBox;
class QToolButton;

namespace forms {
class TDm;
}

namespace ui {
class DbEdit;
class DbNavigator;
} // namespace ui

namespace churches {

// The pastor register: one pastor at a time, browsed by name. Typing into a box edits the shown pastor; the
// navigator adds, saves and cancels. Its toolbar previews the two pastor lists.
class TFPastor : public ui::Form {
    Q_OBJECT
public:
    explicit TFPastor(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFPastor() override;

    db::Table& pastors() { return m_pastors; }

    void previewList1();
    void previewList2();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolBar();
    QWidget* buildSearch();
    QWidget* buildFields();
    void fillSearchList();
    void showCurrentInSearch();
    void searchPicked(int index);

    forms::TDm& m_dm;
    db::Table m_pastors;
    QComboBox* m_search = nullptr;
    ui::DbEdit* m_nome = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    QToolButton* m_print = nullptr;
};

} // namespace churches
