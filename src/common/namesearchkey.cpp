/*
 * Decides what one key press in a name search box leads to. The key passes two filters, one for
 * the permitted characters and one that judges it against the text already there; what is left
 * becomes a search or a pick of the first row.
 */
#include "common/namesearchkey.h"

#include "startup/modcompany.h"

namespace namesearch {

TypedKey typedKey(const QString& before, QChar typed, bool backspace)
{
    int ascii = backspace ? ModCompany::kKeyBackspace : typed.unicode();
    ascii = ModCompany::FilterKeyAscii(ModCompany::NumericChars() + ModCompany::AlphaChars() + QStringLiteral(",.-/ "),
                                       ascii);
    if (ascii != 0)
        ascii = ModCompany::FilterNameKey(before, ascii);
    if (ascii == 0)
        return {};
    const QChar character = backspace ? QChar() : QChar(ascii);
    const bool searching = !backspace
                           && (character.isLetterOrNumber() || character == QLatin1Char('-')
                               || character == QLatin1Char(' ') || character == QLatin1Char('.')
                               || character == QLatin1Char(','));
    // Typing H after "SMIT" searches for "SMITH". Backspace in "SMITH" still searches for "SMITH",
    // and in "S" it takes the first row.
    if (searching)
        return {TypedKey::Search, character, before + character, true};
    // A slash, Backspace or Enter searches for the text as it stands, or takes the first row.
    if (before.trimmed().size() < 2)
        return {TypedKey::FirstRow, character, {}};
    return {TypedKey::Search, character, before};
}

}  // namespace namesearch
