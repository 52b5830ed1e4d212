/*
 * Builds the 95 modules of an EAN-13 symbol from a number of up to 12 digits. ean13Modules checks
 * and trims the text, pads it to 12 digits and appends the check digit from ean13CheckDigit. It
 * then joins the start guard, the six left digits in L or G patterns chosen by the first digit's
 * Parity row, the centre guard, the six right digits in R patterns and the end guard. The R and G
 * patterns are derived from the L table when they are needed.
 */
#include "Ean13.h"

#include <algorithm>

namespace report {

namespace {

// Left-hand odd (L) patterns; R is L with every module inverted and G is R read backwards.
const char* const LeftOdd[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                 "0110001", "0101111", "0111011", "0110111", "0001011"};

// Which of the left six digits use G, by the first digit (which has no bars of its own).
const char* const Parity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

// R pattern: each module of the L pattern inverted.
QString rightCode(int digit)
{
    QString out;
    for (const char* m = LeftOdd[digit]; *m; ++m)
        out += *m == '1' ? u'0' : u'1';
    return out;
}

// G pattern: the R pattern read backwards.
QString evenCode(int digit)
{
    QString r = rightCode(digit);
    std::reverse(r.begin(), r.end());
    return r;
}

bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

int ean13CheckDigit(const QString& twelveDigits)
{
    int sum = 0;
    for (int i = 0; i < twelveDigits.size(); ++i)
        sum += (twelveDigits[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

Ean13Code ean13Modules(const QString& digits)
{
    Ean13Code code;
    const QString number = digits.trimmed();
    if (number.isEmpty()) {
        code.error = QStringLiteral("Não há número para o código de barras.");
        return code;
    }
    if (!allDigits(number)) {
        code.error = QStringLiteral("O código de barras aceita somente algarismos: \"%1\".").arg(number);
        return code;
    }
    if (number.size() > 12) {
        code.error = QStringLiteral("O código de barras aceita no máximo 12 algarismos: \"%1\".").arg(number);
        return code;
    }
    // Example: "123" becomes "000000000123" before the check digit is added.
    code.digits = number.rightJustified(12, u'0');
    code.digits += QChar(u'0' + ean13CheckDigit(code.digits));

    const auto digit = [&code](int i) { return code.digits[i].unicode() - '0'; };
    // The first digit draws no bars; it only picks which left digits use G.
    const char* parity = Parity[digit(0)];
    // 3 + 6 x 7 + 5 + 6 x 7 + 3 modules.
    code.modules.reserve(95);
    code.modules += QStringLiteral("101");
    for (int i = 1; i <= 6; ++i)
        code.modules += parity[i - 1] == 'G' ? evenCode(digit(i)) : QString::fromLatin1(LeftOdd[digit(i)]);
    code.modules += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        code.modules += rightCode(digit(i));
    code.modules += QStringLiteral("101");
    return code;
}

} // namespace report
