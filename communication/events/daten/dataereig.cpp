/*
 * Fires named events: it looks the event up in EREIGDEF, loads its parameters from EREIGPARAM and
 * turns each active reaction whose conditions hold into a task, a notice, a log row or an e-mail.
 * Nothing is shown or sent from here; messages, open questions and e-mails gather in a
 * TEreignisLauf for the caller, and a confirmed question returns through _Frage_Bestaetigt.
 * Program code and the database queue EREIGNISSE_IB feed the same _Ereignis.
 * Ereignis_Aus_Datenbank must be set before that call, because it decides the origin stored with a
 * new event. The methods share ta_Ereig, so one set of rows is read and committed before the next
 * step uses it.
 */
#include "communication/events/daten/dataereig.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "communication/tasks/daten/dataaufg.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

namespace {

// every occurrence, without regard to case
QString ersetzen(QString text, const QString& platzhalter, const QString& wert)
{
    // The placeholder is searched as plain text, not as a pattern, so its square brackets need no
    // escaping.
    return text.replace(platzhalter, wert, Qt::CaseInsensitive);
}

// Callers treat "konstant" before asking this. A parameter of any further origin gets no value, so
// its placeholder stays in the text.
bool wieWert(const QString& herkunft)
{
    // queue values arrive exactly like the named values of program code
    return herkunft == QLatin1String("SourceField") || herkunft == QLatin1String("Interbase");
}

// The first value with the name wins, whatever its case. The pointer leads into the caller's list
// and holds only while that list lives unchanged. Unnamed entries are skipped because the queue
// hands over 20 slots, of which the unused ones have an empty name.
const TParamsUebergabe* passenderWert(const QList<TParamsUebergabe>& werte, const QString& feld)
{
    for (const TParamsUebergabe& w : werte)
        if (!w.Bez.isEmpty() && w.Bez.compare(feld, Qt::CaseInsensitive) == 0)
            return &w;
    return nullptr;
}

// a value text as a date, with or without its time
QDateTime alsDatumZeit(const QString& s)
{
    const QString t = s.trimmed();
    // The formats are tried in order and the whole text must fit one of them, so "05.03.2024" is
    // settled before the two-digit year is tried.
    for (const char* f : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy", "d.M.yyyy HH:mm:ss", "d.M.yyyy",
                          "dd.MM.yy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19yy. Years below 1950 therefore move up a century:
            // "05.03.24" is first 1924 and becomes 2024, while "05.03.75" stays 1975.
            if (QLatin1String(f) == QLatin1String("dd.MM.yy") && d.date().year() < 1950)
                return d.addYears(100);
            return d;
        }
    }
    // An unreadable text gives an invalid date-time, which a task reaction treats like a missing
    // deadline.
    return {};
}

// a failure of the engine's work, which no window answers for
void fehler(TEreignisLauf& Lauf, const QString& Meldung, const std::exception& e)
{
    Lauf.Mitteilungen << TErgebnis<>::Fehler(Meldung, e);
}

// The text goes to Mitteilungen, not to Fragen, so no answer to it is carried out by
// _Frage_Bestaetigt.
void hinweis(TEreignisLauf& Lauf, const QString& Text)
{
    Lauf.Mitteilungen << TErgebnis<>::Rueckfrage(Text);
}

// Carries what the condition evaluator reports, which marks it apart from the failures that come
// from a caught exception.
void warnung(TEreignisLauf& Lauf, const QString& Text)
{
    Lauf.Mitteilungen << TErgebnis<>::Abgelehnt(Text);
}

// what the tasks answered when a reaction made or checked a task: a refusal
// (no recipient) is a fault of the reaction's set-up
void aufgabeMitteilen(TEreignisLauf& Lauf, const TErgebnisBasis& Ergebnis)
{
    // A cancelled call is passed over in silence. Any other refusal is rebuilt as a Fehler that
    // keeps its text and detail.
    if (!Ergebnis.ok() && Ergebnis.art() != TErgebnisBasis::Abgebrochen)
        Lauf.Mitteilungen << TErgebnis<>::Fehler(Ergebnis.Meldung(), Ergebnis.Detail());
}

T_dataAufg& aufgabenModul()
{
    // The cast gives null both for a missing module and for one of another class. The exception is
    // caught by aufgabeAnlegen or by the loop over the reactions, so it ends up as a message of
    // the run.
    auto* aufgaben = qobject_cast<T_dataAufg*>(_Bereichsmodul(QStringLiteral("T_dataAufg")));
    if (!aufgaben)
        throw std::runtime_error(_Nicht_Enthalten_Text(QStringLiteral("T_dataAufg")).toStdString());
    return *aufgaben;
}

const QString reaktionsFehler = QStringLiteral("Fehler beim Auslösen einer Ereignis-Reaktion!");

} // namespace

void TEreignisLauf::anhaengen(const TEreignisLauf& Weiterer)
{
    Mitteilungen << Weiterer.Mitteilungen;
    Fragen << Weiterer.Fragen;
    EMails << Weiterer.EMails;
    // Once true it stays true: the queue sets it before appending, and the run of _Ereignis that
    // is appended does not set it itself.
    Gefeuert = Gefeuert || Weiterer.Gefeuert;
}

T_dataEreig::T_dataEreig(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataEreig"));
    // Numbers are drawn on a transaction of their own, so drawing one neither commits nor rolls
    // back work on ta_Ereig.
    ta_Ereig = neueTransaktion(this, QStringLiteral("ta_Ereig"));
    ta_Nummer = neueTransaktion(this, QStringLiteral("ta_Nummer"));
}

