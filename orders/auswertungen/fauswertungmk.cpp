/*
 * Loads contract positions into a list, shows the call-offs of the current row in a second grid
 * and prints chosen rows through a temporary print table. Abfrage_Bilden turns the filter fields
 * and the sort list into a statement with values; Geladen then ends the transaction and goes on to
 * Abrufe_Anzeigen, which a click in the list runs as well. Both queries share one transaction
 * object, so the list has to be finished before the call-offs begin. Ausgabe stores the rows to
 * print under an id kept in m_druckId, which is deleted when the dialog ends or the next print
 * starts.
 */
#include "orders/auswertungen/fauswertungmk.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/sortierliste.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "partners/daten/kundenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
namespace mk = auftragsauswertung::mk;

TFAuswertungMK::TFAuswertungMK(QWidget* owner) : TFListenfenster(owner)
{
    // m_bereit is still false here, so Abfrage_Bilden refuses a query asked for during the set-up;
    // the filter fields it would read are created only further down.
    Liste_Einrichten(QStringLiteral("TFAuswertungMK"), QStringLiteral("Auswertung von Mengenkontrakten"),
                     QStringLiteral("Die Positionen der Mengenkontrakte mit ihren abgerufenen Mengen und dem "
                                    "Erfüllungsgrad; darunter die Abrufe der markierten Position."));
    // a window of its own, as it always was
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(1200, 760);
    // Only the object names change. wGMengenkontrakt, used further down, is a reference to
    // grd_Liste, so both names mean one grid.
    ip_Kopf->setObjectName(QStringLiteral("ip_Header"));
    ta_Liste->setObjectName(QStringLiteral("taListe"));
    qry_Liste->setObjectName(QStringLiteral("qryMengenkontrakt"));
    ds_Liste->setObjectName(QStringLiteral("dsMengenkontrakt"));
    grd_Liste->setObjectName(QStringLiteral("wGMengenkontrakt"));
    btn_Aktualisieren->setObjectName(QStringLiteral("AGBAktualisieren"));
    btn_Schliessen->setObjectName(QStringLiteral("btnSchliessen"));
    qryAbrufe = benannt(new mv::db::Query(this), "qryAbrufe");
    // The call-offs run on the transaction of the list, which is why Geladen has to end it before
    // Abrufe_Anzeigen begins it anew.
    qryAbrufe->setTransaction(ta_Liste);
    fensterbau::anbinden({ta_Liste}, {qryAbrufe});
    dsAbrufe = benannt(new mv::db::DataSource(this), "dsAbrufe");
    dsAbrufe->setDataSet(qryAbrufe);
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    auto* filter = benannt(new QGroupBox(QStringLiteral("Filter-Einstellungen"), pnl_Filter), "gb_Filter");
    Filterleiste()->addWidget(filter, 1);
    auto* g = new QGridLayout(filter);
    pdpLaufzeitVonVon = fensterbau::datumsfeld(filter, "pdpLaufzeitVonVon");
    pdpLaufzeitVonBis = fensterbau::datumsfeld(filter, "pdpLaufzeitVonBis");
    pdpLaufzeitBisVon = fensterbau::datumsfeld(filter, "pdpLaufzeitBisVon");
    pdpLaufzeitBisBis = fensterbau::datumsfeld(filter, "pdpLaufzeitBisBis");
    edKundennummer = benannt(new QLineEdit(filter), "edKundennummer");
    // Up to five digits, and an empty field passes too: 12345 can be typed, a sixth digit cannot.
    edKundennummer->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")),
                                                                 edKundennummer));
    btnKundenliste = mv::vcl::button(filter, QStringLiteral("btnKundenliste"), QStringLiteral("F8"),
                                     QStringLiteral("Kundenliste öffnen"));
    edArtikelnummer = benannt(new QLineEdit(filter), "edArtikelnummer");
    btnArtikelliste = mv::vcl::button(filter, QStringLiteral("btnArtikelliste"), QStringLiteral("F8"),
                                      QStringLiteral("Artikelliste öffnen"));
    cbStatus = benannt(new QComboBox(filter), "cbStatus");
    // The index of the chosen entry goes into the filter as Status, so the order of these entries
    // has to agree with constants such as Status_NichtErfuellt.
    cbStatus->addItems(mk::Statuseintraege());
    int zeile = 0;
    // Adds one filter row: label, one or two fields and an X button that runs leeren. zeile is
    // captured by reference and counts up, so the five calls below take rows 0 to 4. b may be
    // null, which leaves column 2 empty.
    const auto feld = [&](const QString& text, QWidget* a, QWidget* b, std::function<void()> leeren) {
        g->addWidget(new QLabel(text, filter), zeile, 0);
        g->addWidget(a, zeile, 1);
        if (b)
            g->addWidget(b, zeile, 2);
        auto* x = fensterbau::knopf(filter, QStringLiteral("btnLeeren_") + a->objectName(), QStringLiteral("X"));
        x->setMaximumWidth(24);
        connect(x, &QPushButton::clicked, this, std::move(leeren));
        g->addWidget(x, zeile, 3);
        ++zeile;
    };
    feld(QStringLiteral("Laufzeit von"), pdpLaufzeitVonVon, pdpLaufzeitVonBis, [this] {
        fensterbau::datumLeeren(pdpLaufzeitVonVon);
        fensterbau::datumLeeren(pdpLaufzeitVonBis);
    });
    feld(QStringLiteral("Laufzeit bis"), pdpLaufzeitBisVon, pdpLaufzeitBisBis, [this] {
        fensterbau::datumLeeren(pdpLaufzeitBisVon);
        fensterbau::datumLeeren(pdpLaufzeitBisBis);
    });
    feld(QStringLiteral("Kundennummer"), edKundennummer, btnKundenliste, [this] { edKundennummer->clear(); });
    feld(QStringLiteral("Artikelnummer"), edArtikelnummer, btnArtikelliste, [this] { edArtikelnummer->clear(); });
    // The X button does not leave the status without a choice but goes back to the default that
    // Filter_Loeschen sets too.
    feld(QStringLiteral("Status"), cbStatus, nullptr, [this] { cbStatus->setCurrentIndex(mk::Status_NichtErfuellt); });
    auto* sortBox = benannt(new QGroupBox(QStringLiteral("Sortierung"), filter), "gb_Sortierung");
    auto* sl = new QVBoxLayout(sortBox);
    SortPanel = _Sortierliste(sortBox, mk::Sortierung_Liste(), 0);
    sl->addWidget(SortPanel);
    // Spans five rows to match the five filter rows on its left. With a further feld call, this
    // span and the one of m_aktionen have to grow along.
    g->addWidget(sortBox, 0, 4, 5, 1);
    m_aktionen = new QVBoxLayout;
    btnFilterLoeschen = fensterbau::knopf(filter, QStringLiteral("btnFilterLoeschen"), QStringLiteral("Filter löschen"));
    m_aktionen->addWidget(btnFilterLoeschen);
    g->addLayout(m_aktionen, 0, 5, 5, 1);

    // A star in the title marks a column whose title can be clicked to open a form; OnTitleClick
    // below has a branch for each of the three.
    for (const auto& [feld, titel] : std::initializer_list<std::pair<const char*, QString>>{
             {"KUNDENNR", QStringLiteral("Nummer *")},
             {"SUCHNAME", QStringLiteral("Suchname")},
             {"ARTIKELNR", QStringLiteral("Nummer *")},
             {"ARTIKELBEZ", QStringLiteral("Bezeichnung")},
             {"AUFTRAGNR", QStringLiteral("Nummer *")},
             {"AUFPOS", QStringLiteral("Position")},
             {"RALAUFZEITVON", QStringLiteral("Laufzeit von")},
             {"RALAUFZEITBIS", QStringLiteral("Laufzeit bis")},
             {"BMENGE", QStringLiteral("Menge")},
             {"ABRUFMENGE", QStringLiteral("Menge")},
             {"ERFUELLUNGSGRAD", QStringLiteral("Erfüllungs-~grad")}})
        Spalte(QLatin1String(feld), titel);
    // NUMMER is not shown but has to stay: Ausgabe names this column when it passes the selected
    // rows to the print table.
    for (const char* verdeckt : {"NUMMER", "ABRUF_GANZ", "MENGE_GANZ", "GRAD_AUS_LIEFERUNG"})
        Spalte(QLatin1String(verdeckt), QLatin1String(verdeckt))->SetVisible(false);
    // the call-offs of the highlighted contract position below the list
    gbAbrufe = benannt(new QGroupBox(QStringLiteral("Abrufe"), this), "gbAbrufe");
    auto* al = new QVBoxLayout(gbAbrufe);
    wGAbrufe = fensterbau::gitter(gbAbrufe, "wGAbrufe", dsAbrufe,
                                  {{"AUFTRAGNR", QStringLiteral("Nummer *")},
                                   {"AUFPOS", QStringLiteral("Position")},
                                   {"INTERNERTERMIN", QStringLiteral("Interner Termin")},
                                   {"BMENGE", QStringLiteral("Menge")}});
    al->addWidget(wGAbrufe);
    Unterbereich_Setzen(gbAbrufe);
    btnAusgabe = fensterbau::knopf(ip_Fuss, QStringLiteral("btnAusgabe"), QStringLiteral("Ausgabe"));
    // Inserting at the index of btn_Schliessen puts the button directly before it.
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Schliessen), btnAusgabe);

    // Opens the customer, article or order of the current row, depending on the title clicked. An
    // empty list has no such row, so the handler leaves at once; titles without a star do nothing.
    wGMengenkontrakt->OnTitleClick = [](mv::comp::TwowCustomDBGrid& gr, const QString& spalte) {
        if (gr.Count() == 0)
            return;
        if (spalte == QLatin1String("KUNDENNR"))
            _Kunde_Oeffnen_Text(gr.GetAsString(QStringLiteral("KUNDENNR")));
        else if (spalte == QLatin1String("ARTIKELNR"))
            _Artikel_Oeffnen(gr.GetAsString(QStringLiteral("ARTIKELNR")), -1, -1);
        else if (spalte == QLatin1String("AUFTRAGNR"))
            _Auftrag_Oeffnen(gr.GetAsInteger(QStringLiteral("AUFTRAGNR")));
    };
    // The call-offs are read again on each click, even if the row is the same as before.
    wGMengenkontrakt->OnClick = [this](mv::comp::TwowCustomDBGrid&) { Abrufe_Anzeigen(); };
    wGAbrufe->OnTitleClick = [](mv::comp::TwowCustomDBGrid& gr, const QString& spalte) {
        if (gr.Count() > 0 && spalte == QLatin1String("AUFTRAGNR"))
            _Auftrag_Oeffnen(gr.GetAsInteger(QStringLiteral("AUFTRAGNR")));
    };
    // If nothing was chosen the optional is empty and the typed number stays. A chosen number only
    // fills the field; the list follows with the next refresh.
    connect(btnKundenliste, &QPushButton::clicked, this, [this] {
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            edKundennummer->setText(QString::number(k->KundenNr));
    });
    connect(btnArtikelliste, &QPushButton::clicked, this, [this] {
        QString nr;
        if (_Artikelliste_Auswahl(nr))
            edArtikelnummer->setText(nr);
    });
    connect(btnFilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
    connect(btnAusgabe, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Ausgabe(); }); });
    // Comes last because it writes to the date fields and the status box, and the default status
    // can be selected only once the combo box has its entries.
    Filter_Loeschen();
}

