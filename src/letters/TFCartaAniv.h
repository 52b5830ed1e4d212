#pragma once

#include "BirthdayLetter.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QTabWidget;
class QToolButton;

namespace ui {
class DbMemo;
class DbNavigator;
} // namespace ui

namespace letters {

// "Carta aos Aniversariantes": the templates of the birthday letter, and the letters of the list the birthday
// screen handed over, one page per person.
class TFCartaAniv : public ui::Form {
    Q_OBJECT
public:
    TFCartaAniv(db::Database& db, QList<datastore::BirthdayPerson> people, QWidget* parent = nullptr);
    ~TFCartaAniv() override;

    // The birthday screen's "Cartas": refuses an empty list, otherwise opens the letters modally.
    static void open(db::Database& db, const QList<datastore::BirthdayPerson>& people, QWidget* parent);

    db::Table& templates() { return m_templates; }
    BirthdayLetter::Template currentTemplate() const;
    report::RenderedDocument document();
    void visualizar();
    void imprimir();
    void chooseFont(); // the toolbar's "Fonte": the salutation's on "Saudações", the message's otherwise
    void chooseSalutationFont();
    void chooseMessageFont();
    void setAlignment(report::Align align);

private:
    QWidget* buildMenus();
    QWidget* buildToolbar();
    void showFonts();
    void updatePrintButtons();

    db::Database& m_db;
    QList<datastore::BirthdayPerson> m_people;
    db::Table m_templates;
    report::Align m_align = report::Align::Left;
    QTabWidget* m_tabs = nullptr;
    ui::DbMemo* m_mensagem = nullptr;
    QList<QWidget*> m_salutations;
    ui::DbNavigator* m_navigator = nullptr;
    QList<QAction*> m_printActions;
    QList<QToolButton*> m_printButtons;
    bool m_consultOnly = false;
};

} // namespace letters
