// The running customer orders in production of an article.
#include "orders/seitenfenster/fkundaufinfertigung.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"
#include "orders/daten/dataauftrag.h"
#include "orders/seitenfenster/seitenfenster.h"
#include "output/lists/filterpanel.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;
using mv::comp::TwowDBGridColumn;
using mv::comp::TwowDBGridDisplay;

// Lists the orders not yet delivered in which one article is being made, and leads from a row to
// the order, its disposition, a CSV file or a printed report. The constructor sets up filter,
// columns and menu on top of the list base class; FormCreate then takes the article from the
// hand-over key and loads the stored filter before the base class goes on. Abfrage_Bilden supplies
// the SQL and the article for a reading, and Geladen writes the result into the heading. ArtikelNr
// and the checkbox are the shared state: query, heading, file name and report draw on them.
TFKundAuf_in_Fertigung::TFKundAuf_in_Fertigung(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFKundAuf_in_Fertigung"), QStringLiteral("Laufende Aufträge in Fertigung"),
                     QStringLiteral("Der angegebene Artikel befindet sich in folgenden Aufträgen selbst oder als "
                                    "untergeordnetes Teil in Fertigung."));
    resize(900, 500);
    ta_Liste->setObjectName(QStringLiteral("TA_lokal"));
    qry_Liste->setObjectName(QStringLiteral("QAuftraege"));
    ds_Liste->setObjectName(QStringLiteral("dsAuftraege"));
    grd_Liste->setObjectName(QStringLiteral("grdFertigung"));
    pnl_Filter->setObjectName(QStringLiteral("IP_Filter"));
    // no export or print buttons: the grid's menu offers them for the rows listed
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    // Ticked at first, so rows without a quantity are left out unless the stored standard filter,
    // loaded later in FormCreate, or the user changes it.
    cbMitMenge = benannt(new QCheckBox(QStringLiteral("Fertigungsmenge > 0")), "cbMitMenge");
    cbMitMenge->setChecked(true);
    Filterfeld(QString(), cbMitMenge);
    Filterleiste()->addStretch(1);
    // the filter settings are kept under the window's own path
    fpFertigung = benannt(new TqvcFilterPanel(pnl_Filter), "fpFertigung");
    fpFertigung->FilterPanels().Add(pnl_Filter, QStringLiteral("/KundenauftragInFertigung"));
    // Index 0 puts the filter panel in front of the checkbox and the stretch, which were added to
    // the bar earlier.
    Filterleiste()->insertWidget(0, fpFertigung);
    ip_KundAuf = benannt(new mv::comp::TInfoPanel(pnl_Filter), "ip_KundAuf");
    ip_KundAuf->SetTitle(QStringLiteral("Kundenaufträge"));
    Filterzeile_Neu()->addWidget(ip_KundAuf, 1);

    // Wraps the base class's Spalte to add a group title; the three order columns share "Auftrag"
    // and so stand under one heading. FERTIGUNGSMENGE calls Spalte directly because it passes
    // Summe and needs no group.
    const auto spalte = [this](const char* feld, const QString& titel, const QString& gruppe = QString()) {
        TwowDBGridColumn* c = Spalte(QLatin1String(feld), titel);
        c->SetGroupTitle(gruppe);
        return c;
    };
    spalte("SUCHNAME", QStringLiteral("Kunde"));
    spalte("AUFTRAGTYP", QStringLiteral("Typ"), QStringLiteral("Auftrag"));
    spalte("RAUFTRAGNR", QStringLiteral("AuftragsNr *"), QStringLiteral("Auftrag"));
    spalte("RAUFTRAGPOS", QStringLiteral("Position"), QStringLiteral("Auftrag"));
    Spalte(QStringLiteral("FERTIGUNGSMENGE"), QStringLiteral("Fertigungsmenge"), Summe);
    spalte("TERMIN", QStringLiteral("Termin"))->SetFormatString(QStringLiteral("dd.mm.yyyy"));
    TwowDBGridColumn* grad = spalte("RFERTIGUNGSGRAD", QStringLiteral("Fertigungsgrad"));
    grad->SetDisplayType(TwowDBGridDisplay::wowColumnProgress);
    grad->ProgressInfo.Minimum = 1;
    grad->ProgressInfo.Maximum = 100;
    grad->ProgressInfo.Value1 = 1;
    grad->ProgressInfo.Value2 = 49;
    grad->ProgressInfo.Value3 = 99;
    grad->ProgressInfo.Value4 = 100;
    grad->ProgressInfo.Color4 = mv::comp::RGBColor(0, 128, 0);
    spalte("RSTATUS_STUECKLISTE", QStringLiteral("fertigbar"));
    grd_Liste->SetDataCache(true);
    // the order kind's colours
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, TwowDBGridColumn& c, QBrush& pinsel,
                                     QPen& stift, QFont&, bool&) {
        // The field name is compared in upper case, so its spelling in the result does not matter.
        // Without the order data module there are no colours to ask for and the cell keeps its
        // own.
        if (c.FieldName().toUpper() != QLatin1String("AUFTRAGTYP") || !_dataAuftrag)
            return;
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        // DisplayIndex is a place in the displayed order, not a record number, and the two differ
        // once the rows are sorted or filtered. A negative result means there is no record to
        // colour.
        const int zeile = link.RecNoOfIndex(link.DisplayIndex);
        if (zeile < 0)
            return;
        QColor hinten, schrift;
        _dataAuftrag->_Auftragstyp_Farben(link.GetAsStringByRecNo(zeile, QStringLiteral("AUFTRAGTYP")), hinten, schrift);
        // A QColor that was not filled in is invalid. Background and font are tested separately,
        // so an order kind may define one of them and leave the other as the grid has it.
        if (hinten.isValid())
            pinsel = QBrush(hinten);
        if (schrift.isValid())
            stift.setColor(schrift);
    };
    Spalte_Oeffnet(QStringLiteral("RAUFTRAGNR"), [](const QString& nr) { _Auftrag_Oeffnen(nr.toInt()); });
    // an order delivered or changed elsewhere leaves or changes the list
    Beobachten<aenderung::Auftrag>();

    popupAuftraege = benannt(new QMenu(this), "popupAuftraege");
    QAction* a = popupAuftraege->addAction(QStringLiteral("zum Auftrag"));
    a->setObjectName(QStringLiteral("pmZumAuftrag"));
    // Runs inside guarded, like the other entries of this menu. The same pointer a is reused for
    // the next entry, which is harmless because the menu owns the actions.
    connect(a, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { zumAuftrag(); }); });
    a = popupAuftraege->addAction(QStringLiteral("zur Disposition"));
    a->setObjectName(QStringLiteral("pmZurDisposition"));
    connect(a, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { zurDisposition(); }); });
    popupAuftraege->addSeparator();
    a = popupAuftraege->addAction(QStringLiteral("CSV-Export"));
    a->setObjectName(QStringLiteral("pmCSVExport"));
    connect(a, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { CSV_Export(); }); });
    a = popupAuftraege->addAction(QStringLiteral("Tabelle drucken"));
    a->setObjectName(QStringLiteral("pmTabelleDrucken"));
    connect(a, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Tabelle_Drucken(); }); });
    grd_Liste->PopupMenu = popupAuftraege;
    setCancelButton(btn_Schliessen);
}

