#pragma once
// The coverage of an incoming call-off, worked out on the rows the call-off
// data module reads (TDM_EDI_VDA): which schedule line of an article
// call-off an open delivery-schedule order position already covers, which
// lines are missing or short, and where the fixing and planning horizons of
// the article's forecast settings end. Rows are QVariantMaps with the
// columns of the statements plus the working columns STATUS, STATUS_TEXT,
// NUMMER_INTERN, SATZART_INTERN ("A" a row, "E" the end row, "F"/"P" the
// horizon markers) and DECKUNG_NR (a positive number pairs a schedule line
// with its order position; -111111 … -555555 the special dates of kinds 1
// to 5; -999999 end and marker rows).
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

class TEDI_VDA_Abrufdeckung {
public:
    // appends a text to a row's STATUS_TEXT (after a CR LF when the text is
    // not blank)
    static void _Text_Anfuegen(QVariantMap& Zeile, const QString& Text);

    // The article check: status 1, or 10 with the missing customer and/or
    // article named. True when the row has no customer (the delivery
    // address cannot be known).
    static bool _Artikel_Pruefen(QVariantMap& Artikelabruf);

    // The schedule lines of an article call-off prepared for the coverage:
    // working columns, the end row, NUMMER_INTERN 10, 20, …
    static void _Abrufe_Aufbereiten(QList<QVariantMap>& Abrufe);
    // The order positions: working columns, the end row, NUMMER_INTERN and
    // the markers of the horizons (days, 0: none) behind the first position
    // whose date less the horizon lies after `Jetzt`; sorted.
    static void _ForeCast_Aufbereiten(QList<QVariantMap>& ForeCast, int Fixierungstage, int Planungstage,
                                      const QDateTime& Jetzt);
    // Pairs the lines with the positions of the same date (each position
    // once, lines in their order), sets statuses, texts and the horizon
    // flags, and inserts the horizon markers into the lines; sorted.
    static void _Deckung_Ermitteln(QList<QVariantMap>& Abrufe, QList<QVariantMap>& ForeCast, int Fixierungstage,
                                   int Planungstage, const QDateTime& Jetzt);

    // what the date column of a schedule line shows
    static QString _Datum_Text(const QVariantMap& Abruf);
    // "Neuer Auftrag" is possible for the line of an article call-off
    static bool _Neuer_Auftrag_Moeglich(const QVariantMap& Abruf, const QString& ArtikelNr);
    // the row of the other list the current row goes with: the first of the
    // same marker kind, for a row "A" the one of the same DECKUNG_NR (0 as
    // -999999); else the last row (-1 for an empty list)
    static int _Gegenzeile(const QVariantMap& Zeile, const QList<QVariantMap>& Andere);
};
