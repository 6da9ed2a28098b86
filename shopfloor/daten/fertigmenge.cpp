// The stock that follows a finished quantity of an operation: the finished
// part into stock, the reserved sub-parts and material (or the purchased
// part itself) out of it, as the settings of the part's kind and the work
// centre's flags say.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/daten/fertigmengenbuchung.h"
#include "platform/db/error.h"
#include "shopfloor/daten/zeithilfen.h"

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

// one movement of the finished quantity's bookings: like every movement it
// carries the value of its whole quantity (the unit value times the amount)
TLagerbewegung bewegung(const QString& art, const QString& teil, double menge, double einzelwert, int ort,
                        const TFertigmeldung& m, int personal)
{
    TLagerbewegung b;
    b.TeileArt = art;
    b.TeileNr = teil;
    b.Datum = QDateTime::currentDateTime();
    b.Menge = menge;
    b.Bemerkung = QStringLiteral("ZE");
    b.Wert = std::fabs(einzelwert * menge);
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

// the movement through the stock service in the running transaction: a
// failure of the database rolls the whole booking back
void bewegungBuchen(mv::db::Transaction* t, const TLagerbewegung& b, TFertigmengenBuchung& ergebnis)
{
    const TErgebnis<int> nr = Schnittstelle<ILagerbuchung>().Buchen_In_Transaktion(t, b);
    if (nr && *nr > 0)
        ergebnis.Bewegungen << *nr;
    else if (nr.art() == TErgebnisBasis::Rueckfrage)
        ergebnis.Rueckfragen << TLagerRueckfrage{b, nr.Meldung()};
    else if (nr.art() == TErgebnisBasis::Fehler)
        throw TErgebnisAbbruch{nr};
    else
        ergebnis.Nicht_Gebucht << nichtGebucht(b, nr);
}

const QString kUnterteile = QStringLiteral(
    "select r.RTEILEID, r.RTEILENR, r.RTEILEART, r.DRESMENGE, coalesce(sf.MENGE, 0) as STUECKMENGE from "
    "TEILEID_GET_UTEILE_RES(:T) r left outer join STUECKFERT sf on (sf.NUMMER = r.RTEILEID) where r.DRESMENGE <> 0");

const QString kTypUnbekannt = QStringLiteral("Typ des Teils ist nicht bekannt ! \r\nEs erfolgt keine Lagerbuchung.");

// how long a booking waits for another booking of the same node
constexpr int kKnotenWartenMs = 20000;

} // namespace

namespace zeiterfassung {

void knotenSperren(mv::db::Transaction* t, int TeileID)
{
    if (TeileID <= 0)
        return;
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        try {
            // a lock conflict fails at once (nowait): wait a moment, try again
            wert(t, QStringLiteral("select NUMMER from STUECKFERT where NUMMER = :T with lock"),
                 {{QStringLiteral("T"), TeileID}});
            return;
        } catch (const mv::db::Error&) {
            if (uhr.elapsed() > kKnotenWartenMs)
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                    QStringLiteral("Die Position wird gerade an einem anderen Platz gebucht.\r\nBitte versuchen Sie "
                                   "es erneut."))};
            QThread::msleep(2 + QRandomGenerator::global()->bounded(10));
        }
    }
}

