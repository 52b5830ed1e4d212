#pragma once

#include <QComboBox>
#include <QPointer>

namespace db {
class DataSet;
}

namespace ui {

// A drop-down of a data set's own rows, showing one field in the data set's order: picking one makes it the current
// row, and the drop-down follows the data set's moves. It asks only for the rows it shows, and typing searches the
// data set's order instead of reading the list, so a register of 100,000 rows drops down at once.
class DbRowCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DbRowCombo(QWidget* parent = nullptr);

    // The data set should be ordered by `field` for the typed search to find rows.
    void setDataSet(db::DataSet* dataSet, const QString& field);
    db::DataSet* dataSet() const { return m_dataSet; }

    // Moves to the first row whose field is at least the text typed so far (a pause starts a new text).
    void search(const QString& typed);
    // Shows the current row only while the box has the cursor, and nothing once it leaves (a "find" box).
    void setShowsCurrentOnlyWithFocus(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void follow();
    void chosen(int index);

    QPointer<db::DataSet> m_dataSet;
    QString m_typed;
    qint64 m_lastKey = 0;
    bool m_onlyWithFocus = false;
};

} // namespace ui
