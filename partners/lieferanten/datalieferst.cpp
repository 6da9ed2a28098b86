/*
 * Reads and maintains suppliers together with their certificates and supply sources, and builds
 * the statements for the supplier lists. Plain lookups run in ta_Lesen under a guard that is
 * committed once the values are fetched; changes run in ta_Schreiben through
 * _Transaktion_Ausfuehren. Database errors come back as a TErgebnis with a German text. Creating
 * and deleting a supplier announce the change once the write has succeeded. The _Sql methods
 * execute nothing: they return the text and fill Werte with the values for its parameters, and the
 * caller needs both.
 */
#include "partners/lieferanten/datalieferst.h"

#include <QRegularExpression>
#include <QUrl>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// a "like" text for a filter value: a trailing % unless the user switched
// the automatic wildcard off and typed none
QString likeOderGleich(const QString& feld, const QString& text, const QString& name, QVariantMap& werte,
                       bool joker = true)
{
    // With joker false the typed text is not converted, but the trailing % below is still added.
    // The text itself is bound under name, and only the field and parameter names become part of
    // the statement.
    QString t = joker && _dataGlobal ? _dataGlobal->_Joker_Umsetzen(text) : text;
    // With the setting at "N", "mei" gives "= :NAME" and finds only exactly that text, whereas
    // "m%r" contains a wildcard and becomes "like" with "m%r%". With any other setting, or without
    // _dataGlobal, "mei" is searched as "mei%".
    const bool like = t.contains(QLatin1Char('%')) || !_dataGlobal
                      || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
    werte.insert(name, like ? t + QLatin1Char('%') : t);
    return feld + (like ? QStringLiteral(" like :") : QStringLiteral(" = :")) + name;
}

// a list of group numbers ("3, 7, -1") as the group service gives it; any
// other text is left out of the statement
bool zahlenliste(const QString& liste)
{
    // The pattern is anchored at both ends because the list is written into an "in (...)" and not
    // bound. "3, 7, -1" passes; "3,,7", "3)" and an empty text do not, and the callers then leave
    // the group condition out.
    static const QRegularExpression muster(QStringLiteral("^\\s*-?\\d+(\\s*,\\s*-?\\d+)*\\s*$"));
    return muster.match(liste).hasMatch();
}

} // namespace

// Reading and writing have a transaction each, so committing a lookup does not end a change.
T_dataLieferst::T_dataLieferst(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataLieferst"));
    ta_Lesen = neueTransaktion(this, QStringLiteral("ta_Lesen"));
    ta_Schreiben = neueTransaktion(this, QStringLiteral("ta_Schreiben"));
}

T_dataLieferst::~T_dataLieferst()
{
    transaktionenAbschliessen({ta_Lesen, ta_Schreiben});
}

// Accepts only complete http or https addresses with a host. Blanks around the text are ignored,
// but an address typed without its scheme is refused, and so are other schemes such as file.
bool T_dataLieferst::_Webadresse_Erlaubt(const QString& Adresse)
{
    const QUrl url(Adresse.trimmed(), QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    return url.isValid() && (schema == QLatin1String("http") || schema == QLatin1String("https"))
           && !url.host().isEmpty();
}

// Keeps GESPERRTVON in step with the lock. The first name entered stays when a locked supplier is
// locked again, and unlocking empties the field. The name is cut to 20 characters. Only the field
// is changed; posting the record is left to the caller.
void T_dataLieferst::_Sperre_Geaendert(mv::db::DataSet& Satz, bool Gesperrt, const QString& Anmeldename)
{
    mv::db::Field& von = Satz.fieldByName(QStringLiteral("GESPERRTVON"));
    if (!Gesperrt)
        von.clear();
    else if (von.asString().trimmed().isEmpty())
        von.setAsString(Anmeldename.left(20));
}

// Looks the number up by selecting the key itself, so a value comes back only if the row exists.
TErgebnis<bool> T_dataLieferst::_Lieferant_Vorhanden(int LiefNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant n = wert(ta_Lesen, QStringLiteral("select l.LIEFNR from LIEFERST l where l.LIEFNR = :LIEFNR"),
                                {{QStringLiteral("LIEFNR"), LiefNr}});
        ta.festschreiben();
        // False is a successful answer here, "no such supplier". A failed read is the error below,
        // and callers have to keep the two apart.
        return n.isValid();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Lieferanten."), e);
    }
}

