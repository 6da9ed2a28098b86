// Quotation to customer order: checks, articles into the master, the order
// head with the quotation's terms and texts, one order position per chosen
// row, ordered marks.
#include <QDateTime>

#include <memory>
#include <stdexcept>

#include "admin/texts/textbausteinedm.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/services/rtfhilfen.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "quotations/angebot/dataangebot.h"

using namespace datenzugriff;

namespace {

// Turns chosen quotation rows into a customer order. The head and rows are first read into memory,
// then customer kind, locks and article numbers are checked, and missing articles are created in
// the master. Only then is the order head written, followed by one position per row and the
// quotation's terms and texts. Up to the head a problem ends the run with a result; after it,
// problems are collected as notices and the order number is still returned. The steps use separate
// transactions, so a later failure does not undo an earlier step.
const QString kUnterschiedlicheArtikel = QStringLiteral(
    "Es wurde zu einer Angebotspositionsnummer unterschiedliche Artikel (Kennzeichen) erkannt.\rVorgang wird "
    "abgebrochen.");

// One quotation row held in memory, so that no query stays open while the user is asked something.
// It is filled by a brace list in member order: a new or moved member needs the same change in
// that list, since two swapped members of the same type would still compile.
struct Zeile {
    int nummer = 0, pos = 0, mehnr = 0, mwstnr = 0;
    QString artikelNr, artikelBez, preisart, skonto, bemerkung, wertart, fibucode;
    double bmenge = 0, einzelpreis = 0, preismenge = 1, rabatt = 0, mwstproz = 0;
};

} // namespace

// Numbers order positions by runs of equal quotation positions: the count rises only when the
// value differs from the one just before. Positions 10, 10, 20, 10 give 1, 1, 2, 3, so a value
// that returns later starts a new number. The result has as many entries as the input, and an
// empty list gives an empty list.
QList<int> T_dataAngebot::_AufPos_Folge(const QList<int>& PosFolge)
{
    QList<int> folge;
    int aufpos = 0;
    int vorige = 0;
    for (int i = 0; i < PosFolge.size(); ++i) {
        // The test for the first entry is needed because vorige starts at 0: a first position of 0
        // would otherwise get the number 0 instead of 1.
        if (i == 0 || PosFolge.at(i) != vorige)
            ++aufpos;
        vorige = PosFolge.at(i);
        folge << aufpos;
    }
    return folge;
}

