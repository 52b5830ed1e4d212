#pragma once

#include <QStyledItemDelegate>

namespace forms {

// Shows a grid column of congregation codes with three digits, as every screen writes them ("007").
class CongregationCodeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

} // namespace forms
