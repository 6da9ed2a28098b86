/*
 * Keeps contact pools, mass mails and their recipients in the database. Contacts are first stored
 * in a pool; assigning them to a mail copies salutation, name and address into the mail's own
 * recipient rows, so later changes to the pool do not reach it. The database routines share the
 * transaction ta_Exec: each starts it anew through a guard, runs its statements, commits with
 * festschreiben and turns an exception into an error result. The map-based routines tidy dialog
 * values and pass them to the typed ones. Creating the module also registers the print dialog's
 * mail channel.
 */
#include "communication/newsletter/daten/dataemail.h"

#include <QSet>
#include <limits>

#include "communication/newsletter/daten/anrede.h"
#include "communication/newsletter/daten/tmapimail.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/services/mailprogramm.h"
#include "output/print/druckkanaele.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"

using namespace datenzugriff;

namespace {

// The first module created, not owned here. It is null before that and again once that instance is
// destroyed; later instances do not replace it.
T_dataEMail* g_email = nullptr;

// the print dialog's e-mail output as a draft in the user's mail program
class TMapiKanal : public TDruckMailKanal {
public:
    // Fehler is written only on failure. Its text is built from the result and return code that
    // the mail object holds after Send, so both are read before m goes out of scope.
    bool _Mail_Senden(const TDruckMail& Mail, QString& Fehler) override
    {
        TMAPIMail m;
        m.Subject = Mail.Betreff;
        m.Body = Mail.Text;
        m.Recipients = {Mail.Empfaenger};
        m.Attachments = Mail.Anlagen;
        m.EditDialog = Mail.DialogZeigen;
        if (m.Send())
            return true;
        Fehler = _Mailentwurf_Fehlertext(m.Ergebnis(), m.Rueckgabe());
        return false;
    }
};

// A missing key yields an invalid variant and so an empty text. A missing POOLNAME is therefore
// refused just like a blank one.
QString poolWert(const QVariantMap& m, const char* name)
{
    return m.value(QLatin1String(name)).toString().trimmed();
}

} // namespace

// Can be null, so callers have to check it when the module may not exist yet or any more.
T_dataEMail* _dataEMail() { return g_email; }