TFAuswertungMK::~TFAuswertungMK() = default;

void TFAuswertungMK::FormCreate()
{
    TFListenfenster::FormCreate();
    // Set after the base call, so that a query the kit asks for during its own FormCreate is still
    // refused.
    m_bereit = true;
    // "Aktualisieren" stands under "Filter löschen" in the filter box
    Filterleiste()->removeWidget(btn_Aktualisieren);
    // Adding the button to this layout also makes the filter box its parent. It was taken out of
    // the filter bar first, so that only one layout places it.
    m_aktionen->addWidget(btn_Aktualisieren);
    // The stretch takes up the spare height and keeps both buttons at the top.
    m_aktionen->addStretch(1);
}

// Takes the fields as they stand at the moment of the call, so later typing does not affect a list
// already loaded. Status is the position in the combo box, counted from 0.
mk::Filter TFAuswertungMK::Filter() const
{
    mk::Filter f;
    f.LaufzeitVonVon = fensterbau::datum(pdpLaufzeitVonVon);
    f.LaufzeitVonBis = fensterbau::datum(pdpLaufzeitVonBis);
    f.LaufzeitBisVon = fensterbau::datum(pdpLaufzeitBisVon);
    f.LaufzeitBisBis = fensterbau::datum(pdpLaufzeitBisBis);
    f.KundenNr = edKundennummer->text();
    f.ArtikelNr = edArtikelnummer->text();
    f.Status = cbStatus->currentIndex();
    return f;
}