TLagerbuchungsRegel lagerregelIn(mv::db::Transaction* t, int TeileID, int KostResNr, int KostenSt)
{
    TLagerbuchungsRegel regel;
    const QVariantMap teil{{QStringLiteral("T"), TeileID}};
    const QList<QVariantMap> ag = zeilenLesen(t,
                                              QStringLiteral("select FIRST_KOSTST, R_FIRST_KOSTRESNUMMER, LAST_KOSTST, "
                                                             "R_LAST_KOSTRESNUMMER from TEILEID_GET_FIRST_LAST_AG(:T)"),
                                              teil);
    const QVariantMap a = ag.value(0);
    const bool erster = istOperation(KostResNr, KostenSt, a.value(QStringLiteral("R_FIRST_KOSTRESNUMMER")).toInt(),
                                     a.value(QStringLiteral("FIRST_KOSTST")).toInt());
    const bool letzter = istOperation(KostResNr, KostenSt, a.value(QStringLiteral("R_LAST_KOSTRESNUMMER")).toInt(),
                                      a.value(QStringLiteral("LAST_KOSTST")).toInt());
    const QList<QVariantMap> kst = zeilenLesen(t,
                                               QStringLiteral("select coalesce(LAGER_ABBUCHUNG_UTEILE_MAT, 'N') as AB, "
                                                              "coalesce(LAGER_ZUBUCHUNG_FERTIGTEIL, 'N') as ZU from "
                                                              "KOSTENST where KOSTENSTNR = :K"),
                                               {{QStringLiteral("K"), KostenSt}});
    const auto flag = [&](const char* f) {
        return !kst.isEmpty() && kst.first().value(QLatin1String(f)).toString().trimmed().toUpper() == QLatin1String("J");
    };
    QString art = wert(t, QStringLiteral("select TEILEART from STUECKFERT where NUMMER = :T"), teil).toString().trimmed();
    if (art.isEmpty())
        art = QStringLiteral("B");
    const Kindregel k = regelDerArt(art);
    const QString ab = k.abbuchen.trimmed();
    const QString zu = k.zubuchen.trimmed();
    // the settings add the first and last operation; the work centre's
    // flags switch a booking on whatever they say
    if ((ab == QLatin1String(k.ersterAbbuchen) && erster) || (ab == QLatin1String(k.letzterAbbuchen) && letzter))
        regel.Abbuchen = true;
    if (flag("AB"))
        regel.Abbuchen = true;
    if (zu == QLatin1String(k.letzterZubuchen) && letzter)
        regel.Zubuchen = true;
    if (flag("ZU"))
        regel.Zubuchen = true;
    return regel;
}

TFertigmeldung fertigmeldungAus(const TZeitBuchung& f)
{
    TFertigmeldung m;
    m.ArtikelNr = f.ArtikelNr;
    m.AuftragNr = f.AuftragNr;
    m.AufPos = f.AufPos;
    m.Kostenstelle = f.Kostenstelle_Plan;
    m.TeileID = f.TeileID;
    m.PersNr = f.PersNr;
    m.KostresNr = f.KostresNr;
    m.Menge = f.Menge;
    return m;
}

