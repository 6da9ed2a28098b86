// The production papers of an order's positions.
#include "orders/aufpos/faufpos.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "documents/daten/pdfdateien.h"
#include "documents/daten/tdmshell.h"
#include "orders/aufpos/ablageindex.h"
#include "orders/aufpos/druckzeichnung.h"
#include "orders/aufpos/fertigungsdokumente.h"
#include "orders/daten/belege/auftragsbeleg.h"
#include "output/print/ravesettingform.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/raveprintdialog.h"
#include "planning/daten/datagesamtarbplan.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::MsgType;

TFAufpos::TFAufpos(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAufpos"));
    setClassName(QStringLiteral("TFAufpos"));
    setCaption(QStringLiteral("Druckauswahl Auftragspositionen"));
    resize(900, 560);
    ta_View = fensterbau::transaktion(this, "ta_View");
    QAufpos = benannt(new mv::db::Query(this), "QAufpos");
    QAufpos->setTransaction(ta_View);
    dsAufpos = benannt(new mv::db::DataSource(this), "dsAufpos");
    dsAufpos->setDataSet(QAufpos);
    fensterbau::anbinden({ta_View}, {QAufpos});
    memPruefprotokoll = benannt(new mv::db::MemoryDataSet(this), "memPruefprotokoll");
    memPruefprotokoll->addFieldDef(QStringLiteral("Pruefprotokollnummer"), mv::db::FieldType::Integer);
    memPruefprotokoll->addFieldDef(QStringLiteral("Artikelnummer"), mv::db::FieldType::String, 40);
    memPruefprotokoll->addFieldDef(QStringLiteral("Report"), mv::db::FieldType::String, 50);
    memPruefprotokoll->addFieldDef(QStringLiteral("Drucken"), mv::db::FieldType::String, 1);
    memPruefprotokoll->createDataSet();

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Druckauswahl Auftragspositionen"),
                               QStringLiteral("Wählen Sie hier die Auftragspositionen des Auftrags aus, die Sie in eine "
                                              "Ausgabe z.B. auf einen Drucker ausgeben möchten. …"),
                               50);
    v->addWidget(ip_Kopf);
    auto* filter = new QHBoxLayout;
    rb_NurDisponiert = benannt(new QRadioButton(QStringLiteral("Nur disponierte (begonnen+fertiggestellt)"), this),
                               "rb_NurDisponiert");
    rb_Alle = benannt(new QRadioButton(QStringLiteral("Alle"), this), "rb_Alle");
    rb_NurDisponiert->setChecked(true);
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    filter->addWidget(rb_NurDisponiert);
    filter->addWidget(rb_Alle);
    filter->addStretch(1);
    filter->addWidget(btn_Aktualisieren);
    v->addLayout(filter);

    grdAufpos = fensterbau::gitter(this, "grdAufpos", dsAufpos,
                                   {{"AUFPOS", QStringLiteral("Pos.")},
                                    {"ARTIKELNR", QStringLiteral("Artikelnummer")},
                                    {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung")},
                                    {"BMENGE", QStringLiteral("Menge")},
                                    {"TERMIN", QStringLiteral("Termin")},
                                    {"DISPONIERT", QStringLiteral("Dispo-~niert")},
                                    {"GESAMTARBPLAN_VORHANDEN", QStringLiteral("Gesamt-~arbeitsplan")}},
                                   {QStringLiteral("NUMMER"), QStringLiteral("TEILEID")});
    grdAufpos->MultiSelect = true;
    grdAufpos->ColumnSelector.SetEnabled(true);
    grdAufpos->ColumnSelector.Multiselect = true;
    grdAufpos->KeyField = QStringLiteral("NUMMER");
    grdAufpos->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ"))->ShowRTFAsPlain = true;
    grdAufpos->Columns().ColumnByName(QStringLiteral("TERMIN"))->SetFormatString(QStringLiteral("dd.mm.yy"));
    v->addWidget(grdAufpos, 1);

    btn_AlleAuswaehlen = mv::vcl::button(this, QStringLiteral("btn_AlleAuswaehlen"), QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben =
        mv::vcl::button(this, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    btn_Drucken = mv::vcl::button(this, QStringLiteral("btn_Drucken"), QStringLiteral("Drucken"));
    btn_Drucken->setToolTip(QStringLiteral("Ausgewählte Auftragspositionen drucken"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {btn_AlleAuswaehlen, btn_AuswahlAufheben})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    for (QPushButton* b : {btn_Drucken, btn_Schliessen})
        knoepfe->addWidget(b);
    v->addLayout(knoepfe);
    setCancelButton(btn_Schliessen);

    const auto neuLaden = [this] { mv::vcl::guarded([this] { _Laden(AuftragNr, rb_NurDisponiert->isChecked()); }); };
    connect(btn_Aktualisieren, &QPushButton::clicked, this, neuLaden);
    connect(rb_NurDisponiert, &QRadioButton::clicked, this, neuLaden);
    connect(rb_Alle, &QRadioButton::clicked, this, neuLaden);
    connect(btn_AlleAuswaehlen, &QPushButton::clicked, this, [this] { grdAufpos->SelectAll(); });
    auto* alleMenue = new QMenu(btn_AlleAuswaehlen);
    mi_AlleMitGesamtarbeitsplan = alleMenue->addAction(QStringLiteral("Alles mit vorhandenem Gesamtarbeitsplan auswählen"));
    mi_AlleMitGesamtarbeitsplan->setObjectName(QStringLiteral("mi_AlleMitGesamtarbeitsplan"));
    connect(mi_AlleMitGesamtarbeitsplan, &QAction::triggered, this,
            [this] { mv::vcl::guarded([this] { _Gesamtarbeitsplan_Auswaehlen(); }); });
    btn_AlleAuswaehlen->setMenu(alleMenue);
    // marking a position that is not disposed warns when the setting asks for it
    grdAufpos->OnSelect = [](mv::comp::TwowCustomDBGrid& g, int zeile, bool gewaehlt) {
        if (!gewaehlt || !_dataGlobal || _dataGlobal->MELDUNG_AUFPOS_NICHT_DISPONIERT != QLatin1String("J"))
            return;
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        try {
            if (link.GetAsStringByRecNo(zeile, QStringLiteral("DISPONIERT")) == QLatin1String("N"))
                mv::vcl::messageDlg(QStringLiteral("Achtung: Auftragsposition ")
                                        + link.GetAsStringByRecNo(zeile, QStringLiteral("AUFPOS"))
                                        + QStringLiteral("\r\nist nicht disponiert!"),
                                    MsgType::Warning, mv::vcl::mbOK);
        } catch (const std::exception&) {
            // a row gone meanwhile has nothing to warn about
        }
    };
    grdAufpos->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c, QBrush& pinsel,
                                     QPen& stift, QFont&, bool&) {
        if (c.FieldName().toUpper() != QLatin1String("DISPONIERT"))
            return;
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        try {
            const int zeile = link.RecNoOfIndex(link.DisplayIndex);
            const QColor farbe = Dispofarbe(link.GetAsStringByRecNo(zeile, QStringLiteral("DISPONIERT")),
                                            link.GetAsStringByRecNo(zeile, QStringLiteral("TEILEID")).toInt());
            if (farbe.isValid()) {
                pinsel = QBrush(farbe);
                stift.setColor(Qt::black);
            }
        } catch (const std::exception&) {
            // a row gone meanwhile keeps the grid's colours
        }
    };
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { grdAufpos->SelectNone(); });
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Drucken(); }); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
}

