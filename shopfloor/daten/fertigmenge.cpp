// The stock that follows a finished quantity of an operation: the finished
// part into stock, the reserved sub-parts and material (or the purchased
// part itself) out of it, as the settings of the part's kind and the work
// centre's flags say.
#include <algorithm>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/daten/zeithilfen.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;
using namespace zeiterfassung;

namespace {

// the settings of one part kind: consumption, adding and the values of the
// first and last operation
struct Kindregel {
    QString abbuchen;
    QString zubuchen;
    const char* ersterAbbuchen;
    const char* letzterAbbuchen;
    const char* letzterZubuchen;
};

Kindregel regelDerArt(const QString& art)
{
    const T_dataGlobal* g = _dataGlobal;
    if (art == QLatin1String("E"))
        return {g ? g->DISPO_ET_LAGER_MAT_ABBUCH : QString(), g ? g->DISPO_ET_LAGER_FT_ZUBUCH : QString(),
                "Erster AG res Mat abbuchen", "Letzter AG res Mat abbuchen", "Letzter AG zubuchen"};
    if (art == QLatin1String("K"))
        return {g ? g->DISPO_KT_LAGER_KT_ABBUCH : QString(), g ? g->DISPO_KT_LAGER_FT_ZUBUCH : QString(),
                "Erster AG res KT abbuchen", "Letzter AG res KT abbuchen", "Letzter AG zubuchen"};
    return {g ? g->DISPO_BG_LAGER_UT_ABBUCH : QString(), g ? g->DISPO_BG_LAGER_FT_ZUBUCH : QString(), "erster AG",
            "letzter AG", "letzter AG"};
}

bool istmenge()
{
    return _dataGlobal && _dataGlobal->FERTIGMENGE_LAGER_BUCHEN.trimmed() == QLatin1String("Istmenge");
}

// whether the operation (by number when above 0, else by work centre) is
// the node's first or last one
bool istOperation(int KostResNr, int KostenSt, int kostresnummer, int kostst)
{
    if (KostResNr > 0)
        return kostresnummer == KostResNr;
    return kostst == KostenSt;
}

// one movement of the finished quantity's bookings, at a unit value
TLagerbewegung bewegung(const QString& art, const QString& teil, double menge, double einzelwert, int ort,
                        const TFertigmeldung& m, int personal)
{
    TLagerbewegung b;
    b.TeileArt = art;
    b.TeileNr = teil;
    b.Datum = QDateTime::currentDateTime();
    b.Menge = menge;
    b.Bemerkung = QStringLiteral("ZE");
    b.Wert = einzelwert;
    b.LagerortNr = ort;
    b.Buchungsgrund = 1;
    b.BelegNr = m.AuftragNr;
    b.BelegPos = m.AufPos;
    b.BelegArt = QStringLiteral("K");
    b.Benutzer = Anmeldename;
    b.PersonalNr = personal;
    b.Bewertung_Grad = 100;
    // refusals come back to the caller instead of a box
    b.Meldung = false;
    return b;
}

// the unit value of an article: material and production cost of the
// quantity, per unit
double artikelEinzelwert(mv::db::Transaction* t, const QString& artikel, double menge)
{
    if (menge == 0)
        return 0;
    const QVariantMap w{{QStringLiteral("NR"), artikel}, {QStringLiteral("M"), menge}};
    const double material =
        wert(t, QStringLiteral("select coalesce(WERT, 0) from ART_GET_MATERIALKOSTEN(:NR, :M)"), w).toDouble();
    const double fertigung =
        wert(t, QStringLiteral("select coalesce(WERT, 0) from ART_GET_FERTKOSTEN(:NR, :M)"), w).toDouble();
    return (material + fertigung) / menge;
}

// the unit value of a material: one part per format at its calculated
// purchase price
double materialEinzelwert(mv::db::Transaction* t, int materialNr)
{
    return wert(t, QStringLiteral("select coalesce(WERT, 0) from MAT_GET_MATERIALWERT(:NR, 1, 0)"),
                {{QStringLiteral("NR"), materialNr}})
        .toDouble();
}

// the line of a movement the stock service did not book
QString nichtGebucht(const TLagerbewegung& b, const TErgebnis<int>& antwort)
{
    QString grund = QStringLiteral("nicht gebucht");
    if (antwort.art() == TErgebnisBasis::Fehler)
        grund = QStringLiteral("Fehler der Lagerbuchung");
    else if (!antwort && !antwort.Meldung().isEmpty())
        grund = antwort.Meldung().simplified();
    return QStringLiteral("%1 %2: %3").arg(b.TeileNr).arg(b.Menge).arg(grund);
}

} // namespace

