// The article service: sales price, surcharge articles, charged one-time
// prices, purchase prices, VAT, revenue and purchase accounts, input tax.
#include "articles/daten/dataartikel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "partners/daten/datakunde.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Serves both sales price queries, so both need these five parameters under the same names. The
// flag for surcharge articles is passed as "J" or "N", not as a boolean.
void vkParameter(mv::db::Query* q, const QString& ArtikelNr, const QString& KundenNr, bool MitZusatzartikel,
                 const QDateTime& Datum, double Menge)
{
    q->paramByName(QStringLiteral("ArtikelNr")).setAsString(ArtikelNr);
    q->paramByName(QStringLiteral("KdNr")).setAsString(KundenNr);
    q->paramByName(QStringLiteral("Menge")).setAsDouble(Menge);
    q->paramByName(QStringLiteral("Datum")).setAsDateTime(Datum);
    q->paramByName(QStringLiteral("MitZusatzartikel")).setAsString(MitZusatzartikel ? QStringLiteral("J")
                                                                                    : QStringLiteral("N"));
}

// a value the search cannot go without: its failure fails the search
template <class T>
T gelesen(const TErgebnis<T>& r)
{
    // Turns a failed answer into an exception, carrying message and detail on two lines. Call it
    // inside a try block: the searches below rely on their catch to turn it back into an answer.
    if (!r)
        throw mv::db::Error(r.Meldung() + QStringLiteral("\r\n") + r.Detail());
    return *r;
}

// a country type that cannot be read fails the search it is part of,
// rather than searching the prices of no country type
int landTypNr(const QString& KundenNr)
{
    // Without the customer service the country type is 0 and the search goes on; only a failed
    // reading throws.
    if (!_dataKunde)
        return 0;
    return gelesen(_dataKunde->_Kunde_Get_LANDTYPNR(KundenNr));
}

} // namespace

// Runs the sales price search and on true leaves qryArtGetVkPreis open on its first row. The
// caller reads the fields from there and closes the query, as _Art_Get_VkPreis does. False means
// that there is no price, which is not an error.
TErgebnis<bool> T_dataArtikel::_Art_Einzelpreis_Zusatzartikel_Einstellen(const QString& ArtikelNr,
                                                                         const QString& KundenNr, bool MitZusatzartikel,
                                                                         const QDateTime& Datum, double Menge)
{
    try {
        // The query may still be open from an earlier call; it is closed so that the new
        // parameters take effect with the next open.
        qryArtGetVkPreis->close();
        vkParameter(qryArtGetVkPreis, ArtikelNr, KundenNr, MitZusatzartikel, Datum, Menge);
        qryArtGetVkPreis->open();
        if (qryArtGetVkPreis->isEmpty())
            return false;
        qryArtGetVkPreis->first();
        return true;
    } catch (const std::exception& e) {
        // After a failure the query is closed, so that no caller reads a row left from a
        // half-finished search.
        qryArtGetVkPreis->close();
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Artikelpreises für Artikel ") + ArtikelNr, e);
    }
}

TErgebnis<> T_dataArtikel::_Art_Get_VkPreis(const QString& ArtikelNr, const QString& KundenNr, int& PreisSatzNr,
                                            QString& Skonto, QString& Infotext, double& Rabatt, double& PreisMenge,
                                            double& Preis, const QDateTime& Datum, double Menge)
{
    // These are the answers when no price is found: price and discount 0, no info text, cash
    // discount "J" and record number 0.
    Preis = 0;
    Rabatt = 0;
    Infotext.clear();
    Skonto = QStringLiteral("J");
    PreisSatzNr = 0;
    // Searches without surcharge articles, so the flag reaches the query as "N".
    const TErgebnis<bool> gefunden = _Art_Einzelpreis_Zusatzartikel_Einstellen(ArtikelNr, KundenNr, false, Datum, Menge);
    if (!gefunden)
        return gefunden;
    // No price still counts as success. A caller can tell the case by PreisSatzNr, which stays 0.
    if (!*gefunden)
        return {};
    try {
        // Reads from the row on which the search has left the query; anything that moves or closes
        // the query has to come after the last field.
        Preis = qryArtGetVkPreis->fieldByName(QStringLiteral("WERT")).asDouble();
        PreisMenge = qryArtGetVkPreis->fieldByName(QStringLiteral("PREISMENGE")).asDouble();
        Rabatt = qryArtGetVkPreis->fieldByName(QStringLiteral("RABATTPROZ")).asDouble();
        Infotext = qryArtGetVkPreis->fieldByName(QStringLiteral("INFOTEXT")).asString();
        Skonto = qryArtGetVkPreis->fieldByName(QStringLiteral("SKONTOFAEHIG")).asString();
        PreisSatzNr = qryArtGetVkPreis->fieldByName(QStringLiteral("PREISSATZNR")).asInteger();
        qryArtGetVkPreis->close();
        return {};
    } catch (const std::exception& e) {
        qryArtGetVkPreis->close();
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Artikelpreises für ") + ArtikelNr, e);
    }
}

