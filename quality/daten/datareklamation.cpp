/*
 * Keeps the complaint records of order positions and the list of complaint reasons, fills the
 * complaint report from a template and hands a complaint on to the quality reports. Saving looks
 * up the position's record first and then changes or adds it; carrying a complaint to several
 * positions repeats this for each and sets the position's flag. Writes share the member ta_Exec,
 * while reads use either ta_View or a transaction that lives for the one call. Change notices go
 * out after the write has succeeded, so listeners read stored data. Methods with a TErgebnis
 * report failure in it; those with a plain value have no catch of their own and let database
 * errors through.
 */
#include "quality/daten/datareklamation.h"

#include <QDir>
#include <QFileInfo>

#include "core/data/aenderungen.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/main/hauptwerte.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/office/error.h"
#include "platform/office/textdocuments.h"
#include "quality/daten/dataqs.h"

using namespace datenzugriff;

namespace {

const QString kRekl = QStringLiteral("T_dataReklamation.");

// Turns the "none" numbers of the data structure into an empty value for the column: 5 stays 5,
// while 0 and -1 become empty. _Get_Reklamationsdaten reads an empty column back as -1, so a 0
// that was saved returns as -1.
QVariant reklPositiv(int wert)
{
    return wert > 0 ? QVariant(wert) : QVariant();
}

// An empty text becomes an empty value instead of a stored text of length zero. The file name uses
// this; the problem, cause and measure texts are bound as they are.
QVariant reklText(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The key of the notice is order and position, not the record's NUMMER: order 4711, position 2
// gives "4711/2". A listener has to take the key apart at the slash. The sender goes along so that
// the notice can be told from those of other objects.
void reklMelden(int auftragNr, int pos, TAenderung::Art art, const QObject* absender)
{
    TAenderungsdienst::Instanz().Melden(QStringLiteral("REKLAMATION"),
                                        QString::number(auftragNr) + QLatin1Char('/') + QString::number(pos), art,
                                        absender);
}

} // namespace

// Both transactions are children of this object and go with it. The global pointer takes the first
// instance; a further one works with its own transactions and leaves the pointer alone.
T_dataReklamation::T_dataReklamation(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataReklamation"));
    ta_Exec = new mv::db::Transaction(this);
    ta_Exec->setObjectName(QStringLiteral("ta_Exec"));
    ta_Exec->setParams(rcParameter());
    ta_View = new mv::db::Transaction(this);
    ta_View->setObjectName(QStringLiteral("ta_View"));
    ta_View->setParams(rcParameter());
    if (!_dataReklamation)
        _dataReklamation = this;
}

// The pointer is cleared only by the instance it points to, so destroying a second instance does
// not take the first away from its users.
T_dataReklamation::~T_dataReklamation()
{
    if (_dataReklamation == this)
        _dataReklamation = nullptr;
}

// The text is a function-local static, so the returned reference stays valid after the call.
// Speichern answers with it when no reason is chosen.
const QString& T_dataReklamation::Meldung_Grund_Fehlt()
{
    static const QString s = QStringLiteral("Bitte geben Sie einen Reklamationsgrund an.");
    return s;
}

// This text is shown to the user and also searched for in database messages by grundAendern.
// Rewording it changes which errors are recognised there as a reason in use.
const QString& T_dataReklamation::Meldung_Grund_Verwendet()
{
    static const QString s = QStringLiteral("Der Reklamationsgrund wird noch verwendet.");
    return s;
}

// Draws a record number from the stored procedure and commits at once, apart from the insert that
// uses it. A number drawn for an insert that then fails is therefore not rolled back with it.
// Errors are not caught here; in _Insert_Reklamationsdaten they arise inside the guarded work.
int T_dataReklamation::_Get_Reklamation_NextNummer()
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto p = prozedur(ta_Exec, QStringLiteral("REKLAMATION_NEXTNUMMER"));
    p->execProc();
    const int n = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    ta.festschreiben();
    return n;
}

// The printed reports count by a procedure of their own, so a report number says nothing about the
// NUMMER of the complaint record. It becomes part of the report's file name.
int T_dataReklamation::_Get_ReklBericht_NextNummer()
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto p = prozedur(ta_Exec, QStringLiteral("REKLBERICHT_NEXTNUMMER"));
    p->execProc();
    const int n = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    ta.festschreiben();
    return n;
}