// Hands what _Sortierliste_Aktive reads from SortPanel to mk::Sortierung; Abfrage_Bilden passes
// the resulting text on to the query.
QString TFAuswertungMK::Sortierung() const
{
    return mk::Sortierung(_Sortierliste_Aktive(SortPanel));
}

// Brings the filter into its starting state, for the constructor and the button alike. The sort
// list is left alone and nothing is loaded, so the rows on view stay until the next refresh.
void TFAuswertungMK::Filter_Loeschen()
{
    for (QDateEdit* d : {pdpLaufzeitVonVon, pdpLaufzeitVonBis, pdpLaufzeitBisVon, pdpLaufzeitBisBis})
        fensterbau::datumLeeren(d);
    edKundennummer->clear();
    edArtikelnummer->clear();
    cbStatus->setCurrentIndex(mk::Status_NichtErfuellt);
}

void TFAuswertungMK::AGBAktualisierenClick()
{
    Aktualisieren();
}

// Before FormCreate is done the answer is false and Sql and Werte stay untouched. After that both
// are filled first, and the answer is whatever _SQL_Anzeigen returns.
bool TFAuswertungMK::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (!m_bereit)
        return false;
    const auftragsauswertung::Abfrage a = mk::Vertraege(Filter(), Sortierung());
    Sql = a.Sql;
    Werte = a.Werte;
    // Starts the measurement that Geladen reads; time spent in _SQL_Anzeigen counts as well.
    m_uhr.start();
    return _SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql);
}