TFAufpos::~TFAufpos() = default;

QStringList TFAufpos::Berichte()
{
    QStringList l;
    for (const char* r : {"KAFertigungsauftrag", "KAFertigungsauftrag_gesamt", "KAStueckliste", "KAMaterialliste",
                          "KAPruefliste_Stuecklistenteile", "KAArbeitsplan", "KAArtikelEtiketten",
                          "KAArtikel_Etiketten_mit_Seriennummer", "KAEinlagerungsschein", "KAFertigungsauftragKorr",
                          "KAPruefliste", "KAFertStueckli"})
        l << QLatin1String(r) + QStringLiteral(";1");
    l << QStringLiteral("KAFertigungsauftrag_mit_PL;4");
    for (const char* r : {"KASaegeListe", "KASaegeListe_Einzeln", "KAKontrollschein",
                          "KAFertigungsauftrag_mit_Stueckliste", "KAAuftragEtikett", "KAAuftragPosition",
                          "KAFertigungsauftrag_einzeln", "KAFertigungsauftrag_Zusammenfassung",
                          "KAFertigungsauftrag_Hauptteil", "BoxEtikett", "PDFDokument"})
        l << QLatin1String(r) + QStringLiteral(";1");
    return l;
}

void TFAufpos::FormCreate()
{
    const int nr = _Formularschluessel(this).Schluessel.trimmed().toInt();
    if (nr > 0) {
        AuftragNr = nr;
        _Laden(nr, true);
    }
}

