#pragma once

#include <QObject>

class QWidget;

namespace forms {

// Makes Enter in the watched boxes move to the next control, as Tab does, instead of pressing a default button.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    explicit EnterAsTab(QObject* parent = nullptr) : QObject(parent) {}
    void watch(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace forms
