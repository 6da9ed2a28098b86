// The forwarding-agent picker: the agents of T_dataSpedition in a grid.
#include "shipping/spedition/speditionliste.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "shipping/spedition/dataspedition.h"

using fensterbau::benannt;

TFSpeditionListe::TFSpeditionListe(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFSpeditionListe"));
    setClassName(QStringLiteral("TFSpeditionListe"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(800, 500);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Liste der Speditionen und Transportdienste"),
                               QStringLiteral("Wählen Sie eine Spedition / einen Transportdienst aus."), 40);
    v->addWidget(ip_Kopf);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Speditionen"), QString(), 24, "ip_Speditionen"));
    wowgrd_Spedition = fensterbau::gitter(this, "wowgrd_Spedition", nullptr,
                                          {{"NUMMER", QStringLiteral("Nummer")},
                                           {"NAME", QStringLiteral("Name")},
                                           {"BEZEICHNUNG", QStringLiteral("Bezeichnung")},
                                           {"STRASSE", QStringLiteral("Straße")},
                                           {"LAND", QStringLiteral("Land")},
                                           {"PLZ", QStringLiteral("PLZ")},
                                           {"ORT", QStringLiteral("Ort")}},
                                          {QStringLiteral("VDA_TRANS_PARTNER_NR"), QStringLiteral("VDA_TRANS_MITTEL_SCHLUESSEL"),
                                           QStringLiteral("VDA_TRANS_MITTEL_NUMMER")});
    for (int i = 0; i < wowgrd_Spedition->Columns().Count(); ++i) {
        auto* c = wowgrd_Spedition->Columns().Items(i);
        c->SetName(c->FieldName());
    }
    wowgrd_Spedition->KeyField = QStringLiteral("NUMMER");
    wowgrd_Spedition->MultiSelect = false;
    v->addWidget(wowgrd_Spedition, 1);
    auto* knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    btn_Uebernehmen = benannt(new QPushButton(QStringLiteral("Übernehmen"), this), "btn_Uebernehmen");
    btn_Abbrechen = benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "btn_Abbrechen");
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Abgebrochen = true;
        SpeditionNr = -1;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

TFSpeditionListe::~TFSpeditionListe() = default;

void TFSpeditionListe::FormCreate()
{
    setCaption(ip_Kopf->Title());
    Abgebrochen = true;
    SpeditionNr = -1;
    _DataSpedition()->_Get_Speditionen(wowgrd_Spedition);
}

void TFSpeditionListe::btn_UebernehmenClick()
{
    if (wowgrd_Spedition->Count() <= 0)
        return;
    SpeditionNr = wowgrd_Spedition->GetAsInteger(QStringLiteral("NUMMER"));
    Abgebrochen = false;
    setModalResult(mv::vcl::mrOk);
    close();
}
