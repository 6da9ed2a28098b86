// The first article inspection reports of the article form's page
// "Stammdaten": the quality area fills the grid with the reports of the
// article; a double click opens a report in the quality area's report
// window with its stored values. Both through the quality area's
// interface IQualitaetsseiten.
#include "articles/artikelform/fartikel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/schnittstellen/qualitaetsseiten.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

void TFArtikel::erstmusterErgaenzen(QBoxLayout* seite)
{
    gb_Erstmuster = benannt(new QGroupBox(QStringLiteral("Erstmusterprüfberichte"), aop_Stammdaten), "gb_Erstmuster");
    auto* l = new QVBoxLayout(gb_Erstmuster);
    chk_GeloeschteEMPB = benannt(new QCheckBox(QStringLiteral("Gelöschte Erstmusterprüfberichte anzeigen"), gb_Erstmuster),
                                 "chk_GeloeschteEMPB");
    l->addWidget(chk_GeloeschteEMPB);
    grd_Erstmuster = benannt(new mv::comp::TwowDBGrid(gb_Erstmuster), "grd_Erstmuster");
    l->addWidget(grd_Erstmuster, 1);
    grd_Erstmuster->setMinimumHeight(110);
    seite->addWidget(gb_Erstmuster, 2);
    connect(chk_GeloeschteEMPB, &QCheckBox::clicked, this,
            [this] { mv::vcl::guarded([this] { _Erstmusterpruefberichte_Laden(); }); });
    grd_Erstmuster->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid&, const QString&) {
        mv::vcl::guarded([this] { _Erstmusterpruefbericht_Oeffnen(); });
    };
}

void TFArtikel::_Erstmusterpruefberichte_Laden()
{
    grd_Erstmuster->Clear();
    const QString nr = Angezeigte_Nummer();
    if (nr.trimmed().isEmpty())
        return;
    _Ergebnis_Zeigen(Schnittstelle<IQualitaetsseiten>().Erstmusterberichte_Des_Artikels(*grd_Erstmuster, nr,
                                                                                         chk_GeloeschteEMPB->isChecked()),
                     QStringLiteral("T_dataErstmusterpruefbericht._Get_EMPB_Artikel()"));
}

void TFArtikel::_Erstmusterpruefbericht_Oeffnen()
{
    if (grd_Erstmuster->Count() == 0
        || grd_Erstmuster->DataLink().ColumnIndexOfName(QStringLiteral("NUMMER")) < 0)
        return;
    Schnittstelle<IQualitaetsseiten>().Erstmusterbericht_Des_Artikels_Oeffnen(
        grd_Erstmuster->GetAsInteger(QStringLiteral("NUMMER")));
}
