#pragma once

#include "FieldLink.h"

#include <QImage>
#include <QWidget>

namespace ui {

// A person's photograph, read from the file whose path the bound text field holds (the picture itself is never
// stored), scaled to fit. An empty path shows nothing. A path that cannot be read shows nothing either, or, where
// the screen asks for it, a built-in picture saying that there is no photograph. Never a message.
class DbPhoto : public QWidget {
    Q_OBJECT
public:
    enum class Missing { Blank, NoPhotoPicture };

    explicit DbPhoto(QWidget* parent = nullptr);
    DbPhoto(db::DataSet* dataSet, const QString& field, QWidget* parent = nullptr);

    void bind(db::DataSet* dataSet, const QString& field);
    FieldLink* link() const { return m_link; }
    void setMissing(Missing missing);
    // Pointing at the picture shows its path.
    void setPathAsHint(bool on);

    QImage photo() const { return m_photo; } // null when no photograph was read
    bool showsNoPhotoPicture() const { return m_noPhoto; }
    static QImage noPhotoPicture(const QSize& size); // a grey head and shoulders

    QSize sizeHint() const override { return {120, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showValue();

    FieldLink* m_link;
    QImage m_photo;
    Missing m_missing = Missing::Blank;
    bool m_pathAsHint = false;
    bool m_noPhoto = false;
};

} // namespace ui
