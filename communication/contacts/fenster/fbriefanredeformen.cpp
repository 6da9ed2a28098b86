/*
 * Configures the base list window as an editable grid over BRIEFANREDEFORMEN and supplies the
 * steps particular to this table. The constructor hands over query, key, order, columns and
 * editable fields. Zeile_Vorbelegen numbers a row, Zeile_Pruefen tidies its values and
 * Satz_Loeschen removes it. Numbering and deleting run directly on ta_Anrede, while the grid's own
 * row changes go through qry_Liste.
 */
#include "communication/contacts/fenster/fbriefanredeformen.h"

#include <QPushButton>

#include "communication/contacts/daten/briefanreden.h"
#include "components/grid/dbgrid.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

TFBriefanredeFormen::TFBriefanredeFormen(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(
        QStringLiteral("TFBriefanredeFormen"), QStringLiteral("Briefanredeformen"),
        QStringLiteral(
            "Briefanredeformen sind Anredetexte für Kunden- oder Lieferantenansprechpartner in Ausdrucken von zum "
            "Beispiel Angebot, Auftrag oder Bestellung. Diese Liste stellt eine Grundauswahl an Briefanredeformen "
            "bereit, welche in den einzelnen Modulen im Feld \"Briefanrede\" überschrieben werden können. Das Feld "
            "\"Sortierung\" gibt an, in welcher Reihenfolge die Anredetexte in der jeweiligen Auswahlliste erscheinen."));
    setObjectName(QStringLiteral("TFBriefanredeFormen"));
    setFormStyle(mv::vcl::FormStyle::Normal);
    ta_Anrede = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Anrede"));
    // The query carries no "order by"; the order is set separately through Sortierung below.
    Abfrage_Setzen(QStringLiteral("select baf.NUMMER, baf.ANREDE, baf.SORTIERUNG from BRIEFANREDEFORMEN baf"));
    Schluessel_Setzen(QStringLiteral("BRIEFANREDEFORMEN"), QStringLiteral("NUMMER"));
    Sortierung(QStringLiteral("Sortierung"), QStringLiteral("baf.SORTIERUNG asc"));
    grd_Liste->setObjectName(QStringLiteral("grd_Anredeformen"));
    Spalte(QStringLiteral("ANREDE"), QStringLiteral("Anrede"), 60);
    Spalte(QStringLiteral("SORTIERUNG"), QStringLiteral("Sortierung"), 10);
    Zeilen_Bearbeiten({QStringLiteral("ANREDE"), QStringLiteral("SORTIERUNG")}, false, "btn_Speichern", nullptr);
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
}

// Returns false when no number could be drawn; the message has then already been shown.
bool TFBriefanredeFormen::Zeile_Vorbelegen(mv::db::DataSet& Zeile)
{
    const TErgebnis<int> nr = _AnredeForm_Nummer(ta_Anrede);
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("TFBriefanredeFormen._Neue_AnredeForm()")))
        return false;
    Zeile.fieldByName(QStringLiteral("NUMMER")).setAsInteger(*nr);
    return true;
}

// Refuses no row, it only normalises: " Sehr geehrte Frau " becomes "Sehr geehrte Frau", and a
// SORTIERUNG left empty becomes 0. A SORTIERUNG already entered stays as it is.
bool TFBriefanredeFormen::Zeile_Pruefen(mv::db::DataSet& Zeile)
{
    mv::db::Field& anrede = Zeile.fieldByName(QStringLiteral("ANREDE"));
    anrede.setAsString(anrede.asString().trimmed());
    mv::db::Field& sortierung = Zeile.fieldByName(QStringLiteral("SORTIERUNG"));
    if (sortierung.isNull())
        sortierung.setAsInteger(0);
    return true;
}

void TFBriefanredeFormen::Satz_Loeschen(const QString& Schluessel)
{
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diese Anredeform wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    // A row still in insert state is dropped by cancelling it, so neither the table nor
    // deleteRecord is involved.
    if (qry_Liste->state() == mv::db::DataSetState::Insert) {
        qry_Liste->cancel();
        return;
    }
    // a stored row is deleted at once; a new one only leaves the list
    if (qry_Liste->updateStatus() != mv::db::UpdateStatus::Inserted
        && !_Ergebnis_Zeigen(::_AnredeForm_Loeschen(ta_Anrede, Schluessel.toInt()),
                             QStringLiteral("TFBriefanredeFormen._AnredeForm_Loeschen()")))
        return;
    // The table row is gone by now, or never existed; what remains is to take the row out of the
    // list. Pending edits are cancelled first so that they are not posted along with the removal.
    mv::vcl::guarded([this] {
        if (qry_Liste->isEditing())
            qry_Liste->cancel();
        qry_Liste->deleteRecord();
    });
}

void TFBriefanredeFormen::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Insert with a modifier such as Shift is not taken here and goes on to the base class.
    if (args.key == Qt::Key_Insert && args.modifiers == Qt::NoModifier) {
        args.handled = true;
        Neu();
        return;
    }
    TFListenfenster::keyDown(args);
}