TErgebnis<TLagerbuchungsRegel> T_data_Zeit::Lagerbuchungen_Ermitteln(int TeileID, int KostResNr, int KostenSt)
{
    TLagerbuchungsRegel regel;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Ermitteln der Lagerbuchungen des Arbeitsganges."),
        [&] {
            const QVariantMap teil{{QStringLiteral("T"), TeileID}};
            auto ag = abfrage(ta_View,
                              QStringLiteral("select FIRST_KOSTST, R_FIRST_KOSTRESNUMMER, LAST_KOSTST, "
                                             "R_LAST_KOSTRESNUMMER from TEILEID_GET_FIRST_LAST_AG(:T)"),
                              teil);
            ag->open();
            const bool erster = istOperation(KostResNr, KostenSt, ag->field(1).asInteger(), ag->field(0).asInteger());
            const bool letzter = istOperation(KostResNr, KostenSt, ag->field(3).asInteger(), ag->field(2).asInteger());
            ag->close();
            auto kst = abfrage(ta_View,
                               QStringLiteral("select coalesce(LAGER_ABBUCHUNG_UTEILE_MAT, 'N'), "
                                              "coalesce(LAGER_ZUBUCHUNG_FERTIGTEIL, 'N') from KOSTENST where "
                                              "KOSTENSTNR = :K"),
                               {{QStringLiteral("K"), KostenSt}});
            kst->open();
            const bool kstAbbuchen = !kst->eof() && kst->field(0).asString().trimmed().toUpper() == QLatin1String("J");
            const bool kstZubuchen = !kst->eof() && kst->field(1).asString().trimmed().toUpper() == QLatin1String("J");
            kst->close();
            QString art =
                wert(ta_View, QStringLiteral("select TEILEART from STUECKFERT where NUMMER = :T"), teil).toString().trimmed();
            if (art.isEmpty())
                art = QStringLiteral("B");
            const Kindregel k = regelDerArt(art);
            const QString ab = k.abbuchen.trimmed();
            const QString zu = k.zubuchen.trimmed();
            // the settings add the first and last operation; the work
            // centre's flags switch a booking on whatever they say
            if (ab == QLatin1String("nichts"))
                regel.Abbuchen = false;
            if ((ab == QLatin1String(k.ersterAbbuchen) && erster) || (ab == QLatin1String(k.letzterAbbuchen) && letzter))
                regel.Abbuchen = true;
            if (kstAbbuchen)
                regel.Abbuchen = true;
            if (zu == QLatin1String("nichts"))
                regel.Zubuchen = false;
            if (zu == QLatin1String(k.letzterZubuchen) && letzter)
                regel.Zubuchen = true;
            if (kstZubuchen)
                regel.Zubuchen = true;
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return regel;
}

TErgebnis<TFertigmengenBuchung> T_data_Zeit::Fertigmenge_Lager_Buchen(const TFertigmeldung& m)
{
    TFertigmengenBuchung ergebnis;
    if (m.Menge == 0)
        return ergebnis;
    const TErgebnis<TLagerbuchungsRegel> regel = Lagerbuchungen_Ermitteln(m.TeileID, m.KostresNr, m.Kostenstelle);
    if (!regel)
        return regel;
    if (!regel->irgendeine())
        return ergebnis;
    if (!_dataLager)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Lagerbuchung ist ") + QStringLiteral("noch nicht verfügbar")
                                      + QLatin1Char('.'));
    const QString meldung = QStringLiteral("Problem beim Buchen der Fertigmenge.");
    // a movement the settings warn about waits for the user's answer (the
    // window asks); refusals and failures are listed with their text
    const auto buchen = [&](const TLagerbewegung& b) {
        const TErgebnis<int> nr = _dataLager->_Lagerbuchung(nullptr, b);
        if (nr && *nr > 0)
            ergebnis.Bewegungen << *nr;
        else if (nr.art() == TErgebnisBasis::Rueckfrage)
            ergebnis.Rueckfragen << TLagerRueckfrage{b, nr.Meldung()};
        else
            ergebnis.Nicht_Gebucht << nichtGebucht(b, nr);
    };
    // the part's kind, demand and what was booked in for the position
    QString art;
    double bedarf = 0;
    double gebucht = 0;
    TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, meldung,
        [&] {
            auto q = abfrage(ta_View,
                             QStringLiteral("select coalesce(TEILEART, ''), coalesce(BEDARF, 0) from STUECKFERT where "
                                            "NUMMER = :T"),
                             {{QStringLiteral("T"), m.TeileID}});
            q->open();
            if (!q->eof()) {
                art = q->field(0).asString().trimmed();
                bedarf = q->field(1).asDouble();
            }
            q->close();
            if (regel->Zubuchen)
                gebucht = wert(ta_View,
                               QStringLiteral("select RLAGERMENGE from TEIL_GET_AUFTRAG_LAGERMENGE('A', :NR, :A, :P)"),
                               {{QStringLiteral("NR"), m.ArtikelNr},
                                {QStringLiteral("A"), m.AuftragNr},
                                {QStringLiteral("P"), m.AufPos}})
                              .toDouble();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    if (art.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Typ des Teils ist nicht bekannt ! \r\nEs erfolgt keine Lagerbuchung."));

    // the quantity: at most the open demand, unless the reported quantity
    // counts ("Istmenge"), which is still cut at the demand once something
    // was booked in
    double menge = 0;
    if (!istmenge()) {
        menge = std::min(m.Menge, std::max(0.0, bedarf - gebucht));
    } else {
        menge = m.Menge;
        if (regel->Zubuchen && gebucht > 0 && m.Menge + gebucht >= bedarf)
            menge = bedarf - gebucht;
        menge = std::max(0.0, menge);
    }
    if (menge == 0)
        return ergebnis;

    double einzelwert = 0;
    QList<QVariantMap> unterteile;
    int oberteil = 0;
    QString oberteilNr;
    double oberteilBedarf = 0;
    double oberteilOffen = 0;
    double oberteilWert = 0;
    bool oberteilOhneArbeitsgang = false;
    r = _Transaktion_Ausfuehren(
        ta_View, meldung,
        [&] {
            einzelwert = artikelEinzelwert(ta_View, m.ArtikelNr, menge);
            if (regel->Abbuchen && art != QLatin1String("K"))
                unterteile = zeilenLesen(ta_View,
                                         QStringLiteral("select r.RTEILEID, r.RTEILENR, r.RTEILEART, r.DRESMENGE, "
                                                        "coalesce(sf.MENGE, 0) as STUECKMENGE from "
                                                        "TEILEID_GET_UTEILE_RES(:T) r left outer join STUECKFERT sf on "
                                                        "(sf.NUMMER = r.RTEILEID) where r.DRESMENGE <> 0"),
                                         {{QStringLiteral("T"), m.TeileID}});
            auto q = abfrage(ta_View,
                             QStringLiteral("select ROBERTEILEID, ROBERTEILENR, ROBERTEILBEDARF from "
                                            "TEILEID_GET_OBERTEIL(:T)"),
                             {{QStringLiteral("T"), m.TeileID}});
            q->open();
            oberteil = q->field(0).asInteger();
            oberteilNr = q->field(1).asString().trimmed();
            oberteilBedarf = q->field(2).asDouble();
            q->close();
            if (oberteil > 0) {
                oberteilOhneArbeitsgang = wert(ta_View, QStringLiteral("select LAST_KOSTST from TEILEID_GET_LAST_AG(:T)"),
                                               {{QStringLiteral("T"), oberteil}})
                                              .toInt()
                                          == 0;
                if (oberteilOhneArbeitsgang && regel->Zubuchen) {
                    const double oberteilGebucht =
                        wert(ta_View,
                             QStringLiteral("select RLAGERMENGE from TEIL_GET_AUFTRAG_LAGERMENGE('A', :NR, :A, :P)"),
                             {{QStringLiteral("NR"), oberteilNr},
                              {QStringLiteral("A"), m.AuftragNr},
                              {QStringLiteral("P"), m.AufPos}})
                            .toDouble();
                    oberteilOffen = std::max(0.0, oberteilBedarf - oberteilGebucht);
                    oberteilWert = artikelEinzelwert(ta_View, oberteilNr, oberteilOffen);
                }
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;

    // the finished part in
    if (regel->Zubuchen)
        buchen(bewegung(QStringLiteral("A"), m.ArtikelNr, menge, einzelwert, m.LagerortNr, m, m.PersNr));
    // what was reserved for it out
    const auto reservierungenAbbuchen = [&](const QList<QVariantMap>& zeilen, double fertig) -> TErgebnis<> {
        for (const QVariantMap& u : zeilen) {
            const int teileId = u.value(QStringLiteral("RTEILEID")).toInt();
            const QString nr = u.value(QStringLiteral("RTEILENR")).toString().trimmed();
            const QString uart = u.value(QStringLiteral("RTEILEART")).toString().trimmed();
            const double reserviert = u.value(QStringLiteral("DRESMENGE")).toDouble();
            const double benoetigt = u.value(QStringLiteral("STUECKMENGE")).toDouble() * fertig;
            const double rest = istmenge() && reserviert - benoetigt >= 0 ? reserviert - benoetigt : 0;
            const double ab = istmenge() ? benoetigt : reserviert;
            const QString lagerart = uart == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
            double wertJe = 0;
            int ort = 0;
            TErgebnis<> s = _Transaktion_Ausfuehren(
                ta_Exec, meldung,
                [&] {
                    wert(ta_Exec, QStringLiteral("select RRESMENGE from TEIL_SET_RESMENGE(:T, :M)"),
                         {{QStringLiteral("T"), teileId}, {QStringLiteral("M"), rest}});
                    if (lagerart == QLatin1String("M"))
                        wertJe = materialEinzelwert(ta_Exec, nr.toInt());
                    else
                        wertJe = artikelEinzelwert(ta_Exec, nr, ab);
                    ort = wert(ta_Exec, QStringLiteral("select NUMMER from LAG_LAGERORTNR(:KZ, :NR)"),
                               {{QStringLiteral("KZ"), lagerart}, {QStringLiteral("NR"), nr}})
                              .toInt();
                },
                TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
            if (!s)
                return s;
            buchen(bewegung(lagerart, nr, -ab, wertJe, ort, m, 0));
        }
        return {};
    };
    if (regel->Abbuchen) {
        if (art == QLatin1String("K")) {
            // the purchased part itself is consumed, its reservation done
            buchen(bewegung(QStringLiteral("A"), m.ArtikelNr, -menge, einzelwert, m.LagerortNr, m, m.PersNr));
            r = _Transaktion_Ausfuehren(
                ta_Exec, meldung,
                [&] {
                    wert(ta_Exec, QStringLiteral("select RRESMENGE from TEIL_SET_RESMENGE(:T, 0)"),
                         {{QStringLiteral("T"), m.TeileID}});
                },
                TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
            if (!r)
                return r;
        } else if (const TErgebnis<> s = reservierungenAbbuchen(unterteile, menge); !s) {
            return s;
        }
    }

    // a parent without operations of its own is finished with its child:
    // it receives its open demand (never more than its demand over all
    // bookings), valued at its own cost, and its reservations are consumed
    if (oberteil > 0 && oberteilOhneArbeitsgang) {
        if (regel->Zubuchen && oberteilOffen > 0)
            buchen(bewegung(QStringLiteral("A"), oberteilNr, oberteilOffen, oberteilWert, m.LagerortNr, m, m.PersNr));
        if (regel->Abbuchen) {
            QList<QVariantMap> zeilen;
            r = _Transaktion_Ausfuehren(
                ta_View, meldung,
                [&] {
                    zeilen = zeilenLesen(ta_View,
                                         QStringLiteral("select r.RTEILEID, r.RTEILENR, r.RTEILEART, r.DRESMENGE, "
                                                        "coalesce(sf.MENGE, 0) as STUECKMENGE from "
                                                        "TEILEID_GET_UTEILE_RES(:T) r left outer join STUECKFERT sf on "
                                                        "(sf.NUMMER = r.RTEILEID) where r.DRESMENGE <> 0"),
                                         {{QStringLiteral("T"), oberteil}});
                },
                TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
            if (!r)
                return r;
            if (const TErgebnis<> s = reservierungenAbbuchen(zeilen, menge); !s)
                return s;
        }
    }
    return ergebnis;
}

TErgebnis<int> T_data_Zeit::Lagerbewegung_Bestaetigen(const TLagerbewegung& Bewegung)
{
    if (!_dataLager)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Lagerbuchung ist ") + QStringLiteral("noch nicht verfügbar")
                                      + QLatin1Char('.'));
    TLagerbewegung b = Bewegung;
    b.NegativBestaetigt = true;
    return _dataLager->_Lagerbuchung(nullptr, b);
}

QVariantMap T_data_Zeit::_Fertigmenge_Lager_Buchen(const QVariantMap& Werte)
{
    const TErgebnis<TFertigmengenBuchung> r = Fertigmenge_Lager_Buchen(TFertigmeldung::ausWerten(Werte));
    QVariantList bewegungen;
    QStringList nicht;
    if (r) {
        for (int nr : r->Bewegungen)
            bewegungen << nr;
        nicht = r->Nicht_Gebucht;
        // callers by name do not answer questions: those movements stay unbooked
        for (const TLagerRueckfrage& f : r->Rueckfragen)
            nicht << QStringLiteral("%1 %2: nicht gebucht").arg(f.Bewegung.TeileNr).arg(f.Bewegung.Menge);
    }
    return {{QStringLiteral("Bewegungen"), bewegungen},
            {QStringLiteral("Nicht_Gebucht"), nicht},
            {QStringLiteral("Fehler"), r ? QString() : r.Meldung()}};
}

bool T_data_Zeit::_Lagerbuchungen_Ermitteln(int TeileID, int KostResNr, int KostenSt)
{
    const TErgebnis<TLagerbuchungsRegel> r = Lagerbuchungen_Ermitteln(TeileID, KostResNr, KostenSt);
    return r && r->irgendeine();
}