void TFAuswertungMK::Geladen()
{
    // the grid keeps the rows; the call-offs read in a transaction of their own
    qry_Liste->close();
    // The guard in Abrufe_Anzeigen begins this same transaction object anew, so it has to be ended
    // here first, after its query is closed.
    fensterbau::abschliessen(ta_Liste);
    // Makes the first row the current one, so that the call-offs match the list from the start.
    // Without rows, Abrufe_Anzeigen just empties its grid.
    if (grd_Liste->Count() > 0)
        grd_Liste->First();
    Abrufe_Anzeigen();
    // elapsed() counts milliseconds: 1234 becomes 1.234 and shows in German form as 1,23 Sek. The
    // call-offs have been read by now, so their time is included.
    btn_Aktualisieren->setToolTip(QLocale(QLocale::German).toString(m_uhr.elapsed() / 1000.0, 'f', 2)
                                  + QStringLiteral(" Sek"));
}

// Reads the call-offs for the current row of the list. Title, query and grid are reset before
// anything else, so that an empty list, a row without numbers or a failed query does not leave the
// call-offs of another position on view.
void TFAuswertungMK::Abrufe_Anzeigen()
{
    gbAbrufe->setTitle(QStringLiteral("Abrufe"));
    qryAbrufe->close();
    wGAbrufe->Clear();
    if (wGMengenkontrakt->Count() == 0)
        return;
    const int auftrag = wGMengenkontrakt->GetAsInteger(QStringLiteral("AUFTRAGNR"));
    const int pos = wGMengenkontrakt->GetAsInteger(QStringLiteral("AUFPOS"));
    // Only when both numbers are 0 is there no position to look up; a 0 in just one of them still
    // goes to the query.
    if (auftrag == 0 && pos == 0)
        return;
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(taListe), TransaktionsBeginn::Neu);
        qryAbrufe->setSql(mk::Abrufe_Sql());
        fensterbau::parameterSetzen(qryAbrufe,
                                    {{QStringLiteral("Auftragsnummer"), auftrag},
                                     {QStringLiteral("Auftragsposition"), pos},
                                     {QStringLiteral("Artikelnummer"),
                                      wGMengenkontrakt->GetAsString(QStringLiteral("ARTIKELNR"))}});
        qryAbrufe->open();
        // Opening has filled the grid through dsAbrufe, and the grid keeps its rows, so query and
        // transaction can be finished at once.
        qryAbrufe->close();
        ta.festschreiben();
        // Set only after the commit: order 4711, position 2 gives "Abrufe (4711 / 2)", while a
        // failed load keeps the plain title.
        gbAbrufe->setTitle(QStringLiteral("Abrufe (%1 / %2)").arg(auftrag).arg(pos));
    } catch (const std::exception& e) {
        // The guard lives inside the try block, so it is already destroyed when this handler runs.
        // The error is reported only if _dataGlobal exists.
        qryAbrufe->close();
        if (_dataGlobal)
            _Fehlermeldung_Query(qryAbrufe, QStringLiteral("TFAuswertungMK._Abrufe_Anzeigen"),
                                              datenzugriff::fehlerText(e), &e);
    }
}