void TFKundAuf_in_Fertigung::FormCreate()
{
    // the article comes in the hand-over key; the stored standard filter
    // applies before the first reading
    ArtikelNr = _Formularschluessel(this).Schluessel;
    // The database has to be known before LoadStandardFilter. If the global data module is
    // missing, the step is skipped and the window still opens.
    if (_dataGlobal)
        fpFertigung->SetDatabase(_dataGlobal->hauptDatenbank());
    fpFertigung->SetUserNummer(Aktuelle_Benutzernummer);
    mv::vcl::guarded([this] { fpFertigung->LoadStandardFilter(); });
    // Comes last on purpose: a reading started from here uses the article and the checkbox as the
    // filter has left them.
    TFListenfenster::FormCreate();
}

TFKundAuf_in_Fertigung::~TFKundAuf_in_Fertigung() = default;

// Builds the SQL text, starting from the production rows of the article and finding the order
// position each belongs to through TEILEID_GET_AUFTRAG. The procedures are joined on 1 = 1 because
// their arguments already tie them to the row. The condition on A.LIEFERKZ in the Where part also
// drops rows without a matching position of PREISART 'A', since a NULL does not equal 'N',
// although that join is an outer one.
QString TFKundAuf_in_Fertigung::Abfrage(bool NurMitMenge)
{
    QStringList sql{QStringLiteral("Select "),
                    QStringLiteral("  S.NUMMER, S.TERMIN, S.FERTIGUNGSMENGE, TA.RAUFTRAGNR, "),
                    QStringLiteral("  TA.RAUFTRAGPOS, AGFS.RFERTIGUNGSGRAD, AGF.RSTATUS_STUECKLISTE, "),
                    QStringLiteral("  K.SUCHNAME, AK.AUFTRAGTYP "),
                    QStringLiteral("From STUECKFERT S "),
                    QStringLiteral("Left Outer Join TEILEID_GET_AUFTRAG(S.NUMMER) TA On (1 = 1) "),
                    QStringLiteral("Left Outer Join AUFPOS A On (A.AUFTRAGNR = TA.RAUFTRAGNR And A.AUFPOS = "
                                   "TA.RAUFTRAGPOS And A.PREISART = 'A') "),
                    QStringLiteral("Left Outer Join AUFPOS_GET_FERTSTATUS(TA.RAUFTRAGNR, TA.RAUFTRAGPOS) AGFS On (1 = "
                                   "1) "),
                    QStringLiteral("Left Outer Join AUFPOS_GET_FERTIGBAR(TA.RAUFTRAGNR, TA.RAUFTRAGPOS) AGF On (1 = "
                                   "1) "),
                    QStringLiteral("Left Outer Join AUFSTAMM AK On (AK.AUFTRAGNR = TA.RAUFTRAGNR) "),
                    QStringLiteral("Left Outer Join KUNDEN K On (K.KUNDENNR = AK.KUNDENUM) "),
                    QStringLiteral("Where S.TEILENR = :ARTIKELNR "),
                    QStringLiteral("  And A.LIEFERKZ = 'N' ")};
    // Must be added before the Order By. A row whose quantity is NULL is left out as well as one
    // with 0, because the comparison is then not true.
    if (NurMitMenge)
        sql << QStringLiteral("  And S.FERTIGUNGSMENGE > 0 ");
    sql << QStringLiteral("Order By S.TERMIN Desc");
    // The pieces are joined with a carriage return, which SQL reads as white space, so the words
    // of neighbouring pieces do not run together.
    return sql.join(QLatin1Char('\r'));
}

