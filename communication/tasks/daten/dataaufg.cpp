/*
 * Creates, copies, counts, checks and deletes rows of AUFGABEN; the routines answering with a
 * TErgebnis turn a database exception into an error value. The ways of creating a task here fill a
 * TAufgabeNeu and end in _Aufgabe_Anlegen, which draws a number through ta_Nummer and then inserts
 * through ta_Aufgaben; the counts run through ta_Summen. These transactions live as long as the
 * object and are passed through gebunden() before a routine works on them. Since calls share them,
 * a routine finishes its own step on a transaction before calling another that begins anew on it.
 */
#include "communication/tasks/daten/dataaufg.h"

#include <QRegularExpression>

#include "communication/tasks/daten/aufgabenaenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// An invalid QVariant is bound as null, so an empty text becomes null in the table and not ''.
// Blanks count as text here: a caller that wants them treated as empty has to trim first, as is
// done for the sender.
QVariant leerAlsNull(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

T_dataAufg::T_dataAufg(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataAufg"));
    ta_Aufgaben = neueTransaktion(this, QStringLiteral("ta_Aufgaben"));
    ta_Nummer = neueTransaktion(this, QStringLiteral("ta_Nummer"));
    ta_Summen = neueTransaktion(this, QStringLiteral("ta_Summen"));
}

// Has to stay in a .cpp file: the header only forward-declares StoredProcedure, and destroying
// m_summen needs the complete type. m_summen goes after this body but before the QObject base is
// destroyed.
T_dataAufg::~T_dataAufg()
{
    // The try sits inside the loop so that a failure on one transaction does not keep the
    // remaining ones from being closed.
    for (mv::db::Transaction* t : {ta_Aufgaben, ta_Nummer, ta_Summen}) {
        try {
            transaktionAbschliessen(t);
        } catch (const std::exception&) {
            // a destructor may not throw; the connection is going away, nothing stays open either way
        }
    }
}

// --- typed services -------------------------------------------------------------------------

TErgebnis<int> T_dataAufg::_Get_Aufgabe_NextNummer()
{
    // Uses a transaction apart from ta_Aufgaben, so an insert that fails later does not undo the
    // draw. Nothing hands an unused number back, so the numbers of stored tasks may have gaps.
    try {
        return naechsteNummer(gebunden(ta_Nummer), QStringLiteral("AUFGABEN_NEXTNUMMER"), TransaktionsBeginn::Neu);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Aufgabennummer."), e);
    }
}

// The recipient is tested first so that a refused task uses up no number. The row is then written
// in a committed step of its own; callers creating several tasks get one commit per task, not one
// for all.
TErgebnis<int> T_dataAufg::_Aufgabe_Anlegen(const TAufgabeNeu& a)
{
    // a task nobody receives would be lost: refused, not stored
    if (a.Empfaenger.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Aufgabe hat keinen Empfänger und wurde nicht erstellt."));
    const TErgebnis<int> nr = _Get_Aufgabe_NextNummer();
    if (!nr)
        return nr;
    // The event number alone decides whether the three origin columns are filled. With EreignisNr
    // 0 and ReaktionNr 5, all three become null and the 5 is dropped.
    const bool vonEreignis = a.EreignisNr != 0;
    // The keys must match the parameter names of the insert below. Sender, subject, kind and
    // customer name are cut silently: a subject of 60 characters keeps its first 50. The sender is
    // trimmed before the cut, so leading blanks do not use up its 30 characters. Recipient and
    // task text are passed on uncut.
    const QVariantMap werte{
        {QStringLiteral("NUMMER"), *nr},
        {QStringLiteral("TERMIN"), a.Termin.isValid() ? a.Termin : QDateTime::currentDateTime()},
        {QStringLiteral("EMPFAENGER"), a.Empfaenger.trimmed()},
        {QStringLiteral("ABSENDER"), leerAlsNull(a.Absender.trimmed().left(30))},
        {QStringLiteral("BETREFF_KZ"), a.BetreffKz},
        {QStringLiteral("BETREFF_TEXT"), leerAlsNull(a.BetreffText.left(50))},
        {QStringLiteral("AUFGABE_KZ"), a.AufgabeKz},
        {QStringLiteral("AUFGABE_TEXT"), a.AufgabeText},
        {QStringLiteral("VONEREIGNISNR"), vonEreignis ? QVariant(a.EreignisNr) : QVariant()},
        {QStringLiteral("VONREAKTIONNR"), vonEreignis ? QVariant(a.ReaktionNr) : QVariant()},
        {QStringLiteral("VONREAKTIONPARAMID"), vonEreignis ? QVariant(a.ReaktionParamId) : QVariant()},
        {QStringLiteral("ART"), leerAlsNull(a.Art.left(20))},
        {QStringLiteral("KUNDENNAME"), leerAlsNull(a.Kundenname.left(30))}};
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Aufgaben), QStringLiteral("Problem beim Erstellen der Aufgabe."), [&] {
            TransaktionsWaechter ta(ta_Aufgaben);
            // The literals set the starting state: not done, not seen, reminder on. EMPFAENGERLIST
            // starts as '', so calling _Aufgabe_Neu_Kopien on a row as inserted here yields 0
            // copies.
            ausfuehren(ta_Aufgaben,
                       QStringLiteral("insert into AUFGABEN (NUMMER, TERMIN, EMPFAENGER, ERLEDIGT, ABSENDER, BETREFF_KZ, "
                                      "BETREFF_TEXT, AUFGABE_KZ, AUFGABE_TEXT, AKTION_ID, VONEREIGNISNR, VONREAKTIONNR, "
                                      "EMPFAENGERLIST, EMPFAENGERLIST_OK, GESEHEN, ERINNERN, ART, KUNDENNAME, "
                                      "VONREAKTIONPARAMID) values (:NUMMER, :TERMIN, :EMPFAENGER, 'N', :ABSENDER, "
                                      ":BETREFF_KZ, :BETREFF_TEXT, :AUFGABE_KZ, :AUFGABE_TEXT, null, :VONEREIGNISNR, "
                                      ":VONREAKTIONNR, '', 'N', 'N', 'J', :ART, :KUNDENNAME, :VONREAKTIONPARAMID)"),
                       werte);
            // Stands after the insert so that a statement that throws reports no new task.
            ta.melden(aenderung::Aufgabe{*nr}, TAenderung::Neu);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return *nr;
}

TErgebnis<int> T_dataAufg::_Aufgabe_Neu_Kopien(int AufgabeNr)
{
    QVariantMap quelle;
    try {
        // The source is read in a guarded step that ends with this try block. _Aufgabe_Anlegen
        // begins anew on the same ta_Aufgaben, so the reading must be over before the first copy
        // is made.
        TransaktionsWaechter ta(gebunden(ta_Aufgaben), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Aufgaben,
                         QStringLiteral("select EMPFAENGERLIST, ART, BETREFF_KZ, BETREFF_TEXT, TERMIN, AUFGABE_KZ, "
                                        "AUFGABE_TEXT, VONEREIGNISNR, VONREAKTIONNR, VONREAKTIONPARAMID from AUFGABEN "
                                        "where NUMMER = :NR"),
                         {{QStringLiteral("NR"), AufgabeNr}});
        q->open();
        // A task that no longer exists is no error: the answer is 0 copies.
        if (q->eof())
            return 0;
        // The values are copied into a map because they are needed after the query is closed and
        // the transaction committed.
        for (const char* f : {"EMPFAENGERLIST", "ART", "BETREFF_KZ", "BETREFF_TEXT", "TERMIN", "AUFGABE_KZ",
                              "AUFGABE_TEXT", "VONEREIGNISNR", "VONREAKTIONNR", "VONREAKTIONPARAMID"})
            quelle.insert(QLatin1String(f), q->fieldByName(QLatin1String(f)).value());
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erstellen von Aufgaben-Kopien."), e);
    }
    TAufgabeNeu a;
    // The copies come from the current user, whoever sent the source task. A null VONEREIGNISNR
    // reads as 0 below, which _Aufgabe_Anlegen turns back into null, so a copy of a task made by
    // hand also counts as made by hand.
    a.Absender = Aktueller_Anmeldename;
    a.Art = quelle.value(QStringLiteral("ART")).toString();
    a.BetreffKz = quelle.value(QStringLiteral("BETREFF_KZ")).toInt();
    a.BetreffText = quelle.value(QStringLiteral("BETREFF_TEXT")).toString();
    a.Termin = quelle.value(QStringLiteral("TERMIN")).toDateTime();
    a.AufgabeKz = quelle.value(QStringLiteral("AUFGABE_KZ")).toInt();
    a.AufgabeText = quelle.value(QStringLiteral("AUFGABE_TEXT")).toString();
    a.EreignisNr = quelle.value(QStringLiteral("VONEREIGNISNR")).toInt();
    a.ReaktionNr = quelle.value(QStringLiteral("VONREAKTIONNR")).toInt();
    a.ReaktionParamId = quelle.value(QStringLiteral("VONREAKTIONPARAMID")).toString();
    int kopien = 0;
    // The pair \r\n comes first so that it counts as one line end. "A\r\n\r\nB" splits into "A",
    // "" and "B"; the blank line is skipped and two copies are made. A name listed twice gets two
    // tasks.
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    for (const QString& zeile : quelle.value(QStringLiteral("EMPFAENGERLIST")).toString().split(zeilenende)) {
        if (zeile.trimmed().isEmpty())
            continue;
        a.Empfaenger = zeile.trimmed();
        // Each copy is committed by itself. When one fails, the loop ends and the error is
        // returned in place of the count, while the copies made before it stay stored.
        const TErgebnis<int> r = _Aufgabe_Anlegen(a);
        if (!r)
            return r;
        ++kopien;
    }
    return kopien;
}

TErgebnis<TAufgabenSummen> T_dataAufg::_Summen(const QString& Username, const QString& BisUnerledigt,
                                               const QString& BisErinnern)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Summen), TransaktionsBeginn::Neu);
        // Tested after gebunden(), against the database the transaction has at that moment. The
        // prepared procedure is reused while both agree; after a change of database it is made
        // anew, since it belongs to the old one.
        if (!m_summen || m_summen->effectiveDatabase() != ta_Summen->defaultDatabase())
            m_summen = prozedur(ta_Summen, QStringLiteral("AUFGABEN_GETSUMMEN"));
        mv::db::StoredProcedure* p = m_summen.get();
        p->paramByName(QStringLiteral("CUSERNAME")).setValue(Username);
        p->paramByName(QStringLiteral("DBISDATUMZEITUNERLEDIGT")).setValue(BisUnerledigt);
        p->paramByName(QStringLiteral("DBISDATUMZEITERINNERN")).setValue(BisErinnern);
        p->execProc();
        TAufgabenSummen s;
        // The output parameters are copied into s before the commit, while the transaction the
        // procedure ran in is still open.
        s.Gesamt = p->paramByName(QStringLiteral("IANZGESAMT")).asInteger();
        s.Neu = p->paramByName(QStringLiteral("IANZNEU")).asInteger();
        s.Unerledigt = p->paramByName(QStringLiteral("IANZUNERLEDIGT")).asInteger();
        s.Erinnern = p->paramByName(QStringLiteral("IANZERINNERN")).asInteger();
        ta.festschreiben();
        return s;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Aufgaben für Benutzer."), e);
    }
}