// Adds a record for d.AuftragNr and d.Pos and answers its new number. d.Nummer, d.Datum and
// d.Benutzer are not used: the number is drawn, the date is the database's current date and the
// user is the login, cut to 20 characters. Whether the position already has a record is not
// checked here; Speichern does that.
TErgebnis<int> T_dataReklamation::_Insert_Reklamationsdaten(const TReklamationsdaten& d)
{
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Erfassen der Reklamationsdaten zum Auftrag."),
        [&] {
            const int neu = _Get_Reklamation_NextNummer();
            // Without a usable number the work ends before the insert, so no record with a key of
            // 0 or less comes into being.
            if (neu <= 0)
                throw mv::db::Abort();
            // Drawing the number has already committed on ta_Exec, so the insert runs under a
            // guard of its own on the same transaction.
            TransaktionsWaechter ta(ta_Exec, TransaktionsBeginn::Neu);
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, DATUM, ORIGINALAUFTRAGNR, "
                                      "ORIGINALPOS, GRUND, PROBLEM, URSACHE, SOFORTMASSNAHMEN, MASSNAHMEN, "
                                      "LANGFRISTIGEMASSNAHMEN, BENUTZER, DATEINAME) values (:NUMMER, :AUFTRAGNR, :POS, "
                                      "current_date, :ORIGINALAUFTRAGNR, :ORIGINALPOS, :GRUND, :PROBLEM, :URSACHE, "
                                      ":SOFORTMASSNAHMEN, :MASSNAHMEN, :LANGFRISTIGEMASSNAHMEN, :BENUTZER, :DATEINAME)"),
                       {{QStringLiteral("NUMMER"), neu},
                        {QStringLiteral("AUFTRAGNR"), d.AuftragNr},
                        {QStringLiteral("POS"), d.Pos},
                        {QStringLiteral("ORIGINALAUFTRAGNR"), reklPositiv(d.OriginalAuftragNr)},
                        {QStringLiteral("ORIGINALPOS"), reklPositiv(d.OriginalPos)},
                        {QStringLiteral("GRUND"), reklPositiv(d.Grund)},
                        {QStringLiteral("PROBLEM"), d.Problem},
                        {QStringLiteral("URSACHE"), d.Ursache},
                        {QStringLiteral("SOFORTMASSNAHMEN"), d.Sofortmassnahmen},
                        {QStringLiteral("MASSNAHMEN"), d.Massnahmen},
                        {QStringLiteral("LANGFRISTIGEMASSNAHMEN"), d.LangfristigeMassnahmen},
                        {QStringLiteral("BENUTZER"), Anmeldename.left(20)},
                        {QStringLiteral("DATEINAME"), reklText(d.Dateiname)}});
            ta.festschreiben();
            // Taken over after the commit, so the number handed out belongs to a stored row.
            nummer = neu;
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    reklMelden(d.AuftragNr, d.Pos, TAenderung::Neu, this);
    return nummer;
}

// Changes the record d.Nummer names. Order, position, original order, date and user are not in the
// statement, so the record keeps the values from its creation. d.AuftragNr and d.Pos must be
// filled all the same, because the change notice is built from them.
TErgebnis<> T_dataReklamation::_Update_Reklamationsdaten(const TReklamationsdaten& d)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Speichern der Reklamationsdaten zum Auftrag."),
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update REKLAMATION set GRUND = :GRUND, PROBLEM = :PROBLEM, URSACHE = :URSACHE, "
                                      "SOFORTMASSNAHMEN = :SOFORTMASSNAHMEN, MASSNAHMEN = :MASSNAHMEN, "
                                      "LANGFRISTIGEMASSNAHMEN = :LANGFRISTIGEMASSNAHMEN, DATEINAME = :DATEINAME where "
                                      "NUMMER = :NUMMER"),
                       {{QStringLiteral("NUMMER"), d.Nummer},
                        {QStringLiteral("GRUND"), reklPositiv(d.Grund)},
                        {QStringLiteral("PROBLEM"), d.Problem},
                        {QStringLiteral("URSACHE"), d.Ursache},
                        {QStringLiteral("SOFORTMASSNAHMEN"), d.Sofortmassnahmen},
                        {QStringLiteral("MASSNAHMEN"), d.Massnahmen},
                        {QStringLiteral("LANGFRISTIGEMASSNAHMEN"), d.LangfristigeMassnahmen},
                        {QStringLiteral("DATEINAME"), reklText(d.Dateiname)}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (r)
        reklMelden(d.AuftragNr, d.Pos, TAenderung::Geaendert, this);
    return r;
}

