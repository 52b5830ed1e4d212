#pragma once

#include <QComboBox>
#include <QPointer>

#include <functional>
#include <vector>

namespace forms {
class TDm;
}

namespace forms {

// The congregation selector: every congregation of the data module's shared view, by name. It is bound to no
// field of the form: picking one moves the shared view, so it becomes the current congregation of the run.
class LookupIgreja : public QComboBox {
    Q_OBJECT
public:
    explicit LookupIgreja(forms::TDm& dm, QWidget* parent = nullptr);

    // Reads the shared view again and shows its current row.
    void showCurrent();
    // Reg2 of the congregation shown; 0 when the selector is empty.
    int currentCode() const;
    // The code as screens and conditions write it: three digits, "007"; empty when none is shown.
    QString codeText() const;
    // F5 opens the congregation register.
    void setRegisterOnF5(bool enabled) { m_registerOnF5 = enabled; }
    void openRegister();
    // Asked before a pick moves the current congregation; a guard answering false keeps the current one (a form
    // whose pending row could not be saved). The guard goes with `context`.
    void addPickGuard(const QObject* context, std::function<bool()> guard);

Q_SIGNALS:
    void picked(int reg2); // after the shared view moved to it

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reloadList();
    void chosen(int index);

    forms::TDm& m_dm;
    bool m_registerOnF5 = false;
    std::vector<std::pair<QPointer<const QObject>, std::function<bool()>>> m_guards;
};

} // namespace forms