TErgebnis<bool> T_dataAufg::_Aufgabe_Vorhanden(int EreignisNr, int ReaktionNr, const QString& ParamId,
                                                const QString& Empfaenger)
{
    // Without a parameter id the triggering record cannot be told apart, so such a reaction is
    // never held to be a duplicate and the database is not asked.
    if (ParamId.isEmpty())
        return false;
    try {
        // Only open tasks count, so a finished one does not stop the reaction from creating
        // another. The "> 0" conditions keep tasks without an event out: for EreignisNr 0 the
        // column would have to be 0 and above 0 at once, the count is 0 and the answer false.
        const QVariant n = festLesen(
            gebunden(ta_Aufgaben),
            QStringLiteral("select count(NUMMER) as ANZAHLVORHANDEN from AUFGABEN where ERLEDIGT = 'N' and "
                           "EMPFAENGER = :EMPFAENGER and VONEREIGNISNR > 0 and VONEREIGNISNR = :EREIGNIS and "
                           "VONREAKTIONNR > 0 and VONREAKTIONNR = :REAKTION and VONREAKTIONPARAMID = :PARAMID"),
            {{QStringLiteral("EMPFAENGER"), Empfaenger},
             {QStringLiteral("EREIGNIS"), EreignisNr},
             {QStringLiteral("REAKTION"), ReaktionNr},
             {QStringLiteral("PARAMID"), ParamId}});
        return n.toInt() > 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("EreignisNr: ") + QString::number(EreignisNr), e);
    }
}