// Writes the complaint flag into the order position; Uebertragen passes "J". A row that already
// holds the value is not written again: "J" on "J" touches no row, while "J" on an empty or
// different flag changes it. The notice follows on success in both cases.
TErgebnis<> T_dataReklamation::_AufPos_Set_Reklamation_Kennzeichen(int AuftragNr, int AuftragPos, const QString& JN)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Schreiben des Reklamationskennzeichens in Auftragsposition."),
        [&] {
            // a position without a flag (NULL) takes it as well
            ausfuehren(ta_Exec,
                       QStringLiteral("update AUFPOS a set a.REKLAMATION = :cReklamationJN where (a.AUFTRAGNR = "
                                      ":iAuftragNr) and (a.AUFPOS = :iAuftragPos) and (a.REKLAMATION is distinct from "
                                      ":cReklamationJN)"),
                       {{QStringLiteral("cReklamationJN"), JN},
                        {QStringLiteral("iAuftragNr"), AuftragNr},
                        {QStringLiteral("iAuftragPos"), AuftragPos}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // the order's windows show the position's flag
    if (r)
        aenderung::melden(aenderung::Auftrag{AuftragNr, AuftragPos}, TAenderung::Geaendert, this);
    return r;
}

// Answers the number of the position's record, or -1 when it has none. A failed query comes back
// as a failed result and not as -1; Speichern needs this difference, because it adds a record on
// -1.
TErgebnis<int> T_dataReklamation::_Get_Reklamationsdaten_SatzNr(int AuftragNr, int AuftragPos)
{
    // An order number of 0 or less belongs to an order not stored yet, so the answer is given
    // without a query.
    if (AuftragNr <= 0)
        return -1;
    int nr = -1;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(&t), QStringLiteral("Problem beim Ermitteln der Reklamationsdaten-Satznummer."), [&] {
                        // With several records for one position the lowest number wins: of 12 and
                        // 40 it is 12. _Get_Reklamationsdaten sorts the same way, so the record
                        // shown is also the one that gets changed. Keep both orders alike.
                        const QVariant v = wert(&t,
                                                QStringLiteral("select first 1 r.NUMMER from REKLAMATION r where "
                                                               "(r.AUFTRAGNR = :iAuftragNr) and (r.POS = :iAuftragPos) "
                                                               "order by r.NUMMER"),
                                                {{QStringLiteral("iAuftragNr"), AuftragNr},
                                                 {QStringLiteral("iAuftragPos"), AuftragPos}});
                        if (v.isValid())
                            nr = v.toInt();
                    });
    if (!r)
        return r;
    return nr;
}

// Reads the position's complaint. A position without one is no error: the result then holds the
// order and position asked for, and the other fields keep their defaults.
TErgebnis<TReklamationsdaten> T_dataReklamation::_Get_Reklamationsdaten(int AuftragNr, int AuftragPos)
{
    TReklamationsdaten d;
    d.AuftragNr = AuftragNr;
    d.Pos = AuftragPos;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(&t), QStringLiteral("Problem beim Ermitteln der Reklamationsdaten zum Auftrag."), [&] {
                        auto q = abfrage(&t,
                                         QStringLiteral("select first 1 r.NUMMER, r.DATUM, r.ORIGINALAUFTRAGNR, "
                                                        "r.ORIGINALPOS, r.GRUND, r.PROBLEM, r.URSACHE, "
                                                        "r.SOFORTMASSNAHMEN, r.MASSNAHMEN, r.LANGFRISTIGEMASSNAHMEN, "
                                                        "r.BENUTZER, r.DATEINAME from REKLAMATION r where (r.AUFTRAGNR = "
                                                        ":iAuftragNr) and (r.POS = :iAuftragPos) order by r.NUMMER"),
                                         {{QStringLiteral("iAuftragNr"), AuftragNr},
                                          {QStringLiteral("iAuftragPos"), AuftragPos}});
                        q->open();
                        // The query delivers one row at most, so a single check is enough and no
                        // loop is needed.
                        if (!q->eof()) {
                            // Hands out a reference to a field of the query, so it may be used
                            // only while q is open on the row.
                            const auto f = [&](const char* n) -> const mv::db::Field& {
                                return q->fieldByName(QLatin1String(n));
                            };
                            d.Nummer = f("NUMMER").asInteger();
                            d.Datum = f("DATUM").asDateTime().date();
                            // Counterpart of reklPositiv: an empty column becomes -1, the
                            // structure's sign for "none", and does not pass for order 0. The
                            // original position and the reason follow the same rule.
                            d.OriginalAuftragNr = f("ORIGINALAUFTRAGNR").isNull() ? -1 : f("ORIGINALAUFTRAGNR").asInteger();
                            d.OriginalPos = f("ORIGINALPOS").isNull() ? -1 : f("ORIGINALPOS").asInteger();
                            d.Grund = f("GRUND").isNull() ? -1 : f("GRUND").asInteger();
                            d.Problem = f("PROBLEM").asString();
                            d.Ursache = f("URSACHE").asString();
                            d.Sofortmassnahmen = f("SOFORTMASSNAHMEN").asString();
                            d.Massnahmen = f("MASSNAHMEN").asString();
                            d.LangfristigeMassnahmen = f("LANGFRISTIGEMASSNAHMEN").asString();
                            d.Benutzer = f("BENUTZER").asString();
                            d.Dateiname = f("DATEINAME").asString();
                        }
                        q->close();
                    });
    if (!r)
        return r;
    return d;
}

