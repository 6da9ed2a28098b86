/*
 * Replaces the forms and rubrics of the document filing by a fixed standard set. Einrichten first
 * checks the administrator mode, then counts the filed documents, deletes the old rows and inserts
 * what Standard lists, all in one transaction. Two local variables link the work inside the
 * transaction with the code around it: one holds the message of the current step, the other
 * records that documents were found. Meldung supplies the texts for both refusals.
 */
#include "admin/settings/dokuablage.h"

#include "admin/login/dataadmin.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace Dokuablage {

// Built once on first use and then shared, so callers may keep the reference. The order of the
// entries decides the order in which numbers are drawn, and the order of the rubrics within a form
// decides their RHFLGNR.
const std::vector<TFormular>& Standard()
{
    // In each form the first rubric is "Allgemein" and repeats the form's own IdKennzeichen; the
    // later ones extend it. Only a third rubric, for positions or work steps, has "J" as
    // PosErlaubt, so forms with two rubrics have none. The texts contain umlauts and are read with
    // fromUtf8 below, so they must stay UTF-8.
    static const std::vector<TFormular> s{
        {"TFAngebot", "Angebote", "Ang",
         {{"Allgemein", "Ang", "N"}, {"Angebot", "Ang#1Kd#2", "N"}, {"Positionen", "Ang#1Kd#2Pos", "J"}}},
        {"TFArtikel", "Artikel", "Art",
         {{"Allgemein", "Art", "N"}, {"Artikel", "Art#1", "N"}, {"Arbeitsgänge", "Art#1AG", "J"}}},
        {"TFAuftrag", "Aufträge", "Auftr",
         {{"Allgemein", "Auftr", "N"}, {"Auftrag", "Auftr#1Kd#2", "N"}, {"Positionen", "Auftr#1Kd#2Pos", "J"}}},
        {"TFBestell", "Bestellungen", "Best",
         {{"Allgemein", "Best", "N"}, {"Bestellung", "Best#1Lief#2", "N"}, {"Positionen", "Best#1Lief#2Pos", "J"}}},
        {"TFBestRech", "Eingangsrechnungen", "LiefRech",
         {{"Allgemein", "LiefRech", "N"},
          {"Rechnung", "LiefRech#1Lief#2", "N"},
          {"Positionen", "LiefRech#1Lief#2Pos", "J"}}},
        {"TFLagerAuf", "Fertigungsaufträge", "FA",
         {{"Allgemein", "FA", "N"}, {"Fertigungsauftrag", "FA#1", "N"}, {"Positionen", "FA#1Pos", "J"}}},
        {"TFKostenst", "Kostenstellen", "Kst", {{"Allgemein", "Kst", "N"}, {"Kostenstelle", "Kst#1", "N"}}},
        {"TFKunden", "Kunden", "Kd", {{"Allgemein", "Kd", "N"}, {"Kunde", "Kd#1", "N"}}},
        {"TFLieferst", "Lieferanten", "Lief", {{"Allgemein", "Lief", "N"}, {"Lieferant", "Lief#1", "N"}}},
        {"TFLieferscheinLieferant", "Lieferschein an Lieferant", "LL",
         {{"Allgemein", "LL", "N"}, {"Lieferschein", "LL#1Lief#2", "N"}, {"Positionen", "LL#1Lief#2Pos", "J"}}},
        {"TFLieferschein_Kunde", "Lieferschein an Kunde", "Ls",
         {{"Allgemein", "Ls", "N"}, {"Lieferschein", "Ls#1Kd#2", "N"}, {"Positionen", "Ls#1Kd#2Pos", "J"}}},
        {"TFMatstamm", "Material", "Mat", {{"Allgemein", "Mat", "N"}, {"Material", "Mat#1", "N"}}},
        {"TFPersonal", "Personal", "Pers", {{"Allgemein", "Pers", "N"}, {"Personal", "Pers#1", "N"}}},
        {"TFRechnung", "Rechnungen", "Rech",
         {{"Allgemein", "Rech", "N"}, {"Rechnung", "Rech#1Kd#2", "N"}, {"Positionen", "Rech#1Kd#2Pos", "J"}}},
        {"TFSpedition", "Speditionen", "Sp", {{"Allgemein", "Sp", "N"}, {"Spedition", "Sp#1", "N"}}},
        {"TFVertreter", "Vertreter", "Vert", {{"Allgemein", "Vert", "N"}, {"Vertreter", "Vert#1", "N"}}},
    };
    return s;
}

QString Meldung(TErgebnis Ergebnis)
{
    switch (Ergebnis) {
    case TErgebnis::Kein_Admin_Modus:
        return QStringLiteral("Das Einrichten der Dokumentenablage ist nur im Admin-Modus möglich.");
    case TErgebnis::Dokumente_Vorhanden:
        return QStringLiteral("In der Dokumentenablage sind bereits Dokumente abgelegt.\r\n"
                              "Die Formulare und Rubriken können daher nicht neu eingerichtet werden.");
    default: return QString();
    }
}