// Switches a window that already exists to another article and reads again; heading, file name and
// report follow because they use ArtikelNr when they are called.
void TFKundAuf_in_Fertigung::_Starten(const QString& Artikel)
{
    ArtikelNr = Artikel;
    Aktualisieren();
}

bool TFKundAuf_in_Fertigung::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    Sql = Abfrage(cbMitMenge->isChecked());
    // The key has to match :ARTIKELNR in the SQL. Passing the article as a value and not as part
    // of the text means a quote in an article number needs no escaping.
    Werte.insert(QStringLiteral("ARTIKELNR"), ArtikelNr);
    return true;
}

void TFKundAuf_in_Fertigung::Geladen()
{
    // Without an open query there is no count to show, so the heading names the article alone.
    // After a reading of three rows for article 4711 it ends in "'4711' [Anzahl: 3]".
    if (!qry_Liste->active()) {
        ip_KundAuf->SetTitle(QStringLiteral("Kundenaufträge zu Artikel '") + ArtikelNr + QStringLiteral("'"));
        return;
    }
    ip_KundAuf->SetTitle(QStringLiteral("Laufende Aufträge zu Artikel '") + ArtikelNr + QStringLiteral("' [Anzahl: ")
                         + QString::number(grd_Liste->Count()) + QStringLiteral("]"));
}

