// The call-off analysis and the automatic order adjustment.
#include "interfaces/vda/daten/abrufabgleich.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "articles/daten/dataartikel.h"
#include "core/schnittstellen/forecast.h"
#include "core/schnittstellen/schnittstellen.h"
#include "orders/daten/dataauftrag.h"
#include "platform/text/format.h"

namespace {

// Turns a paired call-off into a list of order changes and carries them out. _Analyse compares the
// schedule lines in Abrufe with the order positions in Positionen through their shared DeckungNr,
// pairs up what is left and records the differences through _Massnahme_Erfassen. _Abgleich then
// works through Massnahmen, changes quantity and date of the orders, hands new orders to the
// installed function and writes a forecast measure for the changes made. The coverage numbers and
// PaarZaehler have to be set before _Analyse, and _Analyse has to run before _Abgleich.
QString mengeText(double m)
{
    return mv::text::formatFloat(QStringLiteral("0.###"), m);
}

QString datumText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// the forecast measure of a change carried out, open
TErgebnis<> massnahmeSchreiben(const TAbruf_Massnahme& m)
{
    // The row is written as it stands: in a pure quantity change both dates are invalid and go out
    // as empty texts.
    return Schnittstelle<IForecast>().Massnahme_Eintragen({m.Nummer513Ar, m.AuftragNr, m.AufPos, QStringLiteral("N"), m.Typ,
                                                    mengeText(m.MengeNeu), mengeText(m.MengeAlt),
                                                    datumText(m.TerminNeu), datumText(m.TerminAlt)});
}

} // namespace

// Changes of one position are collected in one row: a date change followed by a quantity change
// ends as type 2 with the text "Termin. Menge.". A new order has no order number yet, so type 1
// gets a row of its own each time.
void TEDI_VDA_Abgleich::_Massnahme_Erfassen(int AuftragNr, int AufPos, const QString& Text, double MengeNeu,
                                            double MengeAlt, const QDate& TerminNeu, const QDate& TerminAlt, int Typ,
                                            int Nummer513Ar)
{
    TAbruf_Massnahme* m = nullptr;
    if (Typ != 1)
        for (TAbruf_Massnahme& r : Massnahmen)
            if (r.Typ != 1 && r.AuftragNr == AuftragNr && r.AufPos == AufPos) {
                m = &r;
                m->Verarbeiten = QStringLiteral("N");
            }
    if (!m) {
        Massnahmen.append(TAbruf_Massnahme());
        m = &Massnahmen.last();
        m->Typ = Typ;
        if (Typ != 1) {
            m->AuftragNr = AuftragNr;
            m->AufPos = AufPos;
        }
    }
    if (Typ == 1) {
        m->AuftragNeu = true;
        m->TerminNeu = TerminNeu;
        m->MengeNeu = MengeNeu;
    } else if (Typ == 3) {
        m->Menge = true;
        m->MengeAlt = MengeAlt;
        m->MengeNeu = MengeNeu;
    } else if (Typ == 4) {
        m->Termin = true;
        m->TerminAlt = TerminAlt;
        m->TerminNeu = TerminNeu;
    }
    if (m->Menge && m->Termin)
        m->Typ = 2;
    m->Text = (m->Text + QLatin1Char(' ') + Text).trimmed();
    m->Nummer513Ar = Nummer513Ar;
}