T_dataEMail::T_dataEMail(QObject* owner) : QObject(owner), m_kanal(std::make_unique<TMapiKanal>())
{
    setObjectName(QStringLiteral("T_dataEMail"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    // The print side gets a bare pointer while m_kanal keeps the ownership, so the destructor has
    // to withdraw it. A further instance takes over the channel, though not g_email.
    Druck_MailKanal_Setzen(m_kanal.get());
    if (!g_email)
        g_email = this;
}

// Each global is reset only if it still points to this instance, so the entry of another one
// survives. The channel is withdrawn here because m_kanal is freed right after this body, which
// would leave the print side with a dangling pointer.
T_dataEMail::~T_dataEMail()
{
    if (Druck_MailKanal() == m_kanal.get())
        Druck_MailKanal_Setzen(nullptr);
    if (g_email == this)
        g_email = nullptr;
}

TErgebnis<int> T_dataEMail::_Pool_Sichern(const TEMailPool& Pool, int Nummer)
{
    // Checked before a transaction is started. Only the check trims the name; it is stored as
    // given, and _Pool_Speichern trims it beforehand.
    if (Pool.Name.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie einen Namen für den Pool an."));
    int nr = Nummer;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // Insert and update share these values. BENUTZER is among them, so after a change the pool
        // carries the login that saved it last, not the one that created it.
        const QVariantMap werte{{QStringLiteral("POOLNAME"), Pool.Name},
                                {QStringLiteral("ART"), Pool.Art},
                                {QStringLiteral("BESCHREIBUNG"), Pool.Beschreibung},
                                {QStringLiteral("ZWECK"), Pool.Zweck},
                                {QStringLiteral("BENUTZER"), Anmeldename}};
        if (Nummer <= 0) {
            // The inner try gives a failed numbering its own message; otherwise the outer handler
            // would report it as a failed save.
            try {
                nr = naechsteNummer(ta_Exec, QStringLiteral("EMAIL_POOL_NEXTNUMMER"));
            } catch (const std::exception& e) {
                return TErgebnis<>::Fehler(
                    QStringLiteral("Fehler beim Ermitteln einer neuen Satznummer (E-Mail-Pool)."), e);
            }
            QVariantMap w = werte;
            w.insert(QStringLiteral("NUMMER"), nr);
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into EMAIL_POOL (NUMMER, POOLNAME, ART, BESCHREIBUNG, ZWECK, BENUTZER) "
                                      "values (:NUMMER, :POOLNAME, :ART, :BESCHREIBUNG, :ZWECK, :BENUTZER)"),
                       w);
        } else {
            QVariantMap w = werte;
            w.insert(QStringLiteral("NUMMER"), nr);
            // The number of changed rows shows whether the pool still exists. 0 means it is gone,
            // for instance deleted by someone else while the dialog was open, and the routine
            // leaves before the commit.
            if (ausfuehren(ta_Exec,
                           QStringLiteral("update EMAIL_POOL set POOLNAME = :POOLNAME, ART = :ART, BESCHREIBUNG = "
                                          ":BESCHREIBUNG, ZWECK = :ZWECK, BENUTZER = :BENUTZER where NUMMER = :NUMMER"),
                           w)
                == 0)
                return TErgebnis<>::Abgelehnt(QStringLiteral("E-Mail-Pooldaten nicht gefunden."));
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern des E-Mail-Pools."), e);
    }
    return nr;
}

// Stores the values unchanged and checks neither the pool number nor the address. Repeated
// addresses are sorted out later, in _Kontakte_Zuordnen.
TErgebnis<> T_dataEMail::_Kontakt_Sichern(const TEMailAdresse& Kontakt)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        int nr = 0;
        try {
            nr = naechsteNummer(ta_Exec, QStringLiteral("EMAIL_ADRESSEN_NEXTNUMMER"));
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(
                QStringLiteral("Fehler beim Ermitteln einer neuen Satznummer (Kontakt)."), e);
        }
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into EMAIL_ADRESSEN (NUMMER, POOLNUMMER, SUCHNAME, ANREDE, NAME, EMAIL_ADRESSE, "
                                  "BENUTZER) values (:NUMMER, :POOL, :SUCHNAME, :ANREDE, :NAME, :EMAIL, :BENUTZER)"),
                   {{QStringLiteral("NUMMER"), nr},
                    {QStringLiteral("POOL"), Kontakt.PoolNummer},
                    {QStringLiteral("SUCHNAME"), Kontakt.Suchname},
                    {QStringLiteral("ANREDE"), Kontakt.Anrede},
                    {QStringLiteral("NAME"), Kontakt.Name},
                    {QStringLiteral("EMAIL"), Kontakt.Adresse},
                    {QStringLiteral("BENUTZER"), Anmeldename}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern des Kontaktes."), e);
    }
    return {};
}

TErgebnis<QList<TEMailAdresse>> T_dataEMail::_Pool_Kontakte(int Pool)
{
    QList<TEMailAdresse> l;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select ANREDE, NAME, EMAIL_ADRESSE, SUCHNAME from EMAIL_ADRESSEN where "
                                        "POOLNUMMER = :POOL order by NUMMER"),
                         {{QStringLiteral("POOL"), Pool}});
        // Fields are read by position, so the select list and these indexes have to change
        // together. The pool number comes from the parameter, as the query does not return it.
        for (q->open(); !q->eof(); q->next())
            l << TEMailAdresse{Pool, q->field(0).asString(), q->field(1).asString(), q->field(2).asString(),
                               q->field(3).asString()};
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der E-Mail-Kontakte."), e);
    }
    return l;
}

// Both deletes share one transaction, so a single commit removes members and pool together. The
// row counts are not looked at: an empty pool, or one already gone, is no error.
TErgebnis<> T_dataEMail::_Pool_Loeschen(int Pool)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("delete from EMAIL_ADRESSEN where POOLNUMMER = :NR"), {{QStringLiteral("NR"), Pool}});
        ausfuehren(ta_Exec, QStringLiteral("delete from EMAIL_POOL where NUMMER = :NR"), {{QStringLiteral("NR"), Pool}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen eines Pools."), e);
    }
    return {};
}