bool TFKundAuf_in_Fertigung::zeilen() const
{
    return grdFertigung->Count() > 0;
}

void TFKundAuf_in_Fertigung::zumAuftrag()
{
    if (zeilen())
        _Auftrag_Oeffnen(grdFertigung->GetAsInteger(QStringLiteral("RAUFTRAGNR")));
}

// Uses number and position together, as the disposition belongs to a single position, while
// zumAuftrag needs just the order number.
void TFKundAuf_in_Fertigung::zurDisposition()
{
    if (zeilen())
        _Disposition_Oeffnen(grdFertigung->GetAsInteger(QStringLiteral("RAUFTRAGNR")),
                             grdFertigung->GetAsInteger(QStringLiteral("RAUFTRAGPOS")), -1, false, true);
}

void TFKundAuf_in_Fertigung::CSV_Export()
{
    if (!zeilen()) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Daten zum Exportieren vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The article number may hold characters a file name must not have, such as a slash, so
    // everything but ASCII letters, digits, underscore, dot and hyphen becomes "_": "A/12 B" gives
    // "Laufende_Auftraege_A_12_B.csv". The replacement works on a copy, and ArtikelNr stays as it
    // is for the query.
    QString datei = QStringLiteral("Laufende_Auftraege_") + QString(ArtikelNr).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"))
                    + QStringLiteral(".csv");
    // datei goes in as the suggested name and is then used as the target of the export. If the
    // dialog returns false, nothing is written.
    if (!_Datei_Dialog(this, QStringLiteral("*.csv"), QStringLiteral("CSV-Dateien|*.csv"), Aktuelles_Benutzerverzeichnis,
                       QStringLiteral("CSV-Datei für Export auswählen"), datei, false, true, false, false))
        return;
    grdFertigung->ExportToCSV(datei, u';', true, true);
}

// Returns false when there are no rows or no report module, after telling the user. True means
// that the print dialog was called, not that a page was printed.
bool TFKundAuf_in_Fertigung::_Tabelle_Drucken()
{
    if (!zeilen()) {
        mv::vcl::messageDlg(QStringLiteral("Keine Daten zum Drucken vorhanden."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return false;
    }
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return false;
    }
    // The dialog is created at the first print and kept for later ones, with the window as its
    // owner, so the handlers are attached once.
    if (!rpd_Fertigung) {
        rpd_Fertigung = new TRavePrintDialog(this);
        rpd_Fertigung->setObjectName(QStringLiteral("rpd_Fertigung"));
        rpd_Fertigung->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                             const QString& art, const QString& satz, const QString& bearb,
                                             const QString& mail, const QString& ziel) {
            // Tested again because the handler runs later than the check at the top of the method.
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
        // the report reads the rows the window lists: the same article and filter
        rpd_Fertigung->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                                                TRaveReportSettingsObject*, bool&) {
            // The values are read when the report is prepared, not when the handler is attached,
            // so a kept dialog still prints the current article. "1" and "0" stand for the same
            // choice that Abfrage gets as NurMitMenge.
            p.setParameter(QStringLiteral("ArtikelNr"), ArtikelNr);
            p.setParameter(QStringLiteral("NurMitMenge"),
                           cbMitMenge->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        };
    }
    rpd_Fertigung->SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("KundAuf_in_Fertigung;1")});
    // Set before every print, as the article may have changed since the dialog was created.
    rpd_Fertigung->SetHistorieDaten(QStringLiteral("TFKundAuf_in_Fertigung"), ArtikelNr);
    _dataReport->_Set_PrintDialog_UserDaten(rpd_Fertigung);
    rpd_Fertigung->Print();
    return true;
}
