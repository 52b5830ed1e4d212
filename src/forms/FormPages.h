#pragma once

#include <QHash>
#include <QPointer>
#include <QTabWidget>

namespace forms {

// The pages of a form. Each page may end in a "Próxima Tela" button that shows the next page (the last leads back
// to the first) and puts the cursor where the form says, or in the next page's first control.
class FormPages : public QTabWidget {
    Q_OBJECT
public:
    explicit FormPages(QWidget* parent = nullptr);

    // A page; returns the body where the caller places its controls. `name` names the page widget.
    QWidget* addPage(const QString& caption, const QString& name = {});
    // Adds the "Próxima Tela" button to every page added so far (call once, after the last page).
    void chainNextScreens();
    // Where "Próxima Tela" of page `index` puts the cursor.
    void setNextFocus(int index, QWidget* target);
    void nextScreen(); // what the current page's "Próxima Tela" does

private:
    QHash<int, QPointer<QWidget>> m_nextFocus;
};

} // namespace forms
