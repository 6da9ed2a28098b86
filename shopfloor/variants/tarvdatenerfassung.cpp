// The bookings of the Tarv data entry.
#include "shopfloor/variants/tarvdatenerfassung.h"

#include <cmath>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "shopfloor/daten/zeithilfen.h"
#include "shopfloor/variants/datazeittarv.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;
using namespace zeiterfassung;

TTarvDatenerfassung::TTarvDatenerfassung(T_dataZeitTarv* Daten) : m_daten(Daten) {}

TErgebnis<int> TTarvDatenerfassung::Lauf()
{
    if (m_lauf > 0)
        return m_lauf;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        m_daten->ta_Exec, QStringLiteral("Problem beim Beginnen der Datenerfassung."),
        [&] {
            m_lauf = wert(m_daten->ta_Exec, QStringLiteral("select gen_id(GEN_ERFASSUNGSLAUF, 1) from RDB$DATABASE"))
                         .toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return m_lauf;
}

double TTarvDatenerfassung::Zeitanteil(double Minuten, double Prozent)
{
    return std::nearbyint(Minuten * Prozent / 100.0);  // the default rounding: half to even
}

double TTarvDatenerfassung::Reservierung_Nach_Verbrauch(double Reserviert, double Verbrauch, bool ReserviertesMaterial)
{
    return ReserviertesMaterial ? std::max(0.0, Reserviert - Verbrauch) : 0.0;
}

QString TTarvDatenerfassung::Verbrauch_Hinweis(double Verbrauch, double SummeLagerorte)
{
    if (SummeLagerorte > Verbrauch)
        return QStringLiteral("maximale Menge = %1").arg(Verbrauch, 0, 'f', 0);
    return QString();
}

TErgebnis<QList<TErfassungsteil>> TTarvDatenerfassung::Teile_Laden(const QString& Auftragsart, int TeileID,
                                                                    int SollKostSt)
{
    if (Auftragsart != QLatin1String("K"))
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Die Datenerfassung von Topsaufträgen ist noch nicht verfügbar."));
    const TErgebnis<int> lauf = Lauf();
    if (!lauf)
        return lauf;
    mv::db::Transaction* t = m_daten->ta_Exec;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Laden der Teile."),
        [&] {
            const QVariantMap schluessel{{QStringLiteral("U"), Anwender_Nummer}, {QStringLiteral("L"), *lauf}};
            ausfuehren(t, QStringLiteral("delete from LAGERRESTEILE where USERNR = :U and LAUFNR = :L"), schluessel);
            const QList<QVariantMap> teil = zeilenLesen(
                t,
                QStringLiteral("select S.TEILENR, cast(substring(coalesce(A.ARTIKELBEZ, '') from 1 for 200) as "
                               "varchar(200)) as BEZ, coalesce(S.FERTIGUNGSMENGE, 0) as SOLL, S.AUFTRAGNR, S.AUFPOS from "
                               "STUECKFERT S left outer join ARTIKEL A on (S.TEILENR = A.ARTIKELNR) where S.NUMMER = :T"),
                {{QStringLiteral("T"), TeileID}});
            if (teil.isEmpty())
                return;
            const int kostres =
                wert(t, QStringLiteral("select RKOSTRESNUMMER from TEILEID_KOST_GET_KOSTRESNR(:T, :K)"),
                     {{QStringLiteral("T"), TeileID}, {QStringLiteral("K"), SollKostSt}})
                    .toInt();
            const QVariantMap& z = teil.first();
            ausfuehren(t,
                       QStringLiteral("insert into LAGERRESTEILE (NUMMER, USERNR, LAUFNR, TEILENR, TEILEBEZ, SOLLMENGE, "
                                      "ZEITANTEIL, TEILEID, KOSTRESNR, AUFTRAGNR, AUFPOS) values (gen_id(GEN_LAGERRESTEILE, "
                                      "1), :U, :L, :TNR, :BEZ, :SOLL, 100, :T, :KR, :AN, :AP)"),
                       {{QStringLiteral("U"), Anwender_Nummer},
                        {QStringLiteral("L"), *lauf},
                        {QStringLiteral("TNR"), z.value(QStringLiteral("TEILENR"))},
                        {QStringLiteral("BEZ"), z.value(QStringLiteral("BEZ"))},
                        {QStringLiteral("SOLL"), z.value(QStringLiteral("SOLL"))},
                        {QStringLiteral("T"), TeileID},
                        {QStringLiteral("KR"), kostres},
                        {QStringLiteral("AN"), z.value(QStringLiteral("AUFTRAGNR"))},
                        {QStringLiteral("AP"), z.value(QStringLiteral("AUFPOS"))}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return Teile();
}

TErgebnis<QList<TErfassungsteil>> TTarvDatenerfassung::Teile()
{
    const TErgebnis<int> lauf = Lauf();
    if (!lauf)
        return lauf;
    QList<TErfassungsteil> teile;
    mv::db::Transaction* t = m_daten->ta_Exec;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Laden der Teile."),
        [&] {
            for (const QVariantMap& z :
                 zeilenLesen(t, QStringLiteral("select * from LAGERRESTEILE where USERNR = :U and LAUFNR = :L order by "
                                               "NUMMER"),
                             {{QStringLiteral("U"), Anwender_Nummer}, {QStringLiteral("L"), *lauf}})) {
                TErfassungsteil e;
                e.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
                e.TeileNr = z.value(QStringLiteral("TEILENR")).toString();
                e.TeileBez = z.value(QStringLiteral("TEILEBEZ")).toString();
                e.SollMenge = z.value(QStringLiteral("SOLLMENGE")).toDouble();
                e.IstMenge = z.value(QStringLiteral("ISTMENGE")).toDouble();
                e.LagerFach = z.value(QStringLiteral("LAGER_FACH")).toString();
                e.LagerInfo = z.value(QStringLiteral("LAGER_INFO")).toString();
                e.Zeitanteil = z.value(QStringLiteral("ZEITANTEIL")).toDouble();
                e.TeileID = z.value(QStringLiteral("TEILEID")).toInt();
                e.KostResNr = z.value(QStringLiteral("KOSTRESNR")).toInt();
                e.AuftragNr = z.value(QStringLiteral("AUFTRAGNR")).toInt();
                e.AufPos = z.value(QStringLiteral("AUFPOS")).toInt();
                teile << e;
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return teile;
}

TErgebnis<> TTarvDatenerfassung::Teil_Erfassen(int Nummer, double IstMenge, const QString& LagerFach,
                                               const QString& LagerInfo)
{
    const TErgebnis<int> lauf = Lauf();
    if (!lauf)
        return lauf;
    mv::db::Transaction* t = m_daten->ta_Exec;
    return _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Speichern des Teils."),
        [&] {
            ausfuehren(t,
                       QStringLiteral("update LAGERRESTEILE set ISTMENGE = :I, LAGER_FACH = :F, LAGER_INFO = :INFO where "
                                      "NUMMER = :N and USERNR = :U and LAUFNR = :L"),
                       {{QStringLiteral("I"), IstMenge},
                        {QStringLiteral("F"), LagerFach},
                        {QStringLiteral("INFO"), LagerInfo},
                        {QStringLiteral("N"), Nummer},
                        {QStringLiteral("U"), Anwender_Nummer},
                        {QStringLiteral("L"), *lauf}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<QList<TMaterialreservierung>> TTarvDatenerfassung::Reservierungen(int TeileID)
{
    QList<TMaterialreservierung> liste;
    mv::db::Transaction* t = m_daten->ta_Exec;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Laden der Reservierungen."),
        [&] {
            for (const QVariantMap& z :
                 zeilenLesen(t,
                             QStringLiteral("select L.NUMMER, L.TEILENR, coalesce(L.RESERVIERUNGSMENGE, 0) as MENGE, "
                                            "L.OBERAUFNR, L.OBERAUFPOS, M.MATBEZEICH from LAGERRES L join "
                                            "TEILEID_GET_UTEILE_RES2(:T) R on (L.NUMMER = R.ILAGERRESNR) left outer join "
                                            "MATSTAMM M on (cast(M.MATERIALNR as varchar(40)) = L.TEILENR) where "
                                            "L.TEILEART = 'M' order by L.TEILENR, L.NUMMER"),
                             {{QStringLiteral("T"), TeileID}})) {
                TMaterialreservierung m;
                m.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
                m.MatNr = z.value(QStringLiteral("TEILENR")).toString().trimmed().toInt();
                m.Bezeichnung = z.value(QStringLiteral("MATBEZEICH")).toString();
                m.Menge = z.value(QStringLiteral("MENGE")).toDouble();
                m.OberAufNr = z.value(QStringLiteral("OBERAUFNR")).toInt();
                m.OberAufPos = z.value(QStringLiteral("OBERAUFPOS")).toInt();
                liste << m;
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return liste;
}

TErgebnis<QList<QVariantMap>> TTarvDatenerfassung::Material_Lagerorte(int MatNr)
{
    QList<QVariantMap> liste;
    mv::db::Transaction* t = m_daten->ta_Exec;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Laden der Lagerorte."),
        [&] {
            liste = zeilenLesen(t,
                                QStringLiteral("select l.FBESTAND, l.ILAGERORTNR, o.LAGERORT from "
                                               "LAGERBESTAND_ORTE_CHARGEN('M', :MatNr) l left outer join LAGERORT o on "
                                               "(o.NUMMER = l.ILAGERORTNR) where l.FBESTAND > 0 order by 1"),
                                {{QStringLiteral("MatNr"), QString::number(MatNr)}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return liste;
}

TErgebnis<int> TTarvDatenerfassung::Verbrauch_Erfassen(const TMaterialverbrauch& v)
{
    const TErgebnis<int> lauf = Lauf();
    if (!lauf)
        return lauf;
    int nr = 0;
    mv::db::Transaction* t = m_daten->ta_Exec;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem bei Übernahme von Materialverbrauch"),
        [&] {
            nr = naechsteNummer(t, QStringLiteral("LAGERRESMATVERBR_NEXTNUMMER"));
            ausfuehren(t,
                       QStringLiteral("insert into LAGERRESMATVERBR (NUMMER, USERNR, LAUFNR, LAGERRES_NUMMER, "
                                      "LAGERRES_MATNR, MATNR, MATVERBRAUCH, RESERVIERUNGSMENGE, OBERAUFNR, OBERAUFPOS) "
                                      "values (:N, :U, :L, :RES, :RESMAT, :MAT, :V, :RM, :OA, :OP)"),
                       {{QStringLiteral("N"), nr},
                        {QStringLiteral("U"), Anwender_Nummer},
                        {QStringLiteral("L"), *lauf},
                        {QStringLiteral("RES"), v.LagerresNummer > 0 ? QVariant(v.LagerresNummer) : QVariant()},
                        {QStringLiteral("RESMAT"), v.LagerresMatNr > 0 ? QVariant(v.LagerresMatNr) : QVariant()},
                        {QStringLiteral("MAT"), v.MatNr},
                        {QStringLiteral("V"), v.Verbrauch},
                        {QStringLiteral("RM"), v.Reservierungsmenge},
                        {QStringLiteral("OA"), v.OberAufNr},
                        {QStringLiteral("OP"), v.OberAufPos}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

TErgebnis<int> TTarvDatenerfassung::Teile_Verbuchen(double Ruestzeit, double Fertigungszeit, int SollKostSt,
                                                    int IstKostSt, int PersNr, const QString& Bemerkung)
{
    const TErgebnis<QList<TErfassungsteil>> teile = Teile();
    if (!teile)
        return teile;
    int anzahl = 0;
    for (const TErfassungsteil& e : *teile) {
        if (e.IstMenge == 0)
            continue;
        TTarvZeitBuchung b;
        b.Auftragsart = QStringLiteral("A");
        b.ArtikelNr = e.TeileNr;
        b.AuftragNr = e.AuftragNr;
        b.AuftragPos = e.AufPos;
        b.SollKostSt = SollKostSt;
        b.Zeitart = 4;
        b.PersNr = PersNr;
        b.IstKostSt = IstKostSt;
        b.Menge = e.IstMenge;
        b.Fertigungszeit = Zeitanteil(Fertigungszeit, e.Zeitanteil);
        b.Ruestzeit = Zeitanteil(Ruestzeit, e.Zeitanteil);
        b.Start = m_daten->Jetzt ? m_daten->Jetzt() : QDateTime::currentDateTime();
        b.TeileID = e.TeileID;
        b.KostResNr = e.KostResNr;
        b.Bemerkung = Bemerkung;
        const TErgebnis<QString> z = m_daten->Zeit_Buchen(b);
        if (!z)
            return z;
        ++anzahl;
        m_daten->FertigteilLagerorte = {TLagerortMenge{0, e.IstMenge}};
        m_daten->UnterteilVerbrauch.clear();
        const TErgebnis<> l = m_daten->Teil_Lager_Buchen(e.TeileNr, e.IstMenge, e.KostResNr, PersNr, e.TeileID, e.AufPos,
                                                         e.AuftragNr);
        if (!l)
            return l;
    }
    return anzahl;
}

TErgebnis<> TTarvDatenerfassung::Material_Verbuchen(const QList<TMaterialverbrauch>& Verbraeuche, int PersNr,
                                                    const QString& Auftragsart)
{
    if (!_dataLager)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Lagerbuchung ist noch nicht verfügbar."));
    mv::db::Transaction* t = m_daten->ta_Exec;
    const QDateTime jetzt = m_daten->Jetzt ? m_daten->Jetzt() : QDateTime::currentDateTime();
    return _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Verbuchen von Material."),
        [&] {
            for (const TMaterialverbrauch& v : Verbraeuche) {
                if (v.Verbrauch <= 0)
                    continue;
                if (v.LagerresNummer > 0)
                    ausfuehren(t, QStringLiteral("update LAGERRES set RESERVIERUNGSMENGE = :M where NUMMER = :N"),
                               {{QStringLiteral("M"), Reservierung_Nach_Verbrauch(v.Reservierungsmenge, v.Verbrauch,
                                                                                  v.MatNr == v.LagerresMatNr)},
                                {QStringLiteral("N"), v.LagerresNummer}});
                const double einzelwert =
                    wert(t, QStringLiteral("select coalesce(WERT, 0) from MAT_GET_MATERIALWERT(:NR, 1, 0)"),
                         {{QStringLiteral("NR"), v.MatNr}})
                        .toDouble();
                for (const auto& [ort, menge] : v.Lagerorte) {
                    if (menge <= 0)
                        continue;
                    TLagerbewegung b;
                    b.TeileArt = QStringLiteral("M");
                    b.TeileNr = QString::number(v.MatNr);
                    b.Datum = jetzt;
                    b.Menge = -menge;
                    b.Bemerkung = QStringLiteral("ZE");
                    b.Wert = -menge * einzelwert;
                    b.LagerortNr = ort;
                    b.BelegNr = v.OberAufNr;
                    b.BelegPos = v.OberAufPos;
                    b.BelegArt = Auftragsart;
                    b.Benutzer = Anmeldename;
                    b.PersonalNr = PersNr;
                    b.Meldung = false;
                    const TErgebnis<int> n = _dataLager->_Lagerbuchung(t, b);
                    if (!n)
                        throw TErgebnisAbbruch{n};
                }
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