// Only prepares the list of prices and does not open it; that is left to the caller. The query is
// closed first, then bound, then given its parameters, so that the next open runs with the new
// values.
void T_dataArtikel::_ArtGetVKPreise_Parameter_Setzen(const QString& ArtikelNr, const QString& KundenNr,
                                                     bool MitZusatzartikel, const QDateTime& Datum, double Menge)
{
    qryArtGetVkPreise->close();
    preisAbfrageBinden(qryArtGetVkPreise);
    vkParameter(qryArtGetVkPreise, ArtikelNr, KundenNr, MitZusatzartikel, Datum, Menge);
}

TErgebnis<bool> T_dataArtikel::_Zusatzartikel_Vorhanden(const QString& KundenNr, const QDateTime& Datum)
{
    // An invalid date means now, so callers can pass an empty QDateTime for the present state.
    const QDateTime tag = Datum.isValid() ? Datum : QDateTime::currentDateTime();
    try {
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        // A row counts when it has started and has no end or one not yet passed. The same moment
        // is bound three times, once for each place in the condition. A row from 1 January to 31
        // March is found on 15 February, but not on 2 April. Rows of the customer count, and so do
        // rows with a null or empty customer number.
        auto q = abfrage(ta_Query,
                         QStringLiteral("select distinct P.ArtikelNr, A.Artikelbezeichnung from Preise P left outer join "
                                        "Artikel A on (P.ArtikelNr = A.ArtikelNr) where (((P.GueltigVon <= :Datum1) and "
                                        "(P.GueltigBis is null)) or ((P.GueltigVon <= :Datum2) and (P.GueltigBis >= "
                                        ":Datum3))) and P.Typ = 'P' and P.Preisart = 'Zusatz' and ((P.KundenNr = "
                                        "cast(:KundenNr as varchar(40))) or (P.KundenNr = '') or (P.KundenNr is null)) "
                                        "order by P.ArtikelNr"),
                         {{QStringLiteral("Datum1"), tag},
                          {QStringLiteral("Datum2"), tag},
                          {QStringLiteral("Datum3"), tag},
                          {QStringLiteral("KundenNr"), KundenNr}});
        q->open();
        // Only the existence of a first row matters, so the rest of the result is not fetched.
        const bool vorhanden = !q->eof();
        q->close();
        ta.festschreiben();
        return vorhanden;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Zusatzartikel."), e);
    }
}

TErgebnis<> T_dataArtikel::_Preis_Vk_Berechnet(int PreisSatzNr, QString& Berechnet, double Betrag)
{
    // Preset to "N", so the caller has a defined answer on every failure.
    Berechnet = QStringLiteral("N");
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("PREIS_VK_BERECHNET"),
                          {{QStringLiteral("SATZNR"), PreisSatzNr}, {QStringLiteral("PREIS"), Betrag}});
        p->execProc();
        const QString berechnet = p->paramByName(QStringLiteral("BERECHNET")).asString();
        ta.festschreiben();
        // Handed over only after the commit. If the commit throws, the caller keeps "N" and is not
        // told of a mark that was never stored.
        Berechnet = berechnet;
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Setzen des Berechnet-Kennzeichens im Preis!"), e);
    }
}

