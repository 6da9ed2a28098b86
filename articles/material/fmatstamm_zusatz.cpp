// The material form's calculation sizes, "Disponieren im Auftrag", the panel
// that hands the material to the CAM program (through its link's
// interface) and the check that a new material gets a group.
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "articles/material/fmatstamm.h"
#include "components/util/warengruppencombo.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/schnittstellen/profirst.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

// Adds rows to a form that already exists: pnl_Felder, ds_Kopf and qry_Kopf must be set up before
// this runs. Spalte_Schreiben is called by hand for the two controls that are not made through
// Feld().
void TFMatstamm::zusatzAufbauen()
{
    // The cast gives null when pnl_Felder has no QFormLayout; the checks on form further down then
    // skip the rows instead of crashing.
    auto* form = qobject_cast<QFormLayout*>(pnl_Felder->layout());
    Feld(QStringLiteral("KALKMASSX"), QStringLiteral("Kalkulationsmaß X (mm)"));
    Feld(QStringLiteral("KALKMASSY"), QStringLiteral("Kalkulationsmaß Y (mm)"));
    auto* disponieren = fensterbau::haken(pnl_Felder, "cbDisponierenImAuftrag", QStringLiteral("Disponieren im Auftrag"),
                                          ds_Kopf, "DISPONIEREN_IM_AUFTRAG");
    Spalte_Schreiben(QStringLiteral("DISPONIEREN_IM_AUFTRAG"));

    // the CAM program: its material type id and the hand-over
    auto* profirst = benannt(new QGroupBox(QStringLiteral("ProFirst"), pnl_Felder), "gbProFirst");
    auto* p = new QHBoxLayout(profirst);
    p->setContentsMargins(4, 0, 4, 0);
    p->addWidget(new QLabel(QStringLiteral("Materialtyp-ID"), profirst));
    p->addWidget(fensterbau::dbFeld(profirst, "ed_PROFIRSTIDMATERIAL", ds_Kopf, "PROFIRSTIDMATERIAL"));
    Spalte_Schreiben(QStringLiteral("PROFIRSTIDMATERIAL"));
    btnProFirst = mv::vcl::button(profirst, QStringLiteral("btnProFirst"), QStringLiteral("Übergabe -> "),
                                  QStringLiteral("Material in ProFirst eintragen/aktualisieren."));
    p->addWidget(btnProFirst);
    p->addStretch(1);
    // With this as the context object, Qt drops the connection when the form is destroyed, so the
    // lambda cannot run on a dead form.
    connect(btnProFirst, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { ProFirst_Uebergeben(); }); });
    // The panel goes in at count() - 1, in front of the row's last item: with four items it takes
    // index 3 and the old last item stays at the end. In an empty row the index is -1, which Qt
    // treats as append.
    if (form)
        form->addRow(disponieren);
    // the hand-over stands with the computing commands below the fields
    if (m_befehlszeile)
        m_befehlszeile->insertWidget(m_befehlszeile->count() - 1, profirst);
    else if (form)
        form->addRow(profirst);

    // Hooked to the post itself, so the group check runs after a record is written, whichever
    // command caused the post.
    qry_Kopf->afterPost = [this](mv::db::DataSet&) { gruppePruefen(); };
}

// Warns but does not undo anything: the record is already posted when this runs. m_gruppePruefen
// arms the check, and a material number of 0 or less counts as no material.
void TFMatstamm::gruppePruefen()
{
    // once, for a material made in this window: a name without a group
    if (!m_gruppePruefen || MaterialNr() <= 0)
        return;
    // Leaving here keeps the check armed. A record posted first without a name is therefore still
    // caught by a later post that has a name but no group.
    if (qry_Kopf->fieldByName(QStringLiteral("GRUPPE")).asInteger() != 0
        || qry_Kopf->fieldByName(QStringLiteral("MATBEZEICH")).asString().trimmed().isEmpty())
        return;
    // Disarmed before the message opens, so a further post does not bring the same warning again.
    m_gruppePruefen = false;
    messageDlg(QStringLiteral("Beim Material ") + QString::number(MaterialNr())
                   + QStringLiteral(" wurde keine Materialgruppe definiert, bitte eine Materialgruppe auswählen!"),
               MsgType::Information, mv::vcl::mbOK);
    cbGruppe->setFocus();
}

// Hands over the current record of qry_Kopf in three steps: save, check the type id, transfer.
// Each step that fails ends the hand-over.
void TFMatstamm::ProFirst_Uebergeben()
{
    const int nr = MaterialNr();
    if (nr <= 0)
        return;
    // The transfer data is built from qry_Kopf, so pending edits are saved first; if saving fails,
    // nothing is handed over.
    if (Geaendert() && !Speichern())
        return;
    // An empty or zero id stops here, before the interface is called.
    if (qry_Kopf->fieldByName(QStringLiteral("PROFIRSTIDMATERIAL")).asInteger() <= 0) {
        messageDlg(QStringLiteral("Bei dem Material fehlt die Angabe zu ProFirst-Materialtyp.\r\nDas Material kann nicht "
                                  "nach ProFirst übernommen werden."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // the CAM program's database is closed again afterwards
    const TErgebnis<> r =
        Schnittstelle<IProFirst>().Material_Uebernehmen(TProFirstMaterial::Aus_Materialsatz(*qry_Kopf), true);
    // The outcome goes through _Ergebnis_Zeigen first, and the success message appears only if
    // that returns true.
    if (_Ergebnis_Zeigen(r, QStringLiteral("_dataProFirst._Check_Material_Type")))
        messageDlg(QStringLiteral("Das Material wurde übernommen."), MsgType::Information, mv::vcl::mbOK);
}
