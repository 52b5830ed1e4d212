#pragma once

#include "FieldLink.h"

#include <QImage>
#include <QWidget>

namespace ui {

// Shows the picture of the current row, scaled to fit: the file named in a text field or the bytes of a
// picture field. Without a readable picture it shows a placeholder.
class DbPicture : public QWidget {
    Q_OBJECT
public:
    explicit DbPicture(QWidget* parent = nullptr);
    DbPicture(db::DataSet* dataSet, const QString& field, QWidget* parent = nullptr);

    void bind(db::DataSet* dataSet, const QString& field);
    FieldLink* link() const { return m_link; }
    QImage image() const { return m_image; } // null while the placeholder shows
    bool showsPlaceholder() const { return m_image.isNull(); }
    static QImage placeholder(const QSize& size);

    // Into the pending row: the file's name for a text field, its bytes for a picture field.
    bool setPictureFile(const QString& path);
    bool clearPicture();

    QSize sizeHint() const override { return {120, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showValue();

    FieldLink* m_link;
    QImage m_image;
};

} // namespace ui
