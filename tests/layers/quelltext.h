#pragma once
// The tokens of a C++ source text as the checks of the checkout read it:
// identifiers (and numbers), "::" and single punctuation, and each string
// literal (its text, escapes read; a raw string's text as it stands);
// comments, character literals and preprocessor lines are left out.
#include <QList>
#include <QString>

namespace mv::layers {

struct QuellToken {
    // a string literal's text is `inhalt`; its `text` is "\"\""
    bool zeichenkette = false;
    QString text;
    int line = 0;  // 1-based
    QString inhalt;
};

QList<QuellToken> quellTokens(const QString& s);

// a character of an identifier (or a number)
bool istNamenszeichen(QChar c);

} // namespace mv::layers