// Collects all values first and writes them in a single insert, so a failure while reading the
// defaults leaves nothing behind.
TErgebnis<> T_dataLieferst::_Lieferant_Anlegen(int LiefNr, bool MitStandardwerten)
{
    // LAND and SPRACHE are entered as NULL from the start because the insert names both parameters
    // in every case, with or without defaults.
    QVariantMap w{{QStringLiteral("LIEFNR"), LiefNr},
                  {QStringLiteral("DMS"), _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0},
                  {QStringLiteral("HEUTE"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                  {QStringLiteral("LAND"), QVariant()},
                  {QStringLiteral("SPRACHE"), QVariant()}};
    if (MitStandardwerten && _dataGlobal) {
        // a default that could not be read makes no supplier without it
        const TErgebnis<QString> land = _dataGlobal->_DatasetExec_GetString(
            nullptr, QStringLiteral("select first(1) s.DEFLAND from SYSTEM s"), QStringLiteral("Problem beim Ermitteln des Landes."));
        // Passes the error of the lookup on, with its own text, before anything is written.
        if (!land)
            return land;
        const TErgebnis<QString> sprache = _dataGlobal->_DatasetExec_GetString(
            nullptr, QStringLiteral("select first(1) s.DEFSPRACHE from SYSTEM s"),
            QStringLiteral("Problem beim Ermitteln der Sprache."));
        if (!sprache)
            return sprache;
        // An empty default leaves NULL standing; a longer one is cut to three characters.
        if (!land->isEmpty())
            w.insert(QStringLiteral("LAND"), land->left(3));
        if (!sprache->isEmpty())
            w.insert(QStringLiteral("SPRACHE"), sprache->left(3));
    }
    const TErgebnis<> ok = _Transaktion_Ausfuehren(ta_Schreiben, QStringLiteral("Fehler beim Anlegen des Lieferanten."), [&] {
        // GESPERRT is set to 'N' and not left NULL, because _Auswahl_Sql compares it with 'J' or
        // 'N' and a NULL would match neither.
        ausfuehren(ta_Schreiben,
                   QStringLiteral("insert into LIEFERST (LIEFNR, HINWEISFENSTER, GESPERRT, DMS_GRUPPE_NR, "
                                  "LIEFERANT_ERFASST, LAND, SPRACHE) values (:LIEFNR, 'J', 'N', :DMS, :HEUTE, :LAND, "
                                  ":SPRACHE)"),
                   w);
    });
    // the open supplier lists show it (after the commit)
    if (ok)
        aenderung::melden(aenderung::Lieferant{LiefNr}, TAenderung::Neu);
    return ok;
}

// Tells in which areas a supplier is still used, as names ready for a message. An empty list means
// that no row was found in the tables checked.
TErgebnis<QStringList> T_dataLieferst::_Verwendungen(int LiefNr)
{
    struct Bezug {
        const char* tabelle;
        const char* feld;
        const char* name;
    };
    // A table that refers to suppliers has to be listed here to keep them from being deleted.
    // LIEFZERTIFI and LIEFBEZUG are not in it, so certificates and supply sources do not prevent a
    // deletion.
    static const Bezug bezuege[] = {
        {"ARTIKEL", "LIEFERANT", "Artikel"},
        {"MATSTAMM", "LIEFERANT", "Material"},
        {"PREISE_EK", "LIEFERANTENNR", "Einkaufspreise"},
        {"BESTKOPF", "LIEFNR", "Einkaufsbelege"},
        {"BESTPOS", "LIEFNR", "Einkaufsbelege"},
        {"LIEFBEST", "LIEFERANTENNR", "Einkaufsbelege"},
    };
    QStringList namen;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        // In "first 1 1" the first 1 limits the result to one row and the second is the value
        // selected: the query asks whether there is a row, without counting them.
        for (const Bezug& b : bezuege) {
            // the table and column names come from the list above, never from input
            const QVariant n = wert(ta_Lesen,
                                    QStringLiteral("select first 1 1 from %1 where %2 = :LIEFNR")
                                        .arg(QLatin1String(b.tabelle), QLatin1String(b.feld)),
                                    {{QStringLiteral("LIEFNR"), LiefNr}});
            // Several tables share a name, so a supplier found in both BESTKOPF and BESTPOS yields
            // "Einkaufsbelege" once.
            if (n.isValid() && !namen.contains(QLatin1String(b.name)))
                namen << QLatin1String(b.name);
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Prüfen der Verwendung des Lieferanten."), e);
    }
    return namen;
}

// Deletes only after _Verwendungen has found no use.
TErgebnis<> T_dataLieferst::_Lieferant_Loeschen(int LiefNr)
{
    const TErgebnis<QStringList> verwendet = _Verwendungen(LiefNr);
    // A check that failed says nothing about the use, so it stops the deletion just as a use
    // would.
    if (!verwendet)
        return verwendet;
    const QStringList& namen = *verwendet;
    // A supplier in use is a refusal and not an error; the message names the areas, for example
    // "Artikel, Einkaufsbelege".
    if (!namen.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der Lieferant kann nicht gelöscht werden,\r\nda er noch "
                                                      "verwendet wird: ")
                                      + namen.join(QStringLiteral(", ")) + QLatin1Char('.'));
    const TErgebnis<> geloescht = _Transaktion_Ausfuehren(ta_Schreiben, QStringLiteral("Fehler beim Löschen des Lieferanten."), [&] {
        ausfuehren(ta_Schreiben, QStringLiteral("delete from LIEFERST where LIEFNR = :OLD_LIEFNR"),
                   {{QStringLiteral("OLD_LIEFNR"), LiefNr}});
    });
    if (!geloescht)
        return geloescht;
    // Reached only after a successful delete, so open lists do not drop a supplier that is still
    // there.
    aenderung::melden(aenderung::Lieferant{LiefNr}, TAenderung::Geloescht);
    return {};
}

// Returns the suppliers with a certificate valid on Tag or longer, as one text such as "12, 47";
// without a match it is empty. The grouping names a supplier once even if several certificates
// qualify. A certificate without an end date does not count, since comparing NULL is never true.
TErgebnis<QString> T_dataLieferst::_Zertifi_LiefNr(const QDate& Tag)
{
    QStringList nummern;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lesen,
                         QStringLiteral("select l.LIEFNR from LIEFERST l join LIEFZERTIFI z on (z.LIEFNR = l.LIEFNR) "
                                        "where z.GILTBIS >= :TAG group by l.LIEFNR"),
                         {{QStringLiteral("TAG"), Tag}});
        q->open();
        for (; !q->eof(); q->next())
            nummern << q->field(0).asString();
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Daten"), e);
    }
    return nummern.join(QStringLiteral(", "));
}