TErgebnis<> T_dataAufg::_Aufgabe_Loeschen(int AufgabeNr)
{
    if (AufgabeNr <= 0)
        return TErgebnis<>::Abgebrochen();
    return _Transaktion_Ausfuehren(
        gebunden(ta_Aufgaben), QStringLiteral("Problem beim Löschen der Aufgabe."),
        [&] {
            TransaktionsWaechter ta(ta_Aufgaben);
            ausfuehren(ta_Aufgaben, QStringLiteral("delete from AUFGABEN a where (a.NUMMER = :NR)"),
                       {{QStringLiteral("NR"), AufgabeNr}});
            ta.melden(aenderung::Aufgabe{AufgabeNr}, TAenderung::Geloescht);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Empty both for an unknown number and for a failed query; the caller cannot tell them apart. Used
// for a recipient in _Aufgabe_Neu, the empty name makes _Aufgabe_Anlegen refuse the task; used for
// a sender, it is stored as null.
QString T_dataAufg::_Anmeldename_Zu(int Benutzernummer)
{
    try {
        return festLesen(gebunden(ta_Aufgaben), QStringLiteral("select USERNAME from USERDATEN where NUMMER = :NR"),
                         {{QStringLiteral("NR"), Benutzernummer}})
            .toString()
            .trimmed();
    } catch (const std::exception&) {
        return QString();
    }
}

// --- from values ------------------------------------------------------------------------------

TErgebnis<int> T_dataAufg::_Aufgabe_Neu(const QVariantMap& Werte)
{
    // a user is a login name, or (as the partner actions pass it) a user number
    auto benutzer = [&](const char* schluessel) {
        const QVariant v = Werte.value(QLatin1String(schluessel));
        const int typ = v.typeId();
        // The type of the value decides, not its content: the int 12 is looked up as a user
        // number, while the string "12" is taken as a login name. A missing key gives an invalid
        // value and so an empty name.
        if (typ == QMetaType::Int || typ == QMetaType::LongLong || typ == QMetaType::UInt)
            return _Anmeldename_Zu(v.toInt());
        return v.toString();
    };
    TAufgabeNeu a;
    a.Absender = benutzer("Absender");
    a.Empfaenger = benutzer("Empfaenger");
    a.Kundenname = Werte.value(QStringLiteral("Kundenname")).toString();
    a.AufgabeText = Werte.value(QStringLiteral("Aufgabe_Text")).toString();
    a.AufgabeKz = Werte.value(QStringLiteral("Aufgabe_KZ")).toInt();
    // Missing keys fall back to empty values that _Aufgabe_Anlegen understands: no Termin means
    // the current time, no EreignisNr means 0 and thus a task made by hand.
    a.Termin = Werte.value(QStringLiteral("Termin")).toDateTime();
    a.BetreffText = Werte.value(QStringLiteral("Betreff_Text")).toString();
    a.BetreffKz = Werte.value(QStringLiteral("Betreff_KZ")).toInt();
    a.Art = Werte.value(QStringLiteral("Art")).toString();
    a.EreignisNr = Werte.value(QStringLiteral("EreignisNr")).toInt();
    a.ReaktionNr = Werte.value(QStringLiteral("ReaktionNr")).toInt();
    a.ReaktionParamId = Werte.value(QStringLiteral("ReaktionParamId")).toString();
    return _Aufgabe_Anlegen(a);
}

// Fields not passed keep the defaults of TAufgabeNeu: no task text, AufgabeKz 0 and EreignisNr 0,
// so the origin columns are stored as null.
TErgebnis<int> T_dataAufg::_Aufgabe_Neu(const QString& Empfaenger, const QString& Absender, const QDateTime& Termin,
                             const QString& BetreffText, int BetreffKz, const QString& Art)
{
    TAufgabeNeu a;
    a.Empfaenger = Empfaenger;
    a.Absender = Absender;
    a.Termin = Termin;
    a.BetreffText = BetreffText;
    a.BetreffKz = BetreffKz;
    a.Art = Art;
    return _Aufgabe_Anlegen(a);
}

TErgebnis<int> T_dataAufg::_Aufgabe_Neu_Detail_Auto(const QString& Absender, const QString& Empfaenger,
                                                    const QString& Art, int BetreffKz, const QString& BetreffText,
                                                    const QDateTime& Termin, int AufgabeKz, const QString& AufgabeText,
                                                    int EreignisNr, int ReaktionNr, const QString& ReaktionParamId,
                                                    bool, const QString&, const QString& Kundenname)
{
    // Filled by position, so the order must follow the members of TAufgabeNeu, not the parameter
    // list: Kundenname comes last as a parameter but ninth here. Swapping two neighbouring
    // strings, such as sender and recipient, would still compile.
    TAufgabeNeu a{Absender,  Empfaenger, Art,        BetreffKz,  BetreffText,    Termin, AufgabeKz,
                  AufgabeText, Kundenname, EreignisNr, ReaktionNr, ReaktionParamId};
    return _Aufgabe_Anlegen(a);
}

TErgebnis<bool> T_dataAufg::_Aufgabe_Vorhanden(int AufgabeNr)
{
    // −1 stands for a task not yet stored, so there is no row to look for. _Aufgabe_Oeffnen relies
    // on this to open an empty editor.
    if (AufgabeNr == -1)
        return true;
    // a task deleted in the meantime opens nothing
    try {
        // Only the existence of the row is tested: a valid value means it was found. Whether the
        // task is done or whose it is plays no part.
        return festLesen(gebunden(ta_Aufgaben), QStringLiteral("select NUMMER from AUFGABEN where NUMMER = :NR"),
                         {{QStringLiteral("NR"), AufgabeNr}})
            .isValid();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Öffnen der Aufgabe"), e);
    }
}
