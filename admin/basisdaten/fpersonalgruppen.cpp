/*
 * Shows the employees who belong to the highlighted department or job function beneath the table
 * being edited. TFPersonalgruppe holds the shared part, and TFAbteil and TFFunktion supply the
 * table, the field names and the texts. A row change runs Zeile_Gewechselt, which reloads
 * qry_Personal with the code of the new row. That same result decides which question
 * Loeschen_Pruefen asks before a deletion, so the employee list has to match the current row at
 * that moment.
 */
#include "admin/basisdaten/fpersonalgruppen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

// Builds the employee part before the derived constructors set up their table, so the label, the
// query and the grid already exist when rows are first shown. The four texts are kept because
// later loads need them again.
TFPersonalgruppe::TFPersonalgruppe(QWidget* owner, const QString& Schluesselfeld, const QString& Personalfeld,
                                   const QString& Namensfeld, const QString& Fehlertext)
    : TFStammtabelle(owner), m_code(Schluesselfeld), m_personalfeld(Personalfeld), m_namensfeld(Namensfeld),
      m_fehlertext(Fehlertext)
{
    lblGruppe = benannt(new QLabel(this), "lblGruppe");
    // Position count() - 1 puts the label in front of the layout's last item. With three items the
    // label goes to position 2 and the last item moves to 3; the grid added below then takes 3 and
    // pushes the last item to 4. So the order is label, grid, last item.
    Hauptlayout()->insertWidget(Hauptlayout()->count() - 1, lblGruppe);
    qry_Personal = benannt(new mv::db::Query(this), "qry_Personal");
    // The employees are read in the same transaction as the table, ta_Tabelle, so no second one
    // has to be opened or ended here.
    qry_Personal->setTransaction(ta_Tabelle);
    // arg() replaces both places of %1, so AbtNr gives "where AbtNr = :AbtNr". A column name
    // cannot be bound as a parameter, which is why it is put into the text; it comes from
    // constants in the derived constructors. Mitarbeiter_Laden must set the parameter under this
    // same name.
    qry_Personal->setSql(QStringLiteral("Select * from Personal where %1 = :%1 order by PersNR").arg(Personalfeld));
    ds_Personal = benannt(new mv::db::DataSource(this), "ds_Personal");
    ds_Personal->setDataSet(qry_Personal);
    grdPersonal = benannt(new mv::comp::TwowDBGrid(this), "grdPersonal");
    _Raster_Einrichten(grdPersonal, ds_Personal,
                       {{QStringLiteral("PERSNR"), QStringLiteral("Personal-Nr. *"), false, QColor(), 10},
                        {QStringLiteral("NACHNAME"), QStringLiteral("Nachname *"), false, QColor(), 20},
                        {QStringLiteral("VORNAME"), QStringLiteral("Vorname *"), false, QColor(), 20},
                        {QStringLiteral("TEL"), QStringLiteral("Telefon *"), false, QColor(), 16}});
    Hauptlayout()->insertWidget(Hauptlayout()->count() - 1, grdPersonal, 1);
    // The clicked column is ignored: a click on a title opens the employee of the grid's current
    // row.
    grdPersonal->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString&) {
        mv::vcl::guarded([this] { Mitarbeiter_Oeffnen(); });
    };
}

void TFPersonalgruppe::Zeile_Gewechselt()
{
    Mitarbeiter_Laden();
}

void TFPersonalgruppe::Mitarbeiter_Laden()
{
    if (!_dataGlobal)
        return;
    // Closed before the row is tested, so that a table without a current row does not keep showing
    // the employees of the previous one.
    qry_Personal->close();
    const bool zeile = qry_Tabelle->active() && !qry_Tabelle->isEmpty();
    // Without a row the label is cleared as well, so name and list stay in step.
    lblGruppe->setText(zeile ? qry_Tabelle->fieldByName(m_namensfeld).asString() : QString());
    if (!zeile)
        return;
    _dataGlobal->_Dataset_DB_Setzen(qry_Personal);
    // The link runs over the code field, not over the key NUMMER: for departments the value of
    // ABTNR in the table is looked up in the personnel column AbtNr.
    qry_Personal->paramByName(m_personalfeld).setAsString(qry_Tabelle->fieldByName(m_code).asString());
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Personal, m_fehlertext), QStringLiteral("_DatasetOpen"));
}

void TFPersonalgruppe::Mitarbeiter_Oeffnen()
{
    if (!qry_Personal->active() || qry_Personal->isEmpty())
        return;
    _Personal_Oeffnen(qry_Personal->fieldByName(QStringLiteral("PERSNR")).asInteger());
}

