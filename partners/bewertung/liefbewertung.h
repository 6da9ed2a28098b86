#pragma once
// The rules of the supplier evaluations (LIEFBEWERT): the list's statement
// from the filter fields (every value bound, numbers checked), the values
// of a new evaluation taken from the filter fields, and the minimum data a
// row must carry before it is stored (a supplier and a criterion).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// the filter fields of the evaluation window, as typed (the data module's
// TLiefBewertFilter is the filter of its count and delete)
struct TLiefBewertFelder {
    QString LiefNr;
    QString BestNr;
    QString BestPos;
    QString LieferschPos;
    // "A" article, "M" material, empty: any
    QString Kennzeichen;
    QString Teilenummer;
    QString DatumAb;
    QString DatumBis;
    // defect or quality report present: "J", "N", "X" (no choice)
    QString Bericht = QStringLiteral("X");
};

namespace liefbewertung {

inline const QString Ungueltige_Angabe = QStringLiteral("Ungültige Angabe in Filterfeld!");

// The list's statement (the rows with the supplier's search name and the
// criterion, conditions, order) with its values. False
// with Ungueltige_Angabe when a number field or a date holds something else.
bool listeSql(const TLiefBewertFelder& f, QString& sql, QVariantMap& werte);

// The values of a new evaluation: NUMMER is left to the caller; DATUM
// today, MELDUNG "J", supplier, order, position and delivery position as
// numbers, KENNZEICHEN one character, ARTIKELNR the part number. False
// (with the values read up to the bad field) when a number field holds
// something else.
bool neueWerte(const TLiefBewertFelder& f, QVariantMap& werte, const QDate& heute = QDate::currentDate());

// "Lieferant  " and/or "Kriterium  " for what a row lacks (a supplier of 0
// or none, no criterion); empty when it may be stored
QString fehlendeAngaben(const QVariant& liefNr, const QVariant& kriteriumNr);
// "Folgende Mindestangaben fehlen:\r\n" + the names
QString mindestangabenText(const QString& fehlend);

} // namespace liefbewertung
