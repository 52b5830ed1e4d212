#pragma once

#include "FieldLink.h"

#include <QLineEdit>

namespace ui {

using LetterCase = db::LetterCase;

// A one-line box bound to a field of the current row.
class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    DbEdit(db::DataSet* dataSet, const QString& field, QWidget* parent = nullptr);

    void bind(db::DataSet* dataSet, const QString& field);
    FieldLink* link() const { return m_link; }
    void setLetterCase(LetterCase letterCase)
    {
        m_case = letterCase;
        showValue();
    }
    LetterCase letterCase() const { return m_case; }
    // Shown and never typed into, whatever the data set allows.
    void setDisplayOnly(bool displayOnly);

private:
    void showValue();
    void edited(const QString& text);

    FieldLink* m_link;
    LetterCase m_case = LetterCase::Normal;
    bool m_displayOnly = false;
};

} // namespace ui