// Uebernommen and Hinweise may be null, in which case nothing is collected. The two callbacks may
// be empty: a row without an article number then cancels the run, and a customer lock refuses it.
// On success the value is the number of the new order.
TErgebnis<int> T_dataAngebot::_Auftrag_Erzeugen(int AngebotNr, const QList<int>& Zeilen, const QString& Auftragstyp,
                                                const std::function<QString(int PosNummer)>& ArtikelWaehlen,
                                                QStringList* Uebernommen, QList<TAngebotHinweis>* Hinweise,
                                                const std::function<bool(int KundenNr, int Art)>& SperreFortsetzen)
{
    // Shared result for a stop without a message: nothing chosen, nothing found, or a callback
    // that did not agree. Refusals and errors that need a text use Abgelehnt or Fehler instead.
    const TErgebnis<int> gestoppt = TErgebnis<>::Abgebrochen();
    auto hinweis = [&](const QString& text, bool warnung) {
        if (Hinweise)
            Hinweise->append({text, warnung});
    };
    // an error of one step that does not stop the take-over: told on the way
    auto melden = [&](const TErgebnis<>& r) {
        if (!r && Hinweise)
            Hinweise->append({QString(), false, r});
    };
    if (Zeilen.isEmpty())
        return gestoppt;
    QVariantMap kopf;
    QList<Zeile> zeilen;
    QString kundenArt;
    try {
        // This read transaction is committed before any callback runs, so a waiting dialog does
        // not hold it open.
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto k = abfrage(ta_View, QStringLiteral("select am.* from ANGEBOTSTAMM am where am.ANGEBOTNR = :NR"),
                         {{QStringLiteral("NR"), AngebotNr}});
        k->open();
        // An unknown quotation leaves kopf empty, which is tested after the reading and ends the
        // run there.
        if (!k->eof())
            for (const char* f : {"KUNDENNR", "LIEFERBEDNR", "ZAHLZIELNR", "VERSANDARTNR", "VERTRETERNR",
                                  "KUNDEANSPRECHPARTNER", "BRIEF_ANREDE", "VORSPANN", "NACHSPANN"})
                kopf.insert(QLatin1String(f), k->fieldByName(QLatin1String(f)).value());
        k->close();
        kundenArt = wert(ta_View, QStringLiteral("select first 1 k.ART from KUNDEN k where k.KUNDENNR = :KD"),
                         {{QStringLiteral("KD"), kopf.value(QStringLiteral("KUNDENNR")).toString().trimmed()}})
                        .toString()
                        .trimmed();
        // One query per row keeps the order in which the caller lists the rows, and the position
        // numbering depends on that order. The condition on ANGEBOTNR drops a row of another
        // quotation; such a row, or a deleted one, is left out without a notice.
        for (int nummer : Zeilen) {
            auto q = abfrage(ta_View, QStringLiteral("select ap.* from ANGEBOTPOS ap where ap.NUMMER = :NUMMER and "
                                                     "ap.ANGEBOTNR = :NR"),
                             {{QStringLiteral("NUMMER"), nummer}, {QStringLiteral("NR"), AngebotNr}});
            q->open();
            if (!q->eof()) {
                auto t = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asString(); };
                auto z = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asDouble(); };
                auto n = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asInteger(); };
                zeilen.append({nummer, n("POS"), n("MEHNR"), n("MWSTNR"), t("ARTIKELNR").trimmed(), t("ARTIKELBEZ"),
                               t("PREISART").trimmed(), t("SKONTOFAEHIG").trimmed(), t("BEMERKUNG"),
                               t("WERTART").trimmed(), t("MWSTFIBUCODE"), z("BMENGE"), z("EINZELPREIS"),
                               z("PREISMENGE"), z("RABATT"), z("MWSTPROZ")});
            }
            q->close();
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen des Angebots."), e);
    }
    const QString kundenNr = kopf.value(QStringLiteral("KUNDENNR")).toString().trimmed();
    // Without a head, a row or a customer number there is nothing to build an order from, and
    // nothing has been written yet.
    if (kopf.isEmpty() || zeilen.isEmpty() || kundenNr.isEmpty())
        return gestoppt;

    // 1.-3. customer kind, blocks, one article per position number
    if (kundenArt == QLatin1String("Interessent")) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Ausgewählte Adresse ist kein Kunde, sondern ein Interessent. "
                                                     "\r\nBitte im Kundenstamm entsprechende Änderungen vornehmen."));
    }
    // a lock: the window asks whether to go on; without it, refused
    const int kd = kundenNr.toInt();
    // 0 stands for the order lock and 1 for the delivery lock. A customer with both is asked about
    // twice, and one refusal is enough to stop. Without the callback the first lock found gives
    // the text, for example "Achtung: Kunde 4711 hat Auftragssperre!".
    for (int art : {0, 1}) {
        if (!(art == 0 ? _dataGlobal->_Kunde_Hat_Auftragssperre(kd) : _dataGlobal->_Kunde_Hat_Liefersperre(kd)))
            continue;
        if (!SperreFortsetzen)
            return TErgebnis<>::Abgelehnt(QStringLiteral("Achtung: Kunde %1 hat %2!")
                                              .arg(kd)
                                              .arg(art == 0 ? QStringLiteral("Auftragssperre")
                                                            : QStringLiteral("Liefersperre")));
        if (!SperreFortsetzen(kd, art))
            return gestoppt;
    }
    // The check gets the quotation number, not the chosen rows. It comes before the article step
    // so that a refusal leaves the article master untouched. A failed check is returned first,
    // because the bool may be read only from a successful result.
    const TErgebnis<bool> eindeutig = _Check_AngebotsposZuArtikelnummer(AngebotNr);
    if (!eindeutig)
        return eindeutig;
    if (!*eindeutig)
        return TErgebnis<>::Abgelehnt(kUnterschiedlicheArtikel);

    // 6. every article in the master
    for (Zeile& z : zeilen) {
        // A chosen number is stored in the quotation row first and then in the copy in memory,
        // because the steps below read only the copy. If storing fails, the run ends before an
        // order exists.
        if (z.artikelNr.isEmpty()) {
            const QString gewaehlt = ArtikelWaehlen ? ArtikelWaehlen(z.nummer).trimmed() : QString();
            if (gewaehlt.isEmpty())
                return gestoppt;
            if (const TErgebnis<> r = _AngebotPos_Update_ArtikelNr(z.nummer, gewaehlt); !r)
                return r;
            z.artikelNr = gewaehlt;
        }
        if (_Stammartikel_Vorhanden(z.artikelNr))
            continue;
        if (Uebernommen)
            Uebernommen->append(z.artikelNr);
        // A warning can come with a successful creation; it is passed on as a notice and the run
        // continues.
        QString warnung;
        if (const TErgebnis<> angelegt = _Artikel_Anlegen(z.artikelNr, z.artikelBez, &warnung); !angelegt) {
            // the failed step first, then why the take-over stops
            melden(angelegt);
            return TErgebnis<>::Abgelehnt(QStringLiteral("Der Artikel mit der Nummer '") + z.artikelNr
                                          + QStringLiteral("'\r\nkonnte nicht als Stammartikel angelegt werden.\r\n"
                                                           "Der Vorgang wird abgebrochen."));
        }
        if (!warnung.isEmpty())
            hinweis(warnung, true);
    }

    // 7. the order head
    std::unique_ptr<T_dataAuftrag> eigenes;
    // The shared data module is used when there is one. Otherwise a temporary one is created,
    // owned by eigenes until the function returns; auftraege itself never owns the object and must
    // not be deleted.
    T_dataAuftrag* auftraege = _dataAuftrag;
    if (!auftraege) {
        eigenes = std::make_unique<T_dataAuftrag>();
        auftraege = eigenes.get();
    }
    // A null or negative representative becomes 0 in the call below: null gives 0, -1 gives 0, 12
    // stays 12.
    const int vertreter = kopf.value(QStringLiteral("VERTRETERNR")).toInt();
    const TErgebnis<int> kopfNr = auftraege->_Auftrag_Anlegen(
        Auftragstyp, QString(), QString(), QDate::currentDate(),
        QStringLiteral("Auftrag aus Angebot ") + QString::number(AngebotNr) + QStringLiteral(" übernommen."), kundenNr,
        vertreter >= 1 ? vertreter : 0, kopf.value(QStringLiteral("KUNDEANSPRECHPARTNER")).toString(),
        kopf.value(QStringLiteral("BRIEF_ANREDE")).toString());
    // This is the last point at which the run can end with a failure result. From here on the
    // order head exists, and problems are only reported as notices.
    if (!kopfNr)
        return kopfNr;
    const int auftragNr = *kopfNr;

    // 9. one order position per row, in ticking order
    QStringList pruefen;
    int aufpos = 0;
    int vorigePos = 0;
    bool erste = true;
    for (const Zeile& z : zeilen) {
        QString stammBez;
        bool imStamm = false;
        int kalkart = 0;
        // The quotation's price is the fallback for percentage rows. With 5 in the quotation and 3
        // in the price list the order gets 3; if the list gives no value it keeps 5.
        double prozent = z.einzelpreis;
        try {
            TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
            auto a = abfrage(ta_View, QStringLiteral("select a.ARTIKELBEZ from ARTIKEL a where a.ARTIKELNR = :NR"),
                             {{QStringLiteral("NR"), z.artikelNr}});
            a->open();
            imStamm = !a->eof();
            if (imStamm)
                stammBez = a->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
            a->close();
            // An empty value converts to 0, so an article without a calculation kind is not put on
            // the list to be checked.
            kalkart = wert(ta_View, QStringLiteral("select vka.KALKART from VKARTIKEL vka where vka.ARTIKELNR = :NR"),
                           {{QStringLiteral("NR"), z.artikelNr}})
                          .toInt();
            // Only rows that charge a percentage of the total ask the price list, with the
            // customer, the row's quantity and today's date. The sorting decides which price
            // "first 1" picks when several apply.
            if (z.wertart == Wertart_Prozent_Gesamt) {
                // the order position charges the percentage itself: the price list's
                const QVariant w = wert(ta_View,
                                        QStringLiteral("select first 1 p.WERT from ART_GET_VKPREIS(:ARTIKELNR, :KDNR, "
                                                       ":MENGE, :DATUM, 'J') p order by p.ILFDNR, p.CTYP"),
                                        {{QStringLiteral("ARTIKELNR"), z.artikelNr},
                                         {QStringLiteral("KDNR"), kundenNr},
                                         {QStringLiteral("MENGE"), z.bmenge},
                                         {QStringLiteral("DATUM"), QDate::currentDate().startOfDay()}});
                if (w.isValid())
                    prozent = w.toDouble();
            }
            ta.festschreiben();
        } catch (const std::exception& e) {
            melden(TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen des Artikels ") + z.artikelNr
                                           + QStringLiteral("."),
                                       e));
            // A read error costs only this row; the remaining rows still become positions.
            continue;
        }
        // The master is looked at again here because its name is needed below, and a row whose
        // article is not found gets a notice instead of a position.
        if (!imStamm) {
            hinweis(QStringLiteral("Achtung: der Artikel ") + z.artikelNr
                        + QStringLiteral(" existiert noch nicht in den Stammdaten! Bitte erst Artikel aus der ")
                        + QStringLiteral("Vorkalkulation in den Artikelstamm übernehmen!"),
                    false);
            continue;
        }
        // Collected before the position is created, so the closing notice also names an article
        // whose position failed. An article in two rows is named twice.
        if (kalkart > 0)
            pruefen << z.artikelNr;
        // Same rule as in _AufPos_Folge, but counted only over rows that get this far. If
        // quotation positions 1, 2, 3 are chosen and the article of 2 is missing from the master,
        // the order gets positions 1 and 2, the second one from quotation position 3.
        if (erste || z.pos != vorigePos)
            ++aufpos;
        erste = false;
        vorigePos = z.pos;
        QString klartext;
        // The plain text serves only to test for content: formatted text can be a long string and
        // still show nothing. A description with content is passed on with its formatting, a blank
        // one is replaced by the master's name.
        _RTF_In_Text(z.artikelBez, true, klartext);
        const QString bez = klartext.trimmed().isEmpty() ? stammBez : z.artikelBez;
        int aufposNeu = 0;
        QString fehler;
        // AngebotNr and z.pos go along so that the order position can be traced back to its
        // quotation position. A return value of 0 or less means failure, with the reason in
        // fehler.
        const int satz = auftraege->_AufPos_Anlegen(
            false, Auftragstyp, 0, auftragNr, aufpos, QString(), 0, QString(), kundenNr, QString(), z.artikelNr, bez,
            QString(), z.bmenge, z.mehnr, QString(), z.wertart == Wertart_Prozent_Gesamt ? prozent : z.einzelpreis,
            z.preismenge, 0, z.wertart, z.preisart, z.rabatt, z.skonto, z.mwstproz, z.mwstnr, z.fibucode, QString(),
            z.bemerkung, 0, 0, AngebotNr, z.pos, 0, 0, false, aufposNeu, fehler);
        if (satz <= 0) {
            melden(TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen der Auftragsposition ")
                                           + QString::number(aufpos) + QStringLiteral(".\r\n") + fehler,
                                       fehler));
            continue;
        }
        // The mark is set only after the position exists, so a row that was skipped or failed is
        // not marked as ordered here. A failure to mark is reported but leaves the position in
        // place.
        melden(_AngebotPos_AuftragErhalten_Satz(z.nummer, true));
    }

    // 11. the quotation's terms and the order's texts
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto a = abfrage(ta_Exec,
                         QStringLiteral("select LIEFERBEDNR, VERSANDARTNR, ZAHLZIELNR from AUFSTAMM where AUFTRAGNR = :NR"),
                         {{QStringLiteral("NR"), auftragNr}});
        a->open();
        // The comparison must come before the update, which overwrites the order's values. As
        // integers null and 0 count as equal. With payment term 3 in the order and 5 in the
        // quotation, verschieden becomes true and the order ends up with 5.
        bool verschieden = false;
        if (!a->eof())
            for (const char* f : {"LIEFERBEDNR", "VERSANDARTNR", "ZAHLZIELNR"})
                if (a->fieldByName(QLatin1String(f)).asInteger() != kopf.value(QLatin1String(f)).toInt())
                    verschieden = true;
        a->close();
        // a text that cannot be read ends this step like any of its reads
        TVorUndNachspann texte;
        // The quotation's own texts are handed over as arguments. Without the text module both
        // texts stay empty and are written that way. A failed read throws before the update, so
        // the order then keeps its terms as well as its texts.
        if (TTextbausteineDM* dm = _TextbausteineDM()) {
            const TErgebnis<TVorUndNachspann> r = dm->_Get_Standard_Vor_Und_Nachspann(
                1, kopf.value(QStringLiteral("VORSPANN")).toString(), kopf.value(QStringLiteral("NACHSPANN")).toString());
            _Erledigt_Oder_Werfen(r);
            texte = *r;
        }
        ausfuehren(ta_Exec,
                   QStringLiteral("update AUFSTAMM set LIEFERBEDNR = :LIEFERBEDNR, ZAHLZIELNR = :ZAHLZIELNR, "
                                  "VERSANDARTNR = :VERSANDARTNR, AUFBESTVORSPANN = :VORSPANN, AUFBESTNACHSPANN = "
                                  ":NACHSPANN where AUFTRAGNR = :NR"),
                   {{QStringLiteral("LIEFERBEDNR"), kopf.value(QStringLiteral("LIEFERBEDNR"))},
                    {QStringLiteral("ZAHLZIELNR"), kopf.value(QStringLiteral("ZAHLZIELNR"))},
                    {QStringLiteral("VERSANDARTNR"), kopf.value(QStringLiteral("VERSANDARTNR"))},
                    {QStringLiteral("VORSPANN"), texte.Vorspann},
                    {QStringLiteral("NACHSPANN"), texte.Nachspann},
                    {QStringLiteral("NR"), auftragNr}});
        ta.festschreiben();
        // Told only after the commit, because the notice says that the quotation's terms are being
        // used.
        if (verschieden)
            hinweis(QStringLiteral("Zahlungsbedingungen, Lieferbedingungen oder Versandart\nunterscheiden sich vom "
                                   "Angebot zu den im Kundenstamm\nhinterlegten Daten.\n\nEs werden die Bedingungen aus "
                                   "dem Angebot übernommen."),
                    false);
    } catch (const std::exception& e) {
        melden(TErgebnis<>::Fehler(QStringLiteral("Problem beim Übernehmen der Angebotsbedingungen in den Auftrag."),
                                   e));
    }
    // Runs after the position loop, when the rows the sum depends on are in place, and also when
    // taking over the terms failed.
    auftraege->_Auftrag_NettoSumme_Setzen(auftragNr);

    // 15. articles of a lump-sum calculation
    if (!pruefen.isEmpty())
        hinweis(QStringLiteral("Achtung!\r\nBitte Kalkulation von Artikel ") + QLatin1Char(' ')
                    + pruefen.join(QLatin1Char(' '))
                    + QStringLiteral(" prüfen! Es handelt sich hier um keine detaillierte Vorkalkulation!"),
                true);
    // The number is returned even if positions were skipped, so a caller has to look at Hinweise
    // to learn whether the order is complete.
    return auftragNr;
}