// The values are matched to TEMailPool by position, so their order has to follow the struct's
// fields: name, kind, description, purpose.
TErgebnis<int> T_dataEMail::_Pool_Speichern(const QVariantMap& Pool, int Nummer)
{
    return _Pool_Sichern(
        {poolWert(Pool, "POOLNAME"), poolWert(Pool, "ART"), poolWert(Pool, "BESCHREIBUNG"), poolWert(Pool, "ZWECK")}, Nummer);
}

TErgebnis<> T_dataEMail::_Kontakt_Speichern(const QVariantMap& Kontakt)
{
    // a member without salutation gets the firm's (no name) or the one its
    // name gives
    const QString name = Kontakt.value(QStringLiteral("NAME")).toString();
    // Starts from the stored salutation and the full name. If the salutation is not blank, both
    // stay as they are, and a title in the name is kept too.
    TBriefanrede anrede{Kontakt.value(QStringLiteral("ANREDE")).toString(), name};
    // For example, NAME "Herr Meier" without ANREDE becomes "Sehr geehrter Herr" with the title
    // taken off the name. A blank name gets the firm's salutation and no name at all.
    if (anrede.Anrede.trimmed().isEmpty())
        anrede = name.trimmed().isEmpty() ? TBriefanrede{Anrede_Firma, QString()} : _Briefanrede_Ermitteln(QString(), name);
    // The name is cut to 50 characters only now, after the title was removed, so the title does
    // not use up any of them. _Kontakt_Sichern itself does not cut.
    return _Kontakt_Sichern({Kontakt.value(QStringLiteral("POOLNUMMER")).toInt(), anrede.Anrede, anrede.Name.left(50),
                             Kontakt.value(QStringLiteral("EMAIL_ADRESSE")).toString().trimmed(),
                             Kontakt.value(QStringLiteral("SUCHNAME")).toString()});
}

// The mail starts with empty text, no attachments and newsletter flag N. The time in the subject
// is in 24-hour form: 5 March 2026, 9:07 gives "Neue E-Mail vom 05.03.2026 09:07".
TErgebnis<int> T_dataEMail::_EMail_Neu(const QDateTime& Jetzt)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const int nr = naechsteNummer(ta_Exec, QStringLiteral("EMAIL_NEXTNUMMER"));
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into EMAIL (NUMMER, BETREFF, NACHRICHT, ANHANGLISTE, EMAIL_TYP_NEWSLETTER, "
                                  "BENUTZER) values (:NUMMER, :BETREFF, '', '', 'N', :BENUTZER)"),
                   {{QStringLiteral("NUMMER"), nr},
                    {QStringLiteral("BETREFF"),
                     QStringLiteral("Neue E-Mail vom ") + Jetzt.toString(QStringLiteral("dd.MM.yyyy hh:mm"))},
                    {QStringLiteral("BENUTZER"), Anmeldename}});
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Anlegen der E-Mail."), e);
    }
}