TFertigmengenBuchung fertigmengeBuchenIn(mv::db::Transaction* t, const TFertigmeldung& m)
{
    TFertigmengenBuchung ergebnis;
    if (m.Menge == 0)
        return ergebnis;
    const TLagerbuchungsRegel regel = lagerregelIn(t, m.TeileID, m.KostresNr, m.Kostenstelle);
    if (!regel.irgendeine())
        return ergebnis;
    // the claim: the node's row is ours up to the commit, so what was
    // booked in before is read after every other booking of it has ended
    knotenSperren(t, m.TeileID);
    QString art;
    double bedarf = 0;
    {
        const QList<QVariantMap> k =
            zeilenLesen(t,
                        QStringLiteral("select coalesce(TEILEART, '') as ART, coalesce(BEDARF, 0) as BEDARF from "
                                       "STUECKFERT where NUMMER = :T"),
                        {{QStringLiteral("T"), m.TeileID}});
        if (!k.isEmpty()) {
            art = k.first().value(QStringLiteral("ART")).toString().trimmed();
            bedarf = k.first().value(QStringLiteral("BEDARF")).toDouble();
        }
    }
    if (art.isEmpty()) {
        ergebnis.Nicht_Gebucht << kTypUnbekannt;
        return ergebnis;
    }
    const auto lagermenge = [&](const QString& artikel) {
        return wert(t, QStringLiteral("select RLAGERMENGE from TEIL_GET_AUFTRAG_LAGERMENGE('A', :NR, :A, :P)"),
                    {{QStringLiteral("NR"), artikel}, {QStringLiteral("A"), m.AuftragNr}, {QStringLiteral("P"), m.AufPos}})
            .toDouble();
    };
    const double gebucht = regel.Zubuchen ? lagermenge(m.ArtikelNr) : 0;

    // the quantity: at most the open demand, unless the reported quantity
    // counts ("Istmenge"), which is still cut at the demand once something
    // was booked in
    double menge = 0;
    if (!istmenge()) {
        menge = std::min(m.Menge, std::max(0.0, bedarf - gebucht));
    } else {
        menge = m.Menge;
        if (regel.Zubuchen && gebucht > 0 && m.Menge + gebucht >= bedarf)
            menge = bedarf - gebucht;
        menge = std::max(0.0, menge);
    }
    if (menge == 0)
        return ergebnis;

    const double einzelwert = artikelEinzelwert(t, m.ArtikelNr, menge);
    QList<QVariantMap> unterteile;
    if (regel.Abbuchen && art != QLatin1String("K"))
        unterteile = zeilenLesen(t, kUnterteile, {{QStringLiteral("T"), m.TeileID}});
    const QVariantMap oben = zeilenLesen(t,
                                         QStringLiteral("select ROBERTEILEID, ROBERTEILENR, ROBERTEILBEDARF from "
                                                        "TEILEID_GET_OBERTEIL(:T)"),
                                         {{QStringLiteral("T"), m.TeileID}})
                                 .value(0);
    const int oberteil = oben.value(QStringLiteral("ROBERTEILEID")).toInt();
    const QString oberteilNr = oben.value(QStringLiteral("ROBERTEILENR")).toString().trimmed();
    const double oberteilBedarf = oben.value(QStringLiteral("ROBERTEILBEDARF")).toDouble();
    bool oberteilOhneArbeitsgang = false;
    double oberteilOffen = 0;
    double oberteilWert = 0;
    if (oberteil > 0) {
        oberteilOhneArbeitsgang = wert(t, QStringLiteral("select LAST_KOSTST from TEILEID_GET_LAST_AG(:T)"),
                                       {{QStringLiteral("T"), oberteil}})
                                      .toInt()
                                  == 0;
        if (oberteilOhneArbeitsgang && regel.Zubuchen) {
            // the parent's demand is claimed as well
            knotenSperren(t, oberteil);
            oberteilOffen = std::max(0.0, oberteilBedarf - lagermenge(oberteilNr));
            oberteilWert = artikelEinzelwert(t, oberteilNr, oberteilOffen);
        }
    }

    // the finished part in
    if (regel.Zubuchen)
        bewegungBuchen(t, bewegung(QStringLiteral("A"), m.ArtikelNr, menge, einzelwert, m.LagerortNr, m, m.PersNr),
                       ergebnis);
    // what was reserved for it out
    const auto reservierungenAbbuchen = [&](const QList<QVariantMap>& zeilen, double fertig) {
        for (const QVariantMap& u : zeilen) {
            const int teileId = u.value(QStringLiteral("RTEILEID")).toInt();
            const QString nr = u.value(QStringLiteral("RTEILENR")).toString().trimmed();
            const QString uart = u.value(QStringLiteral("RTEILEART")).toString().trimmed();
            const double reserviert = u.value(QStringLiteral("DRESMENGE")).toDouble();
            const double benoetigt = u.value(QStringLiteral("STUECKMENGE")).toDouble() * fertig;
            const double rest = istmenge() && reserviert - benoetigt >= 0 ? reserviert - benoetigt : 0;
            const double ab = istmenge() ? benoetigt : reserviert;
            const QString lagerart = uart == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
            wert(t, QStringLiteral("select RRESMENGE from TEIL_SET_RESMENGE(:T, :M)"),
                 {{QStringLiteral("T"), teileId}, {QStringLiteral("M"), rest}});
            const double wertJe =
                lagerart == QLatin1String("M") ? materialEinzelwert(t, nr.toInt()) : artikelEinzelwert(t, nr, ab);
            const int ort = wert(t, QStringLiteral("select NUMMER from LAG_LAGERORTNR(:KZ, :NR)"),
                                 {{QStringLiteral("KZ"), lagerart}, {QStringLiteral("NR"), nr}})
                                .toInt();
            bewegungBuchen(t, bewegung(lagerart, nr, -ab, wertJe, ort, m, 0), ergebnis);
        }
    };
    if (regel.Abbuchen) {
        if (art == QLatin1String("K")) {
            // the purchased part itself is consumed, its reservation done
            bewegungBuchen(t, bewegung(QStringLiteral("A"), m.ArtikelNr, -menge, einzelwert, m.LagerortNr, m, m.PersNr),
                           ergebnis);
            wert(t, QStringLiteral("select RRESMENGE from TEIL_SET_RESMENGE(:T, 0)"), {{QStringLiteral("T"), m.TeileID}});
        } else {
            reservierungenAbbuchen(unterteile, menge);
        }
    }

    // a parent without operations of its own is finished with its child:
    // it receives its open demand (never more than its demand over all
    // bookings), valued at its own cost, and its reservations are consumed
    if (oberteil > 0 && oberteilOhneArbeitsgang) {
        if (regel.Zubuchen && oberteilOffen > 0)
            bewegungBuchen(
                t, bewegung(QStringLiteral("A"), oberteilNr, oberteilOffen, oberteilWert, m.LagerortNr, m, m.PersNr),
                ergebnis);
        if (regel.Abbuchen)
            reservierungenAbbuchen(zeilenLesen(t, kUnterteile, {{QStringLiteral("T"), oberteil}}), menge);
    }
    return ergebnis;
}

} // namespace zeiterfassung