void TEDI_VDA_Abgleich::_Analyse()
{
    // Only the measures are reset. The pairs made below stay in the lists with status 12, so a
    // second run on the same lists would not list them again.
    Massnahmen.clear();
    const auto zeileZu = [this](int deckung) -> TAbruf_Zeile* {
        for (TAbruf_Zeile& z : Abrufe)
            if (z.DeckungNr == deckung)
                return &z;
        return nullptr;
    };
    // quantity shortfalls of paired positions
    for (TAbruf_Position& p : Positionen) {
        if (p.SatzArt != QLatin1String("A") || p.DeckungNr <= 0 || p.Status == 12)
            continue;
        TAbruf_Zeile* z = zeileZu(p.DeckungNr);
        if (!z || z->Menge == p.BMenge)
            continue;
        p.Status = 13;
        z->Status = 13;
        _Massnahme_Erfassen(p.AuftragNr, p.AufPos, QStringLiteral("Menge."), z->Menge, p.BMenge, QDate(), QDate(), 3,
                            z->Nummer);
    }
    // the lines no position covers
    QList<TAbruf_Zeile*> offen;
    // The pointers go into Abrufe, which must not grow or shrink while offen is in use.
    for (TAbruf_Zeile& z : Abrufe)
        if (z.DeckungNr == 0)
            offen << &z;
    // an unpaired position moves to the nearest open line (a line before
    // it counts half a day more than one after it)
    for (TAbruf_Position& p : Positionen) {
        if (offen.isEmpty())
            break;
        if (p.SatzArt != QLatin1String("A") || p.DeckungNr != 0)
            continue;
        // For a position on the 10th, a line on the 8th scores 2.5 and one on the 12th scores 2,
        // so the later line wins; one on the 9th scores 1.5 and beats both.
        const auto bewertung = [&p](const TAbruf_Zeile* z) {
            const double tage = double(z->Datum.daysTo(p.Termin));
            return std::abs(tage) + (tage > 0 ? 0.5 : 0);
        };
        std::stable_sort(offen.begin(), offen.end(),
                         [&](const TAbruf_Zeile* a, const TAbruf_Zeile* b) { return bewertung(a) < bewertung(b); });
        // Taking the line out of offen keeps it from covering a second position; positions earlier
        // in the list choose first.
        TAbruf_Zeile* z = offen.takeFirst();
        ++PaarZaehler;
        p.DeckungNr = PaarZaehler;
        p.Status = 12;
        z->DeckungNr = PaarZaehler;
        z->Status = 12;
        _Massnahme_Erfassen(p.AuftragNr, p.AufPos, QStringLiteral("Termin."), 0, 0, z->Datum, p.Termin, 4, z->Nummer);
        if (z->Menge != p.BMenge)
            _Massnahme_Erfassen(p.AuftragNr, p.AufPos, QStringLiteral("Menge."), z->Menge, p.BMenge, QDate(), QDate(), 3,
                                z->Nummer);
    }
    // new orders for the lines still uncovered
    for (const TAbruf_Zeile& z : Abrufe)
        if (z.SatzArt == QLatin1String("A") && z.DeckungNr == 0 && z.Menge > 0)
            _Massnahme_Erfassen(0, 0, QStringLiteral("Neuer Auftrag."), z.Menge, 0, z.Datum, QDate(), 1, z.Nummer);
}

int TEDI_VDA_Abgleich::_Abgleich(T_dataAuftrag& Auftraege, T_dataArtikel& Artikel)
{
    int erledigt = 0;
    Preisfehler.clear();
    Massnahmefehler.clear();
    for (TAbruf_Massnahme& m : Massnahmen) {
        if (m.Typ == 1) {
            if (m.MengeNeu > 0 || !NurMitMenge) {
                if (Auftrag_Erzeugen && Auftrag_Erzeugen(m.MengeNeu, m.TerminNeu, m.Nummer513Ar))
                    ++erledigt;
            } else {
                m.Erledigt = true;
            }
            continue;
        }
        const auto p = std::find_if(Positionen.begin(), Positionen.end(), [&m](const TAbruf_Position& x) {
            return x.AuftragNr == m.AuftragNr && x.AufPos == m.AufPos;
        });
        if (p == Positionen.end())
            continue;
        bool getan = false;
        if (m.Menge) {
            int preissatz = 0;
            QString skonto, info;
            double rabatt = 0, preismenge = 0, preis = 0;
            // The price is asked for the new quantity but at the position's present date, even
            // when the same row also moves the date.
            const TErgebnis<> gelesen = Artikel._Art_Get_VkPreis(p->ArtikelNr, p->KundenNr, preissatz, skonto, info,
                                                                  rabatt, preismenge, preis,
                                                                  QDateTime(p->Termin, QTime(0, 0)), m.MengeNeu);
            if (!gelesen)
                Preisfehler << gelesen;
            // no price row found: no value is worked out, the row stays not done
            if (gelesen && preissatz > 0
                && Auftraege._AufPos_Menge_Aendern(m.AuftragNr, m.AufPos, preissatz, skonto, rabatt, m.MengeNeu, preismenge,
                                                   preis)) {
                m.Erledigt = getan = true;
                // The order is already changed at this point, so a forecast measure that fails is
                // only noted and the row stays done.
                if (const TErgebnis<> r = massnahmeSchreiben(m); !r)
                    Massnahmefehler << r;
            }
        }
        // The date is handled apart from the quantity: a type 2 row whose price lookup failed can
        // still get its new date and count as done.
        if (m.Termin) {
            QDate intern;
            // The first call works out the internal date that the second one stores, so the order
            // of the two conditions matters.
            if (Auftraege._AufPos_InternerTermin_Berechnen(datumText(m.TerminNeu), QString(), m.TerminNeu,
                                                           p->InternerTermin, p->Preisart, p->ArtikelNr,
                                                           p->Versandtermin, intern)
                && Auftraege._AufPos_Termin_Aendern(m.AuftragNr, m.AufPos, intern, m.TerminNeu)) {
                m.Erledigt = getan = true;
                if (const TErgebnis<> r = massnahmeSchreiben(m); !r)
                    Massnahmefehler << r;
            }
        }
        if (getan)
            ++erledigt;
    }
    return erledigt;
}
