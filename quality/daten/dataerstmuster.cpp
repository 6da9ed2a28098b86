/*
 * Reads and writes the head rows in ERSTMUSTERPRUEFBERICHT_KOPF and their measurement rows in
 * ERSTMUSTERPRUEFBERICHT_DETAILS, which point to the head through NUMMER_EMPB_KOPF. Lookups run on
 * ta_View, new numbers and writes on ta_Exec; the list for an article uses a transaction of its
 * own. Methods that answer with a TErgebnis run their SQL as a body under _Transaktion_Ausfuehren
 * with a message for the user, while those with a plain return value use a TransaktionsWaechter
 * and commit themselves. Creating, changing, marking and deleting a head is announced through
 * TAenderungsdienst once the write has succeeded. A new row needs its number first, so the two
 * insert methods call the matching ID method before their insert.
 */
#include "quality/daten/dataerstmuster.h"

#include <QLocale>
#include <QRegularExpression>
#include <stdexcept>

#include "components/grid/dbgrid.h"
#include "components/util/colors.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {


// Shared way out of the three converters below. Because it does not return, they can call it in
// place of a return value; _Update_EmpbKopf calls them inside its transaction body, so a bad entry
// stops the update before the statement is run.
[[noreturn]] void empbUngueltig()
{
    throw std::invalid_argument("Der Wert ist keine gültige Angabe.");
}

// Turns typed text into a value to bind. Empty or blank text gives an invalid QVariant, which
// stands for "no value", unless leerErlaubt is false; then it is refused like text that is no
// number. " 12 " gives 12, while "12,5" and "12a" throw.
QVariant empbGanzzahl(const QString& text, bool leerErlaubt = true)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (!leerErlaubt)
            empbUngueltig();
        return {};
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        empbUngueltig();
    return n;
}

// Decimal counterpart of empbGanzzahl; empty text is allowed here and gives an invalid QVariant.
QVariant empbZahl(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    // The user's locale is tried first and decides where a text can be read in two ways: with a
    // German locale "1.500" is 1500 and "1,5" is 1.5. The plain form with a decimal point is tried
    // only when the locale rejects the text.
    double d = QLocale().toDouble(t, &ok);
    if (!ok)
        d = t.toDouble(&ok);
    if (!ok)
        empbUngueltig();
    return d;
}

// a date (and time) as the window shows it: in the user's locale or as
// dd.MM.yyyy [hh:mm[:ss]]
QVariant empbDatum(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // A format has to match the whole text, so "01.02.2024 08:30" fails the one with seconds and
    // is taken by the second. These fixed formats come before the locale, which keeps "01.02.2024"
    // the first of February whatever the user's settings are. A format without a time gives
    // midnight.
    for (const QString& f : {QStringLiteral("dd.MM.yyyy hh:mm:ss"), QStringLiteral("dd.MM.yyyy hh:mm"),
                             QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd hh:mm:ss"),
                             QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid())
            return d;
    }
    const QDateTime d = QLocale().toDateTime(t, QLocale::ShortFormat);
    if (d.isValid())
        return d;
    // Last attempt, for a date without a time in the locale's short form. The time is set to
    // midnight so that the result is a QDateTime, as on the other paths.
    const QDate tag = QLocale().toDate(t, QLocale::ShortFormat);
    if (tag.isValid())
        return QDateTime(tag, QTime(0, 0));
    empbUngueltig();
}

} // namespace

// Creates the two transactions with the same connection parameters but separate lives: committing
// a lookup on ta_View leaves ta_Exec alone, and the other way round.
T_dataErstmusterpruefbericht::T_dataErstmusterpruefbericht(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataErstmusterpruefbericht"));
    ta_Exec = new mv::db::Transaction(this);
    ta_Exec->setObjectName(QStringLiteral("ta_Exec"));
    ta_Exec->setParams(rcParameter());
    ta_View = new mv::db::Transaction(this);
    ta_View->setObjectName(QStringLiteral("ta_View"));
    ta_View->setParams(rcParameter());
    // The first instance becomes the global one; a further instance leaves the pointer as it is
    // and works beside it.
    if (!_dataErstmusterpruefbericht)
        _dataErstmusterpruefbericht = this;
}

