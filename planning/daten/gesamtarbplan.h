#pragma once
// The overall work plan of an article (master data) or of one disposed
// order position: the parts tree with the operations of every part, and
// the plan that puts all those operations into one sequence (LFDNR 1..n).
// A plan is generated from the tree (the deepest parts' operations first,
// the operations of one work centre side by side), edited (operations
// added, removed, moved) and saved in one transaction: nothing reaches the
// database before Speichern, neither the head row of a new disposition
// plan nor a removed operation.
#include <QDateTime>
#include <QList>
#include <QString>

#include "core/data/ergebnis.h"

enum class TGAArt { Artikel = 1, Dispo = 2 };

// One row of the structure: a part, or one operation of the part above it.
struct TGAStrukturZeile {
    bool Teil = false;
    int Ebene = 1;  // the main part 1; an operation one below its part
    QString TeileNr;
    QString TeileArt;
    QString OberTeileNr;
    int TeileID = 0;
    int OberTeileID = 0;
    int KostSt = -1;  // -1: none (a part row)
    QString KostBez;
    QString Arbgang;
    int AgPos = 0;
    int NummerStueckA = -1;
    int NummerArbeitA = -1;
    int NummerStueckfert = -1;
    int NummerKostres = -1;
    double RZeit = 0;
    double FZeit = 0;
    QDateTime Start;
    QDateTime Ende;
    int MaterialNr = 0;
    QString MatBezeich;
    QString MatWerkst;
    QString MstFormat;
    QString ArtikelBez;
    double Menge = 0;
};

// One operation of the plan.
struct TGAPlanZeile {
    int Nummer = -1;  // -1 until first saved
    int NummerArbeitsplan = -1;
    int NummerStueckA = -1;
    int NummerArbeitA = -1;
    int NummerStueckfert = -1;
    int NummerKostres = -1;
    QString TeileNr;
    QString TeileArt;
    int KostSt = -1;
    QString KostBez;
    // the work centre the referenced operation has now; -1 when it is gone
    int KostStAktuell = -1;
    int LfdNr = 0;
    double RZeit = 0;
    double FZeit = 0;
    QDateTime Start;
    QDateTime Ende;
    int MaterialNr = 0;
    QString MatBezeich;
    QString MatWerkst;
    QString MstFormat;
    QString ArtikelBez;
    QString Arbgang;
    double Menge = 0;
    // while generating only
    int TreeLevel = 0;
    int GruppeAg = 0;
};

class TGesamtArbPlan {
public:
    // the article flavour: the main article; the disposition flavour: the
    // order position
    static TGesamtArbPlan Artikel(const QString& ArtikelNr);
    static TGesamtArbPlan Dispo(int AuftragNr, int AufPos);

    TGAArt Art() const { return m_art; }
    QString HauptArtikelNr() const { return m_artikelNr; }
    int AuftragNr() const { return m_auftragNr; }
    int AufPos() const { return m_aufPos; }
    // the position's main part; -1 until the structure is read
    int HauptTeileID() const { return m_hauptTeileID; }
    int PlanNummer() const { return m_planNummer; }

    QList<TGAStrukturZeile> Struktur;
    QList<TGAPlanZeile> Plan;

    // the structure, then the stored plan, or a generated one
    TErgebnis<> Oeffnen();
    // Refused without an article number, or without order number and position.
    TErgebnis<> StrukturLesen();
    // true when a stored plan was read into Plan
    TErgebnis<bool> PlanLesen();
    // a new plan of the structure under a new plan number
    TErgebnis<> Erzeugen();
    // the operation of structure row `Zeile` at the end of the plan;
    // refused when its part and work centre are in the plan already
    TErgebnis<> Hinzufuegen(int Zeile);
    // every operation of the structure missing from the plan; how many
    int AlleHinzufuegen();
    // removes plan row `Zeile`; a stored row is deleted when saving
    void Entfernen(int Zeile);
    // every plan row whose part and work centre the structure lacks; how many
    int AlleEntfernen();
    // plan row `Von` moves to position `Nach`, the rows between shift
    void Verschieben(int Von, int Nach);
    // LFDNR 1..n in row order
    void Nummerieren();
    // Writes the plan (and the head row of a new disposition plan, and
    // removes what was removed or replaced) in one transaction; new rows get
    // their numbers. An empty plan with nothing removed writes nothing.
    TErgebnis<> Speichern();
    // the stored plan goes and a new one is generated and saved
    TErgebnis<> NeuErzeugen();

    // structure operation `Zeile` is in the plan (same work centre and part)
    bool ImPlan(int Zeile) const;
    // plan row `Zeile` is in the structure
    bool InStruktur(int Zeile) const;
    int StrukturDifferenzen() const;
    int PlanDifferenzen() const;

private:
    TGesamtArbPlan(TGAArt art) : m_art(art) {}
    TGAPlanZeile planZeile(const TGAStrukturZeile& s) const;

    TGAArt m_art;
    QString m_artikelNr;
    int m_auftragNr = -1;
    int m_aufPos = -1;
    int m_hauptTeileID = -1;
    int m_planNummer = -1;
    // the stored plan replaced by a new one, deleted when saving
    int m_ersetzterPlan = -1;
    QList<int> m_entfernt;
};
