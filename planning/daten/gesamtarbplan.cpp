/*
 * Builds and edits one work plan out of a parts structure held in memory. Oeffnen reads the
 * structure first, then the stored plan, and generates a plan only when none is stored. Structure
 * and plan rows are matched by part number and work centre, not by row number. Edits change Plan
 * and renumber it, while the rows and the plan to be deleted are only noted in m_entfernt and
 * m_ersetzterPlan. Speichern hands all of this to the data module in one call and then forgets the
 * notes.
 */
#include "planning/daten/gesamtarbplan.h"

#include <QHash>
#include <algorithm>

#include "planning/daten/datagesamtarbplan.h"

TGesamtArbPlan TGesamtArbPlan::Artikel(const QString& ArtikelNr)
{
    TGesamtArbPlan p(TGAArt::Artikel);
    // Trimming turns an entry of blanks into an empty number, which StrukturLesen then refuses.
    p.m_artikelNr = ArtikelNr.trimmed();
    return p;
}

TGesamtArbPlan TGesamtArbPlan::Dispo(int AuftragNr, int AufPos)
{
    TGesamtArbPlan p(TGAArt::Dispo);
    p.m_auftragNr = AuftragNr;
    p.m_aufPos = AufPos;
    return p;
}

// Struktur is replaced only after a successful read, so a refusal or an error leaves the old rows
// in place. For a disposition the first row supplies m_hauptTeileID, which PlanLesen and Speichern
// need later.
TErgebnis<> TGesamtArbPlan::StrukturLesen()
{
    T_dataGesamtArbPlan dm;
    if (m_art == TGAArt::Artikel) {
        if (m_artikelNr.isEmpty())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Es wurde keine gültige Artikelnummer angegeben."));
        const TErgebnis<QList<TGAStrukturZeile>> s = dm._Get_Stueckliste_Struktur_Artikel(m_artikelNr);
        if (!s)
            return s;
        Struktur = *s;
        return {};
    }
    if (m_auftragNr == -1 || m_aufPos == -1)
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Es wurde keine gültige Auftragsnummer und/oder -position angegeben."));
    const TErgebnis<QList<TGAStrukturZeile>> s = dm._Get_Stueckliste_Struktur_Dispo(m_auftragNr, m_aufPos);
    if (!s)
        return s;
    Struktur = *s;
    if (!Struktur.isEmpty())
        m_hauptTeileID = Struktur.first().TeileID;
    return {};
}

// For a disposition this must follow StrukturLesen, because the plan is looked up by
// m_hauptTeileID. When no stored plan is found the answer is false and Plan keeps its content; a
// plan that is found also discards the pending removals and the pending replacement.
TErgebnis<bool> TGesamtArbPlan::PlanLesen()
{
    T_dataGesamtArbPlan dm;
    const TErgebnis<QList<TGAPlanZeile>> p = m_art == TGAArt::Artikel
                                                 ? dm._Get_Arbeitsplan_Struktur_Artikel(m_artikelNr)
                                                 : dm._Get_Arbeitsplan_Struktur_Dispo(m_hauptTeileID);
    if (!p)
        return p;
    if (p->isEmpty() || p->first().NummerArbeitsplan <= 0)
        return false;
    Plan = *p;
    m_planNummer = Plan.first().NummerArbeitsplan;
    m_entfernt.clear();
    m_ersetzterPlan = -1;
    return true;
}

TErgebnis<> TGesamtArbPlan::Oeffnen()
{
    if (const TErgebnis<> r = StrukturLesen(); !r)
        return r;
    const TErgebnis<bool> gelesen = PlanLesen();
    if (!gelesen)
        return gelesen;
    if (*gelesen)
        return {};
    return Erzeugen();
}

