#pragma once
// The condition language of event reactions: one comparison (" = ", " <> ",
// " < ", " > ", " <= ", " >= ") of two sides, each a value or a small
// arithmetic expression with one operator per bracket pair. Values are
// typed literals ("#tDateTime…#", "#tString…#"), quoted texts, numbers with
// the German decimal comma and dates "dd.mm.yy[yy] [time]". Texts compare
// without regard to case, a "%" at either end of the right side is a
// wildcard.
//
// The evaluator shows nothing: what the user is to be told lands in
// Meldungen, the last error in Fehlertext (never cleared here).
#include <QDateTime>
#include <QString>
#include <QStringList>

// element type codes
enum TElementTyp : int { Typ_Unbekannt = 0, Typ_DatumZeit = 1, Typ_Text = 2, Typ_Ganzzahl = 4, Typ_Gleitkomma = 8 };

class TBedingungsauswertung {
public:
    // true when the condition holds; a faulty condition does not hold
    bool erfuellt(const QString& Ereignis, const QString& Bedingung);

    // the value marked with its type (1 date-time, 2 text, else plain)
    static QString wertMarkieren(int Typ, const QString& Wert);
    // the type code of one element
    static int elementTyp(const QString& Element);
    // a date-time element's value (invalid when it cannot be read)
    static QDateTime datumZeitWert(const QString& Element);
    // a text element's value (typed-literal marks removed, quotes kept)
    static QString textWert(const QString& Element);
    // pattern and text upper-case and unquoted
    static bool wildcardGleich(const QString& Muster, const QString& Text);
    // the number of arithmetic operators outside literals and quoted texts
    static int rechenOperatoren(const QString& Text);

    // Reduces an expression to one value and its type; false when it cannot
    // be (the reason in Meldungen/Fehlertext).
    bool ausdruckRechnen(QString Ausdruck, int& Typ, QString& Wert);

    QString Fehlertext;
    QStringList Meldungen;

private:
    bool rechenErgebnis(const QString& Innen, int& Typ, QString& Wert);
    void warnung(const QString& Ereignis, const QString& Zeile, const QString& Fehler);
};
