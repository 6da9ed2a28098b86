// The reads and writes of the terminals' time and quantity dialogs, and the
// texts they show and read back.
#include "shopfloor/variants/zeitdialogdaten.h"

#include <QLocale>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/schnittstellen/auftragspositionen.h"
#include "core/schnittstellen/schnittstellen.h"
#include "shopfloor/daten/zeithilfen.h"

using namespace datenzugriff;

namespace zeitdialog {

QString uhrzeit(const QDateTime& d)
{
    // The arguments after the minute are width, number base and fill character; without them 6:05
    // would read 6:5.
    return QStringLiteral("%1:%2").arg(d.time().hour()).arg(d.time().minute(), 2, 10, QLatin1Char('0'));
}

QString minutenText(int Minuten)
{
    // The German locale groups with points, and minutenLesen takes just these out again. The two
    // have to change together, as istZeit reads the computed time back from its text.
    return QLocale(QLocale::German).toString(Minuten);
}

std::optional<int> minutenLesen(const QString& text)
{
    QString t = text.trimmed();
    // Each point is taken for a group mark wherever it stands, so "12.5" reads as 125.
    t.remove(QLatin1Char('.'));
    bool ok = false;
    // A leading minus is accepted here, which is why istZeit tests the pause for negative values
    // itself.
    const int m = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return m;
}

std::optional<double> mengeLesen(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    // Only the decimal mark is handled, not grouping: "1.250" is 1.25 here, and "1.250,5" turns
    // into "1.250.5" and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double m = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return m;
}

TErgebnis<int> istZeit(const QString& Soll, const QString& Pause)
{
    const std::optional<int> soll = minutenLesen(Soll);
    // A pause left empty means none. An empty computed time gets no such default: it is unreadable
    // and leads to the refusal below.
    const std::optional<int> pause = minutenLesen(Pause.trimmed().isEmpty() ? QStringLiteral("0") : Pause);
    if (!soll || !pause)
        return TErgebnis<>::Abgelehnt(QStringLiteral("fehlerhafte Pause !"));
    // Keeps the pause between 0 and the computed time, so the result cannot be negative.
    if (*pause < 0 || *pause > *soll)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Pause ist länger als der berechnete Zeitverbrauch !"));
    return *soll - *pause;
}

QString lagerortText(const QString& Halle, const QString& Regal, const QString& Fach, const QString& Info)
{
    // The hall is taken even if empty, so the comma of the next part then stands at the front. The
    // other parts leave no trace when empty; the text alone does not tell which of them was given.
    QString ort = Halle;
    for (const QString& teil : {Regal, Fach, Info})
        if (!teil.isEmpty())
            ort += QLatin1Char(',') + teil;
    return ort;
}

QString mitLagerort(const QString& Bemerkung, const QString& Lagerort, bool vorn)
{
    // The order of the two tests decides the case where both are empty: the empty remark comes
    // back. Neither case leaves a lone line break.
    if (Lagerort.isEmpty())
        return Bemerkung;
    if (Bemerkung.isEmpty())
        return Lagerort;
    return vorn ? Lagerort + QLatin1Char('\n') + Bemerkung : Bemerkung + QLatin1Char('\n') + Lagerort;
}

} // namespace zeitdialog

// The reads and writes below use this transaction, except for the write in
// Produktionsbemerkung_Ergaenzen, which goes through the orders' interface.
TZeitdialogDaten::TZeitdialogDaten(mv::db::Transaction* t) : m_t(gebunden(t)) {}

TErgebnis<TZeitdialogDaten::TAufposBemerkung> TZeitdialogDaten::Auftragsposition(int AuftragNr, int AuftragPos)
{
    TAufposBemerkung pos;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Lesen der Auftragsposition."), [&] {
            const QList<QVariantMap> z = datenzugriff::zeilenLesen(
                m_t,
                QStringLiteral("select NUMMER, PRODUKTIONSBEMERKUNG from AUFPOS where AUFTRAGNR = :A and AUFPOS = :P"),
                {{QStringLiteral("A"), AuftragNr}, {QStringLiteral("P"), AuftragPos}});
            // No such position: pos keeps its defaults, and the caller recognises this by Nummer
            // 0.
            if (z.isEmpty())
                return;
            pos.Nummer = z.first().value(QStringLiteral("NUMMER")).toInt();
            pos.Produktionsbemerkung = z.first().value(QStringLiteral("PRODUKTIONSBEMERKUNG")).toString();
        });
    if (!r)
        return r;
    return pos;
}

