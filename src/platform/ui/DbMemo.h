#pragma once

#include "FieldLink.h"

#include <QPlainTextEdit>

namespace ui {

// A multi-line plain-text box bound to a memo or text field.
class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    DbMemo(db::DataSet* dataSet, const QString& field, QWidget* parent = nullptr);

    void bind(db::DataSet* dataSet, const QString& field);
    FieldLink* link() const { return m_link; }

private:
    void showValue();
    void edited();

    FieldLink* m_link;
    bool m_loading = false;
};

} // namespace ui
