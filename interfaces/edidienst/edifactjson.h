#pragma once
// An incoming EDIFACT interchange read into the JSON form the program shows
// and the verify rules and field mappings address (paths "/A/B", member
// names compared without regard to case).
//
// Each message (UNH ... UNT) becomes one tree: the interchange header as
// member "UNB"; every segment a member named by its tag, for the segments
// with a qualifier (DTM, NAD, QTY, RFF, PRI, FTX, MOA, PIA, IMD, LOC, ALI,
// TAX, CTA) the tag, "_" and the qualifier ("NAD_BY", "DTM_137"); a name
// that repeats on one level gets "_2", "_3", ... Its members are the data
// elements "1", "2", ...: a single value, or for a composite element an
// object of the components "1", "2", ... Empty trailing parts are left off.
// The segments from the first LIN on form the lines: member "Positionen"
// with one member a line ("1", "2", ... in the message's order); UNS and
// what follows belong to the message again.
//
// A path below "/Positionen/<line>/" names that member of each line: the
// line number of the example is replaced by the line in question.
#include <QList>
#include <QString>
#include <QStringList>

namespace edidienst {

struct TEdiKnoten {
    QString Name;
    QString Wert;  // a value when it has no members
    QList<TEdiKnoten> Kinder;
    bool Objekt = false;

    TEdiKnoten* kind(const QString& name);
    const TEdiKnoten* kind(const QString& name) const;
};

struct TEdiNachricht {
    TEdiKnoten Baum;
    QString Typ;         // UNH 2:1, "ORDERS"
    QChar Dezimal = u'.';  // the decimal mark of the interchange
    int Positionen = 0;
    // the message's own text: the interchange's service string advice and
    // header (UNA, UNB) as they stand, then its segments from UNH to UNT
    QString Text;
};

// the messages of an interchange; throws std::runtime_error when the text
// is no EDIFACT interchange
QList<TEdiNachricht> edifactLesen(const QString& Text);

// the tree as JSON text (members in their order, values as strings)
QString jsonText(const TEdiKnoten& Baum);

// the value at the path; Position > 0 puts that line into a path below
// "/Positionen/"; null when the path names no value
QString jsonWert(const TEdiKnoten& Baum, const QString& Pfad, int Position = 0);

} // namespace edidienst