void TFAufpos::doDestroy()
{
    QAufpos->close();
    fensterbau::abschliessen(ta_View);
    TFQuorForm_MV::doDestroy();
}

void TFAufpos::_Laden(int Nr, bool NurDisponiert)
{
    AuftragNr = Nr;
    grdAufpos->Clear();
    rb_NurDisponiert->setChecked(NurDisponiert);
    rb_Alle->setChecked(!NurDisponiert);
    QAufpos->close();
    QStringList sql{QStringLiteral("select ap.*,"),
                    QStringLiteral("  case"),
                    QStringLiteral("    when kgk.NUMMER_ARBEITSPLAN is not null"),
                    QStringLiteral("    then 'J' else 'N'"),
                    QStringLiteral("  end as GESAMTARBPLAN_VORHANDEN"),
                    QStringLiteral("from AUFPOS ap"),
                    QStringLiteral("  left outer join KOSTRES_GESAMT_KOPF kgk"),
                    QStringLiteral("    on (kgk.AUFTRAGNR = ap.AUFTRAGNR) and (kgk.AUFTRAGPOS = ap.AUFPOS)"),
                    QStringLiteral("where ap.AUFTRAGNR = :iAuftragNr"),
                    QStringLiteral("  and ap.PREISART = 'A'")};
    if (NurDisponiert)
        sql << QStringLiteral("  and ((ap.DISPONIERT = 'J')")
            << QStringLiteral("   or  ((ap.DISPONIERT = 'N') and (ap.TEILEID > 0)))");
    sql << QStringLiteral("order by ap.AUFPOS");
    QAufpos->setSql(sql.join(QLatin1Char('\n')));
    QAufpos->paramByName(QStringLiteral("iAuftragNr")).setValue(Nr);
    if (!ta_View->active())
        ta_View->start();
    if (!_Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(QAufpos, QStringLiteral("Fehler beim Ermitteln der Auftragspositionen.")), QStringLiteral("_DatasetOpen")))
        return;
    // the grid takes the new rows over before it marks
    grdAufpos->Reload();
    grdAufpos->SelectNone();
    // exactly one row is marked at once
    if (QAufpos->recordCount() == 1)
        grdAufpos->SelectAll();
}

QList<int> TFAufpos::markierteWerte(const QString& Feld)
{
    QList<int> l;
    if (!QAufpos->active())
        return l;
    const auto& knoten = grdAufpos->DataLink().Nodes;
    for (size_t i = 0; i < knoten.size(); ++i)
        if (knoten[i].Selected)
            l << grdAufpos->GetAsIntegerByIndex(int(i), Feld);
    return l;
}

QList<int> TFAufpos::Markierte() { return markierteWerte(QStringLiteral("NUMMER")); }

QList<int> TFAufpos::Markierte_Positionen() { return markierteWerte(QStringLiteral("AUFPOS")); }

QList<auftragaufpos::TZeichnungsPosition> TFAufpos::Zeichnungspositionen()
{
    QList<auftragaufpos::TZeichnungsPosition> l;
    if (!QAufpos->active())
        return l;
    const auto& knoten = grdAufpos->DataLink().Nodes;
    for (size_t i = 0; i < knoten.size(); ++i)
        if (knoten[i].Selected)
            l << auftragaufpos::TZeichnungsPosition{grdAufpos->GetAsStringByIndex(int(i), QStringLiteral("ARTIKELNR")),
                                                    grdAufpos->GetAsStringByIndex(int(i), QStringLiteral("ARTIKELBEZ"))};
    return l;
}

