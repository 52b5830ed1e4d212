#pragma once

#include "EditMask.h"

#include <QLineEdit>

namespace ui {

// A one-line box typed through an entry mask: characters overwrite the blanks, literals are skipped, and the
// text always shows the whole mask.
class MaskLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskLineEdit(QWidget* parent = nullptr);

    void setEditMask(const EditMask& mask);
    const EditMask& editMask() const { return m_mask; }
    QString storedText() const { return m_mask.stored(text()); } // null when nothing was entered
    void setStoredText(const QString& stored);

Q_SIGNALS:
    void maskedEdited(); // the user changed the text

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void typeText(const QString& typed);
    void blankRange(int from, int to);
    void put(const QString& text, int cursor);

    EditMask m_mask;
};

} // namespace ui
