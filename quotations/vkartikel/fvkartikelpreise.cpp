// The choice of the sales prices a quotation of a pre-calculation article
// takes.
#include "quotations/vkartikel/fvkartikelpreise.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "quotations/angebot/dienstzugriff.h"
#include "quotations/vkartikel/vkpreise.h"
#include "quotations/vorkalk/datavorkalk.h"

using fensterbau::benannt;

TFVkArtikelPreise::TFVkArtikelPreise(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FVkArtikelPreise"));
    setClassName(QStringLiteral("TFVkArtikelPreise"));
    setCaption(QStringLiteral("Angebotspreise"));
    resize(900, 420);
    ta_Preise = fensterbau::transaktion(this, "ta_Preise");
    qry_Preise = benannt(new mv::db::Query(this), "qry_Preise");
    qry_Preise->setTransaction(ta_Preise);
    qry_Preise->setSql(QStringLiteral("select P.*, A.ARTIKELBEZ, K.SUCHNAME as KUNDE from PREISE P left outer join "
                                      "ARTIKEL A on (P.ZUSATZARTIKELNR = A.ARTIKELNR) left outer join KUNDEN K on "
                                      "(P.KUNDENNR = K.KUNDENNR) where P.ARTIKELNR = :cARTIKELNR order by P.LFDNR, "
                                      "P.NUMMER"));
    fensterbau::anbinden({ta_Preise}, {qry_Preise});
    ds_Preise = benannt(new mv::db::DataSource(this), "ds_Preise");
    ds_Preise->setDataSet(qry_Preise);

    auto* v = new QVBoxLayout(this);
    ip_Header = fensterbau::kopf(this, QStringLiteral("Auswahl der Angebotspreise"),
                                 QStringLiteral("Nur die hier ausgewählten Preise werden ins Angebot übernommen "
                                                "Standardmäßig sind dies nur gültige Preise."),
                                 50, "ip_Header");
    v->addWidget(ip_Header);
    grid_Preise = fensterbau::gitter(this, "grid_Preise", ds_Preise,
                                     {{"LFDNR", QStringLiteral("Nr.")},
                                      {"ZUSATZARTIKELNR", QStringLiteral("Preis-Artikel")},
                                      {"ARTIKELBEZ", QStringLiteral("Bezeichnung")},
                                      {"KUNDE", QStringLiteral("Kunde")},
                                      {"GUELTIGVON", QStringLiteral("Gültig von")},
                                      {"GUELTIGBIS", QStringLiteral("Gültig bis")},
                                      {"ABMENGE", QStringLiteral("Ab Menge")},
                                      {"WERT", QStringLiteral("Betrag")},
                                      {"PREISMENGE", QStringLiteral("P.M.")},
                                      {"BERECHTYP", QStringLiteral("Berechnung")},
                                      {"SKONTOFAEHIG", QStringLiteral("Skonto-~fähig")},
                                      {"BERECHERLEDIGT", QStringLiteral("Erledigt")}},
                                     {QStringLiteral("NUMMER")});
    grid_Preise->SetDataCache(false);
    grid_Preise->MultiSelect = true;
    v->addWidget(grid_Preise, 1);
    auto* z = new QHBoxLayout;
    z->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbruch = mv::vcl::button(this, QStringLiteral("btn_Abbruch"), QStringLiteral("Abbrechen"));
    z->addWidget(btn_Uebernehmen);
    z->addWidget(btn_Abbruch);
    v->addLayout(z);
    setCancelButton(btn_Abbruch);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Uebernehmen(); }); });
    connect(btn_Abbruch, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TFVkArtikelPreise::~TFVkArtikelPreise() = default;

void TFVkArtikelPreise::_Preise_Anzeigen()
{
    ip_Header->SetTitle(QStringLiteral("Auswahl der Angebotspreise für Artikel '") + ArtikelNr + QLatin1Char('\''));
    qry_Preise->close();
    grid_Preise->Clear();
    try {
        transaktionErneuern(ta_Preise);
        qry_Preise->paramByName(QStringLiteral("cARTIKELNR")).setAsString(ArtikelNr);
        qry_Preise->open();
        qry_Preise->fetchAll();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(qry_Preise, QStringLiteral("TFVkArtikelPreise._Preise_Anzeigen()"),
                                              QStringLiteral("Problem beim Ermitteln der Angebotspreise.\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
        return;
    }
    // valid prices not yet charged, as the pre-calculation service chooses them
    QList<int> gewaehlt;
    try {
        gewaehlt = vkpreise::angebotsPreise(*Dienstzugriff<T_dataVorkalk>(_dataVorkalk).get(), ArtikelNr,
                                            QDate::currentDate());
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(qry_Preise, QStringLiteral("TFVkArtikelPreise._Preise_Anzeigen()"),
                                              QStringLiteral("Problem beim Ermitteln der Angebotspreise.\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
    }
    for (int i = 0; i < grid_Preise->Count(); ++i)
        grid_Preise->SetSelectedByIndex(
            i, gewaehlt.contains(grid_Preise->GetAsIntegerByIndex(i, QStringLiteral("NUMMER"))), false);
    qry_Preise->first();
}

void TFVkArtikelPreise::Uebernehmen()
{
    QStringList nummern;
    for (bool da = grid_Preise->FindFirstSelected(); da; da = grid_Preise->FindNextSelected())
        nummern << QString::number(grid_Preise->GetAsIntegerByIndex(grid_Preise->Index(), QStringLiteral("NUMMER")));
    Auswahl_Nummer = nummern.join(QStringLiteral(", "));
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

void TFVkArtikelPreise::Abbrechen()
{
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

void TFVkArtikelPreise::doShow()
{
    TFQuorForm_MV::doShow();
    _Preise_Anzeigen();
}

void TFVkArtikelPreise::doClose(mv::vcl::CloseAction& action)
{
    qry_Preise->close();
    fensterbau::abschliessen(ta_Preise);
    TFQuorForm_MV::doClose(action);
    action = mv::vcl::CloseAction::Free;
}
