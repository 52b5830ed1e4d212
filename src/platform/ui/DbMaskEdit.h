#pragma once

#include "FieldLink.h"
#include "MaskLineEdit.h"

namespace ui {

// A text field typed through an entry mask ("99999-999;1;_"). An entered value with a required position left
// blank is refused when leaving the box and when the row is saved.
class DbMaskEdit : public MaskLineEdit {
    Q_OBJECT
public:
    explicit DbMaskEdit(QWidget* parent = nullptr);
    DbMaskEdit(db::DataSet* dataSet, const QString& field, const QString& mask, QWidget* parent = nullptr);

    void bind(db::DataSet* dataSet, const QString& field);
    FieldLink* link() const { return m_link; }
    void setMask(const QString& mask);
    bool isAcceptable() const; // empty or complete

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showValue();
    void edited();
    bool refuse(); // warns about an unacceptable value once; true when it was refused

    FieldLink* m_link;
    bool m_dirty = false;
    bool m_warned = false;
};

} // namespace ui
