#pragma once

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace forms {
class TDm;
}

namespace churches {

class MemberCard;

// The congregation query: a read-only browser of the congregations by neighbourhood, city, field, name or
// pastor and by the active flag, with the people in charge of the current one and its members.
class TFConsIgrs : public ui::Form {
    Q_OBJECT
public:
    TFConsIgrs(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFConsIgrs() override;

    db::Query& congregacoes() { return m_qry; }
    void printReport();

private:
    void buildTop(QWidget* box);
    void buildIgrejaTab(QWidget* page);
    void kindChosen(int index);
    void valueChosen(int index);
    void activeChosen(int index);
    void reopen();
    void followRow();
    void showCount();
    db::QueryDef searchList(const QString& kind) const;

    forms::TDm& m_dm;
    db::Query m_qry;
    db::Table m_membros;
    db::Filter m_kindWhere;
    db::Filter m_activeFilter;
    QString m_kind;

    QComboBox* m_filtro = nullptr;
    QComboBox* m_pesquisa = nullptr;
    QComboBox* m_ativa = nullptr;
    QLabel* m_legenda = nullptr;
    QLineEdit* m_contador = nullptr;
    QTabWidget* m_tabs = nullptr;
    MemberCard* m_pastor = nullptr;
    MemberCard* m_tesoureiro = nullptr;
    MemberCard* m_secretario = nullptr;
};

} // namespace churches
