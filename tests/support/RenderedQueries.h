#pragma once

#include "platform/report/RenderedDocument.h"

#include <QString>
#include <QVector>

#include <optional>

// Reading a rendered document back in tests: which text landed where.
namespace reporttest {

struct Found {
    int page = -1;
    report::RenderedItem item;
};

// The text item whose lines read `text`, on whichever page it landed.
inline std::optional<Found> findText(const report::RenderedDocument& doc, const QString& text)
{
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const report::RenderedItem& item : doc.pages[p].items)
            if (item.kind == report::RenderedItem::Kind::Text && item.lines.join(u'|') == text)
                return Found{p, item};
    return std::nullopt;
}

inline QVector<report::RenderedItem> itemsOfKind(const report::RenderedPage& page, report::RenderedItem::Kind kind)
{
    QVector<report::RenderedItem> out;
    for (const report::RenderedItem& item : page.items)
        if (item.kind == kind)
            out.append(item);
    return out;
}

struct Placed {
    int page = -1;
    QRectF rect;
    QString text;
};

// Every text item of the document, page by page, in placing order, its lines joined by spaces.
inline QVector<Placed> texts(const report::RenderedDocument& doc)
{
    QVector<Placed> out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const report::RenderedItem& item : doc.pages[p].items)
            if (item.kind == report::RenderedItem::Kind::Text)
                out.append({p, item.rect, item.lines.join(u' ')});
    return out;
}

} // namespace reporttest