T_dataEreig::~T_dataEreig()
{
    for (mv::db::Transaction* t : {ta_Ereig, ta_Nummer}) {
        // The try sits inside the loop so that a failure with the first transaction does not keep
        // the second from being closed.
        try {
            transaktionAbschliessen(t);
        } catch (const std::exception&) {
            // a destructor may not throw; the connection is going away, nothing stays open either way
        }
    }
}

// Reads a type name from the queue, without regard to case or outer spaces. A name it does not
// know, an empty one included, leaves the type that was passed in, so the caller's preset acts as
// the default.
quint8 T_dataEreig::typAusName(const QString& Name, quint8 Typ)
{
    const QString n = Name.trimmed().toUpper();
    if (n == QLatin1String("TDATE") || n == QLatin1String("TDATETIME"))
        return PT_DatumZeit;
    if (n == QLatin1String("TSTRING"))
        return PT_Text;
    if (n == QLatin1String("TINTEGER"))
        return PT_Ganzzahl;
    if (n == QLatin1String("TFLOAT"))
        return PT_Gleitkomma;
    if (n == QLatin1String("TSONSTIGES"))
        return PT_Sonstiges;
    return Typ;
}

// Gives the name that _Params_Eintragen stores in FELDTYP. A code without a case gets "tSonstig",
// which differs from the "tSonstiges" of PT_Sonstiges.
QString T_dataEreig::typName(quint8 Typ)
{
    switch (Typ) {
    case PT_DatumZeit: return QStringLiteral("tDateTime");
    case PT_Text: return QStringLiteral("tString");
    case PT_Ganzzahl: return QStringLiteral("tInteger");
    case PT_Gleitkomma: return QStringLiteral("tFloat");
    case PT_Blob: return QStringLiteral("tBlob");
    case PT_Sonstiges: return QStringLiteral("tSonstiges");
    default: return QStringLiteral("tSonstig");
    }
}

int T_dataEreig::_Get_EreigDef_NextNummer()
{
    // One counter serves the rows of EREIGDEF, EREIGPARAM and EREIGPROTOKOLL, so the numbers
    // within one of these tables are not consecutive.
    return naechsteNummer(gebunden(ta_Nummer), QStringLiteral("EREIGDEF_NEXTNUMMER"), TransaktionsBeginn::Neu);
}

// --- firing -----------------------------------------------------------------------------------

TEreignisLauf T_dataEreig::_Ereignis_Ausloesen(const QString& Ereignis, const QVariantList& Werte)
{
    QList<TParamsUebergabe> werte;
    // Each element is expected to be a map with Bez, Wert and Typ. Anything else converts to an
    // empty map and gives a value without a name, which the lookups skip; a missing Typ counts as
    // PT_Sonstiges.
    for (const QVariant& v : Werte) {
        const QVariantMap m = v.toMap();
        werte.append({m.value(QStringLiteral("Bez")).toString(), m.value(QStringLiteral("Wert")).toString(),
                      quint8(m.value(QStringLiteral("Typ"), int(PT_Sonstiges)).toInt())});
    }
    return _Ereignis(Ereignis, werte);
}

TEreignisLauf T_dataEreig::_Frage_Bestaetigt(const TEreignisFrage& Frage)
{
    TEreignisLauf lauf;
    switch (Frage.Art) {
    case TEreignisFrage::Anlegen: {
        // The answer may come after the queue pass has reset the flag. The origin kept in the
        // question is therefore put back for this run and the former state restored afterwards.
        // _Ereignis turns standard exceptions into messages, so they cannot skip the restoring.
        const bool vorher = Ereignis_Aus_Datenbank;
        Ereignis_Aus_Datenbank = Frage.AusDatenbank;
        // The whole event runs again, now allowed to create itself. Nothing is done twice, since
        // the first run stopped at the question before any reaction.
        lauf = _Ereignis(Frage.Ereignis, Frage.Werte, true);
        Ereignis_Aus_Datenbank = vorher;
        break;
    }
    case TEreignisFrage::Aufgabe:
        // The task values were completed when the question was put. Placeholders are not filled
        // again and the duplicate check is not repeated.
        aufgabeAnlegen(Frage.AufgabeWerte, lauf);
        break;
    case TEreignisFrage::EMail:
        // Confirming only moves the finished mail to the outgoing list; the sending is left to the
        // caller.
        lauf.EMails << Frage.Mail;
        break;
    }
    return lauf;
}

void T_dataEreig::aufgabeAnlegen(const QVariantMap& Aufgabe, TEreignisLauf& Lauf)
{
    // A confirmed task is made outside the loop over the reactions, so it needs its own catch to
    // turn an exception into a message.
    try {
        aufgabeMitteilen(Lauf, aufgabenModul()._Aufgabe_Neu(Aufgabe));
    } catch (const std::exception& e) {
        fehler(Lauf, reaktionsFehler, e);
    }
}

