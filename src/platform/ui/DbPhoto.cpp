/*
 * Shows the photograph whose file path the bound field holds. The field link's refresh signal and
 * each setter rerun showValue, which reads the file into m_photo and decides whether the
 * crossed-out picture stands in. paintEvent only scales and centres what was read, so a repaint
 * never rereads the file.
 */
#include "DbPhoto.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace ui {

// Connected before any bind, so every refresh the link asks for reloads the picture.
DbPhoto::DbPhoto(QWidget* parent) : QWidget(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &DbPhoto::showValue);
}

DbPhoto::DbPhoto(db::DataSet* dataSet, const QString& field, QWidget* parent) : DbPhoto(parent)
{
    bind(dataSet, field);
}

void DbPhoto::bind(db::DataSet* dataSet, const QString& field)
{
    m_link->bind(dataSet, field);
    // Shown at once, without waiting for a refresh from the link.
    showValue();
}

void DbPhoto::setMissing(Missing missing)
{
    m_missing = missing;
    showValue();
}

void DbPhoto::setPathAsHint(bool on)
{
    m_pathAsHint = on;
    showValue();
}

void DbPhoto::showValue()
{
    // Trimmed, so a path with stray blanks still opens and a value of blanks alone counts as
    // empty.
    const QString path = m_link->value().toString().trimmed();
    m_photo = QImage();
    if (!path.isEmpty()) {
        QImageReader reader(path);
        // Applies the file's orientation tag, so a camera picture taken on its side stands
        // upright.
        reader.setAutoTransform(true);
        m_photo = reader.read();
    }
    // Only a non-empty path that gave no picture gets the crossed-out picture; an empty path draws
    // nothing in either mode.
    m_noPhoto = !path.isEmpty() && m_photo.isNull() && m_missing == Missing::NoPhotoPicture;
    setToolTip(m_pathAsHint ? path : QString());
    update();
}

QImage DbPhoto::noPhotoPicture(const QSize& size)
{
    // Never smaller than 24 by 30. For 120 by 150 the inner rectangle is 116 by 146 from (2,2), so
    // the head has radius 25.52 at (60, 54.56), the shoulders run from x 15.92 to 104.08 with
    // control points at y 87.74, and the red stroke is 3.87 wide.
    QImage img(size.expandedTo(QSize(24, 30)), QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(238, 238, 238));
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

void DbPhoto::paintEvent(QPaintEvent*)
{
    const QImage shown = m_noPhoto ? noPhotoPicture(size()) : m_photo;
    if (shown.isNull())
        return;
    QPainter p(this);
    // Keeps the aspect ratio and centres the result: a 400 by 300 picture in a 120 by 150 widget
    // is drawn 120 by 90 from (0, 30).
    const QSize fitted = shown.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, shown);
}

} // namespace ui