T_dataErstmusterpruefbericht::~T_dataErstmusterpruefbericht()
{
    // Clears the global pointer only if it refers to this object, so destroying a second instance
    // does not take the first one away from its users.
    if (_dataErstmusterpruefbericht == this)
        _dataErstmusterpruefbericht = nullptr;
}

// Column list for select statements on the head table. Each column carries the prefix "ek.", so
// the statement using it must give ERSTMUSTERPRUEFBERICHT_KOPF that alias. _Get_EMPB_Artikel also
// reads NUMMER and GELOESCHT from the result to colour its rows, so these two have to stay in the
// list.
const QString& T_dataErstmusterpruefbericht::Kopfspalten()
{
    static const QString s = QStringLiteral(
        "ek.NUMMER, ek.ANLAGE_DATUM, ek.USERNR, ek.DMS_GRUPPE_NR, ek.AUFTRAGNR, ek.AUFTRAGPOS, ek.ARTIKELNR, "
        "ek.ARTIKELBEZ, ek.BESTELLNR, ek.LIEFERSCHEINNR, ek.LIEFERSCHEINPOS, ek.LIEFERSCHEINDRUCKDATUM, "
        "ek.KUNDE_NUMMER, ek.KUNDE_NAME, ek.KUNDE_BEZEICHNUNG, ek.KUNDE_STRASSE, ek.KUNDE_PLZ_ORT, "
        "ek.ARTIKELNR_FREMD, ek.ERSTMUSTERPRUEFBERICHT, ek.PRUEFBERICHT_SONSTIGE_MUSTER, ek.ERSTBEMUSTERUNG, "
        "ek.NACHBEMUSTERUNG, ek.NEUTEIL, ek.ANLAGEN_FUNKTIONSPRUEFUNG, ek.ANLAGEN_MASSPRUEFUNG, "
        "ek.ANLAGEN_SONSTIGES, ek.CHARGENNR, ek.MUSTERGEWICHT, ek.ANZAHL_MUSTER, ek.PRUEFVORSCHRIFT, "
        "ek.AENDERUNGSNUMMER, ek.STAND_DATUM, ek.EMPB_VERSION, ek.GELOESCHT, ek.BEMERKUNG");
    return s;
}

// Counts the reports of one order position. The condition names just order and position, so
// reports marked with GELOESCHT = 'J' are counted as well. There is no TErgebnis here: a database
// exception goes on to the caller.
int T_dataErstmusterpruefbericht::_Get_Anzahl_EMPB_AufPos(int AuftragNr, int AuftragPos)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const int n = wert(ta_View,
                       QStringLiteral("select count(ek.NUMMER) as ANZAHL_EMPB_AUFPOS from ERSTMUSTERPRUEFBERICHT_KOPF ek "
                                      "where (ek.AUFTRAGNR = :iAuftragNr) and (ek.AUFTRAGPOS = :iAuftragPos)"),
                       {{QStringLiteral("iAuftragNr"), AuftragNr}, {QStringLiteral("iAuftragPos"), AuftragPos}})
                      .toInt();
    ta.festschreiben();
    return n;
}

