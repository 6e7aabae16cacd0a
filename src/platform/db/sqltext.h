#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The one reading of an SQL text's pieces: what is code and what is a string literal, a quoted
// or bracketed name or a comment, so that nobody looks for `?`, `;` or a marker inside them.
namespace db::sqltext {

enum class Piece {
    Code,          // anything else
    String,        // '…', a doubled '' inside it
    QuotedName,    // "…", a doubled "" inside it
    BracketName,   // […], a doubled ]] inside it
    LineComment,   // -- up to the end of the line (the line break is code)
    BlockComment,  // /* … */
};

// One piece: [begin, end) of the text. A literal, name or comment not closed runs to the end of
// the text (closed is false).
struct Span {
    Piece piece = Piece::Code;
    qsizetype begin = 0;
    qsizetype end = 0;
    bool closed = true;

    qsizetype size() const { return end - begin; }
};

// The pieces of sql in order, together the whole text; neighbouring code is one piece.
QList<Span> scan(QStringView sql);

// The content of a String piece: the text between the quotes with each doubled quote read as
// one.
QString stringContent(QStringView sql, const Span& span);

// How many `?` markers sql holds in its code.
int countPlaceholders(QStringView sql);

}  // namespace db::sqltext