TErgebnis<TLagerbuchungsRegel> T_data_Zeit::Lagerbuchungen_Ermitteln(int TeileID, int KostResNr, int KostenSt)
{
    TLagerbuchungsRegel regel;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Ermitteln der Lagerbuchungen des Arbeitsganges."),
        [&] { regel = lagerregelIn(ta_View, TeileID, KostResNr, KostenSt); }, TransaktionsEnde::Festschreiben,
        TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return regel;
}

TErgebnis<TFertigmengenBuchung> T_data_Zeit::Fertigmenge_Lager_Buchen(const TFertigmeldung& m)
{
    TFertigmengenBuchung ergebnis;
    if (m.Menge == 0)
        return ergebnis;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Buchen der Fertigmenge."), [&] { ergebnis = fertigmengeBuchenIn(ta_Exec, m); },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // on its own, a part of no known kind is refused as a whole
    if (ergebnis.Bewegungen.isEmpty() && ergebnis.Nicht_Gebucht == QStringList{kTypUnbekannt})
        return TErgebnis<>::Abgelehnt(kTypUnbekannt);
    return ergebnis;
}

TErgebnis<int> T_data_Zeit::Lagerbewegung_Bestaetigen(const TLagerbewegung& Bewegung)
{
    TLagerbewegung b = Bewegung;
    b.NegativBestaetigt = true;
    return Schnittstelle<ILagerbuchung>().Buchen(nullptr, b);
}

namespace {

// the answer by name: the movements, those not booked (questions included:
// callers by name do not answer them) and the error
QVariantMap lagerAntwort(const TErgebnis<TFertigmengenBuchung>& r)
{
    QVariantList bewegungen;
    QStringList nicht;
    if (r) {
        for (int nr : r->Bewegungen)
            bewegungen << nr;
        nicht = r->Nicht_Gebucht;
        for (const TLagerRueckfrage& f : r->Rueckfragen)
            nicht << QStringLiteral("%1 %2: nicht gebucht").arg(f.Bewegung.TeileNr).arg(f.Bewegung.Menge);
    }
    return {{QStringLiteral("Bewegungen"), bewegungen},
            {QStringLiteral("Nicht_Gebucht"), nicht},
            {QStringLiteral("Fehler"), r ? QString() : r.Meldung()}};
}

} // namespace

QVariantMap T_data_Zeit::_Fertigmenge_Lager_Buchen(const QVariantMap& Werte)
{
    return lagerAntwort(Fertigmenge_Lager_Buchen(TFertigmeldung::ausWerten(Werte)));
}

QVariantMap T_data_Zeit::_Zeit_Und_Fertigmenge_Verbuchen(const QVariantMap& Werte)
{
    return lagerAntwort(Zeit_Und_Fertigmenge_Verbuchen(TZeitBuchung::ausWerten(Werte),
                                                      Werte.value(QStringLiteral("LagerortNr")).toInt()));
}

bool T_data_Zeit::_Lagerbuchungen_Ermitteln(int TeileID, int KostResNr, int KostenSt)
{
    const TErgebnis<TLagerbuchungsRegel> r = Lagerbuchungen_Ermitteln(TeileID, KostResNr, KostenSt);
    return r && r->irgendeine();
}