::TErgebnis<> Einrichten(mv::db::Transaction* t)
{
    // Decided before the transaction is used at all; a missing _dataAdmin counts as administrator
    // mode off. The leading :: on the result type is needed because this namespace has an enum of
    // its own called TErgebnis.
    if (!_dataAdmin || !_dataAdmin->Admin_Modus)
        return ::TErgebnis<>::Abgelehnt(Meldung(TErgebnis::Kein_Admin_Modus));
    // The work below has no return value, so this flag carries the refusal out of it.
    bool dokumenteVorhanden = false;
    // the message of the step at work: a failure is told with it
    QString meldung = QStringLiteral("Fehler beim Löschen");
    const ::TErgebnis<> ergebnis = _Transaktion_Ausfuehren(
        t, meldung,
        [&] {
            try {
                mv::db::Statement sql(t->defaultDatabase(), t);
                // Counted in the same transaction as the deletes, and before them, so a refusal
                // leaves the tables as they were.
                sql.setSql(QStringLiteral("select count(*) from DOKUMENTE"));
                sql.execQuery();
                const int dokumente = sql.field(0).asInteger();
                sql.close();
                if (dokumente > 0) {
                    dokumenteVorhanden = true;
                    // Ends only the work, not Einrichten: the transaction finishes with nothing
                    // written, and the flag is turned into the refusal afterwards.
                    return;
                }
                // The rubrics go first because their FORMULARNR refers to a form; the other way
                // round they would for a moment point to deleted forms.
                for (const char* tabelle : {"DOKURUBRIKEN", "DOKUFORMULARE"}) {
                    sql.setSql(QStringLiteral("delete from ") + QLatin1String(tabelle));
                    sql.execQuery();
                }
                // Both insert statements are set up once and run again with new parameter values
                // for each form and each rubric. Every parameter is assigned before each run, so
                // no value is left over from the row before.
                mv::db::Statement form(t->defaultDatabase(), t);
                form.setSql(QStringLiteral("insert into DOKUFORMULARE (NUMMER, FORMULARCLASSNAME, FORMULARBEZ, DEFAULTIDKZ) "
                                           "values (:NUMMER, :KLASSE, :BEZ, :IDKZ)"));
                mv::db::Statement rubrik(t->defaultDatabase(), t);
                rubrik.setSql(QStringLiteral("insert into DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, "
                                             "RUBRIKIDKZ, POSERLAUBT) "
                                             "values (:FORMULARNR, :RUBRIKNR, :BEZ, :RHFLGNR, :IDKZ, :POS)"));
                for (const TFormular& f : Standard()) {
                    // Set again for every form, because the rubrics of the form before have left
                    // their own message here. A failure while drawing the form's number is also
                    // reported as a form error.
                    meldung = QStringLiteral("Fehler beim Erzeugen eines Formulareintrages\r\nTFSystemEinstellungFormRubrik");
                    // Drawn before the insert and kept, since each rubric of this form stores it
                    // as FORMULARNR.
                    const int nummer = datenzugriff::naechsteNummer(t, QStringLiteral("DOKUFORMULARE_NEXTNUMMER"));
                    form.paramByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
                    form.paramByName(QStringLiteral("KLASSE")).setAsString(QString::fromUtf8(f.Klasse));
                    form.paramByName(QStringLiteral("BEZ")).setAsString(QString::fromUtf8(f.Bezeichnung));
                    form.paramByName(QStringLiteral("IDKZ")).setAsString(QString::fromUtf8(f.IdKennzeichen));
                    form.execQuery();
                    meldung = QStringLiteral("Fehler beim Erzeugen eines Rubrikeintrages\r\nTFSystemEinstellungFormRubrik");
                    int folge = 0;
                    for (const TRubrik& r : f.Rubriken) {
                        rubrik.paramByName(QStringLiteral("FORMULARNR")).setAsInteger(nummer);
                        rubrik.paramByName(QStringLiteral("RUBRIKNR"))
                            .setAsInteger(datenzugriff::naechsteNummer(t, QStringLiteral("DOKURUBRIKEN_NEXTNUMMER")));
                        rubrik.paramByName(QStringLiteral("BEZ")).setAsString(QString::fromUtf8(r.Bezeichnung));
                        // Counted up before use and started anew for each form: the rubrics of
                        // TFAngebot get 1, 2 and 3, those of TFKunden 1 and 2. RUBRIKNR, in
                        // contrast, comes from one sequence shared by all forms.
                        rubrik.paramByName(QStringLiteral("RHFLGNR")).setAsInteger(++folge);
                        rubrik.paramByName(QStringLiteral("IDKZ")).setAsString(QString::fromUtf8(r.IdKennzeichen));
                        rubrik.paramByName(QStringLiteral("POS")).setAsString(QString::fromUtf8(r.PosErlaubt));
                        rubrik.execQuery();
                    }
                }
            } catch (const mv::db::Abort&) {
                throw;
            } catch (const std::exception& e) {
                // Caught here, inside the work, because meldung now names the step that failed;
                // the value passed to _Transaktion_Ausfuehren above was still the one for
                // deleting.
                throw TErgebnisAbbruch{::TErgebnis<>::Fehler(meldung, e)};
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // A database error takes precedence; the flag is looked at only after the transaction has
    // ended well.
    if (!ergebnis)
        return ergebnis;
    if (dokumenteVorhanden)
        return ::TErgebnis<>::Abgelehnt(Meldung(TErgebnis::Dokumente_Vorhanden));
    return {};
}

} // namespace Dokuablage
