// The choice of the sales prices a quotation of a pre-calculation article
// takes.
#include "quotations/vkartikel/fvkartikelpreise.h"

#include <QDate>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "quotations/angebot/dienstzugriff.h"
#include "quotations/vkartikel/vkpreise.h"
#include "quotations/vorkalk/datavorkalk.h"
#include "core/forms/fehlermeldung.h"

// Only sets up the inherited list window: captions, key, offered actions and columns. ArtikelNr is
// still empty at this point, so the title and the query that depend on it are built later, in
// Abfrage_Bilden.
TFVkArtikelPreise::TFVkArtikelPreise(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFVkArtikelPreise"), QStringLiteral("Auswahl der Angebotspreise"),
                     QStringLiteral("Nur die hier ausgewählten Preise werden ins Angebot übernommen "
                                    "Standardmäßig sind dies nur gültige Preise."));
    setCaption(QStringLiteral("Angebotspreise"));
    // the chosen rows go over, not a ticked column; an empty list is never
    // offered (the caller asks for prices first)
    Auswahl_Einrichten(false, QString(), QString(), "btn_Uebernehmen", "btn_Abbruch");
    resize(900, 420);
    ip_Kopf->setObjectName(QStringLiteral("ip_Header"));
    ta_Liste->setObjectName(QStringLiteral("ta_Preise"));
    qry_Liste->setObjectName(QStringLiteral("qry_Preise"));
    ds_Liste->setObjectName(QStringLiteral("ds_Preise"));
    grd_Liste->setObjectName(QStringLiteral("grid_Preise"));
    grd_Liste->SetDataCache(false);
    // no filters: the prices of one article
    pnl_Filter->hide();
    // NUMMER identifies a price row here: Geladen matches it against the proposed prices and
    // Auswahl_Uebergeben hands it back. LFDNR is only shown and sorted by.
    Schluessel_Setzen(QStringLiteral("PREISE"), QStringLiteral("NUMMER"));
    for (QAction* a : {Action_Neu, Action_Aendern, Action_Loeschen, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    // Each column name has to match a field of the select in Abfrage_Bilden. ARTIKELBEZ and the
    // alias KUNDE come from the joined tables, the others from PREISE itself.
    Spalte(QStringLiteral("LFDNR"), QStringLiteral("Nr."));
    Spalte(QStringLiteral("ZUSATZARTIKELNR"), QStringLiteral("Preis-Artikel"));
    Spalte(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Bezeichnung"));
    Spalte(QStringLiteral("KUNDE"), QStringLiteral("Kunde"));
    Spalte(QStringLiteral("GUELTIGVON"), QStringLiteral("Gültig von"));
    Spalte(QStringLiteral("GUELTIGBIS"), QStringLiteral("Gültig bis"));
    Spalte(QStringLiteral("ABMENGE"), QStringLiteral("Ab Menge"));
    Spalte(QStringLiteral("WERT"), QStringLiteral("Betrag"));
    Spalte(QStringLiteral("PREISMENGE"), QStringLiteral("P.M."));
    Spalte(QStringLiteral("BERECHTYP"), QStringLiteral("Berechnung"));
    Spalte(QStringLiteral("SKONTOFAEHIG"), QStringLiteral("Skonto-~fähig"));
    Spalte(QStringLiteral("BERECHERLEDIGT"), QStringLiteral("Erledigt"));
}

TFVkArtikelPreise::~TFVkArtikelPreise() = default;

// ArtikelNr must be set before this call, because the reload binds it as the query parameter.
void TFVkArtikelPreise::_Preise_Anzeigen()
{
    Aktualisieren();
}

// The outer joins keep a price in the list even when it has no matching article or customer; those
// columns are then null. NUMMER as second sort field fixes the order of prices that share a LFDNR.
bool TFVkArtikelPreise::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    ip_Kopf->SetTitle(QStringLiteral("Auswahl der Angebotspreise für Artikel '") + ArtikelNr + QLatin1Char('\''));
    Sql = QStringLiteral("select P.*, A.ARTIKELBEZ, K.SUCHNAME as KUNDE from PREISE P left outer join "
                         "ARTIKEL A on (P.ZUSATZARTIKELNR = A.ARTIKELNR) left outer join KUNDEN K on "
                         "(P.KUNDENNR = K.KUNDENNR) where P.ARTIKELNR = :cARTIKELNR order by P.LFDNR, "
                         "P.NUMMER");
    Werte.insert(QStringLiteral("cARTIKELNR"), ArtikelNr);
    return true;
}

// Puts the proposed selection on the freshly loaded rows. All rows are fetched first, so that the
// loop by index covers the whole list and not just the part read so far.
void TFVkArtikelPreise::Geladen()
{
    if (!qry_Liste->active())
        return;
    qry_Liste->fetchAll();
    // valid prices not yet charged, as the pre-calculation service chooses them
    QList<int> gewaehlt;
    // If the service throws, gewaehlt stays empty and the loop below deselects every row, leaving
    // the choice to the user.
    try {
        gewaehlt = vkpreise::angebotsPreise(*Dienstzugriff<T_dataVorkalk>(_dataVorkalk).get(), ArtikelNr,
                                            QDate::currentDate());
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_Liste, QStringLiteral("TFVkArtikelPreise._Preise_Anzeigen()"),
                                              QStringLiteral("Problem beim Ermitteln der Angebotspreise.\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
    }
    // Sets each row explicitly to true or false, so the proposal replaces any earlier selection.
    // With rows 11, 12 and 15 and a proposal of 12 and 15, the calls pass false, true, true.
    for (int i = 0; i < grd_Liste->Count(); ++i)
        grd_Liste->SetSelectedByIndex(
            i, gewaehlt.contains(grd_Liste->GetAsIntegerByIndex(i, QStringLiteral("NUMMER"))), false);
    qry_Liste->first();
}

// Rows 15 and 12, chosen in that order, give the text "15, 12"; with no row selected the text is
// empty.
void TFVkArtikelPreise::Auswahl_Uebergeben()
{
    // the chosen rows in choosing order, not the highlighted one
    QStringList nummern;
    for (bool da = grd_Liste->FindFirstSelected(); da; da = grd_Liste->FindNextSelected())
        nummern << QString::number(grd_Liste->GetAsIntegerByIndex(grd_Liste->Index(), QStringLiteral("NUMMER")));
    _Auswahl_Geben(this, TAuswahl(nummern.join(QStringLiteral(", "))));
}

// Free is set after the base call so that it overrides the base's decision: the window is
// destroyed on closing, and callers must not keep using its pointer.
void TFVkArtikelPreise::doClose(mv::vcl::CloseAction& action)
{
    TFListenfenster::doClose(action);
    action = mv::vcl::CloseAction::Free;
}