TErgebnis<int> T_dataLieferst::_Bewertungen_Anzahl(int LiefNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        // count(*) delivers a row in any case, so a supplier without ratings gives 0.
        const int n = wert(ta_Lesen, QStringLiteral("select count(*) from LIEFBEWERT lb where lb.LIEFNR = :LIEFNR"),
                           {{QStringLiteral("LIEFNR"), LiefNr}})
                          .toInt();
        ta.festschreiben();
        return n;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Lieferantenbewertungen."), e);
    }
}

// A Nummer of 0 or less creates a certificate, any other changes the one with that number. LiefNr
// is used only when creating; a change leaves the certificate with its supplier.
TErgebnis<> T_dataLieferst::_Zertifikat_Speichern(int Nummer, int LiefNr, int ZertiNr, const QDate& GiltBis)
{
    const bool neu = Nummer <= 0;
    return _Transaktion_Ausfuehren(
        ta_Schreiben,
        neu ? QStringLiteral("Probleim ein Erfassen der neuen Lieferanten-Zertifizierung.")
            : QStringLiteral("Probleim ein Ändern der aktuellen Lieferanten-Zertifizierung."),
        [&] {
            // An invalid date is stored as NULL. Such a certificate exists but is never valid, so
            // _Auswahl_Sql finds its supplier under Zertifizierung 1 unless another certificate is
            // valid.
            QVariantMap w{{QStringLiteral("ZERTINR"), ZertiNr},
                          {QStringLiteral("GILTBIS"), GiltBis.isValid() ? QVariant(GiltBis) : QVariant()}};
            if (neu) {
                // The number is drawn in the same transaction as the insert that uses it.
                auto p = prozedur(ta_Schreiben, QStringLiteral("LIEFZERTIFI_NEXTNUMMER"));
                p->execProc();
                w.insert(QStringLiteral("NUMMER"), p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
                w.insert(QStringLiteral("LIEFNR"), LiefNr);
                ausfuehren(ta_Schreiben,
                           QStringLiteral("insert into LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR, GILTBIS) values (:NUMMER, "
                                          ":LIEFNR, :ZERTINR, :GILTBIS)"),
                           w);
            } else {
                w.insert(QStringLiteral("NUMMER"), Nummer);
                ausfuehren(ta_Schreiben,
                           QStringLiteral("update LIEFZERTIFI lz set lz.ZERTINR = :ZERTINR, lz.GILTBIS = :GILTBIS where "
                                          "(lz.NUMMER = :NUMMER)"),
                           w);
            }
        });
}

// Nummer is the certificate's own number, not the supplier's.
TErgebnis<> T_dataLieferst::_Zertifikat_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(ta_Schreiben, QStringLiteral("Fehler beim Löschen der Lieferanten-Zertifizierung."), [&] {
        ausfuehren(ta_Schreiben, QStringLiteral("delete from LIEFZERTIFI lz where (lz.NUMMER = :iLiefZertifiNr)"),
                   {{QStringLiteral("iLiefZertifiNr"), Nummer}});
    });
}

