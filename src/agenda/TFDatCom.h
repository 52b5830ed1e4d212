#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QTabWidget;

namespace db {
class Query;
class Table;
} // namespace db

namespace forms {
class RegisterToolbar;
class TDm;
} // namespace forms

namespace ui {
class DbNavigator;
} // namespace ui

namespace agenda {

// The commemorative dates of the whole organisation: kept on "Cadastro ", looked up on "Consulta", where typing
// in a search box moves to the first date at or after the typed value and every date stays listed.
class TFDatCom : public ui::Form {
    Q_OBJECT
public:
    enum class Search { None, Dia, Mes, Comemoracao };

    explicit TFDatCom(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFDatCom() override;

    db::Table& dates() const;
    db::Query& query() const;
    Search search() const { return m_search; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildRegisterPage();
    QWidget* buildQueryPage();
    void tabChanged(int index);
    void startSearch(Search search); // entering a search box
    void searchTyped(Search search, const QString& text);

    forms::TDm& m_dm;
    QTabWidget* m_tabs = nullptr;
    forms::RegisterToolbar* m_toolbar = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    QLineEdit* m_dia = nullptr;
    QLineEdit* m_mes = nullptr;
    QLineEdit* m_comemoracao = nullptr;
    QLabel* m_caption = nullptr;
    Search m_search = Search::None;
};

} // namespace agenda
