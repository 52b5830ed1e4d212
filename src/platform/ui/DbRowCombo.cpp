#include "DbRowCombo.h"

#include "DbAction.h"
#include "platform/db/DataSetModel.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QListView>
#include <QProxyStyle>
#include <QSignalBlocker>

#include <functional>

namespace ui {

namespace {

// The open list searches the same way as the closed box: the model's own search would read row after row.
class RowListView : public QListView {
public:
    explicit RowListView(std::function<void(const QString&)> search) : m_search(std::move(search))
    {
        setUniformItemSizes(true); // no row is read to lay the list out
    }
    void keyboardSearch(const QString& text) override { m_search(text); }
    // The width the list asks for, from the rows about the current one: the view's own answer reads every row.
    int sizeHintForColumn(int column) const override
    {
        const int rows = model() ? model()->rowCount(rootIndex()) : 0;
        const int first = qBound(0, currentIndex().row() - 32, qMax(0, rows - 64));
        int widest = 0;
        for (int row = first; row < qMin(rows, first + 64); ++row)
            widest = qMax(widest, sizeHintForIndex(model()->index(row, column, rootIndex())).width());
        return widest;
    }

private:
    std::function<void(const QString&)> m_search;
};

// Styles that open a combo's list as a menu (Fusion) size it by every row's text; a plain list measures the rows it
// shows.
class ListPopupStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

DbRowCombo::DbRowCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // Sizing to the contents would read every row.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(30);
    auto* style = new ListPopupStyle;
    style->setParent(this);
    setStyle(style);
    setView(new RowListView([this](const QString& text) { search(text); }));
    connect(this, &QComboBox::activated, this, &DbRowCombo::chosen);
}

void DbRowCombo::setDataSet(db::DataSet* dataSet, const QString& field)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    {
        const QSignalBlocker blocker(this);
        setModel(new db::DataSetModel(dataSet, {{field, {}}}, this));
    }
    // After the model: a re-read resets the list first, then the current row is shown on it.
    connect(dataSet, &db::DataSet::scrolled, this, &DbRowCombo::follow);
    connect(dataSet, &db::DataSet::rowsReset, this, &DbRowCombo::follow);
    connect(dataSet, &db::DataSet::stateChanged, this, &DbRowCombo::follow);
    follow();
}

void DbRowCombo::follow()
{
    const QSignalBlocker blocker(this);
    const bool shown = m_dataSet && m_dataSet->isActive() && (!m_onlyWithFocus || hasFocus() || view()->isVisible());
    setCurrentIndex(shown ? m_dataSet->recNo() : -1);
}

void DbRowCombo::setShowsCurrentOnlyWithFocus(bool on)
{
    m_onlyWithFocus = on;
    follow();
}

void DbRowCombo::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    follow();
}

void DbRowCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    follow();
}

void DbRowCombo::chosen(int index)
{
    if (!m_dataSet || index < 0)
        return;
    runDbAction([&] { m_dataSet->moveTo(index); });
    follow();
}

void DbRowCombo::search(const QString& typed)
{
    if (!m_dataSet || !m_dataSet->isActive() || typed.isEmpty())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastKey > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_lastKey = now;
    m_typed += typed;
    runDbAction([&] { m_dataSet->findNearest({m_typed}); });
    follow();
    if (view()->isVisible())
        view()->setCurrentIndex(model()->index(currentIndex(), 0));
}

void DbRowCombo::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        search(text);
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace ui
