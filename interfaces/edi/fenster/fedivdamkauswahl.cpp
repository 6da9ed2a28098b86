// The choice of a quantity-contract position.
#include "interfaces/edi/fenster/fedivdamkauswahl.h"

#include "interfaces/vda/daten/dmedivda.h"
#include "components/grid/columns.h"

TFEDI_VDA_MK_Auswahl::TFEDI_VDA_MK_Auswahl(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFEDI_VDA_MK_Auswahl"), QStringLiteral("Auswahl Mengenkontrakt (MK)"),
                     QStringLiteral("Wählen Sie hier aus, auf welchen Mengenkontrakt Sie Bezug nehmen möchten."));
    resize(820, 420);
    Schluessel_Setzen(QStringLiteral("AUFSTAMM"), QStringLiteral("AUFTRAGNR"));
    // an empty list leaves the dialog open without a word
    Auswahl_Einrichten(false, QString(), QString());
    for (QAction* a : {Action_Neu, Action_Aendern, Action_Loeschen})
        Aktion_Anbieten(a, false);
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrag-Nr."));
    Spalte(QStringLiteral("AUFPOS"), QStringLiteral("Auftrag-Pos."));
    Spalte(QStringLiteral("BESTELLNR"), QStringLiteral("Bestell-Nr."), 14);
    Spalte(QStringLiteral("BESTDATUM"), QStringLiteral("Bestelldatum"), 10)->SetFormatString(QStringLiteral("dd.mm.yyyy"));
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Termin"), 10)->SetFormatString(QStringLiteral("dd.mm.yyyy"));
    Spalte(QStringLiteral("BMENGE"), QStringLiteral("Menge"), 10)->SetFormatString(QStringLiteral("#0.000"));
    Spalte(QStringLiteral("EINZELPREIS"), QStringLiteral("Einzelpreis"), 10)->SetFormatString(QStringLiteral("#0.00"));
    Spalte(QStringLiteral("LIEFMENGE"), QStringLiteral("Liefermenge"), 10)->SetFormatString(QStringLiteral("#0.000"));
    Spalte(QStringLiteral("PROJEKTNR"), QStringLiteral("Projekt"), 14);
}

bool TFEDI_VDA_MK_Auswahl::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    AuftragNr = -1;
    AufPos = -1;
    Sql = TDM_EDI_VDA::_MK_Auftraege_Sql(KundenNr, ArtikelNr, Auftragsart, Geliefert, BestellNr, Werte);
    return true;
}

void TFEDI_VDA_MK_Auswahl::Auswahl_Uebergeben()
{
    const TZeile z = Aktuelle_Zeile();
    AuftragNr = z.value(QStringLiteral("AUFTRAGNR")).toInt();
    AufPos = z.value(QStringLiteral("AUFPOS")).toInt();
}
