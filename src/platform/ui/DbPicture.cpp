/*
 * Shows the current row's picture, taken from the bytes of a picture field or from the file a text
 * field names, and writes a new picture or clears it through the same field link. showValue
 * decodes the value once into m_image and decides whether the crossed-out person applies.
 * paintEvent then picks the image, that picture, the framed landscape or nothing, and scales the
 * choice to fit. Each setter and each write reruns showValue, so the screen follows the field.
 */
#include "DbPicture.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

// The plain image that both drawn pictures start from.
QImage canvas(const QSize& size, const QColor& background)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(background);
    return img;
}

} // namespace

DbPicture::DbPicture(QWidget* parent) : QWidget(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &DbPicture::showValue);
}

DbPicture::DbPicture(db::DataSet* dataSet, const QString& field, QWidget* parent) : DbPicture(parent)
{
    bind(dataSet, field);
}

void DbPicture::bind(db::DataSet* dataSet, const QString& field)
{
    m_link->bind(dataSet, field);
    showValue();
}

void DbPicture::setMissing(Missing missing)
{
    m_missing = missing;
    showValue();
}

void DbPicture::setPathAsHint(bool on)
{
    m_pathAsHint = on;
    showValue();
}

void DbPicture::showValue()
{
    const QVariant v = m_link->value();
    const db::FieldDef* f = m_link->fieldDef();
    // Without a field definition the value is read as a path.
    const bool bytes = f && f->type == db::FieldType::Picture;
    const QString path = bytes ? QString() : v.toString().trimmed();
    m_image = QImage();
    if (bytes) {
        // The bytes are decoded directly and the path stays empty, so a picture field never gets
        // the crossed-out person or a tooltip.
        m_image = QImage::fromData(v.toByteArray());
    } else if (!path.isEmpty()) {
        QImageReader reader(path);
        reader.setAutoTransform(true); // a telephone's photograph stands the way it was taken
        m_image = reader.read();
    }
    // Only a non-empty path that could not be read qualifies, and only in NoPhotoPicture mode.
    m_noPhoto = !path.isEmpty() && m_image.isNull() && m_missing == Missing::NoPhotoPicture;
    setToolTip(m_pathAsHint ? path : QString());
    update();
}

bool DbPicture::setPictureFile(const QString& path)
{
    const db::FieldDef* f = m_link->fieldDef();
    // A picture field gets the file's contents. Any other field gets the path exactly as given,
    // and showValue trims it when reading it back.
    if (f && f->type == db::FieldType::Picture) {
        QFile file(path);
        // A file that cannot be opened writes nothing and leaves the picture on screen unchanged.
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const bool written = m_link->write(file.readAll());
        // Redrawn even after a refused write, so the screen shows what the field actually holds.
        showValue();
        return written;
    }
    const bool written = m_link->write(path);
    showValue();
    return written;
}

bool DbPicture::clearPicture()
{
    // Writes no value at all, then redraws from the field, so a refused write leaves the old
    // picture showing.
    const bool written = m_link->write(QVariant());
    showValue();
    return written;
}

QImage DbPicture::placeholder(const QSize& size)
{
    // A framed landscape: the usual sign for "no picture here".
    QImage img = canvas(size.expandedTo(QSize(16, 16)), QColor(235, 235, 235));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Never below 16 by 16. For 120 by 150 the frame is 112 by 142 from (4,4), the sun has radius
    // 18.67 at (82.4, 46.6), and the hills run from the frame's bottom-left corner to its
    // bottom-right.
    const QRectF r = QRectF(img.rect()).adjusted(4, 4, -4, -4);
    p.setPen(QPen(QColor(160, 160, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 170, 60));
    const qreal sun = qMin(r.width(), r.height()) / 6;
    p.drawEllipse(QPointF(r.left() + r.width() * 0.7, r.top() + r.height() * 0.3), sun, sun);
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    hills.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.45);
    hills.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.75);
    hills.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.55);
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.setBrush(QColor(150, 150, 150));
    p.drawPath(hills);
    return img;
}

QImage DbPicture::noPhotoPicture(const QSize& size)
{
    // Drawn exactly as DbPhoto::noPhotoPicture, on a canvas of at least 24 by 30.
    QImage img = canvas(size.expandedTo(QSize(24, 30)), QColor(238, 238, 238));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(img.rect()).adjusted(2, 2, -2, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 170));
    const qreal head = qMin(r.width(), r.height()) * 0.22;
    const QPointF centre(r.center().x(), r.top() + r.height() * 0.36);
    p.drawEllipse(centre, head, head);
    QPainterPath shoulders;
    shoulders.moveTo(r.left() + r.width() * 0.12, r.bottom());
    shoulders.cubicTo(r.left() + r.width() * 0.12, centre.y() + head * 1.3, r.right() - r.width() * 0.12,
                      centre.y() + head * 1.3, r.right() - r.width() * 0.12, r.bottom());
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.setPen(QPen(QColor(190, 60, 60), qMax(2.0, r.width() / 30)));
    p.drawLine(r.topLeft() + QPointF(r.width() * 0.1, r.height() * 0.1),
               r.bottomRight() - QPointF(r.width() * 0.1, r.height() * 0.1));
    return img;
}

void DbPicture::paintEvent(QPaintEvent*)
{
    // Order of preference: a read image, then the crossed-out person, then the landscape in
    // Placeholder mode. Blank mode, or NoPhotoPicture with an empty path, draws nothing.
    const QImage shown = !m_image.isNull()                   ? m_image
                         : m_noPhoto                         ? noPhotoPicture(size())
                         : m_missing == Missing::Placeholder ? placeholder(size())
                                                             : QImage();
    if (shown.isNull())
        return;
    QPainter p(this);
    // Scaled and centred: a 300 by 400 image in a 120 by 150 widget becomes 112 by 150, drawn from
    // (4, 0).
    const QSize fitted = shown.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, shown);
}

} // namespace ui