// Searches the purchase price of an article for a supplier and a quantity. Price, percent, price
// quantity and order text are set only if a row is found. Without a row the call succeeds and they
// keep what the caller put in, so they should be preset.
TErgebnis<> T_dataArtikel::_Art_Get_EKPreis(const QString& ArtikelNr, int LiefNr, QString& Bestelltext,
                                            double& PreisMenge, double& Prozent, double& Preis, double Menge)
{
    try {
        qryEkPreis->close();
        gebunden(ta_Preise);
        transaktionErneuern(ta_Preise);
        // The condition keeps rows whose CPREISARTIKELNR is null or '0', the prices of the article
        // itself. Rows that name a price article are left out here.
        qryEkPreis->setSql(QStringLiteral("select * from Art_Get_EKPreis(:cArtikelNr,:fMenge,:iLiefNr) Where "
                                          "Coalesce(CPREISARTIKELNR, '0') = '0' "));
        qryEkPreis->paramByName(QStringLiteral("cArtikelNr")).setAsString(ArtikelNr);
        qryEkPreis->paramByName(QStringLiteral("fMenge")).setAsDouble(Menge);
        qryEkPreis->paramByName(QStringLiteral("iLiefNr")).setAsInteger(LiefNr);
        qryEkPreis->open();
        if (!qryEkPreis->isEmpty()) {
            // Of several rows the last one counts, so the result depends on the order in which the
            // procedure returns them.
            qryEkPreis->last();
            Preis = qryEkPreis->fieldByName(QStringLiteral("FPREIS")).asDouble();
            Prozent = qryEkPreis->fieldByName(QStringLiteral("FPROZENT")).asDouble();
            PreisMenge = qryEkPreis->fieldByName(QStringLiteral("FPREISMENGE")).asDouble();
            Bestelltext = qryEkPreis->fieldByName(QStringLiteral("CBESTELLTEXT")).asString();
            // With a found row the price quantity is never 0, so a caller may divide by it; 0 is
            // read as a price for one unit.
            if (PreisMenge == 0)
                PreisMenge = 1;
        }
        transaktionFestschreiben(ta_Preise);
        return {};
    } catch (const std::exception& e) {
        qryEkPreis->close();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermittlen von EK-Preis für Artikel ") + ArtikelNr, e);
    }
}

// On success the query stays open for the caller to read the rows, and the transaction is not
// committed here. Only the error path closes the query.
TErgebnis<> T_dataArtikel::_Zusatzpreise_EK_Oeffnen(const QString& ArtikelNr, int LiefNr, double Menge)
{
    try {
        // Closed before the transaction is renewed and the parameters are set, since the rows of
        // an earlier call may still be open.
        qryZusatzpreiseEK->close();
        gebunden(ta_Preise);
        transaktionErneuern(ta_Preise);
        qryZusatzpreiseEK->paramByName(QStringLiteral("cArtikelNr")).setAsString(ArtikelNr);
        qryZusatzpreiseEK->paramByName(QStringLiteral("dMenge")).setAsDouble(Menge);
        // without a supplier the prices of every supplier, not those of the previous call's
        if (LiefNr > 0)
            qryZusatzpreiseEK->paramByName(QStringLiteral("iLieferant")).setAsInteger(LiefNr);
        else
            qryZusatzpreiseEK->paramByName(QStringLiteral("iLieferant")).clear();
        qryZusatzpreiseEK->open();
        return {};
    } catch (const std::exception& e) {
        qryZusatzpreiseEK->close();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Zusatzpreise für Artikel ") + ArtikelNr, e);
    }
}