QColor TFAufpos::Dispofarbe(const QString& Disponiert, int TeileID)
{
    if (Disponiert == QLatin1String("J"))
        return QColor(Qt::green);
    if (Disponiert == QLatin1String("N"))
        return TeileID > 0 ? QColor(Qt::yellow) : QColor(Qt::red);
    return QColor();
}

void TFAufpos::_Gesamtarbeitsplan_Auswaehlen()
{
    if (!QAufpos->active())
        return;
    const int anzahl = int(grdAufpos->DataLink().Nodes.size());
    for (int i = 0; i < anzahl; ++i)
        grdAufpos->SetSelectedByIndex(
            i, grdAufpos->GetAsStringByIndex(i, QStringLiteral("GESAMTARBPLAN_VORHANDEN")) == QLatin1String("J"), false);
    grdAufpos->update();
}

void TFAufpos::_Dispositionsplaene_Druckdaten(int DruckID)
{
    T_dataGesamtArbPlan plaene;
    // the rows of earlier prints are told when they stay; the print goes on
    // with its own print id
    _Ergebnis_Zeigen(plaene._GA_Druckdaten_Loeschen_Dispo(Aktuelle_Benutzernummer),
                     QStringLiteral("TFAufpos._Dispositionsplaene_Druckdaten"));
    if (!QAufpos->active())
        return;
    const auto& knoten = grdAufpos->DataLink().Nodes;
    for (size_t i = 0; i < knoten.size(); ++i) {
        if (!knoten[i].Selected)
            continue;
        const int teileId = grdAufpos->GetAsIntegerByIndex(int(i), QStringLiteral("TEILEID"));
        const TErgebnis<bool> vorhanden = plaene._Ist_GesamtArbPlan_Dispo(teileId);
        if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("TFAufpos._Dispositionsplaene_Druckdaten")) || !*vorhanden)
            continue;
        const TErgebnis<QList<TGAPlanZeile>> plan = plaene._Get_Arbeitsplan_Struktur_Dispo(teileId);
        if (!_Ergebnis_Zeigen(plan, QStringLiteral("TFAufpos._Dispositionsplaene_Druckdaten")))
            continue;
        _Ergebnis_Zeigen(plaene._GA_Druckdaten_Erzeugen_Dispo(Aktuelle_Benutzernummer, DruckID, *plan,
                                                            grdAufpos->GetAsIntegerByIndex(int(i), QStringLiteral("NUMMER"))),
                         QStringLiteral("TFAufpos._Dispositionsplaene_Druckdaten"));
    }
}

