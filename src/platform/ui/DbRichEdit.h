#pragma once

#include "FieldLink.h"

#include <QTextEdit>

#include <functional>

namespace ui {

// A formatted-text editor bound to a memo field, which keeps the text as HTML.
class DbRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit DbRichEdit(QWidget* parent = nullptr);
    DbRichEdit(db::DataSet* dataSet, const QString& field, QWidget* parent = nullptr);

    void bind(db::DataSet* dataSet, const QString& field);
    FieldLink* link() const { return m_link; }
    // Which stored texts are markup; the others show as typed. Without one, whatever looks like HTML is taken as HTML.
    void setMarkupTest(std::function<bool(const QString&)> isMarkup);

private:
    void showValue();
    void edited();

    FieldLink* m_link;
    bool m_loading = false;
    QString m_shown; // the stored text on screen, so a refresh does not reset the cursor
    std::function<bool(const QString&)> m_isMarkup;
};

} // namespace ui
