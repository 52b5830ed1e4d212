#pragma once

#include "FieldLink.h"

#include <QImage>
#include <QWidget>

namespace ui {

// Shows the picture of the current row, scaled to fit: the file named in a text field or the bytes of a
// picture field. Without a readable picture it shows a placeholder, or what setMissing() asks for. Never a message.
class DbPicture : public QWidget {
    Q_OBJECT
public:
    enum class Missing {
        Placeholder,    // the framed landscape, for an empty field and an unreadable picture alike
        Blank,          // nothing
        NoPhotoPicture, // nothing for an empty path; a crossed-out person where a stored path cannot be read
    };

    explicit DbPicture(QWidget* parent = nullptr);
    DbPicture(db::DataSet* dataSet, const QString& field, QWidget* parent = nullptr);

    void bind(db::DataSet* dataSet, const QString& field);
    FieldLink* link() const { return m_link; }
    void setMissing(Missing missing);
    // Pointing at the picture shows the path the field holds.
    void setPathAsHint(bool on);

    QImage image() const { return m_image; } // null when no picture was read
    bool showsPlaceholder() const { return m_image.isNull() && m_missing == Missing::Placeholder; }
    bool showsNoPhotoPicture() const { return m_noPhoto; }
    static QImage placeholder(const QSize& size);
    static QImage noPhotoPicture(const QSize& size); // a grey head and shoulders, crossed out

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
    Missing m_missing = Missing::Placeholder;
    bool m_pathAsHint = false;
    bool m_noPhoto = false;
};

} // namespace ui