// Works in three steps within one transaction: collect the addresses the mail already has, pick
// the contacts that are new, then number and insert them. A failure on the way gives an error
// instead of a count.
TErgebnis<int> T_dataEMail::_Kontakte_Zuordnen(int EMail, const QList<TEMailAdresse>& Kontakte)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // Holds trimmed lower-case addresses. Lookups have to form their key the same way, or a
        // recipient already there would be added again.
        QSet<QString> vorhanden;
        {
            auto q = abfrage(ta_Exec, QStringLiteral("select EMAIL_ADRESSE from EMAIL_ADR_VERSAND where EMAILNUMMER = :NR"),
                             {{QStringLiteral("NR"), EMail}});
            for (q->open(); !q->eof(); q->next())
                vorhanden.insert(q->field(0).asString().trimmed().toLower());
            q->close();
        }
        // each address once: among the mail's recipients and within the pool
        QList<const TEMailAdresse*> neu;
        // The entries point into the caller's list, which stays unchanged during the call, so no
        // contact is copied.
        neu.reserve(Kontakte.size());
        for (const TEMailAdresse& k : Kontakte)
            if (const QString schluessel = k.Adresse.trimmed().toLower(); !vorhanden.contains(schluessel)) {
                // Entering the key at once also catches repeats within the pool. The first contact
                // with an address wins, and its salutation and name are the ones used.
                vorhanden.insert(schluessel);
                neu << &k;
            }
        // Leaves before the generator is touched, so a call that adds nobody uses up no numbers
        // and never asks for an empty block.
        if (neu.isEmpty()) {
            ta.festschreiben();
            return 0;
        }
        // The numbers as one block of the generator, as long as none of it is
        // in use (rows written with their own numbers); else one by one
        // through the numbering procedure, which skips the numbers in use.
        const qint64 anzahl = neu.size();
        // gen_id raises the generator by the given amount and returns the new value, which is the
        // last number of the block. Generators stand outside transactions, so numbers drawn here
        // stay used even if the inserts fail; gaps are normal.
        const qint64 letzte = wert(ta_Exec,
                                        QStringLiteral("select gen_id(GEN_EMAIL_ADR_VERSAND_ID, cast(:ANZAHL as bigint)) "
                                                       "from RDB$DATABASE"),
                                        {{QStringLiteral("ANZAHL"), anzahl}})
                                  .toLongLong();
        // With the generator at 100 and 3 new recipients, letzte is 103 and erste is 103 - 3 + 1 =
        // 101.
        const qint64 erste = letzte - anzahl + 1;
        // The block counts only if it is positive, fits into the int used for numbering and none
        // of its numbers is taken. The table is asked last, and only when the range itself is
        // usable; an invalid value means no row was found.
        const bool block = erste > 0 && letzte <= std::numeric_limits<int>::max()
                           && !wert(ta_Exec,
                                         QStringLiteral("select first 1 1 from EMAIL_ADR_VERSAND where NUMMER between "
                                                        ":ERSTE and :LETZTE"),
                                         {{QStringLiteral("ERSTE"), erste}, {QStringLiteral("LETZTE"), letzte}})
                                  .isValid();
        // Stays null when the block is used; the loop below tells the two ways of numbering apart
        // by this pointer.
        std::unique_ptr<mv::db::StoredProcedure> nummer;
        if (!block)
            nummer = prozedur(ta_Exec, QStringLiteral("EMAIL_ADR_VERSAND_NEXTNUMMER"));
        auto einfuegen = abfrage(ta_Exec, QStringLiteral("insert into EMAIL_ADR_VERSAND (NUMMER, EMAILNUMMER, ANREDE, NAME, "
                                                         "EMAIL_ADRESSE, BENUTZER) values (:NUMMER, :EMAIL, :ANREDE, :NAME, "
                                                         ":ADRESSE, :BENUTZER)"));
        // Mail and login are the same for all rows, so they are set once. The loop then sets only
        // what differs and runs the same statement again.
        einfuegen->paramByName(QStringLiteral("EMAIL")).setAsInteger(EMail);
        einfuegen->paramByName(QStringLiteral("BENUTZER")).setAsString(Anmeldename);
        // Meaningful only for the block. Otherwise the procedure overwrites nr before its first
        // use, so a value cut short by the conversion does no harm.
        int nr = int(erste);
        for (const TEMailAdresse* k : neu) {
            if (nummer) {
                nummer->execProc();
                nr = nummer->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            }
            // The increment steps through the block; with the procedure it has no effect, as the
            // next round fetches a new number.
            einfuegen->paramByName(QStringLiteral("NUMMER")).setAsInteger(nr++);
            einfuegen->paramByName(QStringLiteral("ANREDE")).setAsString(k->Anrede);
            einfuegen->paramByName(QStringLiteral("NAME")).setAsString(k->Name);
            // Stored without outer blanks but with its case kept; the lower-case form serves only
            // for comparing.
            einfuegen->paramByName(QStringLiteral("ADRESSE")).setAsString(k->Adresse.trimmed());
            einfuegen->execSql();
        }
        ta.festschreiben();
        return int(neu.size());
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern des Versandkontaktes."), e);
    }
}

// Removes the recipient rows together with the mail, including those that already carry a send
// date. The pools the contacts came from are not touched.
TErgebnis<> T_dataEMail::_EMail_Loeschen(int EMail)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("delete from EMAIL_ADR_VERSAND where EMAILNUMMER = :NR"), {{QStringLiteral("NR"), EMail}});
        ausfuehren(ta_Exec, QStringLiteral("delete from EMAIL where NUMMER = :NR"), {{QStringLiteral("NR"), EMail}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen der Versandkontakte zu E-Mail."), e);
    }
    return {};
}

