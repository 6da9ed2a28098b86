// The VDA 4906 invoice.
#include "interfaces/vda/daten/vdarechnung.h"

#include <QDate>
#include <QHash>
#include <QTreeWidget>

#include "core/data/aenderungsdienst.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "interfaces/vda/daten/vdabeleg.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using namespace vdabeleg;

TDM_EDI_VDARechnung::TDM_EDI_VDARechnung(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DM_EDI_VDARechnung"));
    IBTransTemp = neueTransaktion(this, QStringLiteral("IBTransTemp"));
    // Only the first instance takes the global pointer. The destructor clears it only when it
    // points to the object being destroyed, so a second instance never takes the first one away.
    if (!DM_EDI_VDARechnung)
        DM_EDI_VDARechnung = this;
}

TDM_EDI_VDARechnung::~TDM_EDI_VDARechnung()
{
    if (DM_EDI_VDARechnung == this)
        DM_EDI_VDARechnung = nullptr;
    // The run was made on IBTransTemp, so it goes before that transaction is ended. Left to the
    // member's own destruction it would go only after this body, when the transaction is already
    // closed.
    m_lauf.reset();
    transaktionAbschliessen(IBTransTemp);
}

vdabeleg::TBelegLauf& TDM_EDI_VDARechnung::lauf()
{
    if (!m_lauf)
        m_lauf = std::make_unique<TBelegLauf>(IBTransTemp);
    return *m_lauf;
}

// The size is compared first, so the count of zeros is never negative. "4711" at width 8 gets four
// zeros and becomes "00004711"; "123456789" keeps its nine characters, so the width is a minimum
// and not a limit.
QString TDM_EDI_VDARechnung::_Nullen_Auffuellen(const QString& Text, int Breite)
{
    return Text.size() >= Breite ? Text : QString(Breite - Text.size(), QLatin1Char('0')) + Text;
}

