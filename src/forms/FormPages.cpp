/*
 * Builds the tabbed pages of a form. addPage wraps each caller's body in a page widget with a
 * vertical layout, so that chainNextScreens can later add a right-aligned "Próxima Tela" row under
 * every body. nextScreen shows the following tab, wrapping from the last to the first. It then
 * focuses the widget that setNextFocus gave for the page being left, or else the next page's first
 * enabled control that takes Tab focus. chainNextScreens reaches only the pages that exist when it
 * runs.
 */
#include "FormPages.h"

#include "platform/ui/ControlNames.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace forms {

FormPages::FormPages(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("paginas"));
}

QWidget* FormPages::addPage(const QString& caption, const QString& name)
{
    auto* page = new QWidget(this);
    QString plain = caption;
    // Ampersands mark shortcut letters in a tab caption, so "&Dados" and "Dados" yield the same
    // page name.
    plain.remove(u'&');
    page->setObjectName(name.isEmpty() ? ui::controlName(plain, QStringLiteral("Page")) : name);
    // The controls go in a body; "Próxima Tela" may come under it.
    auto* body = new QWidget(page);
    body->setObjectName(page->objectName() + QStringLiteral("Body"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body, 1);
    addTab(page, caption);
    return body;
}

void FormPages::chainNextScreens()
{
    for (int i = 0; i < count(); ++i) {
        QWidget* page = widget(i);
        auto* button = new QPushButton(QStringLiteral("Próxima Tela"), page);
        button->setObjectName(QStringLiteral("proximaTelaButton"));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, &FormPages::nextScreen);
        // Under what the page holds, at its right.
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(button);
        // The cast relies on addPage having given every page a QVBoxLayout.
        static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    }
}

void FormPages::setNextFocus(int index, QWidget* target)
{
    m_nextFocus.insert(index, target);
}

void FormPages::nextScreen()
{
    const int from = currentIndex();
    // With 3 pages, index 2 goes to 0; the count() check avoids a modulo by zero.
    const int to = count() == 0 ? 0 : (from + 1) % count();
    setCurrentIndex(to);
    // Keyed by the page being left, not by the page now shown.
    QWidget* target = m_nextFocus.value(from);
    if (!target) {
        // The first control of the next page that takes the keyboard.
        QWidget* page = widget(to);
        QWidget* w = page ? page->nextInFocusChain() : nullptr;
        while (w && w != page && !(page->isAncestorOf(w) && w->focusPolicy() & Qt::TabFocus && w->isEnabled()))
            w = w->nextInFocusChain();
        target = w && w != page ? w : nullptr;
    }
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

} // namespace forms
