#pragma once

#include <QString>

namespace report {

// The 95 modules of an EAN-13 symbol ('1' dark, '0' light) for a number of up to 12 digits, with its check digit.
struct Ean13Code {
    QString modules; // empty when the number cannot be encoded
    QString digits;  // the 13 digits printed under the bars
    QString error;   // why there are no bars, for the caller to show

    bool isValid() const { return error.isEmpty(); }
};

// Fewer than 12 digits are padded with zeros on the left; an empty text, more than 12 digits or anything but
// digits gives no bars and a reason.
Ean13Code ean13Modules(const QString& digits);

// The digit that brings 3 x (the even positions) + (the odd positions) of 12 digits to a multiple of 10.
int ean13CheckDigit(const QString& twelveDigits);

// How an EAN-13 element prints. The element's rect starts at the left quiet zone: the bars begin 11 modules in,
// so the first digit has its place left of the start guard.
struct Ean13Style {
    double moduleWidth = 0.33; // mm, the thinnest bar
    double barHeight = 0;      // mm; 0: the element's height less the line of digits
    bool longGuards = true;    // the guard bars reach half-way down the line of digits
    bool digits = true;        // the 13 digits under the bars, in the element's font

    static constexpr int QuietModules = 11;
};

} // namespace report