void TFAufpos::druckdialogEinrichten()
{
    if (RavePrintDialog)
        return;
    RavePrintDialog = new TRavePrintDialog(this);
    RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
    // the output starts inside the settings window (print job: merge, split, print)
    RavePrintDialog->PrintInDialog = true;
    RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog& d, mv::report::Project& projekt,
                                              mv::report::ReportSystem&, TRaveReportSettingsObject* objekt, bool&) {
        const int tag = objekt ? d.GetReportTag(objekt->Report, d.Reports()) : 0;
        try {
            if (tag == 1 || tag == 2 || tag == 9) {
                QStringList nummern;
                for (int n : Markierte())
                    nummern << QString::number(n);
                // the production papers read the protocols beside the positions
                const int id = _dataReport ? _TempDruck_Id(_dataReport->_Selected_To_TempDruck(
                                                 nummern, tag == 9 ? nullptr : memPruefprotokoll))
                                           : 0;
                m_druckIds << id;
                if (objekt)
                    objekt->DruckID = id;
                projekt.setParameter(QStringLiteral("iDRUCKID"), id);
                projekt.setParameter(QStringLiteral("AufNr"), AuftragNr);
                if (tag == 9) {
                    projekt.setParameter(QStringLiteral("NUMMER"), QStringLiteral("2"));
                    _Ergebnis_Zeigen(auftragaufpos::_Zeichnungen_Vorbereiten(
                                         id, Aktuelle_Benutzernummer, AuftragNr, Zeichnungspositionen(),
                                         auftragaufpos::_Zeichnungswandler_Viewer(this)),
                                     QStringLiteral("_Dokumente_speichern"));
                }
            } else if (tag == 5) {
                const int id = _dataReport ? _dataReport->_Get_DruckID() : 0;
                _Dispositionsplaene_Druckdaten(id);
                if (objekt)
                    objekt->DruckID = id;
                projekt.setParameter(QStringLiteral("iDRUCKID"), id);
            }
        } catch (const std::exception& e) {
            mv::vcl::messageDlg(QString::number(tag) + QLatin1Char(' ') + QString::fromUtf8(e.what()), MsgType::Error,
                                mv::vcl::mbOK);
        }
    };
    // the reports of the inspection protocols to print are chosen at once
    RavePrintDialog->OnAfterLoadReportData = [this](TRavePrintDialog&, mv::report::Project&,
                                                    mv::report::ReportSystem&, TRaveReportSettingsObject* objekt,
                                                    bool&) {
        if (!objekt || !memPruefprotokoll->active())
            return;
        for (memPruefprotokoll->first(); !memPruefprotokoll->eof(); memPruefprotokoll->next())
            if (memPruefprotokoll->fieldByName(QStringLiteral("Drucken")).asString() == QLatin1String("J")
                && memPruefprotokoll->fieldByName(QStringLiteral("Report")).asString().trimmed()
                       == objekt->Report.trimmed()) {
                objekt->Ausgewaehlt = true;
                return;
            }
    };
    // the documents of the parts lists beside the reports, and their PDF work
    RavePrintDialog->OnGetDokumente = [this](QObject* sender, QTreeWidget* liste, TDokumentenSpalten& spalten) {
        _Dokumente_Eintragen(sender, liste, spalten);
    };
    RavePrintDialog->OnGetDokumentImageIndex = [](TRavePrintDialog&, const QString& datei, int& bild) {
        if (dm_Shell)
            bild = dm_Shell->_Get_Icon_Index(datei, 0);
    };
    RavePrintDialog->OnMergeDokumente = [](TRavePrintDialog&, QStringList& dokumente, QString& ziel, bool& ok) {
        ok = _PDF_Dateien_Zusammenfuehren(dokumente, ziel);
    };
    RavePrintDialog->OnGetPDFGroupPageList = [](TRavePrintDialog&, const QString& pdf, QStringList& gruppen,
                                                QStringList& seiten) { _PDF_Textmarken_Ermitteln(pdf, gruppen, seiten); };
    RavePrintDialog->OnSplittPDF = [](TRavePrintDialog&, const QString& pdf, QStringList& gruppen, QStringList& seiten,
                                      QStringList& dateien) { _PDF_Aufteilen(pdf, gruppen, dateien, seiten); };
    RavePrintDialog->OnPrintPDF = [](TRavePrintDialog&, const QString& pdf, const QString& drucker, const QString&,
                                     const QString&, int schacht1, int schacht2, int kopien, bool, int von, int bis) {
        _PDF_Drucken(pdf, drucker, kopien, von, bis, schacht1, schacht2, 3, 0, QString(), -1, QString(), QString(),
                     QString(), QString(), -1, QString(), QString(), QString());
    };
    // filing: the archive names the document with a running number; the
    // index is the order's, with the output format and the marked positions
    RavePrintDialog->_Archiv_Anbinden(true);
    RavePrintDialog->OnAfterDokToDMS = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                              TRaveReportSettingsObject*, const QString& format, const QString& ticket,
                                              const QString& datei, int klasse, bool vorhanden) {
        if (!_Bereichsmodul(QStringLiteral("TDM_DMS")))
            return;
        // a document that did not come is handed over without an index: the
        // archive files only what is there and removes its marker
        if (!vorhanden || AuftragNr <= 0) {
            _Ergebnis_Zeigen(_Archiv_Nach_Ablage(ticket, datei, klasse, QString(), 0, QString(), QString()),
                             QStringLiteral("TDM_DMS"));
            return;
        }
        try {
            const auftragbelege::TDMSIndex index = auftragaufpos::_Ablageindex_Fertigungsbelege(
                auftragbelege::_DMS_Indexlisten(AuftragNr, Auftragsart, QString()), format, Markierte_Positionen());
            _Ergebnis_Zeigen(_Archiv_Nach_Ablage(ticket, datei, klasse, QString(), DMS_Gruppe_Nr, index.Feldnamen,
                                                 index.Werte),
                             QStringLiteral("TDM_DMS"));
        } catch (const std::exception& e) {
            _Fehlermeldung(QStringLiteral("TFAufpos.RavePrintDialogAfterDokToDMS"),
                                        QStringLiteral("Das Dokument konnte nicht im DMS abgelegt werden."),
                                        QString::fromUtf8(e.what()), &e);
        }
    };
    // after every run the run's rows go again
    RavePrintDialog->OnEnding = [this](TRavePrintDialog&) {
        for (int id : std::as_const(m_druckIds)) {
            _Ergebnis_Zeigen(auftragaufpos::_Zeichnungen_Loeschen(id),
                             QStringLiteral("TFAufpos.RavePrintDialogEnding"));
            if (_dataReport)
                _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(id));
        }
        m_druckIds.clear();
    };
    RavePrintDialog->OnGetAusgabeArt = [](QObject*, int& art) {
        // the installation's own customer number (setting SYSTEM.INTERNKDNR)
        art = _dataGlobal && _dataGlobal->INTERNKDNR == 11800 ? 1 : 0;
    };
    RavePrintDialog->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
        if (_dataGlobal)
            _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
    };
    RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                           const QString& art, const QString& satz, const QString& bearb,
                                           const QString& mail, const QString& ziel) {
        if (_dataReport)
            _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
    };
}