// Adds up the order value of the positions, narrowed by customer and delivery date where these are
// given. Each condition is appended together with its bound value, so the statement and the map
// always name the same parameters. Database errors go to the caller.
double T_dataReklamation::_Get_Auftragsumsatz(const QString& KundenNr, const QDate& Von, const QDate& Bis)
{
    QString sql = QStringLiteral("select sum(ap.BESTELLWERT) as AUFUMSATZ from AUFPOS ap where (ap.NUMMER > 0)");
    QVariantMap w;
    // A customer number of blanks counts as none, and the sum then covers all customers. The cast
    // gives the parameter a text type of its own, so the comparison does not depend on how the
    // column is declared.
    if (!KundenNr.trimmed().isEmpty()) {
        sql += QStringLiteral(" and (ap.KUNDENNR = cast(:cKundenNr as varchar(50)))");
        w.insert(QStringLiteral("cKundenNr"), KundenNr.trimmed());
    }
    if (Von.isValid()) {
        sql += QStringLiteral(" and (ap.LIEFDATUM >= :dLieferDatum_Von)");
        w.insert(QStringLiteral("dLieferDatum_Von"), Von);
    }
    if (Bis.isValid() && (!Von.isValid() || Bis > Von)) {
        sql += QStringLiteral(" and (ap.LIEFDATUM <= :dLieferDatum_Bis)");
        w.insert(QStringLiteral("dLieferDatum_Bis"), Bis);
    }
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const double summe = wert(ta_View, sql, w).toDouble();
    ta.festschreiben();
    return summe;
}

// The way in for saving a complaint: checks the reason, looks for the position's record, then
// changes or adds. With record 57 present, 57 is updated and answered; with none, the answer is
// the newly drawn number. A missing reason is refused before the database is asked.
TErgebnis<int> T_dataReklamation::Speichern(const TReklamationsdaten& Daten)
{
    if (Daten.Grund <= 0)
        return TErgebnis<>::Abgelehnt(Meldung_Grund_Fehlt());
    TReklamationsdaten d = Daten;
    // a record of the position is changed, never doubled (saving after
    // printing, another window that saved meanwhile); a record that could
    // not be looked up is not made anew
    const TErgebnis<int> satz = _Get_Reklamationsdaten_SatzNr(d.AuftragNr, d.Pos);
    if (!satz)
        return satz;
    // The number the caller brought along is overwritten by the one just looked up. It may be
    // stale, for instance when the window was opened before the record existed.
    d.Nummer = *satz;
    if (d.Nummer > 0) {
        if (const TErgebnis<> r = _Update_Reklamationsdaten(d); !r)
            return r;
        return d.Nummer;
    }
    // Here d.Nummer is -1, which does no harm because the insert draws its own number.
    return _Insert_Reklamationsdaten(d);
}

// Saves the same complaint for several order positions. Each position is stored and committed by
// itself, so after a failure at the third the first two remain saved and flagged. The answer is
// the number of the last position: records 31 and 32 give 32. An empty list succeeds with -1.
TErgebnis<int> T_dataReklamation::Uebertragen(const TReklamationsdaten& Daten, const QList<QPair<int, int>>& Positionen)
{
    int nummer = -1;
    for (const auto& [auftrag, pos] : Positionen) {
        // A fresh copy for each position, so only order and position differ and nothing from the
        // previous round is carried over.
        TReklamationsdaten d = Daten;
        d.AuftragNr = auftrag;
        d.Pos = pos;
        const TErgebnis<int> r = Speichern(d);
        if (!r)
            return r;
        // The flag follows the record, so a position is not marked before its complaint is stored.
        // If this step fails the record stays; a repeated call finds it, updates it and tries the
        // flag again, without doubling the record.
        if (const TErgebnis<> k = _AufPos_Set_Reklamation_Kennzeichen(auftrag, pos, QStringLiteral("J")); !k)
            return k;
        nummer = *r;
    }
    return nummer;
}

// --- the complaint report ------------------------------------------------------------

QString T_dataReklamation::Vorlage()
{
    // Without a configured folder the path is empty, not a file name relative to the current
    // directory. Whether the template exists is checked when the report is created.
    if (Reklamation_Verzeichnis.trimmed().isEmpty())
        return {};
    return QDir(Reklamation_Verzeichnis).filePath(QStringLiteral("Vorlage_Reklamation.doc"));
}