// Assigning the same source twice is harmless: an existing pair is left as it is and the call
// still succeeds.
TErgebnis<> T_dataLieferst::_Bezugsquelle_Zuordnen(int LiefNr, int BezugNr)
{
    return _Transaktion_Ausfuehren(ta_Schreiben, QStringLiteral("Fehler beim Speichern der Bezugsquelle."), [&] {
        const QVariantMap w{{QStringLiteral("LIEFNR"), LiefNr}, {QStringLiteral("BEZUGNR"), BezugNr}};
        // Looks in ta_Schreiben, the transaction that also inserts. The return leaves only the
        // lambda, before a number is drawn.
        if (wert(ta_Schreiben,
                 QStringLiteral("select first 1 1 from LIEFBEZUG where LIEFNR = :LIEFNR and BEZUGNR = :BEZUGNR"), w)
                .isValid())
            return;
        auto p = prozedur(ta_Schreiben, QStringLiteral("LIEFBEZUG_NEXTNUMMER"));
        p->execProc();
        // The lookup knows just two parameters, so the number goes into a copy.
        QVariantMap z = w;
        z.insert(QStringLiteral("NUMMER"), p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
        ausfuehren(ta_Schreiben,
                   QStringLiteral("insert into LIEFBEZUG (NUMMER, LIEFNR, BEZUGNR) values (:NUMMER, :LIEFNR, :BEZUGNR)"), z);
    });
}

// Removes one assignment by its own row number, not by supplier and source.
TErgebnis<> T_dataLieferst::_Bezugsquelle_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(ta_Schreiben, QStringLiteral("Fehler beim Löschen der Bezugsquelle."), [&] {
        ausfuehren(ta_Schreiben, QStringLiteral("delete from LIEFBEZUG where NUMMER = :NUMMER"),
                   {{QStringLiteral("NUMMER"), Nummer}});
    });
}

