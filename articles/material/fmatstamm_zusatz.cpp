// The material form's calculation sizes, "Disponieren im Auftrag", the panel
// that hands the material to the CAM program (its module is reached by
// class name) and the check that a new material gets a group.
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "articles/material/fmatstamm.h"
#include "components/util/warengruppencombo.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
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

void TFMatstamm::zusatzAufbauen()
{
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
    connect(btnProFirst, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { ProFirst_Uebergeben(); }); });
    if (form)
        form->addRow(disponieren);
    // the hand-over stands with the computing commands below the fields
    if (m_befehlszeile)
        m_befehlszeile->insertWidget(m_befehlszeile->count() - 1, profirst);
    else if (form)
        form->addRow(profirst);

    qry_Kopf->afterPost = [this](mv::db::DataSet&) { gruppePruefen(); };
}

void TFMatstamm::gruppePruefen()
{
    // once, for a material made in this window: a name without a group
    if (!m_gruppePruefen || MaterialNr() <= 0)
        return;
    if (qry_Kopf->fieldByName(QStringLiteral("GRUPPE")).asInteger() != 0
        || qry_Kopf->fieldByName(QStringLiteral("MATBEZEICH")).asString().trimmed().isEmpty())
        return;
    m_gruppePruefen = false;
    messageDlg(QStringLiteral("Beim Material ") + QString::number(MaterialNr())
                   + QStringLiteral(" wurde keine Materialgruppe definiert, bitte eine Materialgruppe auswählen!"),
               MsgType::Information, mv::vcl::mbOK);
    cbGruppe->setFocus();
}

void TFMatstamm::ProFirst_Uebergeben()
{
    const int nr = MaterialNr();
    if (nr <= 0)
        return;
    if (Geaendert() && !Speichern())
        return;
    auto feld = [this](const char* name) -> const mv::db::Field& { return qry_Kopf->fieldByName(QLatin1String(name)); };
    const int id = feld("PROFIRSTIDMATERIAL").asInteger();
    if (id <= 0) {
        messageDlg(QStringLiteral("Bei dem Material fehlt die Angabe zu ProFirst-Materialtyp.\r\nDas Material kann nicht "
                                  "nach ProFirst übernommen werden."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // the program's one instance of the module
    QObject* modul = Formularregister().modulErzeugen(QStringLiteral("T_dataProFirst"), QCoreApplication::instance());
    if (!modul) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataProFirst"));
        return;
    }
    const mv::db::Field& datum = feld("PREISDATUM");
    bool ok = false;
    // the CAM program's database is closed again afterwards; its failures
    // are reported by the module
    _Modul_Aufrufen(modul, "_Check_Material_Type", Q_RETURN_ARG(bool, ok), Q_ARG(int, nr), Q_ARG(int, id),
                    Q_ARG(QString, feld("MATWERKST").asString()), Q_ARG(double, feld("FORMATZ").asFloat()),
                    Q_ARG(double, feld("KALKEKPREIS").asFloat()),
                    Q_ARG(QDateTime, datum.isNull() ? QDateTime() : datum.asDateTime()), Q_ARG(bool, true));
    if (ok)
        messageDlg(QStringLiteral("Das Material wurde übernommen."), MsgType::Information, mv::vcl::mbOK);
}