// Nummer stays -1, which marks the row as not yet stored, and LfdNr stays 0 until Nummerieren
// runs. The row comes from the current structure, so both work centre fields start out equal.
TGAPlanZeile TGesamtArbPlan::planZeile(const TGAStrukturZeile& s) const
{
    TGAPlanZeile z;
    z.NummerArbeitsplan = m_planNummer;
    z.NummerStueckA = s.NummerStueckA;
    z.NummerArbeitA = s.NummerArbeitA;
    z.NummerStueckfert = s.NummerStueckfert;
    z.NummerKostres = s.NummerKostres;
    z.TeileNr = s.TeileNr;
    z.TeileArt = s.TeileArt;
    z.KostSt = s.KostSt;
    z.KostBez = s.KostBez;
    z.KostStAktuell = s.KostSt;
    z.RZeit = s.RZeit;
    z.FZeit = s.FZeit;
    z.Start = s.Start;
    z.Ende = s.Ende;
    z.MaterialNr = s.MaterialNr;
    z.MatBezeich = s.MatBezeich;
    z.MatWerkst = s.MatWerkst;
    z.MstFormat = s.MstFormat;
    z.ArtikelBez = s.ArtikelBez;
    z.Arbgang = s.Arbgang;
    z.Menge = s.Menge;
    z.TreeLevel = s.Ebene;
    return z;
}

// An empty structure leaves plan and numbers untouched. Generating twice before saving keeps the
// first replaced number: with stored plan 7 and new numbers 8 and then 9, m_ersetzterPlan stays 7,
// so the plan noted for deletion is still the stored one.
TErgebnis<> TGesamtArbPlan::Erzeugen()
{
    if (Struktur.isEmpty())
        return {};
    const TErgebnis<int> nummer = T_dataGesamtArbPlan()._Get_GesamtArbPlan_NextNummer();
    if (!nummer)
        return nummer;
    // the stored plan (if any) gives way to the new one when saving
    if (m_planNummer > 0 && m_ersetzterPlan <= 0)
        m_ersetzterPlan = m_planNummer;
    m_planNummer = *nummer;
    Plan.clear();
    int tiefste = 1;
    for (const TGAStrukturZeile& s : std::as_const(Struktur))
        if (s.Teil)
            tiefste = std::max(tiefste, s.Ebene);
    QHash<int, int> gruppen;  // work centre -> group, in the order of first use
    for (int ebene = tiefste; ebene >= 1; --ebene) {
        for (int i = 0; i < Struktur.size(); ++i) {
            const TGAStrukturZeile& teil = Struktur[i];
            if (!teil.Teil || teil.Ebene != ebene)
                continue;
            // the operations follow their part row; the sub-parts come after
            for (int k = i + 1; k < Struktur.size() && !Struktur[k].Teil; ++k) {
                TGAPlanZeile z = planZeile(Struktur[k]);
                if (!gruppen.contains(z.KostSt))
                    gruppen.insert(z.KostSt, gruppen.size() + 1);
                z.GruppeAg = gruppen.value(z.KostSt);
                Plan << z;
            }
        }
    }
    // Example: a level 2 part uses centres 100 and 200, its level 1 parent uses 200. Collected
    // deepest first, 100 becomes group 1 and 200 group 2; the result is 100, 200 of the sub-part,
    // 200 of the parent. The sort must be stable so that operations equal in group and level keep
    // their structure order.
    std::stable_sort(Plan.begin(), Plan.end(), [](const TGAPlanZeile& a, const TGAPlanZeile& b) {
        if (a.GruppeAg != b.GruppeAg)
            return a.GruppeAg < b.GruppeAg;
        return a.TreeLevel > b.TreeLevel;
    });
    Nummerieren();
    return {};
}

void TGesamtArbPlan::Nummerieren()
{
    for (int i = 0; i < Plan.size(); ++i)
        Plan[i].LfdNr = i + 1;
}

bool TGesamtArbPlan::ImPlan(int Zeile) const
{
    const TGAStrukturZeile& s = Struktur.at(Zeile);
    return std::any_of(Plan.cbegin(), Plan.cend(),
                       [&](const TGAPlanZeile& p) { return p.KostSt == s.KostSt && p.TeileNr == s.TeileNr; });
}

