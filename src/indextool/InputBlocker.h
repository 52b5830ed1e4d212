#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace indextool {

// While alive, swallows the user's input to a window and its children (clicks, keys, wheel, closing), so a
// long job running on the window's thread cannot be interrupted. Input that queued up meanwhile is
// discarded when the blocker goes away.
class InputBlocker : public QObject {
    Q_OBJECT
public:
    explicit InputBlocker(QWidget* window);
    ~InputBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace indextool