// Writes the same delivery note number and position into all heads of the list. The list has to be
// in parentheses with at least one number; blanks around numbers and commas are accepted, "()" is
// not.
TErgebnis<> T_dataErstmusterpruefbericht::_UpdateEMPB_SetLSKunde(const QString& Nummernliste, int LieferscheinNr,
                                                          int LieferscheinPos)
{
    // "(7,9,12)": the numbers are bound one by one, never written into the statement
    static const QRegularExpression liste(QStringLiteral("^\\s*\\(\\s*(\\d+(\\s*,\\s*\\d+)*)\\s*\\)\\s*$"));
    const QRegularExpressionMatch m = liste.match(Nummernliste);
    QVariantMap werte{{QStringLiteral("LIEFERSCHEINNR"), LieferscheinNr},
                      {QStringLiteral("LIEFERSCHEINPOS"), LieferscheinPos}};
    QStringList platz;
    if (m.hasMatch()) {
        // Placeholders are numbered by their place in the list, so they stay distinct even when a
        // number occurs twice. "(7,9,12)" gives ":N0, :N1, :N2" with N0 = 7, N1 = 9 and N2 = 12.
        for (const QString& n : m.captured(1).split(QLatin1Char(','))) {
            const QString name = QStringLiteral("N%1").arg(platz.size());
            platz << QLatin1Char(':') + name;
            werte.insert(name, n.trimmed().toInt());
        }
    }
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Übernehmen der Lieferscheinnummer in Erstmusterprüfbericht(e)."),
        [&] {
            // An empty platz means that the list did not match. This is checked within the body so
            // that a bad list is raised under the same message as a failing update; without the
            // check the statement would contain "in ()".
            if (platz.isEmpty())
                throw std::invalid_argument(("Die Liste der Erstmusterprüfberichte ist ungültig: " + Nummernliste)
                                                .toStdString());
            ausfuehren(ta_Exec,
                       QStringLiteral("update ERSTMUSTERPRUEFBERICHT_KOPF ek set ek.LIEFERSCHEINNR = :LIEFERSCHEINNR, "
                                      "ek.LIEFERSCHEINPOS = :LIEFERSCHEINPOS where (ek.NUMMER in (")
                           + platz.join(QStringLiteral(", ")) + QStringLiteral("))"),
                       werte);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Tells whether a head row with the number exists; one marked deleted counts as existing, since
// GELOESCHT is not looked at.
TErgebnis<bool> T_dataErstmusterpruefbericht::_EMPB_Vorhanden(int Nummer)
{
    bool da = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_View), QStringLiteral("Problem beim Prüfen der Erstmusterprüfberichtsdaten."), [&] {
                        da = wert(ta_View,
                                  QStringLiteral("select count(ek.NUMMER) as ANZAHL from ERSTMUSTERPRUEFBERICHT_KOPF ek "
                                                 "where (ek.NUMMER = :iNummer_Empb_Kopf)"),
                                  {{QStringLiteral("iNummer_Empb_Kopf"), Nummer}})
                                 .toInt()
                            > 0;
                    },
                    TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // A failed query is handed on as a failure with its message, so the caller can tell it from
    // the answer false, which means that the query ran and found no row.
    if (!r)
        return r;
    return da;
}

// Fetches the number for a new head from a stored procedure and commits at once. The number is
// therefore taken before the insert begins, and a failing insert does not undo this step.
int T_dataErstmusterpruefbericht::_Get_EmpbKopf_ID()
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto p = prozedur(ta_Exec, QStringLiteral("SP_GEN_EMPB_KOPF_ID"));
    p->execProc();
    const int id = p->paramByName(QStringLiteral("ID")).asInteger();
    ta.festschreiben();
    return id;
}

// Same procedure as _Get_EmpbKopf_ID, for the numbers of measurement rows. It also commits
// ta_Exec, so it must not be called between statements on ta_Exec that have to stand or fall
// together.
int T_dataErstmusterpruefbericht::_Get_EmpbDetails_ID()
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto p = prozedur(ta_Exec, QStringLiteral("SP_GEN_EMPB_DETAILS_ID"));
    p->execProc();
    const int id = p->paramByName(QStringLiteral("ID")).asInteger();
    ta.festschreiben();
    return id;
}

// Creates a head that holds just its number, creation time, user and document group; the other
// fields are filled later by _Update_EmpbKopf. The three reference parameters are output and keep
// their old values when the insert fails.
TErgebnis<> T_dataErstmusterpruefbericht::_Insert_EmpbKopf(int& Nummer, QDateTime& AnlageDatum, int& DMSGruppeNr)
{
    // Taken once, so that the time stored in the row and the one handed back to the caller come
    // from the same reading.
    const QDateTime jetzt = QDateTime::currentDateTime();
    int nr = -1;
    int gruppe = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Anlegen des Erstmusterprüfberichtes."),
        [&] {
            nr = _Get_EmpbKopf_ID();
            // Without a _dataGlobal object the group number is 0 and the report is created all the
            // same.
            gruppe = _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0;
            // _Get_EmpbKopf_ID has already committed ta_Exec, so the insert needs a new start on
            // the same transaction.
            TransaktionsWaechter ta(ta_Exec, TransaktionsBeginn::Neu);
            // GELOESCHT is not set here. The readers filter with GELOESCHT <> 'J', which in SQL is
            // not true for NULL, so a new row shows up in them only if the database itself gives
            // the column a value.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_KOPF (NUMMER, ANLAGE_DATUM, USERNR, "
                                      "DMS_GRUPPE_NR) values (:NUMMER, :ANLAGE_DATUM, :USERNR, :DMS_GRUPPE_NR)"),
                       {{QStringLiteral("NUMMER"), nr},
                        {QStringLiteral("ANLAGE_DATUM"), jetzt},
                        {QStringLiteral("USERNR"), Aktuelle_Benutzernummer},
                        {QStringLiteral("DMS_GRUPPE_NR"), gruppe}});
            ta.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    Nummer = nr;
    AnlageDatum = jetzt;
    DMSGruppeNr = gruppe;
    TAenderungsdienst::Instanz().Melden(QStringLiteral("ERSTMUSTERPRUEFBERICHT_KOPF"), QString::number(nr),
                                        TAenderung::Neu, this);
    return {};
}

