#pragma once

#include <QLabel>
#include <QPointer>

namespace ui {

class DbLookupCombo;

// The caption of a code drop-down (the screens write these ending in "+"): clicking it opens the code table's form,
// as F5 does.
class LookupLabel : public QLabel {
    Q_OBJECT
public:
    LookupLabel(const QString& caption, DbLookupCombo* combo, QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<DbLookupCombo> m_combo;
};

} // namespace ui