// Writes from the head down, because each lower record carries the number of the one above: 812
// and 819 point to 811, 813 to 812, 814 to 813. An exit before festschreiben leaves the
// transaction uncommitted, so transmission number and records stand or fall together.
TErgebnis<> TDM_EDI_VDARechnung::_VDA_Rechnung_Erzeugen(int RechNr)
{
    mv::db::Transaction* t = gebunden(IBTransTemp);
    try {
        TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
        TBelegLauf& lauf = this->lauf();
        lauf.neuerBeleg();
        const auto kopfZeilen = lauf.zeilen(
            QStringLiteral("select r.RECHNR, r.ZIELDATUM, r.KUNDENNR, r.NETTOSUMME, r.MWST, r.GESAMT, r.MWSTPROZ, "
                           "k.UST_IDENT, la.EDI_VDA_LAENDER_CODE, (select first(1) s.USTID from SYSTEM s) as USTID from "
                           "RECHKOPF r left outer join KUNDEN k on (k.KUNDENNR = r.KUNDENNR) left outer join LAND la on "
                           "(la.KENNZEICH = k.LAND) where r.RECHNR = :r"),
            {{QStringLiteral("r"), RechNr}});
        // Left before the transmission number is drawn, so an unknown invoice uses up nothing. A
        // missing customer or country does not end here: the outer joins still give the row, with
        // those fields empty.
        if (kopfZeilen.isEmpty())
            return TErgebnis<>::Abgebrochen();
        const QVariantMap& k = kopfZeilen.first();
        const QString kunde = k.value(QStringLiteral("KUNDENNR")).toString().trimmed();
        const QDateTime ziel = k.value(QStringLiteral("ZIELDATUM")).toDateTime();
        // Net 100.00, tax 19.00 and total 119.00 at 19.0 percent become 10000, 1900, 11900 and
        // 190. The same variables go into 812 and 819, which keeps head and trailer equal.
        const qint64 mwst = ganzzahl(k.value(QStringLiteral("MWST")).toDouble(), 100);
        const qint64 gesamt = ganzzahl(k.value(QStringLiteral("GESAMT")).toDouble(), 100);
        const qint64 netto = ganzzahl(k.value(QStringLiteral("NETTOSUMME")).toDouble(), 100);
        const int satz = int(ganzzahl(k.value(QStringLiteral("MWSTPROZ")).toDouble(), 10));
        const int ursprung = k.value(QStringLiteral("EDI_VDA_LAENDER_CODE")).toInt();
        // Taken once, so that the two transmission dates in 811 cannot fall on different days
        // around midnight.
        const QDateTime jetzt = QDateTime::currentDateTime();

        // the partner data of this invoice only: none found leaves them empty
        const auto partner = lauf.zeilen(
            QStringLiteral("select first(1) ep.VDA_DATEN_SENDER, ep.EDI_VDA_WERK_KNDNR, vas.VERSANDART_SCHLUESSEL from "
                           "edi_partner ep left outer join EDI_VDA_LOOK_VAS vas on (vas.NUMMER = ep.VDA_VERSANDART_ID) "
                           "where ep.PARTNER_KZ = 'K' and ep.PARTNER_NUMMER = :k order by iif(ep.SY_GELOESCHT = 'N', 0, "
                           "1), iif(ep.EDI_FORMAT = 'VDA', 0, 1), ep.NUMMER"),
            {{QStringLiteral("k"), kunde.toInt()}});
        // The order by ranks the partners and excludes none: an active one with another format
        // comes before a deleted VDA one, and a deleted one still supplies the data when the
        // customer has no active one.
        const QString sender = partner.value(0).value(QStringLiteral("VDA_DATEN_SENDER")).toString().trimmed();
        const QString werk = partner.value(0).value(QStringLiteral("EDI_VDA_WERK_KNDNR")).toString().trimmed();
        const QString versandart = partner.value(0).value(QStringLiteral("VERSANDART_SCHLUESSEL")).toString().trimmed();
        const int odette = lauf.wert(QStringLiteral("select first(1) NUMMER from EDI_VDA_ODETTE_DIR where KUNDENNR = :k "
                                                    "and TYP_NR = 1300 and EDI_NUMMER = '4906' and SY_GELOESCHT = 'N' "
                                                    "order by NUMMER"),
                                     {{QStringLiteral("k"), kunde}})
                               .toInt();
        // Without the lock two builds for one customer could both read 41 and both write 42. The
        // old number and the old number plus one both go into 811.
        const int alt = lauf.uebertragungsnrSperren(QStringLiteral("4906"), kunde, QStringLiteral("EDI_VDA_INVOIC_811"),
                                                    QStringLiteral("VDA_KUNDEN_NR"));

        const int satz811 = lauf.neueNummer(QStringLiteral("EDI_VDA_INVOIC_811"));
        lauf.satzSchreiben(QStringLiteral("EDI_VDA_INVOIC_811"),
                        {{"NUMMER", satz811}, {"NUMMER_EDI_OUT", 0}, {"STATUS_NR", 1150}, {"VDA_VERSION_811", 2},
                         {"VDA_KUNDEN_NR", kunde}, {"VDA_LIEFERANTEN_NR", sender}, {"VDA_UEBERTRAGUNGSNR_ALT", alt},
                         {"VDA_UEBERTRAGUNGSNR_NEU", alt + 1}, {"VDA_UEBERTRAGUNGS_DATUM", vdaDatum(jetzt.date())},
                         {"MV_UEBERTRAGUNGS_DATUM", jetzt},
                         {"VDA_UST_ID_NR_EMPFAENGER", k.value(QStringLiteral("UST_IDENT")).toString().left(20)},
                         {"VDA_UST_ID_NUMMER", k.value(QStringLiteral("USTID")).toString().left(20)},
                         {"VDA_TYP_NR", odette}});
        const int satz812 = lauf.neueNummer(QStringLiteral("EDI_VDA_INVOIC_812"));
        lauf.satzSchreiben(QStringLiteral("EDI_VDA_INVOIC_812"),
                        {{"NUMMER", satz812}, {"NUMMER_811", satz811}, {"VDA_VERSION_812", 2},
                         {"VDA_RECHNUNGS_NR", _Nullen_Auffuellen(QString::number(RechNr), 8)},
                         {"VDA_RECHNUNGS_DATUM", vdaDatum(ziel.date())}, {"VDA_UMSATZ_STEUERBETRAG", mwst},
                         {"VDA_RECHNUNGS_ENDWERT", gesamt}, {"VDA_ENTGELD", netto}, {"VDA_UMSATZ_STEUERSATZ", satz},
                         {"VDA_WAEHRUNGS_EINHEIT", 978}, {"VDA_REFERENZ_NR", QStringLiteral("  ")},
                         {"VDA_WERK_KUNDE", werk}});
        // Sorted by delivery note, so the records of one note follow each other. An invoice
        // without positions is still written: the loop does nothing and the trailer counts 0 for
        // 813 and 814.
        const auto positionen = lauf.zeilen(
            QStringLiteral("select RECHPOS, RMENGE, ARTIKELNR, EPREIS, GPREIS, BESTELLNR, LIEFERSCHEINNR, PREISMENGE from "
                           "RECHPOS where RECHNR = :r order by LIEFERSCHEINNR, RECHPOS"),
            {{QStringLiteral("r"), RechNr}});
        // One number per position for each table, matching the single neueNummer call on each in a
        // pass of the loop. Whoever changes the records written per position has to change these
        // counts too.
        lauf.nummernVorhalten({{QStringLiteral("EDI_VDA_INVOIC_813"), int(positionen.size())},
                               {QStringLiteral("EDI_VDA_INVOIC_814"), int(positionen.size())}});
        // A note without a matching address is remembered as empty text and not asked for again,
        // because contains() decides and not the text. The text is cut to five characters: "TOR
        // 12A" is written as "TOR 1".
        QHash<int, QString> abladeJeLieferschein;
        for (const QVariantMap& p : positionen) {
            const int lieferschein = p.value(QStringLiteral("LIEFERSCHEINNR")).toInt();
            // the unloading point among the delivery addresses of the invoice's
            // customer, once per delivery note
            if (!abladeJeLieferschein.contains(lieferschein))
                abladeJeLieferschein.insert(
                    lieferschein,
                    lauf.wert(QStringLiteral("select first(1) la.KURZBEZEICHNUNG from LIEFKOPF lk join KDLIEFAD la on "
                                             "(la.BEZEICHNUNG = lk.BEZEICHNUNG and la.KUNDENNR = :k) where lk.LIEFSCHNR = "
                                             ":l"),
                              {{QStringLiteral("k"), kunde}, {QStringLiteral("l"), lieferschein}})
                        .toString()
                        .trimmed()
                        .left(5));
            const QString ablade = abladeJeLieferschein.value(lieferschein);
            const int satz813 = lauf.neueNummer(QStringLiteral("EDI_VDA_INVOIC_813"));
            // Three positions on delivery note 500 give three 813 records with the same
            // VDA_LIEFERSCHEIN_NR, each with its own 814 below it.
            lauf.satzSchreiben(QStringLiteral("EDI_VDA_INVOIC_813"),
                            {{"NUMMER", satz813}, {"NUMMER_812", satz812}, {"VDA_VERSION_813", 1},
                             {"VDA_LIEFERSCHEIN_NR", lieferschein}, {"VDA_VERSAND_DATUM", vdaDatum(ziel.date())},
                             {"MV_VERSAND_DATUM", ziel}, {"VDA_ABLADE_STELLE", ablade}, {"VDA_VERSAND_ART", versandart},
                             {"VDA_ZEICHEN_BESTELLERS", Blank},
                             {"VDA_ABSCHLUSS_BESTELL_NR", p.value(QStringLiteral("BESTELLNR")).toString()},
                             {"VDA_VERSAND_KOSTEN", 0}, {"VDA_VERPACKUNGS_KOSTEN", 0}});
            const QString artikel = p.value(QStringLiteral("ARTIKELNR")).toString();
            // A position of 2.5 at 4.20 each, 10.50 in total, is written as 2500, 420 and 1050.
            // The price unit is "01" only when PREISMENGE is exactly 1; another value, or an empty
            // one, gives "99".
            lauf.satzSchreiben(QStringLiteral("EDI_VDA_INVOIC_814"),
                            {{"NUMMER", lauf.neueNummer(QStringLiteral("EDI_VDA_INVOIC_814"))}, {"NUMMER_813", satz813},
                             {"VDA_VERSION_814", 1}, {"VDA_SACH_NR_KUNDE", artikel}, {"VDA_SACH_NR_LIEFERANT", artikel},
                             {"VDA_LIEFERMENGE", ganzzahl(p.value(QStringLiteral("RMENGE")).toDouble(), 1000)},
                             {"VDA_PREIS_EINHEIT", p.value(QStringLiteral("PREISMENGE")).toDouble() == 1
                                                       ? QStringLiteral("01")
                                                       : QStringLiteral("99")},
                             {"VDA_EINZEL_PREIS", ganzzahl(p.value(QStringLiteral("EPREIS")).toDouble(), 100)},
                             {"VDA_GESAMT_PREIS", ganzzahl(p.value(QStringLiteral("GPREIS")).toDouble(), 100)},
                             {"VDA_URSPRUNGS_LAND", ursprung}, {"VDA_PROZENT_VORLEISTUNG", 0},
                             {"VDA_UMSATZSTEUERRAEFERENZEN", Blank}, {"VDA_HANDELSPRAEFERENZEN", Blank}});
        }
        const int anzahl = int(positionen.size());
        // Three positions give the counters 1, 1, 3, 3 and 1; one count serves 813 and 814 because
        // each pass writes one of each. The sums repeat the 812 amounts, as a transmission holds
        // one invoice, and the second tax block stays 0 because the head has one rate.
        lauf.satzSchreiben(QStringLiteral("EDI_VDA_INVOIC_819"),
                        {{"NUMMER", lauf.neueNummer(QStringLiteral("EDI_VDA_INVOIC_819"))}, {"NUMMER_811", satz811},
                         {"VDA_VERSION_819", 3}, {"VDA_ZAEHLER_SATZART_811", 1}, {"VDA_ZAEHLER_SATZART_812", 1},
                         {"VDA_ZAEHLER_SATZART_813", anzahl}, {"VDA_ZAEHLER_SATZART_814", anzahl},
                         {"VDA_ZAEHLER_SATZART_819", 1}, {"VDA_SUM_RECHNUNG_ENDWERTE", gesamt},
                         {"VDA_SUM_ENTGELD_1", netto}, {"VDA_SUM_UMSATZ_ST_BETRAG_1", mwst},
                         {"VDA_UMSATZSTEUER_SATZ_1", satz}, {"VDA_SUM_ENTGELD_2", 0}, {"VDA_SUM_UMSATZ_ST_BETRAG_2", 0},
                         {"VDA_UMSATZSTEUER_SATZ_2", 0}});
        lauf.exportSchreiben({satz811, kunde, RechNr}, 1300);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Schreiben der EDI_VDA-Daten.\r\n"), e);
    }
    // Told only after the commit: a listener that reloads at once finds the new row, and a build
    // that failed tells nobody.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_VDA_MV_EXPORT"), QString::number(RechNr), TAenderung::Neu,
                                        this);
    return {};
}