// Writes all editable fields of the head, not just the changed ones: the caller has to hand over a
// completely filled TEmpbKopf, as an empty number or date in it replaces the stored one. Number,
// creation data, document group and GELOESCHT are left alone.
TErgebnis<> T_dataErstmusterpruefbericht::_Update_EmpbKopf(int Nummer, const TEmpbKopf& k)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Ändern des Erstmusterprüfberichtes."),
        [&] {
            // The texts are converted while this map is built, before the statement is run, so one
            // invalid entry leaves the whole row unchanged. KUNDE_NUMMER is the one number that
            // may not be empty; empty order, delivery note and sample numbers are bound as no
            // value. The keys must be spelled exactly like the placeholders in the statement.
            const QVariantMap w{
                {QStringLiteral("iNummer_Empb_Kopf"), Nummer},
                {QStringLiteral("AUFTRAGNR"), empbGanzzahl(k.AuftragNr)},
                {QStringLiteral("AUFTRAGPOS"), empbGanzzahl(k.AuftragPos)},
                {QStringLiteral("ARTIKELNR"), k.ArtikelNr},
                {QStringLiteral("ARTIKELBEZ"), k.ArtikelBez},
                {QStringLiteral("BESTELLNR"), k.BestellNr},
                {QStringLiteral("LIEFERSCHEINNR"), empbGanzzahl(k.LieferscheinNr)},
                {QStringLiteral("LIEFERSCHEINPOS"), empbGanzzahl(k.LieferscheinPos)},
                {QStringLiteral("LIEFERSCHEINDRUCKDATUM"), empbDatum(k.LieferscheinDruckdatum)},
                {QStringLiteral("KUNDE_NUMMER"), empbGanzzahl(k.KundeNummer, false)},
                {QStringLiteral("KUNDE_NAME"), k.KundeName},
                {QStringLiteral("KUNDE_BEZEICHNUNG"), k.KundeBezeichnung},
                {QStringLiteral("KUNDE_STRASSE"), k.KundeStrasse},
                {QStringLiteral("KUNDE_PLZ_ORT"), k.KundePlzOrt},
                {QStringLiteral("ARTIKELNR_FREMD"), k.ArtikelNrFremd},
                {QStringLiteral("ERSTMUSTERPRUEFBERICHT"), k.Erstmusterpruefbericht},
                {QStringLiteral("ERSTBEMUSTERUNG"), k.Erstbemusterung},
                {QStringLiteral("NACHBEMUSTERUNG"), k.Nachbemusterung},
                {QStringLiteral("NEUTEIL"), k.Neuteil},
                {QStringLiteral("PRUEFBERICHT_SONSTIGE_MUSTER"), k.PruefberichtSonstigeMuster},
                {QStringLiteral("ANLAGEN_FUNKTIONSPRUEFUNG"), k.AnlagenFunktionspruefung},
                {QStringLiteral("ANLAGEN_MASSPRUEFUNG"), k.AnlagenMasspruefung},
                {QStringLiteral("ANLAGEN_SONSTIGES"), k.AnlagenSonstiges},
                {QStringLiteral("CHARGENNR"), k.ChargenNr},
                {QStringLiteral("MUSTERGEWICHT"), empbZahl(k.Mustergewicht)},
                {QStringLiteral("ANZAHL_MUSTER"), empbGanzzahl(k.AnzahlMuster)},
                {QStringLiteral("PRUEFVORSCHRIFT"), k.Pruefvorschrift},
                {QStringLiteral("AENDERUNGSNUMMER"), k.Aenderungsnummer},
                {QStringLiteral("STAND_DATUM"), empbDatum(k.StandDatum)},
                {QStringLiteral("EMPB_VERSION"), k.EmpbVersion},
                {QStringLiteral("BEMERKUNG"), k.Bemerkung},
            };
            ausfuehren(ta_Exec,
                       QStringLiteral(
                           "update ERSTMUSTERPRUEFBERICHT_KOPF ek set ek.AUFTRAGNR = :AUFTRAGNR, ek.AUFTRAGPOS = "
                           ":AUFTRAGPOS, ek.ARTIKELNR = :ARTIKELNR, ek.ARTIKELBEZ = :ARTIKELBEZ, ek.BESTELLNR = "
                           ":BESTELLNR, ek.LIEFERSCHEINNR = :LIEFERSCHEINNR, ek.LIEFERSCHEINPOS = :LIEFERSCHEINPOS, "
                           "ek.LIEFERSCHEINDRUCKDATUM = :LIEFERSCHEINDRUCKDATUM, ek.KUNDE_NUMMER = :KUNDE_NUMMER, "
                           "ek.KUNDE_NAME = :KUNDE_NAME, ek.KUNDE_BEZEICHNUNG = :KUNDE_BEZEICHNUNG, ek.KUNDE_STRASSE = "
                           ":KUNDE_STRASSE, ek.KUNDE_PLZ_ORT = :KUNDE_PLZ_ORT, ek.ARTIKELNR_FREMD = :ARTIKELNR_FREMD, "
                           "ek.ERSTMUSTERPRUEFBERICHT = :ERSTMUSTERPRUEFBERICHT, ek.ERSTBEMUSTERUNG = :ERSTBEMUSTERUNG, "
                           "ek.NACHBEMUSTERUNG = :NACHBEMUSTERUNG, ek.NEUTEIL = :NEUTEIL, "
                           "ek.PRUEFBERICHT_SONSTIGE_MUSTER = :PRUEFBERICHT_SONSTIGE_MUSTER, "
                           "ek.ANLAGEN_FUNKTIONSPRUEFUNG = :ANLAGEN_FUNKTIONSPRUEFUNG, ek.ANLAGEN_MASSPRUEFUNG = "
                           ":ANLAGEN_MASSPRUEFUNG, ek.ANLAGEN_SONSTIGES = :ANLAGEN_SONSTIGES, ek.CHARGENNR = :CHARGENNR, "
                           "ek.MUSTERGEWICHT = :MUSTERGEWICHT, ek.ANZAHL_MUSTER = :ANZAHL_MUSTER, ek.PRUEFVORSCHRIFT = "
                           ":PRUEFVORSCHRIFT, ek.AENDERUNGSNUMMER = :AENDERUNGSNUMMER, ek.STAND_DATUM = :STAND_DATUM, "
                           "ek.EMPB_VERSION = :EMPB_VERSION, ek.BEMERKUNG = :BEMERKUNG where (ek.NUMMER = "
                           ":iNummer_Empb_Kopf)"),
                       w);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // Announced after the transaction has ended successfully, so that a listener who reads the row
    // again finds the new values.
    if (r)
        TAenderungsdienst::Instanz().Melden(QStringLiteral("ERSTMUSTERPRUEFBERICHT_KOPF"), QString::number(Nummer),
                                            TAenderung::Geaendert, this);
    return r;
}