// Adds its conditions to b and the matching values to Werte without clearing either, so the caller
// has to start with empty ones or with its own conditions. All of them are meant to be joined with
// "and".
void T_dataLieferst::_LiefLst_Bedingungen(const QString& Suchname, const QString& GruppenListe,
                                          const QString& Suchkriterium, QStringList& b, QVariantMap& Werte)
{
    // Present in every case, so the joined text after "where" is never empty. It also keeps
    // numbers of 0 and below out of the list.
    b << QStringLiteral("(l.LIEFNR > 0)");
    if (!Suchname.trimmed().isEmpty())
        b << QStringLiteral("(") + likeOderGleich(QStringLiteral("l.SUCHNAME"), Suchname, QStringLiteral("SUCHNAME"), Werte, false)
                 + QStringLiteral(")");
    // A list that does not consist of numbers adds no condition, so the result is then not
    // narrowed by group.
    if (zahlenliste(GruppenListe))
        // the group list is made of numbers by the basic data's group service
        b << QStringLiteral("(l.LIEFNR in (select B.LIEFNR from LIEFBEZUG B where B.BEZUGNR in ( ") + GruppenListe
                 + QStringLiteral(")))");
    // Compares the whole name of the source regardless of case: "holz" finds "Holz" but not
    // "Holzhandel".
    if (!Suchkriterium.trimmed().isEmpty()) {
        b << QStringLiteral("(l.LIEFNR in (select B.LIEFNR from LIEFBEZUG B where B.BEZUGNR in  (select Q.NUMMER "
                            "from BEZUGSQUELLEN Q where (upper(Q.BEZEICHNUNG) = :KRITERIUM))))");
        Werte.insert(QStringLiteral("KRITERIUM"), Suchkriterium.toUpper());
    }
}

QString T_dataLieferst::_LiefLst_Sql(const QString& Suchname, const QString& GruppenListe,
                                    const QString& Suchkriterium, QVariantMap& Werte)
{
    // Values left from an earlier call would have no parameter in the new statement.
    Werte.clear();
    QStringList b;
    _LiefLst_Bedingungen(Suchname, GruppenListe, Suchkriterium, b, Werte);
    return QStringLiteral("select l.LIEFNR, l.SUCHNAME, l.PLZ, l.ORT, l.ABC, l.GESPERRT from LIEFERST l where ")
           + b.join(QStringLiteral(" and ")) + QStringLiteral(" order by l.SUCHNAME");
}

