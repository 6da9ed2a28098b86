/*
 * Adds and removes watch rows in LAGERBESTAENDE_UEBERWACHUNG, each as a single call of
 * _Schritt_Festschreiben that gets the transaction, the failure text, the statement and its bound
 * values, and whose result goes back to the caller unchanged.
 */
#include "stock/daten/lagerueberwachung.h"

#include "stock/daten/festschritt.h"

// Upper-casing comes before the cut because it can lengthen a name (ß becomes SS); the bound text
// so keeps to 40 characters. The insert names no NUMMER, the key that _Ueberwachung_Entfernen
// needs.
TErgebnis<> _Ueberwachung_Material_Hinzufuegen(mv::db::Transaction* t, int MaterialNr, const QString& Benutzer)
{
    return _Schritt_Festschreiben(t, QStringLiteral("Fehler beim Speichern in Tabelle LAGERBESTAENDE_UEBERWACHUNG"),
                                  QStringLiteral("insert into LAGERBESTAENDE_UEBERWACHUNG (BENUTZER, MAT_TEILE_NR, "
                                                 "TEILEART) values (:BENUTZER, :MAT_TEILE_NR, :TEILEART)"),
                                  {{QStringLiteral("BENUTZER"), Benutzer.toUpper().left(40)},
                                   {QStringLiteral("MAT_TEILE_NR"), QString::number(MaterialNr)},
                                   {QStringLiteral("TEILEART"), QStringLiteral("M")}});
}

TErgebnis<> _Ueberwachung_Entfernen(mv::db::Transaction* t, int Nummer)
{
    return _Schritt_Festschreiben(t, QStringLiteral("Fehler beim Entfernen aus Tabelle LAGERBESTAENDE_UEBERWACHUNG"),
                                  QStringLiteral("delete from LAGERBESTAENDE_UEBERWACHUNG where NUMMER = :iSatznummer"),
                                  {{QStringLiteral("iSatznummer"), Nummer}});
}