TErgebnis<> TDM_EDI_VDARechnung::_EDI_GetHistorie_MV_EXPORT(QTreeWidget* Liste, int RechNr, bool MitGeloeschten)
{
    if (!Liste)
        return TErgebnis<>::Abgebrochen();
    try {
        historieFuellen(Liste, historieLesen(gebunden(IBTransTemp), true, RechNr, MitGeloeschten));
        return {};
    } catch (const std::exception& e) {
        // Emptied so that the rows of an invoice shown before do not stand under this number.
        historieFuellen(Liste, {});
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der EDI-Histore für Rechnungen:\r\n"
                                                  "Auftrag-Nr.: ")
                                       + QString::number(RechNr) + QStringLiteral("\r\n\r\n"),
                                   e);
    }
}

TErgebnis<> TDM_EDI_VDARechnung::_Delete_VDA_Daten(int Nummer)
{
    if (Nummer <= 0)
        return TErgebnis<>::Abgebrochen();
    int markiert = 0;
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        // The type has to be the same 1300 the build gives to exportSchreiben.
        markiert = exportLoeschen(IBTransTemp, Nummer, 1300);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der EDI-Daten:\r\nEDI-Daten-SatzNr.: ")
                                       + QString::number(Nummer) + QStringLiteral("\r\n"),
                                   e);
    }
    // nothing of that number (another user marked it already, or never written)
    if (markiert == 0)
        return TErgebnis<>::Abgebrochen();
    // Only the number of the head record is known here, not the invoice, so the message goes out
    // with an empty key, unlike the one after a build.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_VDA_MV_EXPORT"), QString(), TAenderung::Geaendert, this);
    return {};
}