// Fills the template with the data of the original order, the user and the complaint, and answers
// the path of the new document. Address, article and order data come from d.OriginalAuftragNr and
// d.OriginalPos, not from the complaint order. The path is not written to the record here; that
// takes a save with Dateiname set.
TErgebnis<QString> T_dataReklamation::Reklamationsbericht_Erstellen(const TReklamationsdaten& d)
{
    if (Reklamation_Verzeichnis.trimmed().isEmpty()) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Reklamationsverzeichnis konnte nicht gefunden werden.\r\nBitte setzen Sie sich mit "
                                   "einem Mitarbeiter der Fa. Quorvand Software GmbH in\r\nVerbindung und melden Sie "
                                   "dieses Problem: Ini-Eintrag für Reklamationsverzeichnis fehlt."));
    }
    const QString vorlage = Vorlage();
    // Checked before any query and before the number is drawn, so a missing template uses up no
    // report number. A folder of that name does not count as the template.
    if (!QFileInfo(vorlage).isFile()) {
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Die Vorlage \"%1\" wurde nicht gefunden.").arg(QDir::toNativeSeparators(vorlage)));
    }
    // The pair CR LF has to be replaced first, so that it gives one blank: "a\r\nb" becomes "a b".
    // With the single characters first it would give two.
    const auto einzeilig = [](QString t) {
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return t;
    };
    QList<QPair<QString, QString>> felder;
    // One try covers the queries, the number and the filling of the template, so a failure in any
    // of them gives the window the same message with the cause attached.
    try {
        mv::db::Transaction t;
        t.setParams(rcParameter());
        TransaktionsWaechter ta(gebunden(&t));
        QVariantMap kopf, benutzer, position;
        // Copies the first row into the map under its column names. Without a row the map stays
        // empty, which is how the order data below tell that the position was not found; NULL
        // columns are entered with an empty value.
        const auto zeile = [&](const QString& sql, const QVariantMap& w, QVariantMap& ziel) {
            auto q = abfrage(&t, sql, w);
            q->open();
            if (!q->eof())
                for (int i = 0; i < q->fieldCount(); ++i)
                    ziel.insert(q->field(i).fieldName(), q->field(i).isNull() ? QVariant() : q->field(i).value());
            q->close();
        };
        zeile(QStringLiteral("select NAME, BEZEICHNUNG, STRASSE, PLZ_ORT, BESTELLNR, BESTDATUM from AUFSTAMM where "
                             "AUFTRAGNR = :iAuftragNr"),
              {{QStringLiteral("iAuftragNr"), d.OriginalAuftragNr}}, kopf);
        zeile(QStringLiteral("select a.ARTIKELNR, a.ARTIKELBEZ from AUFPOS a where (a.AUFTRAGNR = :iAuftragNr) and "
                             "(a.AUFPOS = :iAuftragPos)"),
              {{QStringLiteral("iAuftragNr"), d.OriginalAuftragNr}, {QStringLiteral("iAuftragPos"), d.OriginalPos}},
              position);
        // Login names are compared without regard to case. The cast is needed because a bare
        // parameter inside upper() gives the database no type to work with.
        zeile(QStringLiteral("select first 1 NAME, USERTELEFON, USERFAX, USEREMAIL from USERDATEN where upper(USERNAME) = "
                             "upper(cast(:login as varchar(40)))"),
              {{QStringLiteral("login"), Anmeldename}}, benutzer);
        // Reading ends before the number is drawn. A failing query thus costs no report number,
        // while a failure after this point does.
        ta.festschreiben();
        const int nummer = _Get_ReklBericht_NextNummer();
        const QDate bestellt = kopf.value(QStringLiteral("BESTDATUM")).toDate();
        // The first text of each pair is the name under which the template receives the value, so
        // renaming one here means changing the template too. In "Bestelldaten" the labels always
        // appear; without a position the order number and date stay blank, and an empty order date
        // leaves only the date blank.
        felder = {
            {QStringLiteral("AName"), kopf.value(QStringLiteral("NAME")).toString()},
            {QStringLiteral("ABezeichnung"), kopf.value(QStringLiteral("BEZEICHNUNG")).toString()},
            {QStringLiteral("AStrasse"), kopf.value(QStringLiteral("STRASSE")).toString()},
            {QStringLiteral("APlz_Ort"), kopf.value(QStringLiteral("PLZ_ORT")).toString()},
            {QStringLiteral("RBericht_Nr"), QString::number(nummer)},
            {QStringLiteral("ADatum"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))},
            {QStringLiteral("Ansprechpartner1"), benutzer.value(QStringLiteral("NAME")).toString()},
            {QStringLiteral("UserTelefon"), benutzer.value(QStringLiteral("USERTELEFON")).toString()},
            {QStringLiteral("UserFax"), benutzer.value(QStringLiteral("USERFAX")).toString()},
            {QStringLiteral("UserEMail"), benutzer.value(QStringLiteral("USEREMAIL")).toString()},
            {QStringLiteral("ArtikelNr"), position.value(QStringLiteral("ARTIKELNR")).toString()},
            {QStringLiteral("Artikelbezeichnung"), einzeilig(position.value(QStringLiteral("ARTIKELBEZ")).toString())},
            {QStringLiteral("Bestelldaten"),
             QStringLiteral("Nr.: ") + (position.isEmpty() ? QString() : kopf.value(QStringLiteral("BESTELLNR")).toString())
                 + QStringLiteral("  vom ")
                 + (position.isEmpty() || !bestellt.isValid() ? QString() : bestellt.toString(QStringLiteral("dd.MM.yyyy")))},
            {QStringLiteral("Problem"), einzeilig(d.Problem)},
            {QStringLiteral("Ursache"), einzeilig(d.Ursache)},
            {QStringLiteral("Sofort"), einzeilig(d.Sofortmassnahmen)},
            {QStringLiteral("Langfristig"), einzeilig(d.LangfristigeMassnahmen)},
        };
        // the report lies in the complaint folder, under a name of our own
        const QString datei = QDir(Reklamation_Verzeichnis).filePath(QStringLiteral("RB_%1.doc").arg(nummer));
        // The file name carries the report number, so number 57 gives RB_57.doc and a later report
        // of the same complaint gets its own file.
        mv::office::fillTemplate(vorlage, datei, felder);
        return datei;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erstellen des Reklamationsberichtes."), e);
    }
}

