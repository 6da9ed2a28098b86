#pragma once
// Building the lines of a count list: the head of a new list with its
// defaults, the count list by locations (a header line per location, one
// line per part, location and batch with stock there) and the evaluation
// list (parts without a stocktaking booking, or without any movement, in a
// period). Lines are committed in batches; a list that already has lines
// is never built again.
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

class QTreeWidget;

namespace mv::db {
class Transaction;
}

// one location of a count list: a node of the location tree
struct TZaehllistenOrt {
    int LagerortNr = 0;
    QString Name;
    QString Pfad;        // the names from the top down, joined by " / "
    int BaumIndex = 0;   // position of the node over all nodes in display order
    bool HatKinder = false;
    bool Selektiert = false;  // picked by the user himself
};

struct TZaehllistenParameter {
    QString ListeFuerTeileart = QStringLiteral("0");  // "0" all, "A" articles, "M" materials
    QString Tafelformat = QStringLiteral("S");        // "S" standard, "R" remnants, "SR" both
    bool AuchNullbestaende = false;
    int Sortierung = 1;  // 1 part number, 2 description
    bool Absteigend = false;
};

struct TAuswertungsParameter {
    QString Teileart = QStringLiteral("M");  // "M" materials, "A" articles
    QString Art = QStringLiteral("KI");      // "KI" no stocktaking booking, "KL" no movement at all
    QString Tafelformat = QStringLiteral("S");
    bool MitZeitraum = false;
    QDateTime Von;
    QDateTime Bis;
    bool AuchNullbestaende = false;
    QList<int> Lagerorte;  // empty: every location
};

class TZaehllistenAufbau {
public:
    explicit TZaehllistenAufbau(mv::db::Transaction* transaktion);

    // A new head with the defaults of a new list (current year, now, no
    // employee, open, all parts, standard formats, count list); its number.
    int _ErstelleInventurKopfDatensatz();

    // The picked locations and all their sub-locations, in tree order, as
    // the tree of the location service shows them (number in Qt::UserRole).
    static QList<TZaehllistenOrt> _Orte_Aus_Baum(QTreeWidget* Baum, const QSet<int>& Gewaehlt);

    // The count list by locations. -1 when the list has lines, else the
    // number of lines written; Fehler when its lines cannot be counted. An
    // error at one location is counted in Fehler (the first kept in
    // ErsterFehler); the next one follows.
    TErgebnis<int> _Zaehlliste_Erstellen(int KopfNr, const QList<TZaehllistenOrt>& Orte, const TZaehllistenParameter& P);

    // The evaluation list; -1 when the list has lines, else the lines
    // written; Fehler when its lines cannot be counted or the parts cannot be
    // read (nothing written). A part that fails is counted in Fehler (the
    // first kept in ErsterFehler); the next follows.
    TErgebnis<int> _Auswertungsliste_Erstellen(int KopfNr, const TAuswertungsParameter& P);

    // the lines of the list that carry a counted quantity; Fehler when they
    // cannot be counted
    TErgebnis<int> _Gezaehlte_Zeilen(int KopfNr);
    // deletes all lines of the list in one transaction; false when lines
    // remain afterwards (locked by someone else) or the delete failed
    bool _Zeilen_Loeschen(int KopfNr);

    // a description as the lists hold it: one line, single blanks, ":"
    // without blanks, at most 100 characters
    static QString Teilebezeichnung_Bereinigen(const QString& Text);

    int Fehler = 0;
    // the first failure of a location or part passed over in the last run
    // (done when there was none)
    TErgebnis<> ErsterFehler;
    // progress: (done, total) of the outer run, called after each step
    std::function<void(int, int)> Fortschritt;

private:
    TErgebnis<int> zeilenAnzahl(int kopfNr);
    mv::db::Transaction* m_t;
};

// Before the lines of a count list go: the semi-finished lines taken over
// into it lose their mark (INVENTUR_LISTE_SATZ_NR, INVENTUR_LISTE_KOPF_NR),
// so that they can be taken over again. Runs in the caller's transaction.
void _HE_Uebernahmen_Loesen(mv::db::Transaction* t, int KopfNr);
