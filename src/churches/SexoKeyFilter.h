#pragma once

#include <QObject>

namespace churches {

// The sex box takes only F or M, in either case, plus Backspace and Enter; other typed characters are dropped.
// A letter replaces what the one-character box holds, so "M" can be typed over "F".
class SexoKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit SexoKeyFilter(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace churches
