#pragma once
// The statement of the open order positions picker (TFAufOffPos): order
// positions with their head, customer and delivery address under the
// picker's filters. Blocked ("Sperre") and cancelled ("Storno") positions
// are never listed. Every filter value is bound; order and customer number
// must be whole numbers.
#include <QString>
#include <QVariantMap>

namespace aufoffpos {

// the entries of the order-kind box, by their value
enum Auftragsart {
    ArtAlle = -1,
    ArtNormal = 0,
    ArtMengenkontrakte = 1,
    ArtZusatzartikel = 2,
    ArtReklamationen = 3,
    ArtReparaturen = 4,
};
// the entries of the article-type box
enum Artikeltyp { TypAlle = 0, TypNurArtikel = 1, TypNurText = 2 };
enum Sortierung { SortAuftrag = 0, SortArtikelNr = 1, SortKunde = 2, SortTermin = 3 };

struct Filter {
    QString AuftragNr;
    QString KundenNr;
    QString Bestellnr;
    QString ArtikelNr;
    // the short name of the chosen delivery address (empty: none)
    QString Lieferadresse;
    int Art = ArtNormal;
    // "X" any, "N" open, "J" delivered (the first letter counts)
    QString Status = QStringLiteral("N");
    int Typ = TypAlle;
    int Sort = SortTermin;
};

struct Abfrage {
    QString Sql;
    QVariantMap Werte;
    // not empty when a filter value is refused; then Sql is empty
    QString Fehler;
};

// the statement for the filter; a text filter is compared as a pattern (with
// "%" added at its end) or exactly as the program-wide filter rule
// (_Filter_Bedingung) decides
Abfrage Abfrage_Bilden(const Filter& F);

// the sort order named by the setting SORTIERUNG_AUFOFFPOS ("Auftrag",
// "Kunde", "ArtikelNr"; anything else: "Termin")
Sortierung Sortierung_Aus_Einstellung(const QString& Einstellung);

} // namespace aufoffpos