// --- the complaint order's positions ----------------------------------------------------

TErgebnis<QList<TReklPosition>> T_dataReklamation::_AufPos_Ermitteln(int AuftragNr, int AuftragPos)
{
    // Lists the order's positions except the given one, by position number: an order with 1, 2 and
    // 3 asked with 2 gives 1 and 3. If the given number matches no position, nothing is left out.
    // An order without others gives an empty list, not an error.
    QList<TReklPosition> liste;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(&t), QStringLiteral("Problem beim Ermitteln der Auftragspositionen."), [&] {
                        auto q = abfrage(&t,
                                         QStringLiteral("select a.AUFTRAGNR, a.AUFPOS, a.ARTIKELNR, a.ARTIKELBEZ from AUFPOS "
                                                        "a where (a.AUFTRAGNR = :iAuftragNr) and (a.AUFPOS <> "
                                                        ":iAuftragPos) order by a.AUFPOS asc"),
                                         {{QStringLiteral("iAuftragNr"), AuftragNr},
                                          {QStringLiteral("iAuftragPos"), AuftragPos}});
                        q->open();
                        for (; !q->eof(); q->next())
                            liste << TReklPosition{q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger(),
                                                   q->fieldByName(QStringLiteral("AUFPOS")).asInteger(),
                                                   q->fieldByName(QStringLiteral("ARTIKELNR")).asString(),
                                                   q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString()};
                        q->close();
                    });
    // Rows collected before a failure are dropped; the caller gets the failure and not a partial
    // list.
    if (!r)
        return r;
    return liste;
}

// Answers which order position the given one complains about, from the reference kept in AUFPOS. A
// position that is missing or has no reference gives -1 and -1 as a successful result.
TErgebnis<QPair<int, int>> T_dataReklamation::Originalposition(int AuftragNr, int AuftragPos)
{
    QPair<int, int> original{-1, -1};
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(&t), QStringLiteral("Problem beim Ermitteln der Reklamationsdaten zum Auftrag."), [&] {
                        auto q = abfrage(&t,
                                         QStringLiteral("select a.REKLA_AUFTRAGNR, a.REKLA_AUFTRAGPOS from AUFPOS a where "
                                                        "(a.AUFTRAGNR = :iAuftragNr) and (a.AUFPOS = :iAuftragPos)"),
                                         {{QStringLiteral("iAuftragNr"), AuftragNr},
                                          {QStringLiteral("iAuftragPos"), AuftragPos}});
                        q->open();
                        if (!q->eof()) {
                            // Both references belong to the query, so their values are taken
                            // before it is closed.
                            const mv::db::Field& nr = q->fieldByName(QStringLiteral("REKLA_AUFTRAGNR"));
                            const mv::db::Field& pos = q->fieldByName(QStringLiteral("REKLA_AUFTRAGPOS"));
                            // The order number decides whether there is a reference at all. Order
                            // 900 without a position gives 900 and -1; a position 3 without an
                            // order number is ignored and gives -1 and -1.
                            if (!nr.isNull() && nr.asInteger() > 0) {
                                original.first = nr.asInteger();
                                original.second = pos.isNull() ? -1 : pos.asInteger();
                            }
                        }
                        q->close();
                    });
    if (!r)
        return r;
    return original;
}