TEreignisLauf T_dataEreig::_Ereignis(const QString& Ereignis, const QList<TParamsUebergabe>& Werte, bool Anlegen)
{
    TEreignisLauf lauf;
    try {
        gebunden(ta_Ereig);  // on the main database
        // Used before and after the insert. The name is compared without regard to case, and if it
        // exists more than once the lowest number counts. An invalid result means that no such
        // event exists.
        auto suchen = [&] {
            return festLesen(ta_Ereig,
                             QStringLiteral("select first 1 NUMMER from EREIGDEF where upper(EREIGNISBEZ) = upper(:BEZ) "
                                            "order by NUMMER"),
                             {{QStringLiteral("BEZ"), Ereignis}});
        };
        QVariant nr = suchen();
        bool neu = false;
        if (!nr.isValid()) {
            // The question carries name, values and origin, which is all that is needed to repeat
            // the call later. Up to this point nothing has been written.
            if (!Anlegen) {
                TEreignisFrage frage;
                frage.Art = TEreignisFrage::Anlegen;
                frage.Text = QStringLiteral("Das Ereignis \"") + Ereignis
                             + QStringLiteral("\" ist nicht vorhanden, soll es angelegt werden?");
                frage.Ereignis = Ereignis;
                frage.Werte = Werte;
                frage.AusDatenbank = Ereignis_Aus_Datenbank;
                lauf.Fragen << frage;
                return lauf;
            }
            const int nummer = _Get_EreigDef_NextNummer();
            // A new event is active at once. TYP records whether the queue or program code brought
            // it.
            festSchreiben(ta_Ereig,
                          QStringLiteral("insert into EREIGDEF (NUMMER, MODUL, EREIGNISBEZ, AKTIV, TYP) values (:NR, "
                                         "'BASIS', :BEZ, 'J', :TYP)"),
                          {{QStringLiteral("NR"), nummer},
                           {QStringLiteral("BEZ"), Ereignis},
                           {QStringLiteral("TYP"), Ereignis_Aus_Datenbank ? QStringLiteral("Interbase")
                                                                         : QStringLiteral("Delphi")}});
            hinweis(lauf,
                    QStringLiteral("Das Ereignis \"") + Ereignis
                           + QStringLiteral("\" wurde angelegt. \r\nBitte nehmen Sie die die entsprechenden "
                                            "Einstellungen in \r\nder Systemsteuerung vor!."));
            neu = true;
            // The number is read back instead of taken from the counter, so the run continues with
            // the row that the ordinary lookup finds.
            nr = suchen();
            if (!nr.isValid())
                return lauf;
        }
        const int nummer = nr.toInt();
        // without its parameters the reactions would run with their
        // placeholders unfilled: the failure is told and nothing runs
        const TErgebnis<TEreigParams> params = _Get_DBParams(nummer);
        if (!params.ok()) {
            lauf.Mitteilungen << TErgebnis<>(params);
            return lauf;
        }
        // Only an event created in this call gets its parameters written. For an existing one
        // EREIGPARAM stays as it was set up, even when the values passed now have other names.
        if (neu)
            if (const TErgebnis<> r = _Params_Eintragen(nummer, Werte); !r.ok()) {
                lauf.Mitteilungen << r;
                return lauf;
            }
        // Anything but "J", a null included, ends the run without a message.
        if (festLesen(ta_Ereig, QStringLiteral("select AKTIV from EREIGDEF where NUMMER = :NR"),
                      {{QStringLiteral("NR"), nummer}})
                .toString()
            == QLatin1String("J"))
            reaktionen(nummer, Ereignis, Werte, params.wert(), lauf);
    } catch (const std::exception& e) {
        // The messages, questions and mails gathered before the exception stay in the run, and the
        // caller still receives them.
        fehler(lauf, QStringLiteral("Fehler beim Auslösen von Ereignis: ") + Ereignis, e);
    }
    return lauf;
}

