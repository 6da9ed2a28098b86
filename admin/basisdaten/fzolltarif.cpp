/*
 * Sets up the editor for the rows of ZOLLTARIFNUMMERN on top of TFStammtabelle. The constructor
 * declares the table, grid columns and strip fields, then adds a filter line and a further button.
 * Typing in the filter reads the rows again, and Abfrage_Vorbereiten builds the statement from the
 * filter text for that read. The ANZAHL column of the current row then decides what the user may
 * do: Zeile_Gewechselt sets the controls by it and Loeschen_Bestaetigen checks it once more.
 */
#include "admin/basisdaten/fzolltarif.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "admin/basisdaten/stammregeln.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

TFZolltarifnummern::TFZolltarifnummern(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFZolltarifnummern"), QStringLiteral("Zolltarifnummern"));
    // The select stays empty because Abfrage_Vorbereiten sets the statement before the rows are
    // read. ANZAHL is missing from the written columns since it is only shown in the grid.
    Daten_Setzen(QStringLiteral("ZOLLTARIFNUMMERN"), QStringLiteral("NUMMER"), QString(),
                 {QStringLiteral("ZOLLTARIFNUMMER"), QStringLiteral("BESCHREIBUNG")});
    Nummer_Setzen(QStringLiteral("ZOLLTARIFNUMMERN_NEXTNUMMER"));
    Oeffnungsfehler_Setzen(QStringLiteral("Problem beim Ermitteln der Zolltarifnummern"));
    Aktualisieren_Anbieten();
    Spalte(QStringLiteral("ZOLLTARIFNUMMER"), QStringLiteral("Zolltarifnummer"), 16);
    Spalte(QStringLiteral("BESCHREIBUNG"), QStringLiteral("Beschreibung"), 50);
    Spalte(QStringLiteral("ANZAHL"), QStringLiteral("Anzahl~Artikel"), 8);
    Feld(QStringLiteral("ZOLLTARIFNUMMER"), QStringLiteral("Zolltarifnummer"))->setMaxLength(30);
    Feld(QStringLiteral("BESCHREIBUNG"), QStringLiteral("Beschreibung"))->setMaxLength(250);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Zolltarifnummer%"), this));
    edFilter = fensterbau::benannt(new QLineEdit(this), "edFilter");
    filter->addWidget(edFilter, 1);
    Hauptlayout()->insertLayout(1, filter);
    // Runs on every change of the text, and Aktualisieren saves a pending row before it reads
    // again.
    connect(edFilter, &QLineEdit::textChanged, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });

    btnWarengruppen = mv::vcl::button(this, QStringLiteral("btnWarengruppen"), QStringLiteral("Warengruppen"));
    Knopfleiste()->insertWidget(3, btnWarengruppen);
    connect(btnWarengruppen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Zolltarifnummern_Warengruppen_Oeffnen(this, true); }); });
    // "Aktualisieren" goes to the first row
    disconnect(AdvGlowBtn_Refresh, nullptr, this, nullptr);
    // The old connection has to go first, otherwise one click would read the rows twice. After a
    // failed read the query may be closed, so first() is called only on an open one.
    connect(AdvGlowBtn_Refresh, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            Aktualisieren();
            if (qry_Tabelle->active())
                qry_Tabelle->first();
        });
    });
}

void TFZolltarifnummern::Abfrage_Vorbereiten()
{
    QVariantMap parameter;
    qry_Tabelle->setSql(TZolltarifpflege::listenSql(edFilter->text(), parameter));
    fensterbau::parameterSetzen(qry_Tabelle, parameter);
}

int TFZolltarifnummern::Anzahl_Artikel() const
{
    // Without a current row there is no ANZAHL to read, so a closed or empty query counts as 0.
    if (!qry_Tabelle->active() || qry_Tabelle->isEmpty())
        return 0;
    return qry_Tabelle->fieldByName(QStringLiteral("ANZAHL")).asInteger();
}

void TFZolltarifnummern::Zeile_Gewechselt()
{
    // With ANZAHL 3 the delete button is disabled and the number is read-only; with 0 both are
    // free. A row in Insert state keeps its number writable in either case.
    const int anzahl = Anzahl_Artikel();
    AdvGlowBtn_Delete->setEnabled(anzahl == 0);
    if (auto* e = pnlEditor->findChild<mv::vcl::DBEdit*>(QStringLiteral("dbEdit_ZOLLTARIFNUMMER")))
        e->setReadOnly(anzahl > 0 && qry_Tabelle->state() != mv::db::DataSetState::Insert);
}

bool TFZolltarifnummern::Speicherfehler(const std::exception& Fehler)
{
    // Only a database error that reports a duplicate number is handled here; anything else returns
    // false and gets the standard report.
    const auto* d = dynamic_cast<const mv::db::Error*>(&Fehler);
    if (!d || !TZolltarifpflege::istDoppelteNummer(*d))
        return false;
    mv::vcl::messageDlg(Meldung_Zolltarifnummer_Vorhanden, mv::vcl::MsgType::Error, mv::vcl::mbOK);
    // Returning true promises that the row is no longer pending, so the edit is cancelled first.
    if (qry_Tabelle->isEditing())
        qry_Tabelle->cancel();
    return true;
}

bool TFZolltarifnummern::Loeschen_Bestaetigen()
{
    // a used number stays, whatever asked to delete it
    if (Anzahl_Artikel() > 0)
        return false;
    return mv::vcl::messageDlg(QStringLiteral("Markierte Zolltarifnummer wirklich löschen?"), mv::vcl::MsgType::Warning,
                               mv::vcl::mbYesNo)
           == mv::vcl::mrYes;
}