// Makes a quality report out of a complaint. It reads the customer and the article of the
// complaint position itself, d.AuftragNr and d.Pos, not of the original order, and lets T_dataQS
// create the report. The answer is the new report's number. The complaint record is neither needed
// nor changed.
TErgebnis<int> T_dataReklamation::QS_Meldung_Erstellen(const TReklamationsdaten& d)
{
    QVariantMap kopf, position;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> gelesen = _Transaktion_Ausfuehren(gebunden(&t), QStringLiteral("Problem beim Erstellen des QS-Berichtes."), [&] {
            // Values are stored as text, and a row found always fills the map, even when its
            // columns are empty. An empty map below therefore means that the row does not exist.
            const auto zeile = [&](const QString& sql, const QVariantMap& w, QVariantMap& ziel) {
                auto q = abfrage(&t, sql, w);
                q->open();
                if (!q->eof())
                    for (int i = 0; i < q->fieldCount(); ++i)
                        ziel.insert(q->field(i).fieldName(), q->field(i).asString());
                q->close();
            };
            zeile(QStringLiteral("select a.KUNDENUM as KUNDENNR from AUFSTAMM a where (a.AUFTRAGNR = :iAuftragNr)"),
                  {{QStringLiteral("iAuftragNr"), d.AuftragNr}}, kopf);
            zeile(QStringLiteral("select a.ARTIKELNR, a.PREISART from AUFPOS a where (a.AUFTRAGNR = :iAuftragNr) and "
                                 "(a.AUFPOS = :iAuftragPos)"),
                  {{QStringLiteral("iAuftragNr"), d.AuftragNr}, {QStringLiteral("iAuftragPos"), d.Pos}}, position);
        });
    if (!gelesen)
        return gelesen;
    // The order is checked before the position: when the order is gone its position is missing as
    // well, and the message should name the order.
    if (kopf.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der angegebene Auftrag existiert nicht (mehr)."));
    if (position.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die angegebene Auftragsposition existiert nicht (mehr)."));
    // A service object for this one call, so the method does not depend on _dataQS being set.
    T_dataQS qs;
    // The context kind makes it a report from a customer, origin "K". Mind the order of the last
    // two texts: the service expects planned before carried out, so LangfristigeMassnahmen goes in
    // ahead of Massnahmen. Both are plain strings, and the compiler would not notice a swap.
    const TErgebnis<int> nummer = qs._QS_Meldung_Neu_Beleg(QS_Kontext_Auftragsposition, kopf.value(QStringLiteral("KUNDENNR")).toString(),
                                        position.value(QStringLiteral("PREISART")).toString(),
                                        position.value(QStringLiteral("ARTIKELNR")).toString(),
                                        QString::number(d.AuftragNr), QString::number(d.Pos), d.Grund, d.Problem,
                                        d.Ursache, d.Sofortmassnahmen, d.LangfristigeMassnahmen, d.Massnahmen);
    // a report not stored: the quality service's answer goes to the window
    return nummer;
}

// --- complaint reasons -------------------------------------------------------------

TErgebnis<QList<TReklamationsgrund>> T_dataReklamation::_Get_Reklamationsgruende()
{
    // Sorted by description, with GRUNDNR deciding between equal ones so that the order stays the
    // same from call to call. Gruende_Lesen delivers the same rows sorted by GRUNDNR.
    QList<TReklamationsgrund> liste;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(&t), QStringLiteral("Problem beim Ermitteln der Reklamationsgründe."), [&] {
                        auto q = abfrage(&t, QStringLiteral("select r.NUMMER, r.GRUNDNR, r.BEZEICHNUNG from "
                                                            "REKLAMATIONSGRUND r order by r.BEZEICHNUNG asc, r.GRUNDNR"));
                        q->open();
                        for (; !q->eof(); q->next())
                            liste << TReklamationsgrund{q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                                        q->fieldByName(QStringLiteral("GRUNDNR")).asInteger(),
                                                        q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString()};
                        q->close();
                    });
    if (!r)
        return r;
    return liste;
}

// Looks the reason up by GRUNDNR, the number the user assigns, and not by the row's key NUMMER. An
// unknown number gives an empty text; a database error goes to the caller.
QString T_dataReklamation::Grundbezeichnung(int GrundNr)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const QString text = wert(ta_View, QStringLiteral("select r.BEZEICHNUNG from REKLAMATIONSGRUND r where r.GRUNDNR = :g"),
                              {{QStringLiteral("g"), GrundNr}})
                             .toString();
    ta.festschreiben();
    return text;
}

// Puts the class name before a routine's name: "Grund_Loeschen" becomes
// "T_dataReklamation.Grund_Loeschen".
QString T_dataReklamation::Grund_Routine(const QString& Routine)
{
    return kRekl + Routine;
}

// Common frame for adding, changing and deleting a reason: runs the work in one transaction on
// ta_Exec, commits, turns known database errors into refusals and announces the change. The work
// must use ta_Exec and leave the commit to this method. The number comes as a function because a
// new reason learns it only while the work runs.
TErgebnis<int> T_dataReklamation::grundAendern(const std::function<void()>& arbeit, const std::function<int()>& nummer)
{
    const QString meldung = QStringLiteral("Problem beim Speichern der Reklamationsgründe.");
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        arbeit();
        ta.festschreiben();
    } catch (const mv::db::Error& e) {
        // the rules of the database: a used reason, a number given twice
        if (e.message().contains(QLatin1String("E_REKLAMATIONSGRUND_VERWENDET"))
            || e.message().contains(Meldung_Grund_Verwendet()))
            return TErgebnis<>::Abgelehnt(Meldung_Grund_Verwendet());
        // The database's unique constraint is recognised by its name in the message. If it is
        // renamed there, the user gets the general save error instead of this hint.
        if (e.message().contains(QLatin1String("UQ_REKLAMATIONSGRUND_GRUNDNR")))
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die Grund-Nr. ist bereits vergeben."));
        return TErgebnis<>::Fehler(meldung, e);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
    // Asked after the commit, when the work has set the number; asked earlier, a new reason would
    // still give its starting value.
    const int n = nummer();
    // Adding and deleting are announced as a change too, under the row's NUMMER, so a listener
    // cannot tell from the kind which of the three took place.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("REKLAMATIONSGRUND"), QString::number(n), TAenderung::Geaendert,
                                        this);
    return n;
}