void TFAufpos::_Drucken()
{
    if (Markierte().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Sie haben keine Positionen ausgewählt!"), MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    druckdialogEinrichten();
    RavePrintDialog->BereichName = QStringLiteral("Auftrag");
    RavePrintDialog->BereichNummer = QString::number(AuftragNr);
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFAufpos"), QString::number(AuftragNr));
    QStringList berichte = Berichte();
    berichte << Zertifikate_Und_Pruefprotokolle();
    // drawing reports that cannot be read are told; the other papers print
    const TErgebnis<QStringList> zeichnungen = auftragaufpos::_Zeichnungsberichte(Zeichnungspositionen());
    _Ergebnis_Zeigen(zeichnungen, QStringLiteral("TFAufpos._Drucken"));
    berichte << zeichnungen.wertOder({});
    // the overall work plan of the disposition gets its own print rows
    berichte << QStringLiteral("Dispositionsarbeitsplan;5");
    RavePrintDialog->SetReports(berichte);
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    // the output starts inside the settings window (its start button
    // outputs the chosen reports; the print job merges and prints there)
    RavePrintDialog->Print_InDialog();
}

void TFAufpos::_Dokumente_Eintragen(QObject* Sender, QTreeWidget* Liste, TDokumentenSpalten& Spalten)
{
    if (!Liste)
        return;
    mv::vcl::WaitCursor warten;
    // the sub items: print default, report, area, mergeable, file, report object, running number
    Spalten.Drucken_Vorgabe = 0;
    Spalten.ReportText = 1;
    Spalten.Bereich = 2;
    Spalten.Mergable = 3;
    Spalten.Dokument_Pfad_Name = 4;
    Spalten.ReportObjekt_Nummer = 5;
    Spalten.Nummer_Intern = 6;
    if (auto* dialog = qobject_cast<TFrmRaveSettingForm*>(Sender)) {
        QTreeWidget* sichtbar = dialog->lv_Dokumente;
        QTreeWidgetItem* kopf = sichtbar->headerItem();
        kopf->setText(Spalten.Drucken_Vorgabe + 1, QStringLiteral("Ausgabe"));
        kopf->setText(Spalten.ReportText + 1, QStringLiteral("Report"));
        kopf->setText(Spalten.Bereich + 1, QStringLiteral("Auft./Pos"));
        sichtbar->setColumnWidth(Spalten.ReportText + 1, 120);
        sichtbar->setColumnWidth(Spalten.Bereich + 1, 60);
    }
    const TErgebnis<QList<auftragaufpos::TFertigungsDokument>> dokumente = auftragaufpos::_Fertigungsdokumente(
        AuftragNr, Markierte_Positionen(), auftragaufpos::_DMS_Dokument_Pfad);
    if (!_Ergebnis_Zeigen(dokumente, QStringLiteral("TFAufpos.RavePrintDialogGetDokumente")))
        return;
    Liste->setUpdatesEnabled(false);
    Liste->setColumnCount(std::max(Liste->columnCount(), Spalten.Nummer_Intern + 2));
    for (const auftragaufpos::TFertigungsDokument& d : *dokumente) {
        auto* it = new QTreeWidgetItem(Liste);
        it->setText(0, d.Dateiname);
        it->setText(Spalten.Drucken_Vorgabe + 1, d.Drucken_Vorgabe);
        it->setText(Spalten.ReportText + 1, d.ReportText);
        it->setText(Spalten.Bereich + 1, d.Bereich);
        it->setText(Spalten.Mergable + 1, d.Mergable);
        it->setText(Spalten.Dokument_Pfad_Name + 1, d.Pfad);
        it->setText(Spalten.ReportObjekt_Nummer + 1, QString::number(d.ReportObjekt_Nummer));
        it->setText(Spalten.Nummer_Intern + 1, QString::number(d.Nummer_Intern));
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, d.Angehakt ? Qt::Checked : Qt::Unchecked);
        if (dm_Shell)
            it->setIcon(0, dm_Shell->IL_WinSys_16().value(dm_Shell->_Get_Icon_Index(d.Pfad, 0)));
    }
    // the system icons of the files' types, for the print job's list
    if (dm_Shell && RavePrintDialog) {
        RavePrintDialog->Win32_ImageList_Small = dm_Shell->IL_WinSys_16();
        RavePrintDialog->Win32_ImageList_Large = dm_Shell->IL_WinSys_32();
    }
    Liste->setUpdatesEnabled(true);
}

