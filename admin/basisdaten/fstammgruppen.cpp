/*
 * Declares the editors of four small tables and words their delete questions; the data handling
 * lies in TFStammtabelle. A constructor sets the table, the key, the columns and the editors,
 * which the base turns into a grid and an input strip. On "Löschen" the base calls
 * Loeschen_Bestaetigen, and a false from there ends the delete without a change. The customer
 * groups go further than a question: they first ask the database how many customers use the group.
 */
#include "admin/basisdaten/fstammgruppen.h"

#include "admin/language/sprache.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"

namespace {

// Gives the field of the current row as text; there has to be a row, which Loeschen checks before
// it asks.
QString wert(mv::db::Query* q, const char* feld)
{
    return q->fieldByName(QLatin1String(feld)).asString();
}

// Compares with Yes alone, so closing the dialog in another way does not confirm.
bool frage(const QString& text, mv::vcl::MsgType typ = mv::vcl::MsgType::Confirmation)
{
    return mv::vcl::messageDlg(text, typ, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

} // namespace

// --- customer groups ---------------------------------------------------------------------------

TFKundenGruppe::TFKundenGruppe(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFKundenGruppe"), QStringLiteral("Übersicht über Kundengruppen"));
    // KENNZEICH is typed by the user, as no number procedure is set. The customers refer to a
    // group by this value, which the count before a delete relies on.
    Daten_Setzen(QStringLiteral("GRUPPE"), QStringLiteral("KENNZEICH"),
                 QStringLiteral("select * from GRUPPE order by KENNZEICH"));
    Leerlauf_Setzen(2000);
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Öffnen der Tabelle Kundengruppen."));
    Spalte(QStringLiteral("KENNZEICH"), QStringLiteral("Kennzeichen"), 10);
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Kundengruppe"), 30);
    // The key is held to three characters while typing.
    Feld(QStringLiteral("KENNZEICH"), QStringLiteral("Kennzeichen"))->setMaxLength(3);
    Feld(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Gruppenbezeichnung"));
}

bool TFKundenGruppe::Loeschen_Bestaetigen()
{
    // The name is for the question only; the customers are counted by KENNZEICH.
    const QString gruppe = wert(qry_Tabelle, "BEZEICHNUNG");
    // without the count the group is not deleted: its customers would be
    // left with a group that no longer exists
    const TErgebnis<int> gezaehlt = _dataGlobal->_DatasetExec_GetInteger(
        nullptr, QStringLiteral("select count(*) as Anzahl from kunden k where k.gruppe =:GRUPPE"),
        QStringLiteral("Problem beim Ermitteln der Kunden der Kundengruppe."),
        {{QStringLiteral("GRUPPE"), wert(qry_Tabelle, "KENNZEICH")}});
    // Has to stand before the value is read, since a failed count holds none. Returning false
    // makes Loeschen stop, and the group stays.
    if (!_Ergebnis_Zeigen(gezaehlt, QStringLiteral("TFKundenGruppe.Loeschen_Bestaetigen")))
        return false;
    const int anzahl = *gezaehlt;
    // With 0 customers the plain question is enough. With 12, the text below says "sind 12 Kunden
    // zugeordnet" and comes as a warning; Yes deletes in that case too.
    if (anzahl <= 0)
        return frage(QStringLiteral("Möchten Sie die Kundengruppe '") + gruppe + QStringLiteral("' wirklich löschen?"));
    return frage(QStringLiteral("Der Kundengruppe '") + gruppe + QStringLiteral("' sind ") + QString::number(anzahl)
                     + QStringLiteral(" Kunden zugeordnet. Möchten Sie die Kundengruppe wirklich löschen?"),
                 mv::vcl::MsgType::Warning);
}

// --- material-grade groups -----------------------------------------------------------------

TFWerkstoffgruppe::TFWerkstoffgruppe(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFWerkstoffgruppe"), QStringLiteral("Werkstoffgruppen"));
    // Rows are sorted by group letter and name; the key NUMMER comes from the number procedure and
    // is not shown.
    Daten_Setzen(QStringLiteral("WERKSTOFFGRUPPE"), QStringLiteral("NUMMER"),
                 QStringLiteral("select * from WERKSTOFFGRUPPE order by Gruppe, Bezeichnung"));
    Nummer_Setzen(QStringLiteral("WERKSTOFFGRUPPE_NEXTNUMMER"));
    Leerlauf_Setzen(2000);
    Oeffnungsfehler_Setzen(QStringLiteral("Problem beim Öffnen der Werkstoffgruppen."));
    Spalte(QStringLiteral("GRUPPE"), QStringLiteral("Gruppe"), 6);
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 30);
    Spalte(QStringLiteral("PREIS"), QStringLiteral("Preis p.Gramm"), 12);
    // A group is a single character, which the editor enforces during input.
    Feld(QStringLiteral("GRUPPE"), QStringLiteral("Gruppe"))->setMaxLength(1);
    Feld(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"));
    Feld(QStringLiteral("PREIS"), QStringLiteral("Preis p.Gramm"));
}

bool TFWerkstoffgruppe::Loeschen_Bestaetigen()
{
    QString text = QStringLiteral("Möchten Sie die ausgewählte Werkstoffgruppe wirklich löschen?");
    // The language module may be absent; the German text then stays as it is. Otherwise the
    // question is replaced by what the module returns for this form.
    if (DM_Sprache)
        text = DM_Sprache->_GetMeldungInFremdsprache_Formular(this, text, QString());
    return frage(text);
}

// --- reasons for lost quotations -----------------------------------------------------------

TFAbsageGrund::TFAbsageGrund(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFAbsageGrund"), QStringLiteral("Absagegründe"));
    Daten_Setzen(QStringLiteral("ABSAGEGRUND"), QStringLiteral("NUMMER"), QStringLiteral("select * from ABSAGEGRUND"));
    // The number is drawn when a row is added, so the strip offers only the name while the grid
    // shows both.
    Nummer_Setzen(QStringLiteral("ABSAGEGRUND_NEXTNUMMER"));
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Öffnen der Tabelle Absagegründe."));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nr."), 6);
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Absagegrund"), 40);
    Feld(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Absagegrund"));
}

bool TFAbsageGrund::Loeschen_Bestaetigen()
{
    return frage(QStringLiteral("Möchten Sie den gewählten Absagegrund wirklich löschen?"));
}

// --- special characters ----------------------------------------------------------------------

TFSonderzeichen::TFSonderzeichen(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFSonderzeichen"), QStringLiteral("Sonderzeichen"));
    // Rows with the number 0 or below never reach the grid. A number drawn for a new row has to be
    // above 0, or the row would be gone after the next refresh.
    Daten_Setzen(QStringLiteral("SONDERZEICHEN"), QStringLiteral("NUMMER"),
                 QStringLiteral("select * from SONDERZEICHEN where NUMMER > 0 order by NUMMER"));
    Nummer_Setzen(QStringLiteral("SP_GEN_SONDERZEICHEN_ID"));
    Oeffnungsfehler_Setzen(QStringLiteral("Problem beim Ermitteln der Sonderzeichen."));
    // The base creates "Aktualisieren" hidden; this call makes it visible.
    Aktualisieren_Anbieten();
    // The heading breaks at the tilde: "Sonder-" above "zeichen".
    Spalte(QStringLiteral("ZEICHEN"), QStringLiteral("Sonder-~zeichen"), 10);
    Feld(QStringLiteral("ZEICHEN"), QStringLiteral("Sonderzeichen"))->setMaxLength(10);
}

bool TFSonderzeichen::Loeschen_Bestaetigen()
{
    return frage(QStringLiteral("Möchten Sie dieses Sonderzeichen wirklich löschen?"), mv::vcl::MsgType::Warning);
}
