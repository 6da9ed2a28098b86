// The running customer orders in production of an article.
#include "orders/seitenfenster/fkundaufinfertigung.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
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
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;
using mv::comp::TwowDBGridColumn;
using mv::comp::TwowDBGridDisplay;

TFKundAuf_in_Fertigung::TFKundAuf_in_Fertigung(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FKundAuf_in_Fertigung"));
    setClassName(QStringLiteral("TFKundAuf_in_Fertigung"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(900, 500);
    TA_lokal = fensterbau::transaktion(this, "TA_lokal");
    QAuftraege = benannt(new mv::db::Query(this), "QAuftraege");
    QAuftraege->setTransaction(TA_lokal);
    dsAuftraege = benannt(new mv::db::DataSource(this), "dsAuftraege");
    dsAuftraege->setDataSet(QAuftraege);
    fensterbau::anbinden({TA_lokal}, {QAuftraege});

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Laufende Aufträge in Fertigung"),
                               QStringLiteral("Der angegebene Artikel befindet sich in folgenden Aufträgen selbst oder "
                                              "als untergeordnetes Teil in Fertigung."),
                               50);
    v->addWidget(ip_Kopf);
    IPFilterMain = benannt(new mv::comp::TInfoPanel(this), "IPFilterMain");
    IPFilterMain->SetTitle(QStringLiteral("Filtereinstellungen"));
    auto* filterzeile = new QHBoxLayout(IPFilterMain);
    IP_Filter = benannt(new QWidget(IPFilterMain), "IP_Filter");
    auto* innen = new QHBoxLayout(IP_Filter);
    cbMitMenge = benannt(new QCheckBox(QStringLiteral("Fertigungsmenge > 0"), IP_Filter), "cbMitMenge");
    cbMitMenge->setChecked(true);
    innen->addWidget(cbMitMenge);
    innen->addStretch(1);
    btn_Aktualisieren = mv::vcl::button(IP_Filter, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    innen->addWidget(btn_Aktualisieren);
    filterzeile->addWidget(IP_Filter, 1);
    v->addWidget(IPFilterMain);

    ip_KundAuf = benannt(new mv::comp::TInfoPanel(this), "ip_KundAuf");
    ip_KundAuf->SetTitle(QStringLiteral("Kundenaufträge"));
    v->addWidget(ip_KundAuf);
    grdFertigung = benannt(new mv::comp::TwowDBGrid(this), "grdFertigung");
    const auto spalte = [this](const char* feld, const QString& titel, const QString& gruppe = QString()) {
        TwowDBGridColumn* c = grdFertigung->Columns().Add();
        c->SetFieldName(QLatin1String(feld));
        c->SetTitle(titel);
        c->SetGroupTitle(gruppe);
        return c;
    };
    spalte("SUCHNAME", QStringLiteral("Kunde"));
    spalte("AUFTRAGTYP", QStringLiteral("Typ"), QStringLiteral("Auftrag"));
    spalte("RAUFTRAGNR", QStringLiteral("AuftragsNr *"), QStringLiteral("Auftrag"));
    spalte("RAUFTRAGPOS", QStringLiteral("Position"), QStringLiteral("Auftrag"));
    spalte("FERTIGUNGSMENGE", QStringLiteral("Fertigungsmenge"))->FooterData =
        mv::comp::TwowDBGridCalculate::wowCalculateSum;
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
    grdFertigung->SetDataCache(true);
    grdFertigung->SetDataSource(dsAuftraege);
    // the order kind's colours
    grdFertigung->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, TwowDBGridColumn& c, QBrush& pinsel,
                                        QPen& stift, QFont&, bool&) {
        if (c.FieldName().toUpper() != QLatin1String("AUFTRAGTYP") || !_dataAuftrag)
            return;
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        const int zeile = link.RecNoOfIndex(link.DisplayIndex);
        if (zeile < 0)
            return;
        QColor hinten, schrift;
        _dataAuftrag->_Auftragstyp_Farben(link.GetAsStringByRecNo(zeile, QStringLiteral("AUFTRAGTYP")), hinten, schrift);
        if (hinten.isValid())
            pinsel = QBrush(hinten);
        if (schrift.isValid())
            stift.setColor(schrift);
    };
    v->addWidget(grdFertigung, 1);

    popupAuftraege = benannt(new QMenu(this), "popupAuftraege");
    QAction* a = popupAuftraege->addAction(QStringLiteral("zum Auftrag"));
    a->setObjectName(QStringLiteral("pmZumAuftrag"));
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
    grdFertigung->PopupMenu = popupAuftraege;
    grdFertigung->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte == QLatin1String("RAUFTRAGNR"))
            mv::vcl::guarded([this] { zumAuftrag(); });
    };

    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    fuss->addWidget(btn_Schliessen);
    v->addLayout(fuss);
    setCancelButton(btn_Schliessen);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Starten(ArtikelNr); }); });

    // the filter settings are kept under the window's own path
    fpFertigung = benannt(new TqvcFilterPanel(IPFilterMain), "fpFertigung");
    fpFertigung->FilterPanels().Add(IP_Filter, QStringLiteral("/KundenauftragInFertigung"));
    filterzeile->addWidget(fpFertigung);
}