// Prints the marked rows, or the whole list if none is marked. The order matters: rows of an
// earlier print are deleted, the new ones stored under their own id, and only then does the dialog
// open with that id.
void TFAuswertungMK::Ausgabe()
{
    if (wGMengenkontrakt->Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Keine Daten zum Drucken vorhanden."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    if (wGMengenkontrakt->SelectedCount() == 0)
        wGMengenkontrakt->SelectAll();
    // Still above 0 only if the dialog of the last print has not reported its end; OnEnding sets
    // the id back to 0.
    if (m_druckId > 0)
        _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
    const int druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(wGMengenkontrakt, QStringLiteral("NUMMER")));
    m_druckId = druckId;
    // The dialog is made once and kept for later prints, so the handlers set in this block must
    // not hold values of a single print.
    if (!RPD) {
        RPD = new TRavePrintDialog(this);
        RPD->setObjectName(QStringLiteral("RPD"));
        RPD->OnLoadReporte = [](TRavePrintDialog& d, QStringList&) {
            QString text;
            if (_dataReport)
                _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
        };
        RPD->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei, const QString& art,
                                   const QString& satz, const QString& bearb, const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
        // Reads m_druckId when it fires, not when it is set, and so deletes the rows of the latest
        // print. The 0 afterwards keeps the next Ausgabe from deleting the same id again.
        RPD->OnEnding = [this](TRavePrintDialog&) {
            if (m_druckId > 0 && _dataReport)
                _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
            m_druckId = 0;
        };
    }
    // Set anew for each print because it holds druckId by value: if the first print had id 17 and
    // the second 18, a handler set only once would still pass 17.
    RPD->OnReportPrepare = [druckId](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                                     TRaveReportSettingsObject* daten, bool&) {
        // The report gets the id in two ways: in the settings object, if there is one, and as the
        // project parameter iDRUCKID.
        if (daten)
            daten->DruckID = druckId;
        p.setParameter(QStringLiteral("iDRUCKID"), druckId);
    };
    RPD->SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("AuswertungMengenkontrakt;1")});
    RPD->ReportGruppe = QStringLiteral("RGAuswertungMengenkontrakt");
    RPD->ReportUntergruppe = QString();
    RPD->BereichName = QStringLiteral("Auswertung Mengenkontrakte");
    RPD->BereichNummer = QString::number(druckId);
    RPD->SetHistorieDaten(QStringLiteral("TFAuswertungMK"), QString());
    _dataReport->_Set_PrintDialog_UserDaten(RPD);
    RPD->Print();
}

void TFAuswertungMK::doClose(mv::vcl::CloseAction& action)
{
    // The kit does not know this second query, so it is closed here, before the base class
    // finishes the list.
    qryAbrufe->close();
    TFListenfenster::doClose(action);
    // Assigned after the base call, so that it replaces whatever action that call has chosen.
    action = mv::vcl::CloseAction::Free;
}
