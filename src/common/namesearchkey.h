#pragma once

#include <QChar>
#include <QString>

// The one rule of a key typed into a name search box (the doctors' list, the look-up list):
// digits, capitals, comma, full stop, hyphen, slash and space pass (a small letter becomes its
// capital); no comma or space in a blank box, and one comma at most.
namespace namesearch {

// What the key does, judged against the box's text from before it: refused (swallowed); the
// rows searched for a name beginning with text; or the first row taken without a search.
struct TypedKey {
    enum Effect { Refused, Search, FirstRow } effect = Refused;
    QChar character;          // the key as the box takes it (a capital for a letter); none for Backspace
    QString text;             // what Search looks for
    bool withTheKey = false;  // the search is the text followed by the key
};
TypedKey typedKey(const QString& before, QChar typed, bool backspace);

}  // namespace namesearch
