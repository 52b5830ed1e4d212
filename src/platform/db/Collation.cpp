#include "Collation.h"

#include <sqlite3.h>

#include <cstring>

namespace db {

namespace {

// Base letter, lower case, of U+00C0..U+00FF; 0 keeps the character itself.
const char latin1Fold[64] = {
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // C0
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   's', // D0
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // E0
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   'y', // F0
};

// Latin letters only: the fold must be a plain character map the database server can apply with translate(), so
// the same text folds the same way in this program and in the server's own functions (see foldTable).
bool isFoldedRange(char32_t cp)
{
    return cp < 0x250 || (cp >= 0x1E00 && cp <= 0x1EFF);
}

char32_t foldCodePoint(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    if (cp >= 0xC0 && cp <= 0xFF) {
        const char f = latin1Fold[cp - 0xC0];
        return f ? char32_t(f) : cp;
    }
    if (!isFoldedRange(cp))
        return cp;
    const QChar c(static_cast<char16_t>(cp));
    const QString d = c.decomposition();
    if (d.isEmpty())
        return c.toLower().unicode();
    // A letter with two accents ("ễ") decomposes to a letter that still has one ("ê").
    return foldCodePoint(d.at(0).unicode());
}

// Accents typed or pasted apart from their letter ("c" followed by U+0327) are set aside like the accents
// of the letters that carry them.
bool isCombiningAccent(char32_t cp)
{
    return cp >= 0x0300 && cp <= 0x036F;
}

// Decodes one UTF-8 sequence; malformed bytes are taken one by one as themselves.
char32_t next(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
    if (extra == 0 || end - p < extra)
        return c;
    char32_t cp = c & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return cp;
}

// The next character that counts in the primary comparison, folded; false at the end of the text.
bool nextPrimary(const unsigned char*& p, const unsigned char* end, char32_t& folded)
{
    while (p < end) {
        const char32_t cp = next(p, end);
        if (!isCombiningAccent(cp)) {
            folded = foldCodePoint(cp);
            return true;
        }
    }
    return false;
}

int primaryUtf8(const unsigned char* a, const unsigned char* ea, const unsigned char* b, const unsigned char* eb)
{
    char32_t x = 0;
    char32_t y = 0;
    for (;;) {
        const bool moreA = nextPrimary(a, ea, x);
        const bool moreB = nextPrimary(b, eb, y);
        if (!moreA || !moreB)
            return moreA ? 1 : (moreB ? -1 : 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
}

int sqliteCompare(void*, int na, const void* a, int nb, const void* b)
{
    return Collation::compareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

void sqliteFold(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    const QByteArray folded = Collation::fold(QString::fromUtf8(text, n)).toUtf8();
    sqlite3_result_text(ctx, folded.constData(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

int Collation::compareUtf8(const char* a, int na, const char* b, int nb)
{
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    const int primary = primaryUtf8(ua, ua + na, ub, ub + nb);
    if (primary != 0)
        return primary;
    const int common = std::memcmp(a, b, static_cast<size_t>(na < nb ? na : nb));
    if (common != 0)
        return common < 0 ? -1 : 1;
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

int Collation::compare(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return compareUtf8(x.constData(), static_cast<int>(x.size()), y.constData(), static_cast<int>(y.size()));
}

int Collation::comparePrimary(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    const auto* ux = reinterpret_cast<const unsigned char*>(x.constData());
    const auto* uy = reinterpret_cast<const unsigned char*>(y.constData());
    return primaryUtf8(ux, ux + x.size(), uy, uy + y.size());
}

QString Collation::fold(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isCombiningAccent(c.unicode()))
            continue;
        const char32_t f = foldCodePoint(c.unicode());
        out.append(QChar(static_cast<char16_t>(f)));
    }
    return out;
}

void Collation::foldTable(QString& from, QString& to)
{
    from.clear();
    to.clear();
    const auto scan = [&](char32_t first, char32_t last) {
        for (char32_t cp = first; cp <= last; ++cp) {
            const char32_t f = foldCodePoint(cp);
            if (f != cp) {
                from.append(QChar(static_cast<char16_t>(cp)));
                to.append(QChar(static_cast<char16_t>(f)));
            }
        }
    };
    scan(0x41, 0x24F);
    scan(0x1E00, 0x1EFF);
    // Characters past the end of `to` are deleted by translate().
    for (char32_t cp = 0x300; cp <= 0x36F; ++cp)
        from.append(QChar(static_cast<char16_t>(cp)));
}

bool Collation::registerOn(sqlite3* handle)
{
    if (!handle)
        return false;
    if (sqlite3_create_collation_v2(handle, Name, SQLITE_UTF8, nullptr, sqliteCompare, nullptr) != SQLITE_OK)
        return false;
    return sqlite3_create_function_v2(handle, FoldFn, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteFold,
                                      nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace db