// Builds the statement from pieces in the order SQL needs them. Both variants end their first part
// with a where condition, so every later piece can simply start with "and".
QString T_dataLieferst::_Auswahl_Sql(const TLieferantenAuswahlFilter& F, QVariantMap& Werte)
{
    Werte.clear();
    QStringList s;
    // The outer join gives one row per contact and still one for a supplier without any.
    if (F.MitAnsprechpartner)
        s << QStringLiteral("Select L.*,")
          << QStringLiteral("  A.Nr as AspNr, A.Name as Ansprech_Name, A.Funktion as Ansprech_Funktion,")
          << QStringLiteral("  A.Telefon as Ansprech_Telefon, A.Fax as Ansprech_Fax, A.EMail as Ansprech_EMail, ")
          << QStringLiteral("  A.briefanrede") << QStringLiteral("from LieferSt L left outer join Ansprech_Lief A")
          << QStringLiteral("on  (L.LiefNr = A.Lieferant)") << QStringLiteral("where L.LiefNr <> 0");
    else
        s << QStringLiteral("Select L.* from LieferSt L") << QStringLiteral("where L.LiefNr <> 0");
    if (!F.Abc.isEmpty()) {
        s << QStringLiteral("and L.ABC = :ABC");
        Werte.insert(QStringLiteral("ABC"), F.Abc);
    }
    // The groups narrow the list only without contacts; in contact mode the group list is ignored.
    if (!F.MitAnsprechpartner && zahlenliste(F.GruppenListe))
        s << QStringLiteral("and L.LiefNr in (Select LiefNr from LiefBezug where BezugNr in ( ") + F.GruppenListe
                 + QStringLiteral("))");
    // 0 stands for locked suppliers, 1 for those not locked, and any other value for both.
    if (F.Gesperrt == 0)
        s << QStringLiteral("and L.Gesperrt = 'J'");
    else if (F.Gesperrt == 1)
        s << QStringLiteral("and L.Gesperrt = 'N'");
    // Both sides are in capitals, so case does not matter here, unlike for Bezeichnung below,
    // which is compared as typed.
    if (!F.Suchname.isEmpty())
        s << QStringLiteral("and ") + likeOderGleich(QStringLiteral("upper(L.Suchname)"), F.Suchname.toUpper(),
                                                     QStringLiteral("SUCHNAME"), Werte);
    if (!F.Bezeichnung.isEmpty())
        s << QStringLiteral("and ") + likeOderGleich(QStringLiteral("L.Bezeichnung"), F.Bezeichnung,
                                                     QStringLiteral("BEZEICHNUNG"), Werte);
    if (!F.Land.isEmpty()) {
        s << QStringLiteral("and L.Land = :LAND");
        Werte.insert(QStringLiteral("LAND"), F.Land);
    }
    if (!F.PlzOrt.isEmpty())
        s << QStringLiteral("and ") + likeOderGleich(QStringLiteral("L.Plz_Ort"), F.PlzOrt, QStringLiteral("PLZORT"),
                                                     Werte, false);
    // The alias A exists only with the join above, so these conditions must stay inside this
    // branch. Either of them also drops the suppliers without a contact, whose A columns are NULL.
    if (F.MitAnsprechpartner) {
        if (!F.AspName.isEmpty())
            s << QStringLiteral("and ") + likeOderGleich(QStringLiteral("A.Name"), F.AspName, QStringLiteral("ASPNAME"), Werte);
        if (!F.AspFunktion.isEmpty())
            s << QStringLiteral("and ")
                     + likeOderGleich(QStringLiteral("A.Funktion"), F.AspFunktion, QStringLiteral("ASPFUNKTION"), Werte);
    }
    // Without a date, validity is judged as of today.
    const QDate bis = F.ZertifiziertBis.isValid() ? F.ZertifiziertBis : QDate::currentDate();
    const QString gueltig = QStringLiteral("(Select count(Z.LiefNr) from LiefZertifi Z where Z.LiefNr = L.LiefNr and "
                                           "Z.GiltBis >= :ZERTBIS)");
    const QString alle = QStringLiteral("(Select count(Z.LiefNr) from LiefZertifi Z where Z.LiefNr = L.LiefNr)");
    // 0 wants a certificate still valid on the date, 1 wants certificates of which none is, and 2
    // wants suppliers with none at all; other values do not filter. With the date 2024-06-30, one
    // valid until that day falls under 0, one until 2024-06-29 under 1. ZERTBIS is added only in
    // the cases whose text contains the parameter.
    switch (F.Zertifizierung) {
    case 0:
        s << QStringLiteral("and 0 < ") + gueltig;
        Werte.insert(QStringLiteral("ZERTBIS"), bis);
        break;
    case 1:
        s << QStringLiteral("and 0 = ") + gueltig << QStringLiteral("and 0 < ") + alle;
        Werte.insert(QStringLiteral("ZERTBIS"), bis);
        break;
    case 2:
        s << QStringLiteral("and 0 = ") + alle;
        break;
    default:
        break;
    }
    // Goes into the text unchanged and must come last, so it has to be a complete "order by"
    // clause.
    if (!F.Reihenfolge.isEmpty())
        s << F.Reihenfolge;
    return s.join(QLatin1Char('\n'));
}
