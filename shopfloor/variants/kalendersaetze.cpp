// The calendar time rows of one end of run: proposed by the work centre's
// calendar, the quantity spread over them, overlaps found.
#include "shopfloor/variants/kalendersaetze.h"

#include <algorithm>
#include <cmath>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "shopfloor/daten/zeithilfen.h"

using namespace datenzugriff;

namespace {

QDateTime ohneSekunden(const QDateTime& d)
{
    return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute()));
}

} // namespace

TKalendersaetze::TKalendersaetze(mv::db::Transaction* t) : m_t(gebunden(t)) {}

TErgebnis<int> TKalendersaetze::Neuer_Schluessel()
{
    int nr = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Ermitteln des Buchungsschlüssels."),
        [&] { nr = naechsteNummer(m_t, QStringLiteral("ZEIT_KALENDER_SAETZE_NEXTID")); },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

TErgebnis<int> TKalendersaetze::Erzeugen(int Schluessel, int KostSt, const QDateTime& Start, const QDateTime& Ende)
{
    int n = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Ermitteln der Kostenstellenkalender-Sätze"),
        [&] {
            const QList<QVariantMap> perioden = datenzugriff::zeilenLesen(
                m_t,
                QStringLiteral("select K.DATUMZEITVON, K.DATUMZEITBIS from KOSTKALENDER K where K.KOSTENSTNR = :K and "
                               "(((K.DATUMZEITVON <= :S) and (K.DATUMZEITBIS >= :S)) or ((K.DATUMZEITVON <= :E) and "
                               "(K.DATUMZEITBIS >= :E)) or ((K.DATUMZEITVON > :S) and (K.DATUMZEITBIS < :E))) order "
                               "by K.DATUMZEITVON"),
                {{QStringLiteral("K"), KostSt}, {QStringLiteral("S"), Start}, {QStringLiteral("E"), Ende}});
            for (const QVariantMap& p : perioden) {
                satzSchreiben(Schluessel, std::max(Start, p.value(QStringLiteral("DATUMZEITVON")).toDateTime()),
                              std::min(Ende, p.value(QStringLiteral("DATUMZEITBIS")).toDateTime()));
                ++n;
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return n;
}

// in the running transaction; the row's number
int TKalendersaetze::satzSchreiben(int Schluessel, const QDateTime& Von, const QDateTime& Bis)
{
    const QDateTime von = ohneSekunden(Von);
    const QDateTime bis = ohneSekunden(Bis);
    const int nr = wert(m_t, QStringLiteral("select gen_id(GEN_ZEIT_KALENDER_SAETZE, 1) from RDB$DATABASE")).toInt();
    ausfuehren(m_t,
               QStringLiteral("insert into ZEIT_KALENDER_SAETZE (NUMMER, ID, ZEITDATUM, ZEITVON, ZEITBIS, MINUTEN, MENGE) "
                              "values (:N, :ID, :D, :V, :B, :M, 0)"),
               {{QStringLiteral("N"), nr},
                {QStringLiteral("ID"), Schluessel},
                {QStringLiteral("D"), von.date()},
                {QStringLiteral("V"), von},
                {QStringLiteral("B"), bis},
                {QStringLiteral("M"), int(std::nearbyint(von.secsTo(bis) / 60.0))}});
    return nr;
}

QList<double> TKalendersaetze::Verteilung(const QList<int>& Minuten, double Menge)
{
    QList<double> mengen;
    if (Minuten.isEmpty())
        return mengen;
    double summe = 0;
    for (int m : Minuten)
        summe += m;
    double verteilt = 0;
    for (int m : Minuten) {
        const double anteil = summe <= 0 ? 100.0 / Minuten.size() : m / (summe / 100);
        const double menge = std::nearbyint(Menge / 100 * anteil);
        mengen << menge;
        verteilt += menge;
    }
    // the rest of the rounding from the last row backwards, none below 0
    double rest = Menge - verteilt;
    for (int i = int(mengen.size()) - 1; i >= 0 && rest != 0; --i) {
        const double neu = std::max(0.0, mengen.at(i) + rest);
        rest -= neu - mengen.at(i);
        mengen[i] = neu;
    }
    return mengen;
}

TErgebnis<> TKalendersaetze::Menge_Verteilen(int Schluessel, double Menge)
{
    return _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Verteilen der Menge."),
        [&] {
            const QList<QVariantMap> zeilen = datenzugriff::zeilenLesen(
                m_t,
                QStringLiteral("select NUMMER, coalesce(MINUTEN, 0) as MINUTEN from ZEIT_KALENDER_SAETZE where ID = :ID "
                               "order by ZEITVON, NUMMER"),
                {{QStringLiteral("ID"), Schluessel}});
            QList<int> minuten;
            for (const QVariantMap& z : zeilen)
                minuten << z.value(QStringLiteral("MINUTEN")).toInt();
            const QList<double> mengen = Verteilung(minuten, Menge);
            for (int i = 0; i < zeilen.size(); ++i)
                ausfuehren(m_t, QStringLiteral("update ZEIT_KALENDER_SAETZE set MENGE = :M where NUMMER = :N"),
                           {{QStringLiteral("M"), mengen.at(i)},
                            {QStringLiteral("N"), zeilen.at(i).value(QStringLiteral("NUMMER"))}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<QList<int>> TKalendersaetze::Ueberschneidungen(int Schluessel)
{
    QList<int> nummern;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Prüfen der Zeitsätze."),
        [&] {
            const QList<QVariantMap> zeilen = datenzugriff::zeilenLesen(
                m_t,
                QStringLiteral("select NUMMER, ZEITVON, ZEITBIS from ZEIT_KALENDER_SAETZE where ID = :ID order by "
                               "ZEITVON, NUMMER"),
                {{QStringLiteral("ID"), Schluessel}});
            for (int i = 1; i < zeilen.size(); ++i) {
                if (zeilen.at(i).value(QStringLiteral("ZEITVON")).toDateTime()
                    >= zeilen.at(i - 1).value(QStringLiteral("ZEITBIS")).toDateTime())
                    continue;
                for (const int n : {zeilen.at(i - 1).value(QStringLiteral("NUMMER")).toInt(),
                                    zeilen.at(i).value(QStringLiteral("NUMMER")).toInt()})
                    if (!nummern.contains(n))
                        nummern << n;
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nummern;
}

TErgebnis<> TKalendersaetze::Verwerfen(int Schluessel)
{
    return _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Löschen der Zeitsätze."),
        [&] {
            ausfuehren(m_t, QStringLiteral("delete from ZEIT_KALENDER_SAETZE where ID = :ID"),
                       {{QStringLiteral("ID"), Schluessel}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<QList<TKalendersaetze::TSatz>> TKalendersaetze::Lesen(int Schluessel)
{
    QList<TSatz> saetze;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Ermitteln der Daten der Zwischentabelle"), [&] {
            const QList<QVariantMap> zeilen = datenzugriff::zeilenLesen(
                m_t,
                QStringLiteral("select NUMMER, ZEITVON, ZEITBIS, MINUTEN, MENGE, BEMERKUNG from ZEIT_KALENDER_SAETZE "
                               "where ID = :ID order by ZEITVON, NUMMER"),
                {{QStringLiteral("ID"), Schluessel}});
            for (const QVariantMap& z : zeilen)
                saetze << TSatz{z.value(QStringLiteral("NUMMER")).toInt(),
                                z.value(QStringLiteral("ZEITVON")).toDateTime(),
                                z.value(QStringLiteral("ZEITBIS")).toDateTime(),
                                z.value(QStringLiteral("MINUTEN")).toInt(),
                                z.value(QStringLiteral("MENGE")).toDouble(),
                                z.value(QStringLiteral("BEMERKUNG")).toString()};
        });
    if (!r)
        return r;
    return saetze;
}

TErgebnis<int> TKalendersaetze::Einfuegen(int Schluessel, const QDateTime& Von, const QDateTime& Bis)
{
    int nr = 0;
    const TErgebnis<> r =
        _Transaktion_Ausfuehren(m_t, QStringLiteral("Problem beim Anlegen des Zeitsatzes."),
                                [&] { nr = satzSchreiben(Schluessel, Von, Bis); }, TransaktionsEnde::Festschreiben,
                                TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

TErgebnis<> TKalendersaetze::Aendern(int Nummer, const QDateTime& Von, const QDateTime& Bis, const QString& Bemerkung)
{
    if (!Von.isValid() || !Bis.isValid())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Fehlende Zeiteingabe"));
    const QDateTime von = ohneSekunden(Von);
    const QDateTime bis = ohneSekunden(Bis);
    if (bis < von)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Von-Zeit liegt später als Bis-Zeit!"));
    return _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Speichern des Zeitsatzes."),
        [&] {
            ausfuehren(m_t,
                       QStringLiteral("update ZEIT_KALENDER_SAETZE set ZEITDATUM = :D, ZEITVON = :V, ZEITBIS = :B, "
                                      "MINUTEN = :M, BEMERKUNG = :T where NUMMER = :N"),
                       {{QStringLiteral("D"), von.date()},
                        {QStringLiteral("V"), von},
                        {QStringLiteral("B"), bis},
                        {QStringLiteral("M"), int(std::nearbyint(von.secsTo(bis) / 60.0))},
                        {QStringLiteral("T"), Bemerkung.isEmpty() ? QVariant() : QVariant(Bemerkung)},
                        {QStringLiteral("N"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<> TKalendersaetze::Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Löschen des Zeitsatzes."),
        [&] {
            ausfuehren(m_t, QStringLiteral("delete from ZEIT_KALENDER_SAETZE where NUMMER = :N"),
                       {{QStringLiteral("N"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
