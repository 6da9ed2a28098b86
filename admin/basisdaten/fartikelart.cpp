/*
 * Sets up the table editor for article kinds and runs the stocktaking valuation stored with the
 * current one. The constructor describes table, columns and input fields to TFStammtabelle, which
 * supplies the query and the button row used here. Inventurbewertung_Starten saves the current
 * row, asks for confirmation and passes the row's code and valuation text to TInventurbewertung.
 * That work runs in ta_Bewertung, apart from the editing of the table, and is committed only for
 * the result Erledigt.
 */
#include "admin/basisdaten/fartikelart.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "admin/basisdaten/stammregeln.h"
#include "admin/login/dataadmin.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/db/fehlertext.h"
#include "core/forms/fehlermeldung.h"

TFArtikelArt::TFArtikelArt(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFArtikelArt"), QStringLiteral("Artikelarten / Inventurbewertung"));
    Daten_Setzen(QStringLiteral("ARTIKELART"), QStringLiteral("NUMMER"),
                 QStringLiteral("select * from ARTIKELART order by KENNZEICHEN"));
    Nummer_Setzen(QStringLiteral("ARTIKELART_NEXTNUMMER"));
    Leerlauf_Setzen(60000);
    Oeffnungsfehler_Setzen(QStringLiteral("Problem beim Öffnen der Tabelle Artikelarten."));
    Spalte(QStringLiteral("KENNZEICHEN"), QStringLiteral("Kennzeichen"), 10);
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 30);
    Spalte(QStringLiteral("BEWERTUNG"), QStringLiteral("Bewertung"), 40);
    // One character is the limit for the code, which is also the value that
    // Inventurbewertung_Starten passes on to select the articles.
    Feld(QStringLiteral("KENNZEICHEN"), QStringLiteral("Kennzeichen"))->setMaxLength(1);
    Feld(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"))->setMaxLength(50);
    Memofeld(QStringLiteral("BEWERTUNG"), QStringLiteral("Bewertung"));

    ta_Bewertung = fensterbau::transaktion(this, "ta_Bewertung");
    btnInventurbewertung =
        mv::vcl::button(this, QStringLiteral("btnInventurbewertung"), QStringLiteral("Inventurbewertung starten"));
    // Position 3 counts from zero, so the button becomes the fourth item of the row that the base
    // class has already filled.
    Knopfleiste()->insertWidget(3, btnInventurbewertung);
    connect(btnInventurbewertung, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Inventurbewertung_Starten(); }); });
}

// Only an explicit Yes allows the deletion; closing the dialog in another way counts as a refusal.
bool TFArtikelArt::Loeschen_Bestaetigen()
{
    return mv::vcl::messageDlg(QStringLiteral("Möchten Sie die ausgewählte Artikelart / Inventurbewertung \"")
                                   + qry_Tabelle->fieldByName(QStringLiteral("BEZEICHNUNG")).asString()
                                   + QStringLiteral("\" wirklich löschen?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
           == mv::vcl::mrYes;
}

void TFArtikelArt::Inventurbewertung_Starten()
{
    // The order matters: Speichern() runs only when there is a current row, and a failed save
    // stops the run. The two texts read below thus come from the saved row.
    if (!qry_Tabelle->active() || qry_Tabelle->isEmpty() || !Speichern() || !_dataGlobal)
        return;
    const QString bewertung = qry_Tabelle->fieldByName(QStringLiteral("BEWERTUNG")).asString();
    const QString art = qry_Tabelle->fieldByName(QStringLiteral("KENNZEICHEN")).asString();
    // Trimming serves this test only. A text of blanks counts as no valuation, while any other
    // text is passed on unchanged.
    if (bewertung.trimmed().isEmpty()) {
        mv::vcl::messageDlg(TInventurbewertung::meldung(TBewertung::KeineBewertung), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // Declining here stops the valuation but does not take back the save made above.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie in allen Artikeln mit der oben gewählten Artikelart den "
                                           "Inventurwert nach der hinterlegten SQL-Bewertung setzen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    fensterbau::anbinden({ta_Bewertung}, {});
    try {
        // whatever an earlier run left is not part of this valuation
        transaktionZuruecknehmen(ta_Bewertung);
        // Both branches below end the transaction before their message appears, so no locks are
        // held while the dialog waits for the user.
        TransaktionsWaechter ta(ta_Bewertung);
        // If the administration module does not exist, the run counts as not being in
        // administrator mode.
        const bool administrator = _dataAdmin && _dataAdmin->Admin_Modus;
        const TBewertung e =
            TInventurbewertung(ta_Bewertung->defaultDatabase(), ta_Bewertung).ausfuehren(art, bewertung, administrator);
        if (e == TBewertung::Erledigt) {
            ta.festschreiben();
            mv::vcl::messageDlg(TInventurbewertung::meldung(e), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        } else {
            // Any result other than Erledigt is rolled back, so a refused valuation leaves no
            // partial changes in the articles.
            ta.zuruecknehmen();
            mv::vcl::messageDlg(TInventurbewertung::meldung(e), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        }
    } catch (const std::exception& ex) {
        // By the time this handler runs, the guard ta has already been destroyed by leaving the
        // try block, so the message is not shown from within its scope.
        const QString text = mv::db::fehlerText(ex);
        _Fehlermeldung(QStringLiteral("Inventurbewertung"),
                                    QStringLiteral("Es ist ein Fehler bei der Ausführung der Inventurbewertung "
                                                   "aufgetreten.\r\n\r\n")
                                        + text,
                                    QString(), &ex);
    }
}

void TFArtikelArt::doDestroy()
{
    // The form's own transaction is finished first, while the base class has not yet begun its
    // teardown.
    fensterbau::abschliessen(ta_Bewertung);
    TFStammtabelle::doDestroy();
}
