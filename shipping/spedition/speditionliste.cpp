// The forwarding-agent picker: the agents in the kit's list.
#include "shipping/spedition/speditionliste.h"

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"

// Sets up the inherited list window: texts, query, key and columns. The field names given to
// Spalte must be among those the query selects.
TFSpeditionListe::TFSpeditionListe(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFSpeditionListe"), QStringLiteral("Liste der Speditionen und Transportdienste"),
                     QStringLiteral("Wählen Sie eine Spedition / einen Transportdienst aus."));
    grd_Liste->setObjectName(QStringLiteral("wowgrd_Spedition"));
    resize(800, 500);
    Auswahl_Einrichten(false, QString(), QString(), "btn_Uebernehmen", "btn_Abbrechen");
    // The query has no order by; the order is given separately through Sortierung.
    Abfrage_Setzen(QStringLiteral("select s.NUMMER, s.NAME, s.BEZEICHNUNG, s.STRASSE, s.LAND, s.PLZ, s.ORT from SPEDITION s"));
    Schluessel_Setzen(QStringLiteral("SPEDITION"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("NAME"), QStringLiteral("Name"));
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"));
    Spalte(QStringLiteral("STRASSE"), QStringLiteral("Straße"));
    Spalte(QStringLiteral("LAND"), QStringLiteral("Land"));
    Spalte(QStringLiteral("PLZ"), QStringLiteral("PLZ"));
    Spalte(QStringLiteral("ORT"), QStringLiteral("Ort"));
    Sortierung(QStringLiteral("Nummer"), QStringLiteral("s.NUMMER asc"));
    // a picker deletes nothing
    Aktion_Anbieten(Action_Loeschen, false);
}

TFSpeditionListe::~TFSpeditionListe() = default;

// Stores the chosen agent's number before the caller reads it. toInt() gives 0 for text that is
// not a number.
void TFSpeditionListe::Auswahl_Uebergeben()
{
    SpeditionNr = _Auswahl_Von(this).Nummer.toInt();
    Abgebrochen = false;
}

// Resets both results, so a window used again does not keep an earlier choice. They are set before
// the base class carries out its own part of the cancel.
void TFSpeditionListe::Auswahl_Abbrechen()
{
    Abgebrochen = true;
    SpeditionNr = -1;
    TFListenfenster::Auswahl_Abbrechen();
}