// A position comes back once for each TOPSAUFPOS row joined to it, so one with several parts
// appears several times with the same AUFPOSNUMMER and remark.
TErgebnis<QList<QVariantMap>> TZeitdialogDaten::Topspositionen(int TopsAuftragNr)
{
    QList<QVariantMap> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Lesen der Positionen des Topsauftrags."), [&] {
            zeilen = datenzugriff::zeilenLesen(
                m_t,
                QStringLiteral("select A.NUMMER as AUFPOSNUMMER, A.AUFTRAGNR, A.AUFPOS, A.ARTIKELNR, "
                               "A.PRODUKTIONSBEMERKUNG, T.TEILENR, T.TEILEMENGE from AUFPOS A join TOPSAUFPOS T on "
                               "(T.AUFTRAGNR = A.AUFTRAGNR and T.AUFPOS = A.AUFPOS) where T.TOPS_AUFTRAGNR = :N and "
                               "A.PREISART = 'A' order by T.TOPS_AUFPOS, T.NUMMER"),
                {{QStringLiteral("N"), TopsAuftragNr}});
        });
    if (!r)
        return r;
    return zeilen;
}

TErgebnis<QString> TZeitdialogDaten::Lagerort_Eintragen(int AufposNummer, const QString& Lagerort, bool vorn)
{
    QString text;
    // Reading, joining and writing happen in one transaction that commits at the end. The location
    // is added to the stored remark and not to a text the dialog may have read earlier.
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Speichern des Lagerorts."),
        [&] {
            text = wert(m_t, QStringLiteral("select PRODUKTIONSBEMERKUNG from AUFPOS where NUMMER = :N"),
                        {{QStringLiteral("N"), AufposNummer}})
                       .toString();
            // The remark has already been read at this point, so the caller gets the stored text
            // back even though nothing is written.
            if (Lagerort.isEmpty())
                return;
            text = zeitdialog::mitLagerort(text, Lagerort, vorn);
            ausfuehren(m_t, QStringLiteral("update AUFPOS set PRODUKTIONSBEMERKUNG = :T where NUMMER = :N"),
                       {{QStringLiteral("T"), text}, {QStringLiteral("N"), AufposNummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return text;
}

// Leaves the joining to the orders' interface, unlike Lagerort_Eintragen, which builds the text
// itself. The position number has to be looked up first because the interface takes only that.
TErgebnis<> TZeitdialogDaten::Produktionsbemerkung_Ergaenzen(int AuftragNr, int AuftragPos, const QString& Text)
{
    if (Text.trimmed().isEmpty())
        return {};
    const TErgebnis<TAufposBemerkung> pos = Auftragsposition(AuftragNr, AuftragPos);
    if (!pos)
        return pos;
    // Without a position there is nothing to add the text to; the call ends as a success.
    if (pos->Nummer == 0)
        return {};
    bool ok = false;
    // The lookup of the interface stands inside the try as well, so an exception from it also
    // becomes a result and does not reach the dialog.
    try {
        ok = Schnittstelle<IAuftragspositionen>().ProduktionsBemerkung_Ergaenzen(pos->Nummer, Text);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern des Lagerorts."), e);
    }
    // The interface may also report false without throwing; the same message is used then, but
    // with no exception to give details.
    if (!ok)
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern des Lagerorts."));
    return {};
}

// Overwrites the stored remark without reading it. To keep the earlier text, the caller has to
// pass it along.
TErgebnis<> TZeitdialogDaten::Produktionsbemerkung_Speichern(int AufposNummer, const QString& Text)
{
    return _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Speichern der Produktions-Info."),
        [&] {
            ausfuehren(m_t, QStringLiteral("update AUFPOS set PRODUKTIONSBEMERKUNG = :T where NUMMER = :N"),
                       {{QStringLiteral("T"), Text}, {QStringLiteral("N"), AufposNummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<QVariantMap> TZeitdialogDaten::Kostenstelle(int KostenStNr)
{
    QVariantMap k;
    const TErgebnis<> r = _Transaktion_Ausfuehren(m_t, QStringLiteral("Problem beim Lesen der Kostenstelle."), [&] {
        const QList<QVariantMap> z = datenzugriff::zeilenLesen(
            m_t,
            QStringLiteral("select KOSTBEZ, ANZAHL_BELEGUNGEN_PERSONEN, KSTDSATZ, KGEMKOST from KOSTENST where "
                           "KOSTENSTNR = :K"),
            {{QStringLiteral("K"), KostenStNr}});
        // An unknown work centre leaves the map empty, so a caller should test isEmpty before
        // using the values.
        if (!z.isEmpty())
            k = z.first();
    });
    if (!r)
        return r;
    return k;
}

TErgebnis<QList<QVariantMap>> TZeitdialogDaten::Auftragszeiten(int AuftragNr, int AuftragPos)
{
    QList<QVariantMap> z;
    const TErgebnis<> r = _Transaktion_Ausfuehren(m_t, QStringLiteral("Problem beim Lesen der erfassten Zeiten."), [&] {
        // Both joins are inner: a time record whose work centre or person is not on file is
        // missing from the list. The order number is bound as text while the position is bound as
        // a number. ZEITNR settles the order of records with the same ERFASSDAT.
        z = datenzugriff::zeilenLesen(
            m_t,
            QStringLiteral("select Z.ARTIKELNR, Z.ERFASSDAT, Z.BEMERKUNG, Z.KOSTENST, Z.MENGE, Z.PERSNR, K.KOSTBEZ, "
                           "P.NACHNAME from ZEIT Z join KOSTENST K on (K.KOSTENSTNR = Z.KOSTENST) join PERSONAL P on "
                           "(P.PERSNR = Z.PERSNR) where Z.AUFTRNR = :A and Z.AUFTRPOS = :P order by Z.ERFASSDAT "
                           "desc, Z.ZEITNR desc"),
            {{QStringLiteral("A"), QString::number(AuftragNr)}, {QStringLiteral("P"), AuftragPos}});
    });
    if (!r)
        return r;
    return z;
}

TErgebnis<QList<QVariantMap>> TZeitdialogDaten::Belegungen(int SollKostNr, int PersonalNr)
{
    QList<QVariantMap> z;
    const TErgebnis<> r = _Transaktion_Ausfuehren(m_t, QStringLiteral("Problem beim Lesen der Zeitsätze."), [&] {
        // SOLLKOSTNR is the planned work centre; the row's KOSTNR may be another one. NUMMER keeps
        // the order fixed when several occupations start at the same moment.
        z = datenzugriff::zeilenLesen(
            m_t,
            QStringLiteral("select * from KOSTZEIT where SOLLKOSTNR = :K and PERSONALNR = :P order by STARTZEIT, "
                           "NUMMER"),
            {{QStringLiteral("K"), SollKostNr}, {QStringLiteral("P"), PersonalNr}});
    });
    if (!r)
        return r;
    return z;
}

TErgebnis<int> TZeitdialogDaten::Nettominuten(int KostenStNr, const QDateTime& Start, const QDateTime& Ende)
{
    int m = 0;
    const TErgebnis<> r =
        _Transaktion_Ausfuehren(m_t, QStringLiteral("Problem beim Ermitteln der Arbeitszeit der Kostenstelle."), [&] {
            // The database procedure does the calculation, so the breaks come from the work
            // centre's calendar there and not from this code. The result is in whole minutes.
            m = wert(m_t, QStringLiteral("select RISTMINUTEN from KOST_ZEIT_OHNE_PAUSE(:K, :S, :E)"),
                     {{QStringLiteral("K"), KostenStNr}, {QStringLiteral("S"), Start}, {QStringLiteral("E"), Ende}})
                    .toInt();
        });
    if (!r)
        return r;
    return m;
}
