// A quotation from chosen sales prices (PREISE) of a pre-calculation
// article: head and rows in one transaction.
#include <QDateTime>
#include <memory>
#include <stdexcept>

#include "articles/daten/dataartikel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "quotations/angebot/angebotsanfang.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebot/dienstzugriff.h"

using namespace datenzugriff;

// Writes the head, fills in the customer, settles the discount, reads the chosen prices and then
// values and inserts row after row, all on ta_Exec. Each way out before festschreiben leaves no
// quotation behind. The answer is the new quotation number.
TErgebnis<int> T_dataAngebot::_Angebot_Aus_Preisliste(const QString& VkArtikelNr, const QList<int>& PreisNummern,
                                                      const QString& KundenNr, const QString& KundAnfrageNr,
                                                      const QString& ProjektNr, int AnfrageNr, int AnfragePos)
{
    // Answered before a number is taken. An empty choice would also leave the "in ()" of the price
    // query without a placeholder, which is not valid SQL.
    if (PreisNummern.isEmpty())
        return TErgebnis<>::Abgebrochen();
    // Read before the transaction is opened, so a failure here can be handed on as it is with
    // nothing to undo.
    const TErgebnis<TVorUndNachspann> standardtexte = _Angebot_Standardtexte();
    if (!standardtexte)
        return standardtexte;
    const TVorUndNachspann& standard = *standardtexte;
    Dienstzugriff<T_dataArtikel> artikel(_dataArtikel);

    // Both are declared outside the try because the follow-up task after the commit still needs
    // them.
    int nr = -1;
    int tage = 0;
    try {
        const int gruppe = _dataGlobal->_Get_DMS_GruppenNummer();
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The number is drawn on ta_Exec, the transaction that also inserts the head which uses
        // it.
        nr = _Angebot_Naechste_Nummer(ta_Exec);
        const QDateTime heute = QDate::currentDate().startOfDay();
        // HEUTE stands twice in the statement, so inquiry date and creation date are the same
        // midnight value. A blank customer, inquiry or project number is stored as null, not as an
        // empty text.
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR, ANFRAGEDATUM, KUNDANFRAGENR, "
                                  "PROJEKTNR, USERNAME, NACHGEFRAGT, ERSTELLUNGSDATUM, VORSPANN, NACHSPANN, "
                                  "ADRESSE_VERSION, DMS_GRUPPE_NR) values (:ANGEBOTNR, :KUNDENNR, :HEUTE, "
                                  ":KUNDANFRAGENR, :PROJEKTNR, :USERNAME, 'N', :HEUTE, :VORSPANN, :NACHSPANN, 1, "
                                  ":DMS_GRUPPE_NR)"),
                   {{QStringLiteral("ANGEBOTNR"), nr},
                    {QStringLiteral("KUNDENNR"), KundenNr.trimmed().isEmpty() ? QVariant() : QVariant(KundenNr.trimmed())},
                    {QStringLiteral("HEUTE"), heute},
                    {QStringLiteral("KUNDANFRAGENR"), KundAnfrageNr.trimmed().isEmpty() ? QVariant() : QVariant(KundAnfrageNr)},
                    {QStringLiteral("PROJEKTNR"), ProjektNr.trimmed().isEmpty() ? QVariant() : QVariant(ProjektNr)},
                    {QStringLiteral("USERNAME"), Aktueller_Anmeldename.left(30)},
                    {QStringLiteral("VORSPANN"), standard.Vorspann},
                    {QStringLiteral("NACHSPANN"), standard.Nachspann},
                    {QStringLiteral("DMS_GRUPPE_NR"), gruppe}});
        // Has to follow the insert, since it works on the head with this number. Country and
        // language from its answer are used further down for the VAT and the foreign description;
        // a missing entry reads as an empty text.
        const QVariantMap kunde = kundeInKopf(ta_Exec, nr, KundenNr);
        const QString land = kunde.value(QStringLiteral("LAND")).toString().trimmed();
        const QString sprache = kunde.value(QStringLiteral("SPRACHE")).toString().trimmed();

        // the pre-calculation article: description, unit, discount group
        QString vkBez, rabattFaehig, rabattGruppe;
        // If the article is not in VKARTIKEL these starting values stay: no description, unit 0
        // and no discount. The quotation is still written.
        int vkMeh = 0;
        {
            auto v = abfrage(ta_Exec,
                             QStringLiteral("select v.ARTIKELBEZ, v.MEHNR, v.RABATTFAEHIG, v.RABATTGRUPPENR from "
                                            "VKARTIKEL v where v.ARTIKELNR = :NR"),
                             {{QStringLiteral("NR"), VkArtikelNr}});
            v->open();
            if (!v->eof()) {
                vkBez = v->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
                vkMeh = v->fieldByName(QStringLiteral("MEHNR")).asInteger();
                rabattFaehig = v->fieldByName(QStringLiteral("RABATTFAEHIG")).asString().trimmed();
                rabattGruppe = v->fieldByName(QStringLiteral("RABATTGRUPPENR")).asString().trimmed();
            }
            v->close();
        }
        double rabatt = 0.0;
        // Only an article marked "J" asks for the customer's group discount. Any other value, an
        // empty one included, keeps 0.
        if (rabattFaehig == QLatin1String("J")) {
            const TErgebnis<double> r = _dataGlobal->_Glob_get_Kunden_Rabattgruppe_Rabatt(
                KundenNr.trimmed(), rabattGruppe, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
            // no quotation with a discount of 0 in place of the unknown one:
            // the guard rolls the head back
            if (!r)
                return r;
            rabatt = *r;
        }

        // the chosen rows as bound numbers, in a fixed order
        QStringList platzhalter;
        // Three chosen numbers give the placeholders :P0, :P1, :P2 and a map with one value for
        // each. The numbers themselves never become part of the SQL text.
        QVariantMap werte;
        for (int i = 0; i < PreisNummern.size(); ++i) {
            platzhalter << QStringLiteral(":P%1").arg(i);
            werte.insert(QStringLiteral("P%1").arg(i), PreisNummern.at(i));
        }
        // The order comes from LFDNR and NUMMER, not from the order of choice. As the numbers are
        // matched with "in", one chosen twice still gives one row, and one without a price gives
        // none.
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select p.*, a.ARTIKELBEZ as PREISARTIKELBEZ from PREISE p left outer join "
                                        "ARTIKEL a on (p.ZUSATZARTIKELNR = a.ARTIKELNR) where p.NUMMER in (")
                             + platzhalter.join(QStringLiteral(", ")) + QStringLiteral(") order by p.LFDNR, p.NUMMER"),
                         werte);
        q->open();
        // All rows are collected and the query is closed before the first insert, so no cursor is
        // open on ta_Exec while rows are written.
        QList<TAngebotPosDaten> zeilen;
        int artikelZeilen = 0;
        for (; !q->eof(); q->next()) {
            auto t = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asString().trimmed(); };
            auto z = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asDouble(); };
            TAngebotPosDaten d;
            d.AngebotNr = nr;
            // Every chosen price goes under position 1, so scale prices and additional articles
            // stand together as one position.
            d.Pos = 1;
            d.PreisArt = QStringLiteral("A");
            // The description of the pre-calculation article goes to rows up to and including the
            // first article row. With prices for 1 and 50 pieces, the first row is described and
            // the second stays blank. An additional article replaces it with its own text below.
            if (artikelZeilen == 0)
                d.ArtikelBez = vkBez;
            if (!t("ZUSATZARTIKELNR").isEmpty()) {
                d.ArtikelNr = t("ZUSATZARTIKELNR");
                d.ArtikelBez = q->fieldByName(QStringLiteral("PREISARTIKELBEZ")).asString();
                d.PreisArt = QStringLiteral("P");
            } else {
                d.ArtikelNr = t("ARTIKELNR");
                ++artikelZeilen;
            }
            // A starting quantity of 0 becomes 1, as otherwise the row would be worth nothing.
            d.BMenge = z("ABMENGE") == 0 ? 1 : z("ABMENGE");
            d.EinzelPreis = z("WERT");
            d.PreisMenge = z("PREISMENGE");
            d.Rabatt = rabatt;
            // The unit of the pre-calculation article is used for additional articles too.
            d.MehNr = vkMeh;
            d.Bemerkung = t("INFOTEXT");
            d.Skontofaehig = t("SKONTOFAEHIG") == QLatin1String("J");
            d.WertArt = t("WERTART");
            d.AnfrageNr = AnfrageNr;
            d.AnfragePos = AnfragePos;
            zeilen.append(d);
        }
        q->close();
        // The VAT rate has to be known before the amounts can be worked out, so the lookup comes
        // first in each pass. Its early return leaves the guard uncommitted, which takes back the
        // head and the rows already inserted.
        for (TAngebotPosDaten& d : zeilen) {
            if (const TErgebnis<bool> ust = artikel->_Art_Get_USt(d.ArtikelNr, KundenNr.trimmed(), d.MwstFibuCode,
                                                                  d.MwstProz, d.MwstNr, land,
                                                                  QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
                !ust)
                return ust;
            double mwst = 0, netto = 0, gesamt = 0;
            // Delivers VAT, net and gross value through its last three parameters. They go through
            // locals into the row before it is inserted.
            T_dataGlobal::_Preis_Rabatt_Zuschlag(d.BMenge, d.EinzelPreis, d.PreisMenge, d.Rabatt, d.MwstProz, mwst,
                                                 netto, gesamt);
            d.Mwst = mwst;
            d.Summe = netto;
            d.Gesamt = gesamt;
            if (!sprache.isEmpty()) {
                // a description that cannot be read ends the quotation (nothing is written)
                _Erledigt_Oder_Werfen(
                    artikel->_Art_get_FremdArtikelbez(QString(), d.ArtikelNr, d.ArtikelBezFremdsprache, false, sprache));
            }
            // in this transaction an error is thrown and reaches the catch below
            _Erledigt_Oder_Werfen(_Insert_Angebotsposition(d, ta_Exec));
        }
        // Still read inside the transaction. If this fails, the quotation is rolled back with it.
        tage = wert(ta_Exec, QStringLiteral("select first 1 s.ANGEBOTWIEDERVORLAGETAGE from SYSTEM s")).toInt();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erzeugen des Angebots aus der Preisliste."), e);
    }
    // Runs after the commit, so a follow-up task is created only for a quotation that really
    // exists. The number is returned whatever the task's outcome; with 0 days no task is asked
    // for.
    if (tage > 0)
        _Wiedervorlage_Anlegen(nr, tage, QString());
    return nr;
}