QStringList TFAufpos::Zertifikate_Und_Pruefprotokolle()
{
    QStringList berichte;
    memPruefprotokoll->emptyDataSet();
    for (const auftragaufpos::TZeichnungsPosition& p : Zeichnungspositionen()) {
        const QString artikel = p.ArtikelNr.trimmed();
        if (artikel.isEmpty())
            continue;
        auto z = datenzugriff::abfrage(ta_View,
                                     QStringLiteral("select D.REPORTNAME from ZERTIFIKATE Z join DOKUMENTE D on "
                                                    "(D.NUMMER = Z.ZERTIFIKAT_NUMMER) where Z.ARTIKEL_NUMMER = :ARTIKELNR "
                                                    "and D.DRUCKEN_FA = 'J' order by Z.NUMMER"),
                                     {{QStringLiteral("ARTIKELNR"), artikel}});
        ta_View->ensureActive();
        z->open();
        for (; !z->eof(); z->next())
            if (!z->field(0).asString().trimmed().isEmpty())
                berichte << z->field(0).asString().trimmed() + QStringLiteral(";1");
        z->close();
        auto q = datenzugriff::abfrage(ta_View,
                                     QStringLiteral("select distinct PK.PRUEFPROTOKOLLNUMMER, PS.REPORT, PS.DRUCKEN_FA from "
                                                    "PRUEFPROTOKOLL_KOPF PK join PRUEFPROTOKOLL_STAMM PS on "
                                                    "(PS.PRUEFPROTOKOLLNUMMER = PK.PRUEFPROTOKOLLNUMMER) where "
                                                    "PK.ARTIKELNUMMER = :sArtikelnummer order by PS.REPORT"),
                                     {{QStringLiteral("sArtikelnummer"), artikel}});
        q->open();
        for (; !q->eof(); q->next()) {
            const QString report = q->field(1).asString().trimmed();
            memPruefprotokoll->append();
            memPruefprotokoll->fieldByName(QStringLiteral("Pruefprotokollnummer")).setAsInteger(q->field(0).asInteger());
            memPruefprotokoll->fieldByName(QStringLiteral("Artikelnummer")).setAsString(artikel);
            memPruefprotokoll->fieldByName(QStringLiteral("Report")).setAsString(report);
            memPruefprotokoll->fieldByName(QStringLiteral("Drucken")).setAsString(q->field(2).asString());
            memPruefprotokoll->post();
            if (!report.isEmpty())
                berichte << report + QStringLiteral(";2");
        }
        q->close();
    }
    return berichte;
}
