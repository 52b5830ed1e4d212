/*
 * Cuts a prepared band at a height in mm, so that one part stays on the current page and the rest
 * carries on from the top of the next. The helpers measure how far each item reaches (topOf,
 * bottomOf) and give the piece of a crossing item above or below a height: text splits between
 * whole lines, lines and rectangles are cut across, and pictures shrink. split first scans the
 * items that cross the cut to find the resume height where the continuation starts. It then sends
 * each item to the head, to the rest (moved up by resume), or to both, and remaps pending page
 * fixes through the new index of each item. clip keeps only the head side in place, and overflows
 * tells whether a band needs cutting at all.
 */
#include "BandSplitter.h"

namespace report {

namespace {

// Tolerance for every height comparison, so rounding cannot push an item that ends or starts
// exactly at the cut onto the wrong side.
constexpr double Eps = 0.001; // mm

double topOf(const RenderedItem& item)
{
    // A line's rect holds its two endpoints and may run upward, so its top is the smaller of the
    // two y values.
    return item.kind == RenderedItem::Kind::Line ? std::min(item.rect.top(), item.rect.bottom())
                                                 : item.rect.normalized().top();
}

// How many of a text's lines end above `cut`.
int linesAbove(const RenderedItem& text, double cut)
{
    const int count = int(text.lines.size());
    // Without a line height the text cannot be cut between lines: all its lines count as above
    // when it starts above the cut, otherwise none do.
    if (text.lineHeight <= 0)
        return text.rect.top() < cut ? count : 0;
    // Example: top 10, lineHeight 5, cut 24 gives floor(2.8 + Eps) = 2, so the lines ending at 15
    // and 20 fit and the one ending at 25 does not; Eps lets a line ending exactly at the cut
    // count; the clamp covers a cut above the text or below all its lines.
    const int fit = int(std::floor((cut - text.rect.top()) / text.lineHeight + Eps));
    return std::clamp(fit, 0, count);
}

// Lines [from, to) of a text, moved to where the first of them stands.
RenderedItem textPart(const RenderedItem& text, int from, int to)
{
    RenderedItem part = text;
    part.lines = text.lines.mid(from, to - from);
    const double top = text.rect.top() + from * text.lineHeight;
    const double bottom = to == text.lines.size() ? std::max(text.rect.bottom(), top + (to - from) * text.lineHeight)
                                                  : top + (to - from) * text.lineHeight;
    part.rect.setTop(top);
    part.rect.setBottom(bottom);
    return part;
}

// The stretch of a line between two heights, or nothing when it has none there.
std::optional<RenderedItem> lineBetween(const RenderedItem& line, double y0, double y1)
{
    QPointF a = line.rect.topLeft(), b = line.rect.bottomRight();
    // Both endpoints swap together so that a is the upper one and the line keeps its slant.
    if (a.y() > b.y())
        std::swap(a, b);
    const double from = std::max(y0, a.y()), to = std::min(y1, b.y());
    // A line whose span inside [y0, y1] is thinner than Eps, such as a horizontal line at the
    // edge, gives no part.
    if (to - from <= Eps)
        return std::nullopt;
    const auto at = [&](double y) {
        // Linear interpolation of x at height y; a line with almost no height uses t = 0. Example:
        // a (0,0), b (10,20), y 5 gives t 0.25 and x 2.5.
        const double t = b.y() - a.y() > Eps ? (y - a.y()) / (b.y() - a.y()) : 0;
        return QPointF(a.x() + (b.x() - a.x()) * t, y);
    };
    RenderedItem part = line;
    // The rect's corners are again the endpoints, the upper one first.
    part.rect = QRectF(at(from), at(to));
    return part;
}

// Used only for items that cross the cut, so the clipped rectangle keeps a positive height.
RenderedItem rectBetween(const RenderedItem& item, double y0, double y1)
{
    RenderedItem part = item;
    part.rect = item.rect.normalized();
    part.rect.setTop(std::max(y0, part.rect.top()));
    part.rect.setBottom(std::min(y1, part.rect.bottom()));
    return part;
}

// A picture made smaller, keeping its shape and its centre across, so that it ends at `bottom`.
std::optional<RenderedItem> shrunk(const RenderedItem& picture, double bottom)
{
    const QRectF r = picture.rect.normalized();
    const double height = bottom - r.top();
    // Nothing when no room is left above `bottom`, or when the picture is flat; the flat case
    // would divide by zero below.
    if (height <= Eps || r.height() <= Eps)
        return std::nullopt;
    RenderedItem part = picture;
    // Width scales by the same ratio as height. Example: a 40 x 20 picture with 10 mm of room
    // becomes 20 x 10, around the same centre x.
    const double width = r.width() * height / r.height();
    part.rect = QRectF(r.center().x() - width / 2, r.top(), width, height);
    return part;
}

// The part of a crossing item that stays above `cut`.
std::optional<RenderedItem> partAbove(const RenderedItem& item, double cut)
{
    switch (item.kind) {
    case RenderedItem::Kind::Text: {
        const int k = linesAbove(item, cut);
        if (k == 0)
            return std::nullopt;
        RenderedItem part = textPart(item, 0, k);
        // The kept box ends at the cut, but never above its kept lines and never below textPart's
        // bottom. Example: top 10, lineHeight 5, 2 of 3 lines, cut 24 gives min(20, 24) = 20; if
        // every line fits in a 40 mm box it ends at the cut, 24.
        part.rect.setBottom(std::min(part.rect.bottom(), std::max(cut, part.rect.top() + k * item.lineHeight)));
        return part;
    }
    case RenderedItem::Kind::Line:
        return lineBetween(item, topOf(item), cut);
    case RenderedItem::Kind::Rect:
        return rectBetween(item, topOf(item), cut);
    case RenderedItem::Kind::Image:
        return shrunk(item, cut);
    case RenderedItem::Kind::Runs:
        break;
    }
    return std::nullopt;
}

// `at` maps each old item index to its index in `to`, or -1 when the item was dropped; fixes of
// dropped items are left out, and value(-1) also covers an index out of range.
void movePending(const PreparedBand& from, const QVector<int>& at, PreparedBand& to)
{
    for (const PreparedBand::PageFix& fix : from.pending)
        if (at.value(fix.item, -1) >= 0)
            to.pending.append({at[fix.item], fix.element});
}

} // namespace

double BandSplitter::bottomOf(const RenderedItem& item)
{
    switch (item.kind) {
    case RenderedItem::Kind::Text:
        // A text's lines may run past its rect. Example: rect 10..18 with 3 lines of 5 mm reaches
        // 25.
        return std::max(item.rect.bottom(), item.rect.top() + item.lines.size() * item.lineHeight);
    case RenderedItem::Kind::Line:
        return std::max(item.rect.top(), item.rect.bottom());
    default:
        return item.rect.normalized().bottom();
    }
}

// True as soon as any item reaches more than Eps below `height`; an empty band never overflows.
bool BandSplitter::overflows(const PreparedBand& band, double height)
{
    for (const RenderedItem& item : band.items)
        if (bottomOf(item) > height + Eps)
            return true;
    return false;
}

std::optional<BandSplitter::Parts> BandSplitter::split(const PreparedBand& band, double room, bool force)
{
    const double cut = room;
    // The continuation starts at the first line or block that does not fit.
    double textResume = cut, blockResume = cut;
    // Only items crossing the cut move resume: text to the top of its first line that does not
    // fit, a picture or runs item to its own top, since those go on whole; lines and rectangles
    // never move it.
    for (const RenderedItem& item : band.items) {
        if (bottomOf(item) <= cut + Eps || topOf(item) >= cut - Eps)
            continue;
        if (item.kind == RenderedItem::Kind::Text) {
            const int k = linesAbove(item, cut);
            if (k < item.lines.size()) // a box taller than its lines has nothing to carry on
                textResume = std::min(textResume, item.rect.top() + k * item.lineHeight);
        } else if (item.kind == RenderedItem::Kind::Image || item.kind == RenderedItem::Kind::Runs)
            blockResume = std::min(blockResume, item.rect.top());
    }
    double resume = std::min(textResume, blockResume);
    // A resume at the band's top means a line or block that does not fit starts there, so cutting
    // would leave almost nothing above. When forced, a positive textResume is kept, so blocks at
    // the top are handled above the cut while text still carries on from its line.
    if (resume <= Eps) {
        if (!force)
            return std::nullopt;
        // Nothing fits whole at the top of an empty page: cut the blocks rather than go on for ever.
        resume = textResume > Eps ? textResume : cut;
    }

    Parts parts;
    // The head is exactly room tall; the rest is what lies below resume, because every rest item
    // moves up by resume. Example: band 100, resume 60 gives rest 40; max keeps it at 0 when
    // resume passes the band's height.
    parts.head.height = cut;
    parts.rest.height = std::max(0.0, band.height - resume);
    parts.head.flows = parts.rest.flows = band.flows;
    const int count = int(band.items.size());
    // Where each original item landed in each part, -1 when it is not there; used at the end to
    // move the pending page fixes.
    QVector<int> headAt(count, -1), restAt(count, -1);
    const auto toHead = [&](const RenderedItem& item, int i) {
        headAt[i] = int(parts.head.items.size());
        parts.head.items.append(item);
    };
    const auto toRest = [&](RenderedItem item, int i) {
        // The move up by resume makes the rest start at its own top.
        item.rect.translate(0, -resume);
        restAt[i] = int(parts.rest.items.size());
        parts.rest.items.append(item);
    };
    for (int i = 0; i < count; ++i) {
        const RenderedItem& item = band.items[i];
        const double top = topOf(item), bottom = bottomOf(item);
        if (bottom <= cut + Eps) {
            toHead(item, i);
            continue;
        }
        if (top >= cut - Eps) {
            toRest(item, i);
            continue;
        }
        // Without force, every crossing block starts at or below resume, so this branch takes it
        // whole. Only a forced cut, which raises resume, lets a block fall through to be handled
        // above the cut.
        if ((item.kind == RenderedItem::Kind::Image || item.kind == RenderedItem::Kind::Runs) && top >= resume - Eps) {
            toRest(item, i);
            continue;
        }
        // A crossing item can get both a head part and a rest part, so headAt and restAt may both
        // be set for it.
        if (const std::optional<RenderedItem> above = partAbove(item, cut))
            toHead(*above, i);
        switch (item.kind) {
        case RenderedItem::Kind::Text: {
            const int k = linesAbove(item, cut);
            if (k < item.lines.size()) {
                RenderedItem below = textPart(item, k, int(item.lines.size()));
                // The carried lines stay no higher than resume, so after the move by resume the
                // text that set resume starts at 0. Example: top 10, lineHeight 5, 2 lines kept
                // gives top 20; with resume 20 it lands at 0.
                below.rect.moveTop(std::max(below.rect.top(), resume));
                toRest(below, i);
            }
            break;
        }
        case RenderedItem::Kind::Line:
            // The stretch runs from resume when resume is lower than the line's top, so the part
            // between resume and the cut is drawn on both pages.
            if (const std::optional<RenderedItem> below = lineBetween(item, std::max(resume, top), bottom))
                toRest(*below, i);
            break;
        case RenderedItem::Kind::Rect:
            toRest(rectBetween(item, std::max(resume, top), bottom), i);
            break;
        case RenderedItem::Kind::Image:
        case RenderedItem::Kind::Runs:
            break; // forced: kept above the cut, made to fit
        }
    }
    // A page field goes where its one line went.
    for (const PreparedBand::PageFix& fix : band.pending) {
        // An item split in two keeps its fix with the head part; a fix goes to the rest only when
        // its item went there alone.
        if (headAt[fix.item] >= 0)
            parts.head.pending.append({headAt[fix.item], fix.element});
        else if (restAt[fix.item] >= 0)
            parts.rest.pending.append({restAt[fix.item], fix.element});
    }
    return parts;
}

// Keeps whole items that end by `height` and the upper part of those that cross it; items lying
// wholly below are dropped. The band's height is capped at `height`, and page fixes follow their
// items' new indexes.
void BandSplitter::clip(PreparedBand& band, double height)
{
    PreparedBand kept;
    kept.height = std::min(band.height, height);
    kept.flows = band.flows;
    QVector<int> at(band.items.size(), -1);
    for (int i = 0; i < band.items.size(); ++i) {
        const RenderedItem& item = band.items[i];
        std::optional<RenderedItem> part;
        if (bottomOf(item) <= height + Eps)
            part = item;
        else if (topOf(item) < height - Eps)
            part = partAbove(item, height);
        if (!part)
            continue;
        at[i] = int(kept.items.size());
        kept.items.append(*part);
    }
    movePending(band, at, kept);
    // The band is replaced as a whole, so old item indexes are no longer valid.
    band = std::move(kept);
}

} // namespace report
