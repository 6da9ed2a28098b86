#include "stock/daten/lagerueberwachung.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"

using datenzugriff::ausfuehren;
using datenzugriff::gebunden;

TErgebnis<> _Ueberwachung_Material_Hinzufuegen(mv::db::Transaction* t, int MaterialNr, const QString& Benutzer)
{
    return _Transaktion_Ausfuehren(
        gebunden(t), QStringLiteral("Fehler beim Speichern in Tabelle LAGERBESTAENDE_UEBERWACHUNG"),
        [&] {
            ausfuehren(t,
                       QStringLiteral("insert into LAGERBESTAENDE_UEBERWACHUNG (BENUTZER, MAT_TEILE_NR, TEILEART) values "
                                      "(:BENUTZER, :MAT_TEILE_NR, :TEILEART)"),
                       {{QStringLiteral("BENUTZER"), Benutzer.toUpper().left(40)},
                        {QStringLiteral("MAT_TEILE_NR"), QString::number(MaterialNr)},
                        {QStringLiteral("TEILEART"), QStringLiteral("M")}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<> _Ueberwachung_Entfernen(mv::db::Transaction* t, int Nummer)
{
    return _Transaktion_Ausfuehren(
        gebunden(t), QStringLiteral("Fehler beim Entfernen aus Tabelle LAGERBESTAENDE_UEBERWACHUNG"),
        [&] {
            ausfuehren(t, QStringLiteral("delete from LAGERBESTAENDE_UEBERWACHUNG where NUMMER = :iSatznummer"),
                       {{QStringLiteral("iSatznummer"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