TErgebnis<QList<TEMail>> T_dataEMail::_EMails_Lesen()
{
    QList<TEMail> l;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec, QStringLiteral("select NUMMER, BETREFF, NACHRICHT, ANHANGLISTE, EMAIL_TYP_NEWSLETTER, "
                                                 "BENUTZER from EMAIL order by NUMMER desc"));
        // ANHANGLISTE is split at CR LF, the separator _EMail_Speichern writes, so both places
        // have to change together. Skipping empty parts turns an empty column into an empty list
        // instead of one blank path.
        for (q->open(); !q->eof(); q->next())
            l << TEMail{q->field(0).asInteger(), q->field(1).asString(), q->field(2).asString(),
                        q->field(3).asString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                        q->field(4).asString() == QLatin1String("J"), q->field(5).asString()};
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der E-Mails."), e);
    }
    return l;
}

TErgebnis<> T_dataEMail::_EMail_Speichern(const TEMail& Mail)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The subject is cut to 100 characters without notice, while the message goes in whole.
        // BENUTZER is left out, so the mail keeps the login that created it, unlike a pool.
        ausfuehren(ta_Exec,
                   QStringLiteral("update EMAIL set BETREFF = :BETREFF, NACHRICHT = :NACHRICHT, ANHANGLISTE = :ANHAENGE, "
                                  "EMAIL_TYP_NEWSLETTER = :NEWSLETTER where NUMMER = :NUMMER"),
                   {{QStringLiteral("NUMMER"), Mail.Nummer},
                    {QStringLiteral("BETREFF"), Mail.Betreff.left(100)},
                    {QStringLiteral("NACHRICHT"), Mail.Nachricht},
                    {QStringLiteral("ANHAENGE"), Mail.Anhaenge.join(QStringLiteral("\r\n"))},
                    {QStringLiteral("NEWSLETTER"), Mail.Newsletter ? QStringLiteral("J") : QStringLiteral("N")}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der E-Mail."), e);
    }
    return {};
}

TErgebnis<QList<TEMailEmpfaenger>> T_dataEMail::_Empfaenger_Lesen(int EMail)
{
    QList<TEMailEmpfaenger> l;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select NUMMER, EMAIL_ADRESSE, ANREDE, NAME, VERSANDDATUM from EMAIL_ADR_VERSAND "
                                        "where EMAILNUMMER = :NR order by NUMMER"),
                         {{QStringLiteral("NR"), EMail}});
        // A null VERSANDDATUM is turned into an invalid QDateTime on purpose, so that callers can
        // test isValid to find the recipients still open.
        for (q->open(); !q->eof(); q->next())
            l << TEMailEmpfaenger{q->field(0).asInteger(), q->field(1).asString(), q->field(2).asString(),
                                  q->field(3).asString(),
                                  q->field(4).isNull() ? QDateTime() : q->field(4).asDateTime()};
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Versandkontakte."), e);
    }
    return l;
}

TErgebnis<QList<TEMailPoolDaten>> T_dataEMail::_Pools_Lesen()
{
    QList<TEMailPoolDaten> l;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec, QStringLiteral("select NUMMER, POOLNAME, ART, BESCHREIBUNG, ZWECK, BENUTZER, ANLAGEDATUM "
                                                 "from EMAIL_POOL order by POOLNAME"));
        // The insert in _Pool_Sichern does not set ANLAGEDATUM, so the date is whatever the
        // database holds; null becomes an invalid QDateTime. Sorting by name is left to the
        // database and its collation.
        for (q->open(); !q->eof(); q->next())
            l << TEMailPoolDaten{q->field(0).asInteger(), q->field(1).asString(), q->field(2).asString(),
                                 q->field(3).asString(),  q->field(4).asString(), q->field(5).asString(),
                                 q->field(6).isNull() ? QDateTime() : q->field(6).asDateTime()};
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der E-Mail-Pools."), e);
    }
    return l;
}