bool TGesamtArbPlan::InStruktur(int Zeile) const
{
    const TGAPlanZeile& p = Plan.at(Zeile);
    return std::any_of(Struktur.cbegin(), Struktur.cend(), [&](const TGAStrukturZeile& s) {
        // Part rows are left out because they carry work centre -1 and would otherwise match a
        // plan row of the same part that has no work centre.
        return !s.Teil && s.KostSt == p.KostSt && s.TeileNr == p.TeileNr;
    });
}

int TGesamtArbPlan::StrukturDifferenzen() const
{
    int n = 0;
    for (int i = 0; i < Struktur.size(); ++i)
        if (!Struktur[i].Teil && !ImPlan(i))
            ++n;
    return n;
}

int TGesamtArbPlan::PlanDifferenzen() const
{
    int n = 0;
    for (int i = 0; i < Plan.size(); ++i)
        if (!InStruktur(i))
            ++n;
    return n;
}

TErgebnis<> TGesamtArbPlan::Hinzufuegen(int Zeile)
{
    if (Zeile < 0 || Zeile >= Struktur.size() || Struktur[Zeile].Teil)
        return TErgebnis<>::Abgebrochen();
    if (ImPlan(Zeile))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der gewählte Arbeitsgang ist bereits im Gesamtarbeitsplan enthalten."));
    // A plan begun by hand has no number yet, so one is fetched before planZeile copies it into
    // the row.
    if (m_planNummer <= 0) {
        const TErgebnis<int> nummer = T_dataGesamtArbPlan()._Get_GesamtArbPlan_NextNummer();
        if (!nummer)
            return nummer;
        m_planNummer = *nummer;
    }
    Plan << planZeile(Struktur[Zeile]);
    Nummerieren();
    return {};
}

int TGesamtArbPlan::AlleHinzufuegen()
{
    int n = 0;
    for (int i = 0; i < Struktur.size(); ++i)
        if (!Struktur[i].Teil && !ImPlan(i) && Hinzufuegen(i))
            ++n;
    return n;
}

void TGesamtArbPlan::Entfernen(int Zeile)
{
    if (Zeile < 0 || Zeile >= Plan.size())
        return;
    // Only stored rows need deleting later. Rows of the replaced plan are not noted, since that
    // plan is removed as a whole.
    if (Plan[Zeile].Nummer > 0 && Plan[Zeile].NummerArbeitsplan != m_ersetzterPlan)
        m_entfernt << Plan[Zeile].Nummer;
    Plan.removeAt(Zeile);
    Nummerieren();
}

int TGesamtArbPlan::AlleEntfernen()
{
    int n = 0;
    // Runs backwards because removing a row shifts the later ones: going forwards, removing row 2
    // would bring row 3 to index 2 and the loop would skip it.
    for (int i = Plan.size() - 1; i >= 0; --i)
        if (!InStruktur(i)) {
            Entfernen(i);
            ++n;
        }
    return n;
}

void TGesamtArbPlan::Verschieben(int Von, int Nach)
{
    if (Von == Nach || Von < 0 || Nach < 0 || Von >= Plan.size() || Nach >= Plan.size())
        return;
    // Nach is the index after the move: moving 0 to 2 turns A, B, C into B, C, A.
    Plan.move(Von, Nach);
    Nummerieren();
}

TErgebnis<> TGesamtArbPlan::Speichern()
{
    if (Plan.isEmpty() && m_entfernt.isEmpty() && m_ersetzterPlan <= 0)
        return {};
    for (TGAPlanZeile& z : Plan)
        z.NummerArbeitsplan = m_planNummer;
    const TErgebnis<> r = T_dataGesamtArbPlan().Plan_Schreiben(m_art, m_artikelNr, m_hauptTeileID, m_auftragNr, m_aufPos,
                                                               m_planNummer, Plan, m_entfernt, m_ersetzterPlan);
    if (!r)
        return r;
    // Cleared only after a successful write, so a failed save can be repeated with the same
    // deletions.
    m_entfernt.clear();
    m_ersetzterPlan = -1;
    return {};
}

TErgebnis<> TGesamtArbPlan::NeuErzeugen()
{
    if (const TErgebnis<> r = Erzeugen(); !r)
        return r;
    return Speichern();
}
