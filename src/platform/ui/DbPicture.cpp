#include "DbPicture.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

namespace ui {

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
}

void DbPicture::showValue()
{
    const QVariant v = m_link->value();
    const db::FieldDef* f = m_link->fieldDef();
    m_image = QImage();
    if (f && f->type == db::FieldType::Picture)
        m_image = QImage::fromData(v.toByteArray());
    else if (!v.toString().trimmed().isEmpty())
        m_image = QImage(v.toString().trimmed());
    update();
}

bool DbPicture::setPictureFile(const QString& path)
{
    const db::FieldDef* f = m_link->fieldDef();
    if (f && f->type == db::FieldType::Picture) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const bool written = m_link->write(file.readAll());
        showValue();
        return written;
    }
    const bool written = m_link->write(path);
    showValue();
    return written;
}

bool DbPicture::clearPicture()
{
    const bool written = m_link->write(QVariant());
    showValue();
    return written;
}

QImage DbPicture::placeholder(const QSize& size)
{
    // A framed landscape: the usual sign for "no picture here".
    QImage img(size.expandedTo(QSize(16, 16)), QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(235, 235, 235));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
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

void DbPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QImage shown = m_image.isNull() ? placeholder(size()) : m_image;
    const QSize fitted = shown.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, shown);
}

} // namespace ui