TFKundAuf_in_Fertigung::~TFKundAuf_in_Fertigung() = default;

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
    if (NurMitMenge)
        sql << QStringLiteral("  And S.FERTIGUNGSMENGE > 0 ");
    sql << QStringLiteral("Order By S.TERMIN Desc");
    return sql.join(QLatin1Char('\r'));
}

void TFKundAuf_in_Fertigung::doShow()
{
    mv::vcl::Form::doShow();
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    setCaption(ip_Kopf->Title());
    if (_dataGlobal)
        fpFertigung->SetDatabase(_dataGlobal->hauptDatenbank());
    fpFertigung->SetUserNummer(Aktuelle_Benutzernummer);
    mv::vcl::guarded([this] { fpFertigung->LoadStandardFilter(); });
    IPFilterMain->SetPanelStatus(mv::comp::TPanelStatus::psCollapsed);
    ArtikelNr = Formular_Schluessel;
    mv::vcl::guarded([this] { _Starten(ArtikelNr); });
}

void TFKundAuf_in_Fertigung::_Starten(const QString& Artikel)
{
    mv::vcl::WaitCursor sanduhr;
    ArtikelNr = Artikel;
    if (TA_lokal->active())
        TA_lokal->commit();
    QAuftraege->close();
    TA_lokal->start();
    QAuftraege->setSql(Abfrage(cbMitMenge->isChecked()));
    QAuftraege->paramByName(QStringLiteral("ARTIKELNR")).setValue(Artikel);
    grdFertigung->BeginUpdate();
    try {
        grdFertigung->Clear();
        QAuftraege->open();
        const int anzahl = _dataGlobal ? _dataGlobal->_Get_Anzahl_Datensaetze(QAuftraege) : QAuftraege->recordCount();
        ip_KundAuf->SetTitle(QStringLiteral("Laufende Aufträge zu Artikel '") + Artikel + QStringLiteral("' [Anzahl: ")
                             + QString::number(anzahl) + QStringLiteral("]"));
        QAuftraege->close();
        TA_lokal->commit();
    } catch (const std::exception& e) {
        grdFertigung->EndUpdate();
        QAuftraege->close();
        ip_KundAuf->SetTitle(QStringLiteral("Kundenaufträge zu Artikel '") + Artikel + QStringLiteral("'"));
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(QAuftraege, QStringLiteral("TFKundAuf_in_Fertigung._Starten()"),
                                              QStringLiteral("Problem beim Ausführen der Abfrage (Kundenaufträge "
                                                             "suchen)\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
        return;
    }
    grdFertigung->EndUpdate();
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
    QString datei = QStringLiteral("Laufende_Auftraege_") + QString(ArtikelNr).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"))
                    + QStringLiteral(".csv");
    if (!_Datei_Dialog(this, QStringLiteral("*.csv"), QStringLiteral("CSV-Dateien|*.csv"), Aktuelles_Benutzerverzeichnis,
                       QStringLiteral("CSV-Datei für Export auswählen"), datei, false, true, false, false))
        return;
    grdFertigung->ExportToCSV(datei, u';', true, true);
}

bool TFKundAuf_in_Fertigung::_Tabelle_Drucken()
{
    if (!zeilen()) {
        mv::vcl::messageDlg(QStringLiteral("Keine Daten zum Drucken vorhanden."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return false;
    }
    if (!_dataReport) {
        mv::vcl::messageDlg(QStringLiteral("Drucken: ") + Noch_Nicht_Verfuegbar, mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return false;
    }
    if (!rpd_Fertigung) {
        rpd_Fertigung = new TRavePrintDialog(this);
        rpd_Fertigung->setObjectName(QStringLiteral("rpd_Fertigung"));
        rpd_Fertigung->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                             const QString& art, const QString& satz, const QString& bearb,
                                             const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
        // the report reads the rows the window lists: the same article and filter
        rpd_Fertigung->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                                                TRaveReportSettingsObject*, bool&) {
            p.setParameter(QStringLiteral("ArtikelNr"), ArtikelNr);
            p.setParameter(QStringLiteral("NurMitMenge"),
                           cbMitMenge->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        };
    }
    rpd_Fertigung->SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("KundAuf_in_Fertigung;1")});
    rpd_Fertigung->SetHistorieDaten(QStringLiteral("TFKundAuf_in_Fertigung"), ArtikelNr);
    _dataReport->_Set_PrintDialog_UserDaten(rpd_Fertigung);
    rpd_Fertigung->Print();
    return true;
}

void TFKundAuf_in_Fertigung::doClose(mv::vcl::CloseAction& action)
{
    QAuftraege->close();
    fensterbau::abschliessen(TA_lokal);
    action = mv::vcl::CloseAction::Free;
    mv::vcl::Form::doClose(action);
}

void TFKundAuf_in_Fertigung::doDestroy()
{
    QAuftraege->close();
    fensterbau::abschliessen(TA_lokal);
    mv::vcl::Form::doDestroy();
}