// Marks the head as deleted and keeps it and its measurement rows; _Get_EMPB_Artikel can still
// list it with MitGeloeschten. _Permanent_Delete_EmpbKopf is the method that removes the data.
TErgebnis<> T_dataErstmusterpruefbericht::_Delete_EmpbKopf(int Nummer)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Löschen des Erstmusterprüfberichtes."),
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update ERSTMUSTERPRUEFBERICHT_KOPF ek set ek.GELOESCHT = 'J' where "
                                      "(ek.NUMMER = :iNummer_Empb_Kopf)"),
                       {{QStringLiteral("iNummer_Empb_Kopf"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // Reported as Geaendert and not as Geloescht, because the row still exists and can be read.
    if (r)
        TAenderungsdienst::Instanz().Melden(QStringLiteral("ERSTMUSTERPRUEFBERICHT_KOPF"), QString::number(Nummer),
                                            TAenderung::Geaendert, this);
    return r;
}

// Removes all measurement rows of a report, including those marked deleted, and keeps the head. It
// commits on its own and sends no change message.
TErgebnis<> T_dataErstmusterpruefbericht::_Permanent_Delete_Empb_Details_Alle(int Nummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Löschen aller Messdatensätze zum Erstmusterprüfbericht."),
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("delete from ERSTMUSTERPRUEFBERICHT_DETAILS ed where (ed.NUMMER_EMPB_KOPF = "
                                      ":iNummer_Empb_Kopf)"),
                       {{QStringLiteral("iNummer_Empb_Kopf"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<> T_dataErstmusterpruefbericht::_Permanent_Delete_EmpbKopf(int Nummer)
{
    // rows and head in one transaction: a failure keeps both
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Löschen des Erstmusterprüfberichtes."),
        [&] {
            const QVariantMap nr{{QStringLiteral("iNummer_Empb_Kopf"), Nummer}};
            // The statement of _Permanent_Delete_Empb_Details_Alle is repeated here instead of
            // calling that method: it ends with its own commit on ta_Exec, after which the rows
            // would be gone even if deleting the head failed.
            ausfuehren(ta_Exec,
                       QStringLiteral("delete from ERSTMUSTERPRUEFBERICHT_DETAILS ed where (ed.NUMMER_EMPB_KOPF = "
                                      ":iNummer_Empb_Kopf)"),
                       nr);
            ausfuehren(ta_Exec,
                       QStringLiteral("delete from ERSTMUSTERPRUEFBERICHT_KOPF ek where (ek.NUMMER = :iNummer_Empb_Kopf)"),
                       nr);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (r)
        TAenderungsdienst::Instanz().Melden(QStringLiteral("ERSTMUSTERPRUEFBERICHT_KOPF"), QString::number(Nummer),
                                            TAenderung::Geloescht, this);
    return r;
}

// Leaves the numbering of a report's rows to the stored procedure. The LfdNr values a caller has
// read before may be out of date afterwards, so Messdaten should be read again. There is no
// TErgebnis; a database exception reaches the caller.
void T_dataErstmusterpruefbericht::_EMPB_Details_Set_LfdNr(int Nummer)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto p = prozedur(ta_Exec, QStringLiteral("EMPB_DETAILS_SET_LFDNR"),
                      {{QStringLiteral("I_INUMMER_EMPB_KOPF"), Nummer}});
    p->execProc();
    ta.festschreiben();
}

// Fills the grid with the reports of an article, newest first. True means that the query ran, even
// if it found nothing; false means that Grid is no TwowDBGrid or the article number is blank. A
// database error comes back as a failure with its message.
TErgebnis<bool> T_dataErstmusterpruefbericht::_Get_EMPB_Artikel(QObject* Grid, const QString& ArtikelNr, bool MitGeloeschten)
{
    auto* grid = qobject_cast<mv::comp::TwowDBGrid*>(Grid);
    if (!grid)
        return false;
    const QString nr = ArtikelNr.trimmed();
    // Every BeginUpdate needs its EndUpdate, so each return below this line has to come after one.
    // The grid is cleared before the number is checked: a blank number leaves it empty and not
    // with the rows of the previous article.
    grid->BeginUpdate();
    grid->Clear();
    if (nr.isEmpty()) {
        grid->EndUpdate();
        return false;
    }
    // A transaction just for this call, so filling the grid does not disturb work on ta_View. It
    // is declared outside the body and so outlives the query that uses it.
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(&t), QStringLiteral("Problem beim Ermitteln der Erstmusterprüfberichte für Artikel."), [&] {
            auto q = abfrage(&t,
                             QStringLiteral("select ") + Kopfspalten()
                                 + QStringLiteral(" from ERSTMUSTERPRUEFBERICHT_KOPF ek where (ek.ARTIKELNR = :cArtikelNr)")
                                 + (MitGeloeschten ? QString() : QStringLiteral(" and (ek.GELOESCHT <> 'J')"))
                                 + QStringLiteral(" order by ek.ANLAGE_DATUM desc"),
                             {{QStringLiteral("cArtikelNr"), nr}});
            q->open();
            // Columns are created from the result only when the grid has none; columns that are
            // already there keep their layout.
            if (grid->Columns().Count() == 0)
                for (int i = 0; i < q->fieldCount(); ++i)
                    grid->Columns().Add()->SetFieldName(q->field(i).fieldName());
            // The rows have to be loaded while the query is open and before the colouring, which
            // addresses them by their record number in the grid.
            grid->DataLink().LoadFromQuery(*q);
            q->close();
            // reports marked deleted show their number on light red
            for (int r = 0; r < grid->DataLink().RecordCount(); ++r)
                if (grid->DataLink().GetAsStringByRecNo(r, QStringLiteral("GELOESCHT")) == QLatin1String("J"))
                    grid->DataLink().SetCellColorsByRecNo(r, QStringLiteral("NUMMER"), mv::comp::RGBColor(255, 128, 128),
                                                          mv::comp::clWindowText, 0);
        });
    grid->EndUpdate();
    if (!r)
        return r;
    return true;
}

// --- measurement rows --------------------------------------------------------------

QList<TEmpbMessdatum> T_dataErstmusterpruefbericht::Messdaten(int Nummer)
{
    QList<TEmpbMessdatum> zeilen;
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    // LFDNR gives the order, and NUMMER decides between rows with the same LFDNR, so that the
    // order stays the same from one call to the next.
    auto q = abfrage(ta_View,
                     QStringLiteral("select ed.NUMMER, ed.LFDNR, ed.SOLLWERT, ed.ISTWERT, ed.BEWERTUNG_OK from "
                                    "ERSTMUSTERPRUEFBERICHT_DETAILS ed where (ed.NUMMER_EMPB_KOPF = :iNummer_Empb_Kopf) "
                                    "and (ed.GELOESCHT <> 'J') order by ed.LFDNR asc, ed.NUMMER asc"),
                     {{QStringLiteral("iNummer_Empb_Kopf"), Nummer}});
    q->open();
    // The values are assigned by position, so their order here must match the order of the members
    // in TEmpbMessdatum. Anything but "J" in BEWERTUNG_OK, an empty field included, is read as not
    // OK.
    for (; !q->eof(); q->next())
        zeilen << TEmpbMessdatum{q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                 q->fieldByName(QStringLiteral("LFDNR")).asInteger(),
                                 q->fieldByName(QStringLiteral("SOLLWERT")).asString(),
                                 q->fieldByName(QStringLiteral("ISTWERT")).asString(),
                                 q->fieldByName(QStringLiteral("BEWERTUNG_OK")).asString() == QLatin1String("J")};
    q->close();
    ta.festschreiben();
    return zeilen;
}

// Gives the running number for a row added at the end. Rows marked deleted are left out, and gaps
// are not filled: with 1, 2 and 5 in use the answer is 6.
int T_dataErstmusterpruefbericht::Naechste_LfdNr(int Nummer)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const int hoechste = wert(ta_View,
                              QStringLiteral("select coalesce(max(ed.LFDNR), 0) from ERSTMUSTERPRUEFBERICHT_DETAILS ed "
                                             "where (ed.NUMMER_EMPB_KOPF = :iNummer_Empb_Kopf) and (ed.GELOESCHT <> 'J')"),
                              {{QStringLiteral("iNummer_Empb_Kopf"), Nummer}})
                             .toInt();
    ta.festschreiben();
    // Without rows the query gives 0, and the result is 1 + 0 = 1. With a highest number of 1 it
    // is 1 + 1 = 2, with 7 it is 7 + 1 = 8.
    return std::max(hoechste, 1) + (hoechste > 0 ? 1 : 0);
}

// Adds a measurement row at the end of the report and answers with its NUMMER, the key that
// Messdatum_Aendern and Messdatum_Loeschen need, not with its running number.
TErgebnis<int> T_dataErstmusterpruefbericht::Messdatum_Anlegen(int Nummer, const QString& Sollwert, const QString& Istwert,
                                                               bool Ok)
{
    int id = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Speichern der Messdaten."),
                    [&] {
                        // Both numbers are fetched before the insert starts, as each of the two
                        // methods begins and commits a transaction itself; called after the
                        // insert, _Get_EmpbDetails_ID would commit it too early.
                        const int lfd = Naechste_LfdNr(Nummer);
                        const int neu = _Get_EmpbDetails_ID();
                        TransaktionsWaechter ta(ta_Exec, TransaktionsBeginn::Neu);
                        ausfuehren(ta_Exec,
                                   QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_DETAILS (NUMMER, NUMMER_EMPB_KOPF, "
                                                  "LFDNR, SOLLWERT, ISTWERT, BEWERTUNG_OK) values (:NUMMER, "
                                                  ":NUMMER_EMPB_KOPF, :LFDNR, :SOLLWERT, :ISTWERT, :BEWERTUNG_OK)"),
                                   {{QStringLiteral("NUMMER"), neu},
                                    {QStringLiteral("NUMMER_EMPB_KOPF"), Nummer},
                                    {QStringLiteral("LFDNR"), lfd},
                                    {QStringLiteral("SOLLWERT"), Sollwert},
                                    {QStringLiteral("ISTWERT"), Istwert},
                                    {QStringLiteral("BEWERTUNG_OK"), Ok ? QStringLiteral("J") : QStringLiteral("N")}});
                        ta.festschreiben();
                        // Set after the commit, so id holds a number only for a row that has been
                        // written.
                        id = neu;
                    },
                    TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return id;
}

// Changes the row with the key z.Nummer. LfdNr is written as given, without a check against the
// other rows, and the row stays with its report, since NUMMER_EMPB_KOPF is not part of the update.
TErgebnis<> T_dataErstmusterpruefbericht::Messdatum_Aendern(const TEmpbMessdatum& z)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Speichern der Messdaten."),
                           [&] {
                               ausfuehren(ta_Exec,
                                          QStringLiteral("update ERSTMUSTERPRUEFBERICHT_DETAILS set LFDNR = :LFDNR, "
                                                         "SOLLWERT = :SOLLWERT, ISTWERT = :ISTWERT, BEWERTUNG_OK = "
                                                         ":BEWERTUNG_OK where NUMMER = :NUMMER"),
                                          {{QStringLiteral("NUMMER"), z.Nummer},
                                           {QStringLiteral("LFDNR"), z.LfdNr},
                                           {QStringLiteral("SOLLWERT"), z.Sollwert},
                                           {QStringLiteral("ISTWERT"), z.Istwert},
                                           {QStringLiteral("BEWERTUNG_OK"),
                                            z.Ok ? QStringLiteral("J") : QStringLiteral("N")}});
                           },
                           TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Removes the row itself, unlike _Delete_EmpbKopf, which only marks. The remaining rows keep their
// LFDNR: after deleting 2 out of 1, 2, 3 there are 1 and 3, and the next new row gets 4. Closing
// the gap is a separate step.
TErgebnis<> T_dataErstmusterpruefbericht::Messdatum_Loeschen(int DetailNummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Löschen der Messdaten."),
                           [&] {
                               ausfuehren(ta_Exec,
                                          QStringLiteral("delete from ERSTMUSTERPRUEFBERICHT_DETAILS where NUMMER = :NUMMER"),
                                          {{QStringLiteral("NUMMER"), DetailNummer}});
                           },
                           TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Reads the special characters in the order of their NUMMER. An empty table is a success with an
// empty list; after an error the characters read so far are dropped and the failure is returned.
TErgebnis<QStringList> T_dataErstmusterpruefbericht::Sonderzeichen()
{
    QStringList zeichen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_View), QStringLiteral("Problem beim Ermitteln der Sonderzeichen."), [&] {
                        auto q = abfrage(ta_View, QStringLiteral("select s.NUMMER, s.ZEICHEN from SONDERZEICHEN s order by s.NUMMER"));
                        q->open();
                        for (; !q->eof(); q->next())
                            zeichen << q->fieldByName(QStringLiteral("ZEICHEN")).asString();
                        q->close();
                    });
    if (!r)
        return r;
    return zeichen;
}
