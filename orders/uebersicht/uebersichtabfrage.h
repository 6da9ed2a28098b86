#pragma once
// The statements of the order position overview (TFOffKundAuf2): the
// position list, the list grouped by article and the orders of one article,
// under the overview's filters. Every typed or chosen value is bound; the
// figures of other areas (stock, coverage, buildability, production state,
// costs, requisitions) are joined only when their procedure is installed and,
// in the quick evaluation, not at all: their columns then show 0 and the
// filters on them are left out.
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace auftragsuebersicht {

// the entries of the status list ("Offene Aufträge" preset)
const QStringList& Statuseintraege();
// the order-kind entries; the first three are exclusive
const QStringList& Auftragsarten();
constexpr int Art_Alle = 0;
constexpr int Art_OhneStorno = 1;
constexpr int Art_OhneLager = 2;
// the entry "Lageraufträge" (the coverage hint watches it)
constexpr int Art_Lagerauftraege = 13;

struct Filter {
    // index into Statuseintraege()
    int Status = 0;
    QString AuftragNr;
    QString ArtikelNr;
    QString BestellNr;
    QString Bezeichnung;
    QDate TerminVon, TerminBis;
    QDate InternVon, InternBis;
    QDate BestelltVon, BestelltBis;
    // ">1000", ">5000", ">10000", "=0" or empty
    QString Bestellwert;
    // the chosen article group with its sub-groups (empty: none)
    QList<int> Warengruppen;
    QString Bearbeiter;
    QString Zustaendig;
    int ZustaendigFertigung = 0;
    QString ZustaendigFertigungName;
    // a customer found for the typed text (0: none)
    int KundenNr = 0;
    QString KundenSuchname;
    int VertreterNr = 0;
    QString VertreterText;
    // ">0", "=0", "erreicht" or empty
    QString Meldebestand;
    // ticked kinds (indices into Auftragsarten())
    QSet<int> Arten;
    // "J", "N" or empty
    QString Disponiert;
    // ">0", "=0", "<0" or empty
    QString Lagerbestand;
    // 10 Sperre, 11 Storno, 20 Geprüft, 21 Nicht geprüft, else none
    int Typ = 0;
    bool Lagerdeckung = false;
    // the planning entry's text or empty
    QString Planung;
    // a chosen country type (0: none) and "Nur Landtyp"
    int Landtyp = 0;
    bool NurLandtyp = false;
};

struct Abfrage {
    QString Sql;
    QVariantMap Werte;
    // the filter description (report variable "FilterText")
    QString Beschreibung;
};

// the sort entries in their order, each with its expression
struct Sortiereintrag {
    QString Text;
    QString Ausdruck;
    bool Gewaehlt = false;
};
QList<Sortiereintrag> Sortierung_Liste();
// "order by …" of the ticked entries in list order (the first is ticked when
// none is); the direction applies to the last column of an expression, the
// entry "Auftrag" also orders the positions
QString Sortierung_Ermitteln(QList<Sortiereintrag>& Eintraege, bool Absteigend);

// ticks "Alle Aufträge ohne Storno" when no kind is ticked
void Auftragsart_Pruefen(QSet<int>& Arten);
// a tick in the kind list: one of the first three keeps only the first of
// them that is ticked; a later kind unticks the first three
void Auftragsart_Geklickt(QSet<int>& Arten, int Index);

// the position list; `Schnell` is the quick evaluation (without stock,
// coverage and production state)
Abfrage Positionen(const Filter& F, bool Schnell, const QString& Sortierung);
// the list grouped by article (with or without the unit price)
Abfrage Gruppiert(const Filter& F, bool NachEinzelpreis);
// the orders of one article under the same filters
Abfrage Artikel_Auftraege(const Filter& F, const QString& ArtikelNr);

} // namespace auftragsuebersicht
