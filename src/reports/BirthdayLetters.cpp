/*
 * Keeps one process-wide opener in a function-local static, which setBirthdayLettersOpener
 * replaces and birthdayLettersOpener returns by reference.
 */
#include "BirthdayLetters.h"

namespace reports {

namespace {
BirthdayLettersOpener& installed()
{
    static BirthdayLettersOpener opener;
    return opener;
}
} // namespace

void setBirthdayLettersOpener(BirthdayLettersOpener opener)
{
    installed() = std::move(opener);
}

const BirthdayLettersOpener& birthdayLettersOpener()
{
    return installed();
}

} // namespace reports