// Employees do not block the deletion; they change the wording and the icon from a confirmation to
// a warning. The return value is true after Yes and false for another answer. Nothing is deleted
// here, that is left to the caller.
bool TFPersonalgruppe::Loeschen_Pruefen(const QString& Frage, const QString& Warnung)
{
    const bool leer = !qry_Personal->active() || qry_Personal->isEmpty();
    const bool ja = mv::vcl::messageDlg(leer ? Frage : Warnung,
                                        leer ? mv::vcl::MsgType::Confirmation : mv::vcl::MsgType::Warning,
                                        mv::vcl::mbYesNo)
                    == mv::vcl::mrYes;
    return ja;
}

// --- departments ---------------------------------------------------------------------------------

TFAbteil::TFAbteil(QWidget* owner)
    : TFPersonalgruppe(owner, QStringLiteral("ABTNR"), QStringLiteral("AbtNr"), QStringLiteral("ABTEILUNG"),
                       QStringLiteral("Problem beim Ermitteln der Mitarbeiter"))
{
    Tabelle_Einrichten(QStringLiteral("TFAbteil"), QStringLiteral("Abteilungen"));
    // NUMMER is the key of the row, while ABTNR, passed to the base above, is the code by which
    // employees are found.
    Daten_Setzen(QStringLiteral("ABTEIL"), QStringLiteral("NUMMER"), QStringLiteral("select * from ABTEIL"));
    Nummer_Setzen(QStringLiteral("ABTEIL_NEXTNUMMER"));
    Oeffnungsfehler_Setzen(QStringLiteral("Problem beim Ermitteln der Abteilungen"));
    Neu_Frage_Setzen(QStringLiteral("Möchten Sie eine neue Abteilung anlegen?"));
    Spalte(QStringLiteral("ABTNR"), QStringLiteral("Abt.-Kz"), 8);
    Spalte(QStringLiteral("ABTEILUNG"), QStringLiteral("Abteilung"), 25);
    // The input is limited to 5 characters for the code and 20 for the name.
    Feld(QStringLiteral("ABTNR"), QStringLiteral("Abt.-Kz"))->setMaxLength(5);
    Feld(QStringLiteral("ABTEILUNG"), QStringLiteral("Abteilung"))->setMaxLength(20);
}

bool TFAbteil::Loeschen_Bestaetigen()
{
    return Loeschen_Pruefen(QStringLiteral("Möchten Sie die Abteilung wirklich löschen?"),
                            QStringLiteral("Diese Abteilung wurde bereits ein oder mehreren  Mitarbeitern zugeordnet. "
                                           "Möchten Sie die Abteilung dennoch löschen?"));
}

// --- job functions -------------------------------------------------------------------------------

TFFunktion::TFFunktion(QWidget* owner)
    : TFPersonalgruppe(owner, QStringLiteral("FUNKTNR"), QStringLiteral("FunktNr"), QStringLiteral("FUNKTION"),
                       QStringLiteral("Problem beim Ermitteln der Mitarbeiter"))
{
    Tabelle_Einrichten(QStringLiteral("TFFunktion"), QStringLiteral("Funktionen"));
    // Same split as for departments: NUMMER identifies the row, FUNKTNR links it to the employees.
    Daten_Setzen(QStringLiteral("FUNKTION"), QStringLiteral("NUMMER"), QStringLiteral("select * from FUNKTION"));
    Nummer_Setzen(QStringLiteral("FUNKTION_NEXTNUMMER"));
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Öffnen der Tabelle Funktion."));
    Neu_Frage_Setzen(QStringLiteral("Möchten Sie eine neue Funktion anlegen?"));
    Spalte(QStringLiteral("FUNKTNR"), QStringLiteral("Kürzel"), 8);
    Spalte(QStringLiteral("FUNKTION"), QStringLiteral("Funktion"), 30);
    Feld(QStringLiteral("FUNKTNR"), QStringLiteral("Kürzel"))->setMaxLength(5);
    Feld(QStringLiteral("FUNKTION"), QStringLiteral("Funktion"))->setMaxLength(30);
}

bool TFFunktion::Loeschen_Bestaetigen()
{
    return Loeschen_Pruefen(QStringLiteral("Möchten Sie die Funktion wirklich löschen?"),
                            QStringLiteral("Diese Funktion wurde bereits ein oder mehreren  Mitarbeitern zugeordnet. "
                                           "Möchten Sie die Funktion dennoch löschen?"));
}