TErgebnis<TEreigParams> T_dataEreig::_Get_DBParams(int EreignisNr)
{
    TEreigParams params;
    try {
        TransaktionsWaechter ta(gebunden(ta_Ereig), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Ereig, QStringLiteral("select * from EREIGPARAM where EREIGNISNR = :NR order by FELDBEZ"),
                         {{QStringLiteral("NR"), EreignisNr}});
        // All rows are copied and the transaction is committed before the list is handed out, as
        // the conditions and the reactions start further ones on the same ta_Ereig.
        q->open();
        for (; !q->eof(); q->next()) {
            auto f = [&](const char* n) { return q->fieldByName(QLatin1String(n)).asString(); };
            // The values are given by position, so their order must follow that of the members of
            // TParams. Both flags are true only for "J".
            params.append({f("HERKUNFT"), f("FELD"), f("FELDBEZ"), f("FELDTYP"), f("FUERTERMIN") == QLatin1String("J"),
                           f("FUEREMPFAENGER") == QLatin1String("J")});
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Einlesen der Parameter! Ereignisnr: ") + QString::number(EreignisNr), e);
    }
    return params;
}

TErgebnis<> T_dataEreig::_Params_Eintragen(int EreignisNr, const QList<TParamsUebergabe>& Werte)
{
    struct Zeile {
        QString herkunft, feld, feldtyp;
        bool termin, empfaenger;
    };
    // These two constants are stored for every event, ahead of its own values. The date is offered
    // as a deadline, the user name as a recipient.
    QList<Zeile> zeilen{{QStringLiteral("konstant"), QStringLiteral("Ereignis-Datum"), QStringLiteral("tDateTime"), true,
                         false},
                        {QStringLiteral("konstant"), QStringLiteral("Ereignis-Auslöser"), QStringLiteral("tString"),
                         false, true}};
    // A single value named "*DUMMY*" stands for an event without values, so only the two constants
    // are stored. Next to other values the name would be stored like any other.
    const bool nurPlatzhalter = Werte.size() == 1 && Werte.first().Bez == QLatin1String("*DUMMY*");
    if (!nurPlatzhalter)
        for (const TParamsUebergabe& w : Werte)
            if (!w.Bez.isEmpty())
                zeilen.append({Ereignis_Aus_Datenbank ? QStringLiteral("Interbase") : QStringLiteral("SourceField"),
                               w.Bez, typName(w.Typ), w.Typ == PT_DatumZeit, false});
    QList<int> nummern;
    try {
        // One number per row is drawn before the writing begins, and nummern[i] belongs to
        // zeilen[i]. If the writing fails, these numbers are simply left unused.
        for (int i = 0; i < zeilen.size(); ++i)
            nummern << _Get_EreigDef_NextNummer();
        TransaktionsWaechter ta(gebunden(ta_Ereig), TransaktionsBeginn::Neu);
        // The old set is deleted in the same transaction that inserts the new one, so both take
        // effect with a single commit.
        ausfuehren(ta_Ereig, QStringLiteral("delete from EREIGPARAM where EREIGNISNR = :NR"),
                   {{QStringLiteral("NR"), EreignisNr}});
        for (int i = 0; i < zeilen.size(); ++i) {
            const Zeile& z = zeilen[i];
            // FELD takes 50 characters, and FELDBEZ is cut to 50 after the brackets are added, so
            // a name of up to 48 characters keeps both of them.
            ausfuehren(ta_Ereig,
                       QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, "
                                      "FUEREMPFAENGER, HERKUNFT) values (:NUMMER, :EREIGNISNR, :FELD, :FELDTYP, "
                                      ":FELDBEZ, :TERMIN, :EMPF, :HERKUNFT)"),
                       {{QStringLiteral("NUMMER"), nummern[i]},
                        {QStringLiteral("EREIGNISNR"), EreignisNr},
                        {QStringLiteral("FELD"), z.feld.left(50)},
                        {QStringLiteral("FELDTYP"), z.feldtyp},
                        {QStringLiteral("FELDBEZ"), (QLatin1Char('[') + z.feld + QLatin1Char(']')).left(50)},
                        {QStringLiteral("TERMIN"), z.termin ? QStringLiteral("J") : QStringLiteral("N")},
                        {QStringLiteral("EMPF"), z.empfaenger ? QStringLiteral("J") : QStringLiteral("N")},
                        {QStringLiteral("HERKUNFT"), z.herkunft}});
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Eintragen der Parameter Ereignis: ") + QString::number(EreignisNr), e);
    }
    return TErgebnis<>();
}

// --- placeholders -------------------------------------------------------------------------------

QString T_dataEreig::_Get_Param_Text(const QString& Text, const TEreigParams& Params,
                                     const QList<TParamsUebergabe>& Werte)
{
    QString t = Text;
    // Each parameter works on the text the previous one left. A value that itself contains a
    // placeholder is therefore filled in as well if that parameter comes later in the list.
    // Placeholders without a matching value stay as they are.
    for (const TParams& p : Params) {
        if (p.Herkunft == QLatin1String("konstant")) {
            if (p.Feld.toUpper() == QLatin1String("EREIGNIS-DATUM"))
                t = ersetzen(t, QStringLiteral("[EREIGNIS-DATUM]"),
                             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
            else if (p.Feld == QStringLiteral("Ereignis-Auslöser"))
                t = ersetzen(t, QStringLiteral("[Ereignis-Auslöser]"), Aktueller_Anmeldename);
        } else if (wieWert(p.Herkunft)) {
            // The first value of that name replaces every occurrence of the placeholder, so a
            // second one of the same name normally finds nothing left to replace.
            for (const TParamsUebergabe& w : Werte)
                if (!w.Bez.isEmpty() && w.Bez.compare(p.Feld, Qt::CaseInsensitive) == 0)
                    t = ersetzen(t, QLatin1Char('[') + p.Feld + QLatin1Char(']'), w.Wert);
        }
    }
    return t;
}

QString T_dataEreig::_Get_Param_Text_Bedingung(const QString& Text, const TEreigParams& Params,
                                               const QList<TParamsUebergabe>& Werte)
{
    // Works like _Get_Param_Text but marks date-times and texts with their type, so that the
    // evaluator can tell a value from the operators around it. A name with a minus sign in it is
    // then not taken for a subtraction.
    QString t = Text;
    for (const TParams& p : Params) {
        if (p.Herkunft == QLatin1String("konstant")) {
            if (p.Feld.toUpper() == QLatin1String("EREIGNIS-DATUM"))
                t = ersetzen(t, QStringLiteral("[EREIGNIS-DATUM]"),
                             TBedingungsauswertung::wertMarkieren(
                                 Typ_DatumZeit, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
            else if (p.Feld == QStringLiteral("Ereignis-Auslöser"))
                t = ersetzen(t, QStringLiteral("[Ereignis-Auslöser]"),
                             TBedingungsauswertung::wertMarkieren(Typ_Text, Aktueller_Anmeldename));
        } else if (wieWert(p.Herkunft)) {
            // The type is passed on as a plain number, so the PT_ codes must agree with the codes
            // wertMarkieren knows: 1 for a date-time, 2 for a text. Other types are inserted
            // without a mark.
            for (const TParamsUebergabe& w : Werte)
                if (!w.Bez.isEmpty() && w.Bez.compare(p.Feld, Qt::CaseInsensitive) == 0)
                    t = ersetzen(t, QLatin1Char('[') + p.Feld + QLatin1Char(']'),
                                 TBedingungsauswertung::wertMarkieren(w.Typ, w.Wert));
        }
    }
    return t;
}

QDateTime T_dataEreig::_Get_Param_Termin(const QString& Bez, const TEreigParams& Params,
                                         const QList<TParamsUebergabe>& Werte)
{
    // Bez is compared with the bracketed name in FELDBEZ, case included, and the first parameter
    // that fits decides.
    for (const TParams& p : Params) {
        if (p.FeldBez != Bez)
            continue;
        // As a deadline the constant means this moment with its time, whereas inside a text it is
        // written as the date alone.
        if (p.Herkunft == QLatin1String("konstant") && p.Feld.toUpper() == QLatin1String("EREIGNIS-DATUM"))
            return QDateTime::currentDateTime();
        if (wieWert(p.Herkunft))
            if (const TParamsUebergabe* w = passenderWert(Werte, p.Feld))
                return alsDatumZeit(w->Wert);
        // The parameter exists but no value came for it. The caller gets an invalid date-time,
        // just as for an unknown name.
        return {};
    }
    return {};
}

QString T_dataEreig::_Get_Param_Empfaenger(const QString& Text, const TEreigParams& Params,
                                           const QList<TParamsUebergabe>& Werte)
{
    // A text that names no parameter is taken as the recipient itself and returned unchanged. A
    // text that names one gives its value, or an empty recipient if none was passed.
    for (const TParams& p : Params) {
        if (p.FeldBez != Text)
            continue;
        if (p.Herkunft == QLatin1String("konstant") && p.FeldBez == QStringLiteral("[Ereignis-Auslöser]"))
            return Aktueller_Anmeldename;
        if (wieWert(p.Herkunft))
            if (const TParamsUebergabe* w = passenderWert(Werte, p.Feld))
                return w->Wert;
        return QString();
    }
    return Text;
}

bool T_dataEreig::_Bedingungen_erfuellt(const QString& Ereignis, int ReaktionNr, const QString& Modus,
                                        const QList<TParamsUebergabe>& Werte, const TEreigParams& Params,
                                        TEreignisLauf& Lauf)
{
    QStringList bedingungen;
    try {
        TransaktionsWaechter ta(gebunden(ta_Ereig), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Ereig,
                         QStringLiteral("select BEDINGUNG from EREIGBEDINGUNG where REAKTIONNR = :NR order by NUMMER"),
                         {{QStringLiteral("NR"), ReaktionNr}});
        // The conditions are collected first, and the transaction is closed before they are
        // evaluated.
        q->open();
        for (; !q->eof(); q->next())
            bedingungen << q->fieldByName(QStringLiteral("BEDINGUNG")).asString().trimmed();
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // If the conditions cannot be read, they count as not fulfilled, so the reaction does not
        // run and the failure is told.
        fehler(Lauf, QStringLiteral("Problem beim Ermitteln einer Bedingung."), e);
        Fehlertext = QStringLiteral("Fehler: beim Prüfen aller Bedingungen");
        return false;
    }
    int wahr = 0, falsch = 0;
    for (const QString& b : bedingungen) {
        // An empty condition counts neither as true nor as false.
        if (b.isEmpty())
            continue;
        // Each condition gets a fresh evaluator, otherwise the messages of earlier conditions
        // would be reported again.
        TBedingungsauswertung a;
        // The evaluator never clears its error text. Passing the old one in and taking it back
        // keeps the last error until a newer one replaces it.
        a.Fehlertext = Fehlertext;
        const bool ok = a.erfuellt(Ereignis, _Get_Param_Text_Bedingung(b, Params, Werte));
        Fehlertext = a.Fehlertext;
        for (const QString& m : a.Meldungen)
            warnung(Lauf, m);
        ++(ok ? wahr : falsch);
    }
    // With two conditions true and one false, "UND" gives false and any other mode gives true.
    // Without a single counted condition "UND" holds and the other modes do not.
    if (Modus == QLatin1String("UND"))
        return falsch == 0;
    return wahr > 0;
}

// --- reactions ----------------------------------------------------------------------------------

void T_dataEreig::reaktionen(int EreignisNr, const QString& Ereignis, const QList<TParamsUebergabe>& Werte,
                             const TEreigParams& Params, TEreignisLauf& Lauf)
{
    QList<QVariantMap> zeilen;
    try {
        TransaktionsWaechter ta(gebunden(ta_Ereig), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Ereig, QStringLiteral("select * from EREIGREAKTION where EREIGNISNR = :NR order by NUMMER"),
                         {{QStringLiteral("NR"), EreignisNr}});
        q->open();
        for (; !q->eof(); q->next()) {
            QVariantMap z;
            // The reactions below read only these columns. One that is used there but not listed
            // here would come back as an empty text, without an error.
            for (const char* f : {"NUMMER", "AKTIV", "TYP", "AUFG_EMPFAENGER", "AUFG_BETREFF_KZ", "AUFG_BETREFF_TEXT",
                                  "AUFG_AUFGABE_KZ", "AUFG_AUFGABE_TEXT", "AUFG_TAGETERMIN", "AUFG_TERMIN_TEXT",
                                  "PROTOKOLL_TEXT", "HINWEIS_TEXT", "EMAIL_EMPFAENGER", "EMAIL_BETREFF", "EMAIL_TEXT",
                                  "EMAIL_ANHANG", "FRAGEN", "BEDINGUNG_CHECK", "BEDINGUNG_ANDOR", "AUFG_ART",
                                  "AUFG_KEINEDUPLIKATE", "AUFG_PARAMID"})
                z.insert(QLatin1String(f), q->fieldByName(QLatin1String(f)).value());
            // The rows are copied because evaluating conditions and writing log entries start
            // their own transactions on ta_Ereig, which must not meet an open query here.
            zeilen << z;
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        fehler(Lauf, QStringLiteral("Problem beim Öffnen der Reaktionen"), e);
        return;
    }
    for (const QVariantMap& z : zeilen) {
        auto s = [&](const char* f) { return z.value(QLatin1String(f)).toString(); };
        const int reaktion = z.value(QStringLiteral("NUMMER")).toInt();
        // one failing reaction is reported and the others still run
        try {
            if (s("AKTIV") != QLatin1String("J"))
                continue;
            // The conditions are read only when the reaction asks for the check; without it an
            // active reaction runs unconditionally.
            if (s("BEDINGUNG_CHECK") == QLatin1String("J")
                && !_Bedingungen_erfuellt(Ereignis, reaktion, s("BEDINGUNG_ANDOR"), Werte, Params, Lauf))
                continue;
            // A type other than the four handled below does nothing and gives no message.
            const QString typ = s("TYP").toUpper();
            if (typ == QLatin1String("AUFGABE")) {
                const QDateTime termin = _Get_Param_Termin(s("AUFG_TERMIN_TEXT"), Params, Werte);
                const QString empfaenger = _Get_Param_Empfaenger(s("AUFG_EMPFAENGER"), Params, Werte);
                const QString betreff = _Get_Param_Text(s("AUFG_BETREFF_TEXT"), Params, Werte);
                const QString text = _Get_Param_Text(s("AUFG_AUFGABE_TEXT"), Params, Werte);
                const QString paramId = _Get_Param_Text(s("AUFG_PARAMID"), Params, Werte);
                T_dataAufg& aufgaben = aufgabenModul();
                // An existing task is recognised by event, reaction, filled-in parameter id and
                // recipient. The check comes before the question, so nobody is asked about a task
                // that is already there.
                if (s("AUFG_KEINEDUPLIKATE") == QLatin1String("J")) {
                    // a check that failed is told; the task is made as without the check
                    const TErgebnis<bool> vorhanden =
                        aufgaben._Aufgabe_Vorhanden(EreignisNr, reaktion, paramId, empfaenger);
                    aufgabeMitteilen(Lauf, vorhanden);
                    if (vorhanden.wertOder(false))
                        continue;
                }
                // no deadline parameter: the zero date plus the offset
                const QDateTime basis = termin.isValid() ? termin : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
                // The offset counts whole days and keeps the time of day: 30.01.2024 14:00 with 3
                // gives 02.02.2024 14:00. Without a deadline the same offset gives 02.01.1900. An
                // empty offset counts as 0.
                const QDateTime faellig = basis.addDays(z.value(QStringLiteral("AUFG_TAGETERMIN")).toInt());
                // Event, reaction and parameter id go along with the task; they are the same
                // values the duplicate check above asks for.
                QVariantMap aufgabe{{QStringLiteral("Absender"), Aktueller_Anmeldename},
                                    {QStringLiteral("Empfaenger"), empfaenger},
                                    {QStringLiteral("Art"), s("AUFG_ART")},
                                    {QStringLiteral("Betreff_KZ"), z.value(QStringLiteral("AUFG_BETREFF_KZ")).toInt()},
                                    {QStringLiteral("Betreff_Text"), betreff.left(50)},
                                    {QStringLiteral("Termin"), faellig},
                                    {QStringLiteral("Aufgabe_KZ"), z.value(QStringLiteral("AUFG_AUFGABE_KZ")).toInt()},
                                    {QStringLiteral("Aufgabe_Text"), text},
                                    {QStringLiteral("EreignisNr"), EreignisNr},
                                    {QStringLiteral("ReaktionNr"), reaktion},
                                    {QStringLiteral("ReaktionParamId"), paramId}};
                if (s("FRAGEN") == QLatin1String("J")) {
                    TEreignisFrage frage;
                    frage.Art = TEreignisFrage::Aufgabe;
                    frage.Text = QStringLiteral("Es wurde eingestellt, daß bei diesem Ereignis (") + Ereignis
                               + QStringLiteral(")\r\nautomatisch ein neuer Termin erstellt werden soll.\r\nInhalt:\r\n"
                                                "        Termin: ")
                               + termin.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                               + QStringLiteral("\r\n        Empfänger: ") + empfaenger
                               + QStringLiteral("\r\n        Betreff: ") + betreff
                               + QStringLiteral("\r\n\r\nSoll dieser Termin wirklich erstellt werden?");
                    // The finished values travel inside the question, so a later yes creates the
                    // task with the texts and recipient of this moment.
                    frage.AufgabeWerte = aufgabe;
                    Lauf.Fragen << frage;
                    continue;
                }
                aufgabeMitteilen(Lauf, aufgaben._Aufgabe_Neu(aufgabe));
            } else if (typ == QLatin1String("HINWEIS")) {
                const QString text = _Get_Param_Text(s("HINWEIS_TEXT"), Params, Werte);
                // A notice whose text is empty is dropped instead of appearing with nothing
                // between the quotes.
                if (!text.isEmpty())
                    hinweis(Lauf, QStringLiteral("Automatisch generierter Hinweis für Ereignis ")
                                                              + Ereignis + QStringLiteral("\r\n\r\n\"") + text
                                                              + QLatin1Char('"'));
            } else if (typ == QLatin1String("PROTOKOLL")) {
                protokoll(EreignisNr, Ereignis, s("PROTOKOLL_TEXT"), Werte, Params);
            } else if (typ == QLatin1String("EMAIL")) {
                TEreignisEMail mail{Ereignis, _Get_Param_Empfaenger(s("EMAIL_EMPFAENGER"), Params, Werte),
                                    _Get_Param_Text(s("EMAIL_BETREFF"), Params, Werte),
                                    _Get_Param_Text(s("EMAIL_TEXT"), Params, Werte), {}};
                // Each line is one attachment. The placeholders are filled before the split, so a
                // single value with line breaks can supply several attachments.
                for (const QString& a : _Get_Param_Text(s("EMAIL_ANHANG"), Params, Werte)
                                            .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
                    mail.Anhaenge << a.trimmed();
                if (s("FRAGEN") == QLatin1String("J")) {
                    TEreignisFrage frage;
                    frage.Art = TEreignisFrage::EMail;
                    frage.Text = QStringLiteral("Es wurde eingestellt, daß bei diesem Ereignis (") + Ereignis
                                       + QStringLiteral(")\r\nautomatisch eine eMail versendet werden soll.\r\nInhalt:"
                                                        "\r\n        Empfänger: ")
                                       + mail.Empfaenger + QStringLiteral("\r\n        Betreff: ") + mail.Betreff
                                       + QStringLiteral("\r\n\r\nSoll diese eMail wirklich verschickt werden?");
                    frage.Mail = mail;
                    Lauf.Fragen << frage;
                } else {
                    Lauf.EMails << mail;
                }
            }
        } catch (const std::exception& e) {
            // Messages, questions and mails of the earlier reactions are kept, and the loop goes
            // on with the next row.
            fehler(Lauf, reaktionsFehler, e);
        }
    }
}

void T_dataEreig::protokoll(int EreignisNr, const QString& Ereignis, const QString& Text,
                            const QList<TParamsUebergabe>& Werte, const TEreigParams& Params)
{
    // The number is drawn before the transaction for the row begins. This method catches nothing
    // itself; an exception reaches the loop over the reactions and is reported there.
    const int nummer = _Get_EreigDef_NextNummer();
    TransaktionsWaechter ta(gebunden(ta_Ereig), TransaktionsBeginn::Neu);
    // The text is cut to 250 characters after the placeholders are filled, so long values count
    // towards the limit and the end of the text is what gets lost.
    ausfuehren(ta_Ereig,
               QStringLiteral("insert into EREIGPROTOKOLL (NUMMER, EREIGNISNR, EREIGNISBEZ, USERNAME, DATUM, "
                              "EREIGNISTEXT) values (:NR, :EREIGNIS, :BEZ, :USER, current_timestamp, :TEXT)"),
               {{QStringLiteral("NR"), nummer},
                {QStringLiteral("EREIGNIS"), EreignisNr},
                {QStringLiteral("BEZ"), Ereignis.left(50)},
                {QStringLiteral("USER"), Aktueller_Anmeldename.left(30)},
                {QStringLiteral("TEXT"), _Get_Param_Text(Text, Params, Werte).left(250)}});
    TAenderung neu;
    neu.Satzart = QStringLiteral("EREIGPROTOKOLL");
    neu.Schluessel = QString::number(nummer);
    neu.Aenderungsart = TAenderung::Neu;
    // The change is handed to the guard before the commit, so it belongs to the transaction that
    // writes the row.
    ta.melden(neu);
    ta.festschreiben();
}

// --- the queue ----------------------------------------------------------------------------------

void T_dataEreig::_Param_Uebergabe_Setzen(const QString& Name, const QString& TypName, TParamsUebergabe& P,
                                          int Nachkomma, const QString& Wert)
{
    P.Bez = Name;
    // The type already in the slot serves as the default for an unknown type name, so P must be
    // initialised before the call.
    P.Typ = typAusName(TypName, P.Typ);
    P.Wert = Wert;
    if (P.Typ == PT_Gleitkomma) {
        QLocale de(QLocale::German, QLocale::Germany);
        de.setNumberOptions(QLocale::OmitGroupSeparator);
        bool ok = false;
        // Every point becomes a decimal comma first, so "2.675" is read as two and a bit, not as a
        // thousands group. A text with two separators, such as "1.234,5", is no number afterwards
        // and is kept as received.
        const double v = de.toDouble(QString(Wert).replace(QLatin1Char('.'), QLatin1Char(',')).trimmed(), &ok);
        if (ok && std::isfinite(v)) {
            // 15 significant digits first, then the decimals (half away from
            // zero): 2.675 is 2.67499999… as a double, yet written 2,68
            const double signifikant = QString::number(v, 'e', 14).toDouble();
            // A negative number of decimals counts as 0. For 2 the pattern is "0.00", for 0 it is
            // "0" without a decimal part.
            const int stellen = qMax(0, Nachkomma);
            P.Wert = mv::text::formatFloat(
                stellen > 0 ? QStringLiteral("0.") + QString(stellen, QLatin1Char('0')) : QStringLiteral("0"),
                signifikant);
        }
    }
}

TEreignisLauf T_dataEreig::_Check_Ereignis_Interbase()
{
    // one pass at a time
    TEreignisLauf lauf;
    // A call that arrives while a pass is running gets an empty run with Gefeuert unset. The rows
    // are left to the running pass.
    if (m_warteschlangeAktiv)
        return lauf;
    m_warteschlangeAktiv = true;
    try {
        QList<QVariantMap> zeilen;
        {
            // The queue is read completely and committed first, because the deletes and the events
            // that follow work on the same ta_Ereig.
            TransaktionsWaechter ta(gebunden(ta_Ereig), TransaktionsBeginn::Neu);
            // The login is turned to upper case but the column is not, so only rows whose USERNAME
            // is stored in upper case are found.
            auto q = abfrage(ta_Ereig,
                             QStringLiteral("select * from EREIGNISSE_IB where USERNAME = :USER order by NUMMER"),
                             {{QStringLiteral("USER"), Aktueller_Anmeldename.toUpper()}});
            q->open();
            for (; !q->eof(); q->next()) {
                QVariantMap z;
                z.insert(QStringLiteral("NUMMER"), q->fieldByName(QStringLiteral("NUMMER")).asInteger());
                z.insert(QStringLiteral("EREIGNISBEZ"), q->fieldByName(QStringLiteral("EREIGNISBEZ")).asString());
                for (int n = 1; n <= 20; ++n)
                    for (const char* f : {"BEZ", "WERT", "TYP", "NACHKOMMA"}) {
                        // Builds the column name from number and suffix: 3 and "TYP" give
                        // PARAM3TYP.
                        const QString name = QStringLiteral("PARAM%1%2").arg(n).arg(QLatin1String(f));
                        z.insert(name, q->fieldByName(name).value());
                    }
                zeilen << z;
            }
            q->close();
            ta.festschreiben();
        }
        for (const QVariantMap& z : zeilen) {
            // the row is claimed by a committed delete before its event
            // fires: a second program under the same login finds it gone,
            // or meets the other's delete still running (a lock conflict):
            // either way the other program has taken the event, which is
            // no failure
            int geloescht = 0;
            try {
                geloescht = festSchreiben(ta_Ereig, QStringLiteral("delete from EREIGNISSE_IB where NUMMER = :NR"),
                                          {{QStringLiteral("NR"), z.value(QStringLiteral("NUMMER"))}});
            } catch (const mv::db::Error& e) {
                // Any other database error leaves the loop and ends the pass through the outer
                // catch. The rows not yet deleted stay in the queue for a later pass.
                if (!e.isLockConflict())
                    throw;
            }
            if (geloescht == 0)
                continue;
            // Parameter n goes to slot n - 1. Slots without a name stay empty and are skipped
            // wherever values are looked up or stored.
            QList<TParamsUebergabe> werte(20);
            for (int n = 1; n <= 20; ++n) {
                const QString bez = z.value(QStringLiteral("PARAM%1BEZ").arg(n)).toString();
                if (!bez.isEmpty())
                    _Param_Uebergabe_Setzen(bez, z.value(QStringLiteral("PARAM%1TYP").arg(n)).toString(), werte[n - 1],
                                            z.value(QStringLiteral("PARAM%1NACHKOMMA").arg(n)).toInt(),
                                            z.value(QStringLiteral("PARAM%1WERT").arg(n)).toString());
            }
            lauf.Gefeuert = true;
            // The flag is set only around this call, so that events fired by program code
            // afterwards are not stored with the queue as their origin. The outer catch resets it
            // too.
            Ereignis_Aus_Datenbank = true;
            lauf.anhaengen(_Ereignis(z.value(QStringLiteral("EREIGNISBEZ")).toString(), werte));
            Ereignis_Aus_Datenbank = false;
        }
    } catch (const std::exception& e) {
        Ereignis_Aus_Datenbank = false;
        // The events handled before the failure keep their results in the run.
        fehler(lauf, QStringLiteral("Fehler beim Ermitteln der Interbase-Parameter!"), e);
    }
    // Reached after a failure as well, since the catch above does not rethrow. If the flag stayed
    // set, every later pass would return empty.
    m_warteschlangeAktiv = false;
    return lauf;
}

TErgebnis<> T_dataEreig::_Protokoll_Loeschen(mv::db::Transaction* t, const QList<int>& Nummern)
{
    // An empty list would give "in ()", which is not valid SQL, so the call ends as cancelled
    // before anything is started.
    if (Nummern.isEmpty())
        return TErgebnis<>::Abgebrochen();
    // the numbers bound as values, one parameter each
    QVariantMap werte;
    QStringList marken;
    for (const int nr : Nummern) {
        // The name takes its number from the length of the list before the marker is added: for 7
        // and 9 the markers are :NR0 and :NR1, bound to 7 and 9.
        const QString name = QStringLiteral("NR%1").arg(marken.size());
        marken << QLatin1Char(':') + name;
        werte.insert(name, nr);
    }
    return _Transaktion_Ausfuehren(
        gebunden(t), QStringLiteral("Fehler beim Löschen von Protokoll-Einträgen."),
        [&] {
            TransaktionsWaechter ta(t);
            ausfuehren(t, QStringLiteral("delete from EREIGPROTOKOLL where NUMMER in (%1)").arg(marken.join(QStringLiteral(", "))),
                       werte);
            // One notice is given per requested number, whether or not a row with it was still
            // there, and all of them before the commit.
            for (const int nr : Nummern)
                ta.melden(aenderung::tabellenNotiz(QStringLiteral("EREIGPROTOKOLL"), QString::number(nr),
                                                   TAenderung::Geloescht));
            ta.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
