// Several work centres set to one idle state at once, each ended stretch
// booked.
#include "shopfloor/variants/ostrimobelegungen.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "shopfloor/daten/zeithilfen.h"

using namespace datenzugriff;
using namespace zeiterfassung;

namespace {

bool laeuftAuftrag(const QString& laufzeitart)
{
    return laufzeitart == QLatin1String("Produktion") || laufzeitart == QStringLiteral("Rüsten");
}

// the stretch of a running occupation up to now as one time record
void ablaufBuchen(mv::db::Transaction* t, const QVariantMap& b, const QDateTime& jetzt)
{
    const int kostSt = b.value(QStringLiteral("KOSTNR")).toInt();
    const double minuten = laufMinuten(b.value(QStringLiteral("STARTZEIT")).toDateTime(), jetzt);
    const bool ruesten = b.value(QStringLiteral("LAUFZEITART")).toString() == QStringLiteral("Rüsten");
    const double satz = kostensatz(t, kostSt);
    TZeitZeile z;
    z.PersNr = b.value(QStringLiteral("PERSONALNR")).toInt();
    z.KostenSt = QString::number(kostSt);
    z.AuftrNr = QStringLiteral("0");
    z.AuftrPos = 0;
    const int auftrag = b.value(QStringLiteral("AUFTRAGNR")).toInt();
    if (auftrag != 0) {
        z.AuftrNr = QString::number(auftrag);
        z.AuftrPos = b.value(QStringLiteral("AUFTRAGPOS"));
        z.ArtikelNr = b.value(QStringLiteral("TEILENR")).toString();
    }
    z.ErfassDat = jetzt;
    z.FertigVon = b.value(QStringLiteral("STARTZEIT"));
    z.FertigBis = jetzt;
    z.RuestZeit = ruesten ? minuten : 0;
    z.FertigZeit = ruesten ? 0 : minuten;
    z.RuestKost = kosten(satz, z.RuestZeit);
    z.FertigKost = kosten(satz, z.FertigZeit);
    z.Menge = 0.0;
    z.ZeitArt = b.value(QStringLiteral("BELEGUNGSART")).toInt();
    z.ErfassArt = QStringLiteral("B");
    zeitZeileSchreiben(t, z);
}

} // namespace

TOstrimoBelegungen::TOstrimoBelegungen(mv::db::Transaction* t) : m_t(gebunden(t)) {}

TErgebnis<TBelegungenGesetzt> TOstrimoBelegungen::Kostenstellen_Setzen(const QList<int>& Kostenstellen, int PersNr,
                                                                       int Belegungsart)
{
    if (Kostenstellen.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("bitte eine oder mehrere Kostenstellen wählen."));
    if (PersNr == 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("bitte Person auswählen, die die Buchung jetzt vornimmt."));
    const QDateTime jetzt = Jetzt ? Jetzt() : QDateTime::currentDateTime();
    TBelegungenGesetzt e;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Verbuchen der Kostenstellen."),
        [&] {
            const QString art = wert(m_t, QStringLiteral("select LAUFZEITART from BELEGUNGSART where NUMMER = :N"),
                                     {{QStringLiteral("N"), Belegungsart}})
                                    .toString();
            if (laeuftAuftrag(art))
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                    QStringLiteral("Hier können nur \"Standzeiten\" oder \"keine\" gebucht werden !"))};
            const bool keine = art == QLatin1String("keine");
            for (int kostSt : Kostenstellen) {
                const QList<QVariantMap> belegt = zeilenLesen(
                    m_t,
                    QStringLiteral("select first 1 k.*, b.LAUFZEITART from KOSTZEIT k left outer join BELEGUNGSART b "
                                   "on (b.NUMMER = k.BELEGUNGSART) where k.KOSTNR = :K order by k.NUMMER"),
                    {{QStringLiteral("K"), kostSt}});
                if (!belegt.isEmpty()
                    && laeuftAuftrag(belegt.first().value(QStringLiteral("LAUFZEITART")).toString())) {
                    e.Warnungen << QStringLiteral("Auf der Kostenstelle %1 läuft noch ein Auftrag !\r\nDieser muß erst "
                                                  "vom entsprechenden Mitarbeiter beendet werden \r\n(mit Stückzahl).")
                                       .arg(kostSt);
                    continue;
                }
                if (belegt.isEmpty()) {
                    if (keine)
                        continue;
                    ausfuehren(m_t,
                               QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, SOLLKOSTNR, PERSONALNR, "
                                              "BELEGUNGSART, STARTZEIT, AUFTRAGART, ERSTELLUNGART) values (:NR, :K, :K, "
                                              ":P, :B, :S, 'F', 'M')"),
                               {{QStringLiteral("NR"), naechsteNummer(m_t, QStringLiteral("KOSTZEIT_NEXTNUMMER"))},
                                {QStringLiteral("K"), kostSt},
                                {QStringLiteral("P"), PersNr},
                                {QStringLiteral("B"), Belegungsart},
                                {QStringLiteral("S"), jetzt}});
                } else {
                    // the stretch that ends is booked before the occupation
                    // goes on or ends
                    ablaufBuchen(m_t, belegt.first(), jetzt);
                    const QVariant nr = belegt.first().value(QStringLiteral("NUMMER"));
                    if (keine)
                        ausfuehren(m_t, QStringLiteral("delete from KOSTZEIT where NUMMER = :NR"),
                                   {{QStringLiteral("NR"), nr}});
                    else
                        ausfuehren(m_t,
                                   QStringLiteral("update KOSTZEIT set PERSONALNR = :P, BELEGUNGSART = :B, STARTZEIT = "
                                                  ":S, AUFTRAGART = 'F' where NUMMER = :NR"),
                                   {{QStringLiteral("P"), PersNr},
                                    {QStringLiteral("B"), Belegungsart},
                                    {QStringLiteral("S"), jetzt},
                                    {QStringLiteral("NR"), nr}});
                }
                ++e.Anzahl;
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    if (e.Anzahl > 0)
        e.Meldung = QStringLiteral("Es wurden %1 Kostenstellen verbucht.").arg(e.Anzahl);
    return e;
}

TErgebnis<> TOstrimoBelegungen::Belegung_Speichern(const TBelegungAenderung& a)
{
    if (!a.Startzeit.isValid())
        return TErgebnis<>::Abgelehnt(QStringLiteral("ungültige Eingabe"));
    return _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Speichern der Belegung."),
        [&] {
            const QVariant da = wert(m_t, QStringLiteral("select 1 from KOSTZEIT where NUMMER = :NR"),
                                     {{QStringLiteral("NR"), a.Nummer}});
            if (!da.isValid())
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(QStringLiteral("Der Zeitsatz wurde nicht gefunden."))};
            ausfuehren(m_t,
                       QStringLiteral("update KOSTZEIT set KOSTNR = :K, STARTZEIT = :S, AUFTRAGNR = :A, AUFTRAGPOS = :P, "
                                      "SOLLKOSTNR = :SK, KOSTRESNUMMER = :KR where NUMMER = :NR"),
                       {{QStringLiteral("K"), a.KostNr},
                        {QStringLiteral("S"), a.Startzeit},
                        {QStringLiteral("A"), a.AuftragNr},
                        {QStringLiteral("P"), a.AuftragPos},
                        {QStringLiteral("SK"), a.SollKostNr},
                        {QStringLiteral("KR"), a.KostresNummer},
                        {QStringLiteral("NR"), a.Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