// Looks for the tax rate from the most specific rule to the most general: customer with article,
// customer with article group, customer alone, article group, country, country type. The first
// step with a row decides, so a rule for the customer beats one for the country. False means that
// no rate was found; then, or on a failure, a caller should not rely on the output values.
TErgebnis<bool> T_dataArtikel::_Art_Get_USt(const QString& ArtikelNr, const QString& KundenNr, QString& UstCode,
                                            double& UstSatz, int& UstNr, const QString& LandKz, const QString& Datum)
{
    // the steps of the tax-rate rows (TYP "S", no price article), each valid
    // on the day; of several rows of a step the one that started last
    const QString kopf = QStringLiteral(
        "select first 1 p.USTNR from PREISE p where (p.TYP = 'S') and (coalesce(trim(p.ZUSATZARTIKELNR), '') = '') "
        "and (p.GUELTIGVON <= :DATUM) and ((p.GUELTIGBIS is null) or (p.GUELTIGBIS >= :DATUM)) ");
    const QString kunde = QStringLiteral("and (p.KUNDENNR = cast(:KUNDENNR as varchar(40))) ");
    // The "kein" parts demand that a field is unset, with null, '' and blanks (or 0 for the group)
    // treated alike. They keep narrower rows out of the wider steps: a row for customer 4711 and
    // article A must not answer for 4711 with article B in the step for the customer alone.
    const QString keinKunde = QStringLiteral("and (coalesce(trim(p.KUNDENNR), '') = '') ");
    const QString artikel = QStringLiteral("and (p.ARTIKELNR = cast(:ARTIKELNR as varchar(200))) ");
    const QString keinArtikel = QStringLiteral("and (coalesce(trim(p.ARTIKELNR), '') = '') ");
    const QString gruppe = QStringLiteral("and (p.ARTIKELGRUPPENR = :GRUPPE) ");
    const QString keineGruppe = QStringLiteral("and (coalesce(p.ARTIKELGRUPPENR, 0) = 0) ");
    // Together with "first 1" this picks the newest valid row. Of two open-ended rows from
    // 01.01.2020 and 01.07.2024 the second one wins; with the same start the higher NUMMER
    // decides.
    const QString schluss = QStringLiteral("order by p.GUELTIGVON desc, p.NUMMER desc");
    // steps 1 and 2 (customer and article, with and without an end date)
    // are one: the valid row that started last
    const QStringList schritte = {
        kopf + kunde + artikel + schluss,
        kopf + kunde + keinArtikel + gruppe + schluss,
        kopf + kunde + keinArtikel + keineGruppe + schluss,
        kopf + keinKunde + keinArtikel + gruppe + schluss,
        kopf + keinKunde + keinArtikel + keineGruppe + QStringLiteral("and (p.LANDKZ = cast(:LANDKZ as varchar(40))) ")
            + schluss,
        kopf + keinKunde + keinArtikel + keineGruppe
            + QStringLiteral("and (p.LANDTYPNR = :LANDTYP) and (coalesce(trim(p.LANDKZ), '') = '') ") + schluss,
    };
    try {
        // An empty or unreadable date is not refused but replaced by today.
        QDate tag = QDate::fromString(Datum.trimmed(), QStringLiteral("d.M.yyyy"));
        if (!tag.isValid())
            tag = QDate::currentDate();
        // Both lookups run before the guard starts its transaction, so if one of them throws,
        // there is nothing here to undo.
        const int gruppeNr = gelesen(_ART_GET_ARTIKELGRUPPENR(ArtikelNr));
        const int landTyp = landTypNr(KundenNr);
        const QVariantMap werte{{QStringLiteral("DATUM"), tag},
                                {QStringLiteral("KUNDENNR"), KundenNr},
                                {QStringLiteral("ARTIKELNR"), ArtikelNr},
                                {QStringLiteral("GRUPPE"), gruppeNr},
                                {QStringLiteral("LANDKZ"), LandKz},
                                {QStringLiteral("LANDTYP"), landTyp}};
        QVariant zeile;
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        for (const QString& sql : schritte) {
            // Each step uses only some of the values, so just those whose name appears in its text
            // are bound. The test is a plain text search: a new parameter whose name is the
            // beginning of another one, such as LAND beside LANDKZ, would be taken as present
            // where it is not.
            QVariantMap par;
            for (auto it = werte.cbegin(); it != werte.cend(); ++it)
                if (sql.contains(QLatin1Char(':') + it.key()))
                    par.insert(it.key(), it.value());
            auto q = abfrage(ta_Query, sql, par);
            q->open();
            if (!q->eof()) {
                // Taken out before the query is closed. This is the number of the tax rate, not
                // the rate itself, which is looked up further down.
                zeile = q->field(0).value();
                q->close();
                break;
            }
            q->close();
        }
        ta.festschreiben();
        // No step had a row: answered as not found, with the outputs still as the caller passed
        // them.
        if (!zeile.isValid())
            return false;
        int nr = 0;
        double satz = 0;
        QString code;
        // Read into locals first, so that a failed lookup does not leave the caller with
        // half-filled outputs. Once it has answered, its own found flag is passed on as the
        // result.
        const TErgebnis<bool> gefunden = _dataGlobal->_GLOB_GET_USTSATZ_DATA(zeile.toInt(), nr, satz, code);
        if (!gefunden)
            return gefunden;
        UstNr = nr;
        UstSatz = satz;
        UstCode = code;
        return *gefunden;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Umsatzsteuersatzes für Artikel '")
                                       + ArtikelNr + QLatin1Char('\''),
                                   e);
    }
}