// Adds a reason from its description alone, cut to 50 characters. The drawn number serves as both
// key and reason number: 12 gives NUMMER 12 and GRUNDNR 12. If another reason already holds
// GRUNDNR 12, the answer is the refusal for a number given twice.
TErgebnis<int> T_dataReklamation::Grund_Anlegen(const QString& Bezeichnung)
{
    // Both functions below hold this variable by reference. That works because grundAendern calls
    // them before it returns and does not keep them.
    int nummer = -1;
    return grundAendern(
        [&] {
            auto p = prozedur(ta_Exec, QStringLiteral("REKLAMATIONSGRUND_NEXTNUMMER"));
            p->execProc();
            nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into REKLAMATIONSGRUND (NUMMER, GRUNDNR, BEZEICHNUNG) values (:NUMMER, "
                                      ":NUMMER, :BEZEICHNUNG)"),
                       {{QStringLiteral("NUMMER"), nummer}, {QStringLiteral("BEZEICHNUNG"), Bezeichnung.left(50)}});
        },
        [&] { return nummer; });
}

// Changes number and description of the row with this NUMMER. GrundNr is written as given; the
// replacement for a missing number exists only when Grund_Speichern adds a row.
TErgebnis<int> T_dataReklamation::Grund_Aendern(const TReklamationsgrund& Grund)
{
    return grundAendern(
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update REKLAMATIONSGRUND set GRUNDNR = :GRUNDNR, BEZEICHNUNG = :BEZEICHNUNG "
                                      "where NUMMER = :NUMMER"),
                       {{QStringLiteral("NUMMER"), Grund.Nummer},
                        {QStringLiteral("GRUNDNR"), Grund.GrundNr},
                        {QStringLiteral("BEZEICHNUNG"), Grund.Bezeichnung.left(50)}});
        },
        [&] { return Grund.Nummer; });
}

// Saves a row of the reasons list, where Neu decides between insert and update. The database is
// not asked whether the row exists, so the caller has to know.
TErgebnis<int> T_dataReklamation::Grund_Speichern(const TReklamationsgrund& Grund, bool Neu)
{
    if (!Neu)
        return Grund_Aendern(Grund);
    int nummer = Grund.Nummer;
    return grundAendern(
        [&] {
            // A key the caller already has is kept; one below 1 is replaced by a drawn number, in
            // the same transaction as the insert.
            if (nummer < 1) {
                auto p = prozedur(ta_Exec, QStringLiteral("REKLAMATIONSGRUND_NEXTNUMMER"));
                p->execProc();
                nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            }
            // A reason without a number of its own takes the key. With 15 drawn, GrundNr 0 stores
            // 15 and 15, while GrundNr 7 stores key 15 with reason number 7.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into REKLAMATIONSGRUND (NUMMER, GRUNDNR, BEZEICHNUNG) values (:NUMMER, "
                                      ":GRUNDNR, :BEZEICHNUNG)"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("GRUNDNR"), Grund.GrundNr > 0 ? Grund.GrundNr : nummer},
                        {QStringLiteral("BEZEICHNUNG"), Grund.Bezeichnung.left(50)}});
        },
        [&] { return nummer; });
}

// The reasons in the order of their numbers, read through ta_View. An empty table gives an empty
// list; an error gives the failed result, without the rows read so far.
TErgebnis<QList<TReklamationsgrund>> T_dataReklamation::Gruende_Lesen()
{
    QList<TReklamationsgrund> liste;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        for (const QVariantMap& z : zeilenLesen(ta_View, QStringLiteral("select r.NUMMER, r.GRUNDNR, r.BEZEICHNUNG from "
                                                                        "REKLAMATIONSGRUND r order by r.GRUNDNR")))
            liste << TReklamationsgrund{z.value(QStringLiteral("NUMMER")).toInt(), z.value(QStringLiteral("GRUNDNR")).toInt(),
                                        z.value(QStringLiteral("BEZEICHNUNG")).toString()};
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Reklamationsgründe."), e);
    }
    return liste;
}

// Deletes by the key NUMMER, not by GRUNDNR. Whether the reason is still in use is decided by the
// database: its error undergoes the translation in grundAendern and arrives as the refusal from
// Meldung_Grund_Verwendet.
TErgebnis<int> T_dataReklamation::Grund_Loeschen(int Nummer)
{
    return grundAendern(
        [&] {
            ausfuehren(ta_Exec, QStringLiteral("delete from REKLAMATIONSGRUND where NUMMER = :NUMMER"),
                       {{QStringLiteral("NUMMER"), Nummer}});
        },
        [&] { return Nummer; });
}