// Same scheme as the tax search with two criteria: group and country type, group alone, country
// type alone, neither. A row for the group without a country type thus beats a row for the country
// type without a group. In the wider steps an unset criterion may be null or 0.
TErgebnis<int> T_dataArtikel::_ART_GET_ERLOESKTO(const QString& ArtikelNr, const QString& KundenNr)
{
    const QString kopf = QStringLiteral(
        "select first 1 p.ERLOESKONTO from PREISE p where (p.TYP = 'E') and (coalesce(trim(p.ZUSATZARTIKELNR), '') = '') ");
    const QStringList schritte = {
        kopf + QStringLiteral("and (p.ARTIKELGRUPPENR = :GRUPPE) and (p.LANDTYPNR = :LANDTYP)"),
        kopf + QStringLiteral("and (p.ARTIKELGRUPPENR = :GRUPPE) and (coalesce(p.LANDTYPNR, 0) = 0)"),
        kopf + QStringLiteral("and (p.LANDTYPNR = :LANDTYP) and (coalesce(p.ARTIKELGRUPPENR, 0) = 0)"),
        kopf + QStringLiteral("and (coalesce(p.ARTIKELGRUPPENR, 0) = 0) and (coalesce(p.LANDTYPNR, 0) = 0)"),
    };
    try {
        // A failed lookup throws and ends the search. Going on with 0 would skip the narrower
        // rules without notice and could name a wrong account.
        const int gruppeNr = gelesen(_ART_GET_ARTIKELGRUPPENR(ArtikelNr));
        const int landTyp = landTypNr(KundenNr);
        QVariant konto;
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        for (const QString& sql : schritte) {
            // A step gets only the parameters its text contains; the last one has neither and is
            // run with an empty map.
            QVariantMap par;
            if (sql.contains(QStringLiteral(":GRUPPE")))
                par.insert(QStringLiteral("GRUPPE"), gruppeNr);
            if (sql.contains(QStringLiteral(":LANDTYP")))
                par.insert(QStringLiteral("LANDTYP"), landTyp);
            auto q = abfrage(ta_Query, sql, par);
            try {
                q->open();
            } catch (const std::exception& e) {
                // Leaves the method from within the loop, so the commit below is not reached and
                // the guard goes out of scope uncommitted.
                return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Erlöskontos."), e);
            }
            if (!q->eof()) {
                konto = q->field(0).value();
                q->close();
                break;
            }
            q->close();
        }
        ta.festschreiben();
        // No matching row and a row with a null account are treated alike: the answer is 0 and no
        // error, so callers have to take 0 as "no account".
        if (!konto.isValid() || konto.isNull())
            return 0;
        // The number found in PREISE is not the answer itself; it is passed on to _GLOB_GET_KONTO,
        // whose answer, or failure, goes to the caller.
        return _dataGlobal->_GLOB_GET_KONTO(konto.toInt());
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Erlöskontos für Artikel ") + ArtikelNr, e);
    }
}

TErgebnis<int> T_dataArtikel::_ART_GET_EKKONTO(const QString& ArtikelNr, int LiefNr)
{
    // The rules for the purchase account lie in the database procedure; this only passes the
    // article and the supplier and picks the output IKONTONR.
    const TErgebnis<QVariant> konto =
        prozedurWert(QStringLiteral("ART_GET_EKKONTO"),
                     {{QStringLiteral("SARTIKELNR"), ArtikelNr}, {QStringLiteral("ILIEFNR"), LiefNr}},
                     QStringLiteral("IKONTONR"), QStringLiteral("Problem beim Ermitteln der Kontos für Artikel-Einkauf."));
    if (!konto)
        return konto;
    // A null from the procedure becomes 0 in the conversion, so 0 stands for "no account" here as
    // well.
    return konto->toInt();
}

TErgebnis<double> T_dataArtikel::_ART_GET_EkUST(const QString& ArtikelNr, const QString& LiefNr, const QString& Datum)
{
    // Supplier number and date go to the procedure as text, unlike the integer supplier number of
    // _ART_GET_EKKONTO, and are not checked here.
    const TErgebnis<QVariant> satz =
        prozedurWert(QStringLiteral("ART_GET_EKUST"),
                     {{QStringLiteral("CARTIKELNR"), ArtikelNr},
                      {QStringLiteral("CLIEFNR"), LiefNr},
                      {QStringLiteral("CDATUM"), Datum}},
                     QStringLiteral("UST"), QStringLiteral("Fehler beim Ermitteln des Vorsteuer-Satzes für Artikel-Einkauf!"));
    if (!satz)
        return satz;
    // A null rate becomes 0.0, so the caller cannot tell it from a real rate of 0; only a failed
    // call is reported as an error.
    return satz->toDouble();
}
