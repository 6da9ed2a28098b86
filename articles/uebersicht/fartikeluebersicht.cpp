#include "articles/uebersicht/fartikeluebersicht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "articles/daten/dataartikel.h"
#include "articles/daten/warengruppenliste.h"
#include "articles/uebersicht/uebersichtregeln.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/launcher/formularregister.h"
#include "output/print/datareport.h"
#include "output/print/druckhistorie.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

TFArtikelUebersicht::TFArtikelUebersicht(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FArtikelUebersicht"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Artikelübersicht"));
    resize(1200, 700);
    ta_Lesen = fensterbau::transaktion(this, "ta_Lesen");
    QArtikel = benannt(new mv::db::Query(this), "QArtikel");
    QArtikel->setTransaction(ta_Lesen);
    ds_Artikel = benannt(new mv::db::DataSource(this), "ds_Artikel");
    ds_Artikel->setDataSet(QArtikel);

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(this, QStringLiteral("Artikelübersicht"),
                                      QStringLiteral("Die Artikel mit ihren Verkaufspreisen. Ziehen Sie einen Artikel "
                                                     "auf die Positionen eines Angebots, Auftrags, einer Bestellung oder "
                                                     "Rechnung, um ihn dort einzufügen."),
                                      50));
    auto* f = new QGridLayout;
    auto titel = [this, f](int r, int c, const QString& t) { f->addWidget(new QLabel(t, this), r, c); };
    edt_ArtikelNrVon = benannt(new QLineEdit(this), "edt_ArtikelNrVon");
    edt_ArtikelNrBis = benannt(new QLineEdit(this), "edt_ArtikelNrBis");
    edt_Bezeichnung = benannt(new QLineEdit(this), "edt_Bezeichnung");
    cb_Typ = benannt(new QComboBox(this), "cb_Typ");
    cb_Typ->addItem(QString(), QString());
    for (const auto& [text, wert] : {std::pair{"Kaufteil", "K"}, std::pair{"Baugruppe", "B"}, std::pair{"Einzelteil", "E"},
                                     std::pair{"Textartikel", "T"}, std::pair{"Preisartikel", "P"},
                                     std::pair{"Dienstleistung", "D"},
                                     std::pair{"Baugruppen, Einzelteile, Kaufteile", "X"}})
        cb_Typ->addItem(QString::fromUtf8(text), QLatin1String(wert));
    cb_Kunde = benannt(new QComboBox(this), "cb_Kunde");
    cb_Lieferant = benannt(new QComboBox(this), "cb_Lieferant");
    trcb_warengruppe = benannt(new QComboBox(this), "trcb_warengruppe");
    chk_Kundenpreis = benannt(new QCheckBox(QStringLiteral("Kundenpreis"), this), "chk_Kundenpreis");
    chk_NurGueltig = benannt(new QCheckBox(QStringLiteral("Nur gültige Preise"), this), "chk_NurGueltig");
    chk_PreisGroesserNull = benannt(new QCheckBox(QStringLiteral("Preis >0"), this), "chk_PreisGroesserNull");
    cb_PreiseErledigt = benannt(new QComboBox(this), "cb_PreiseErledigt");
    cb_PreiseErledigt->addItem(QStringLiteral("Keine Auswahl"), QString());
    cb_PreiseErledigt->addItem(QStringLiteral("Nein"), QStringLiteral("N"));
    cb_PreiseErledigt->addItem(QStringLiteral("Ja"), QStringLiteral("J"));
    cb_Sortierung = benannt(new QComboBox(this), "cb_Sortierung");
    cb_Sortierung->addItem(QString(), QString());
    cb_Sortierung->addItem(QStringLiteral("Artikelnummer"), QStringLiteral("A.ARTIKELNR"));
    cb_Sortierung->addItem(QStringLiteral("Artikelbezeichnung"), QStringLiteral("A.ARTIKELBEZEICHNUNG"));
    cb_Sortierung->addItem(QStringLiteral("Warengruppe"), QStringLiteral("A.GRUPPENNR"));
    cb_Sortierung->addItem(QStringLiteral("Artikeltyp"), QStringLiteral("A.TYP"));
    titel(0, 0, QStringLiteral("Artikelnummer"));
    f->addWidget(edt_ArtikelNrVon, 0, 1);
    titel(0, 2, QStringLiteral("bis"));
    f->addWidget(edt_ArtikelNrBis, 0, 3);
    titel(0, 4, QStringLiteral("Bezeichnung"));
    f->addWidget(edt_Bezeichnung, 0, 5);
    titel(0, 6, QStringLiteral("Artikeltyp"));
    f->addWidget(cb_Typ, 0, 7);
    titel(1, 0, QStringLiteral("Kunde"));
    f->addWidget(cb_Kunde, 1, 1);
    titel(1, 2, QStringLiteral("Lieferant"));
    f->addWidget(cb_Lieferant, 1, 3);
    titel(1, 4, QStringLiteral("Warengruppe"));
    f->addWidget(trcb_warengruppe, 1, 5);
    titel(1, 6, QStringLiteral("Preise erledigt"));
    f->addWidget(cb_PreiseErledigt, 1, 7);
    f->addWidget(chk_Kundenpreis, 2, 1);
    f->addWidget(chk_NurGueltig, 2, 3);
    f->addWidget(chk_PreisGroesserNull, 2, 5);
    titel(2, 6, QStringLiteral("Sortierung"));
    f->addWidget(cb_Sortierung, 2, 7);
    haupt->addLayout(f);
    auto* knoepfe = new QHBoxLayout;
    BtStarten = mv::vcl::button(this, QStringLiteral("BtStarten"), QStringLiteral("Aktualisieren"));
    BtFilterLoeschen = mv::vcl::button(this, QStringLiteral("BtFilterLoeschen"), QStringLiteral("Filter löschen"));
    btn_AllesAuswaehlen =
        mv::vcl::button(this, QStringLiteral("btn_AllesAuswaehlen"), QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben =
        mv::vcl::button(this, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    btn_Export = mv::vcl::button(this, QStringLiteral("btn_Export"), QStringLiteral("Export"));
    btn_Drucken = mv::vcl::button(this, QStringLiteral("btn_Drucken"), QStringLiteral("Drucken"),
                                  QStringLiteral("Selektierte (!) oder alle Datensätze drucken"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    knoepfe->addWidget(BtStarten);
    knoepfe->addWidget(BtFilterLoeschen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_AllesAuswaehlen);
    knoepfe->addWidget(btn_AuswahlAufheben);
    knoepfe->addWidget(btn_Export);
    knoepfe->addWidget(btn_Drucken);
    knoepfe->addWidget(btn_Schliessen);
    haupt->addLayout(knoepfe);
    lbl_Titel = benannt(new QLabel(QStringLiteral("Artikel"), this), "lbl_Titel");
    haupt->addWidget(lbl_Titel);
    grdArtikel = benannt(new mv::comp::TwowDBGrid(this), "grdArtikel");
    _Raster_Einrichten(grdArtikel, ds_Artikel,
                       {{QStringLiteral("ARTIKELNR"), QStringLiteral("Artikel-Nr. *")},
                        {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung")},
                        {QStringLiteral("TYP"), QStringLiteral("Artikeltyp")},
                        {QStringLiteral("ZUSATZARTIKELNR"), QStringLiteral("Preisartikel")},
                        {QStringLiteral("PREISBEZ"), QStringLiteral("Preisbezeichnung")},
                        {QStringLiteral("MENG_EINH"), QStringLiteral("Mengeneinheit")},
                        {QStringLiteral("SUCHNAME"), QStringLiteral("Kunde")},
                        {QStringLiteral("GRUPPENNAME"), QStringLiteral("Warengruppe")},
                        {QStringLiteral("ABMENGE"), QStringLiteral("Ab Menge")},
                        {QStringLiteral("WERTART"), QStringLiteral("Wertart")},
                        {QStringLiteral("WERT"), QStringLiteral("Preis")},
                        {QStringLiteral("GUELTIGVON"), QStringLiteral("Gültig von")},
                        {QStringLiteral("GUELTIGBIS"), QStringLiteral("Gültig bis")},
                        {QStringLiteral("NUMMER"), QStringLiteral("Nummer")}});
    // the article's record number: the key of the marked rows, not shown
    grdArtikel->Columns().ColumnByName(QStringLiteral("NUMMER"))->SetVisible(false);
    grdArtikel->MultiSelect = true;
    grdArtikel->SetOptions(grdArtikel->Options() | mv::comp::RowSelect);
    haupt->addWidget(grdArtikel, 1);

    connect(BtStarten, &QPushButton::clicked, this, &TFArtikelUebersicht::_Aktualisieren);
    connect(BtFilterLoeschen, &QPushButton::clicked, this, &TFArtikelUebersicht::Filter_Loeschen);
    connect(btn_Export, &QPushButton::clicked, this, &TFArtikelUebersicht::CSV_Export);
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Drucken(); }); });
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, &TFArtikelUebersicht::Alles_Auswaehlen);
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, &TFArtikelUebersicht::Auswahl_Aufheben);
    connect(btn_Schliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(chk_NurGueltig, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            cb_PreiseErledigt->setCurrentIndex(1);
    });
    knoepfeFreigeben();
    nachschlagenFuellen();
}

TFArtikelUebersicht::~TFArtikelUebersicht() = default;

void TFArtikelUebersicht::nachschlagenFuellen()
{
    cb_Kunde->addItem(QString(), QString());
    cb_Lieferant->addItem(QString(), 0);
    trcb_warengruppe->addItem(QString(), -1);
    try {
        datenzugriff::gebunden(ta_Lesen);
        if (!ta_Lesen->active())
            ta_Lesen->start();
        auto k = datenzugriff::abfrage(ta_Lesen, QStringLiteral("select Suchname, Plz_Ort, KundenNr from kunden order by "
                                                              "Suchname"));
        for (k->open(); !k->eof(); k->next())
            cb_Kunde->addItem(k->field(0).asString(), k->field(2).asString());
        k->close();
        auto l = datenzugriff::abfrage(ta_Lesen, QStringLiteral("select LiefNr, Suchname from Lieferst order by Suchname"));
        for (l->open(); !l->eof(); l->next())
            cb_Lieferant->addItem(l->field(1).asString(), l->field(0).asInteger());
        l->close();
        _Warengruppen_Liste_Fuellen(ta_Lesen, trcb_warengruppe);
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("TFArtikelUebersicht.FormCreate()"),
                                    QStringLiteral("Problem beim Öffnen der Nachschlagelisten."),
                                    datenzugriff::fehlerText(e), &e);
    }
}

void TFArtikelUebersicht::_Aktualisieren()
{
    TArtikelUebersichtFilter f;
    f.KundenNr = cb_Kunde->currentData().toString();
    f.LiefNr = cb_Lieferant->currentData().toInt();
    f.ArtikelNrVon = edt_ArtikelNrVon->text();
    f.ArtikelNrBis = edt_ArtikelNrBis->text();
    f.Bezeichnung = edt_Bezeichnung->text();
    f.Typ = cb_Typ->currentData().toString();
    const int gruppe = trcb_warengruppe->currentData().toInt();
    if (gruppe >= 0 && !trcb_warengruppe->currentText().isEmpty()) {
        QString liste;
        if (_dataArtikel)
            _dataArtikel->_Warengruppe_Mit_Untergruppen(gruppe, liste);
        f.Gruppenliste = liste.isEmpty() ? QString::number(gruppe) : liste;
    }
    f.PreisGroesserNull = chk_PreisGroesserNull->isChecked();
    f.Kundenpreis = chk_Kundenpreis->isChecked();
    f.NurGueltigePreise = chk_NurGueltig->isChecked();
    f.PreiseErledigt = cb_PreiseErledigt->currentData().toString();
    if (!cb_Sortierung->currentData().toString().isEmpty())
        f.Sortierung << cb_Sortierung->currentData().toString();
    grdArtikel->SelectNone();
    std::optional<mv::vcl::WaitCursor> sanduhr(std::in_place);
    try {
        QString sql;
        QVariantMap werte;
        QArtikel->close();
        if (uebersichtregeln::uebersichtSql(f, sql, werte)) {
            datenzugriff::gebunden(ta_Lesen);
            if (!ta_Lesen->active())
                ta_Lesen->start();
            QArtikel->setSql(sql);
            fensterbau::parameterSetzen(QArtikel, werte);
            QArtikel->open();
            lbl_Titel->setText(QStringLiteral("Artikel [Anzahl: %1]").arg(QArtikel->recordCount()));
        }
    } catch (const std::exception& e) {
        lbl_Titel->setText(QStringLiteral("Artikel"));
        sanduhr.reset();
        _dataGlobal->_Fehlermeldung_Query(QArtikel, QStringLiteral("TFArtikelUebersicht._Aktualisieren()"),
                                          QStringLiteral("Problem beim Ermitteln der Artikel.\r\n")
                                              + datenzugriff::fehlerText(e),
                                          &e);
    }
    sanduhr.reset();
    knoepfeFreigeben();
}

void TFArtikelUebersicht::knoepfeFreigeben()
{
    const bool zeilen = QArtikel->active() && !QArtikel->isEmpty();
    for (QPushButton* b : {btn_AllesAuswaehlen, btn_AuswahlAufheben, btn_Export, btn_Drucken})
        b->setEnabled(zeilen);
}

void TFArtikelUebersicht::Alles_Auswaehlen()
{
    if (QArtikel->active() && !QArtikel->isEmpty())
        grdArtikel->SelectAll();
}

void TFArtikelUebersicht::Auswahl_Aufheben()
{
    grdArtikel->SelectNone();
}

QStringList TFArtikelUebersicht::Markierte_Nummern() const
{
    // an article is listed once per price row: each number once
    QStringList l;
    if (!QArtikel->active())
        return l;
    const mv::comp::TwowDBGridDataLink& link = grdArtikel->DataLink();
    for (int i = 0; i < link.RecordCount(); ++i) {
        mv::comp::TwowDBGridNode n;
        if (!link.GetNodeByRecNo(i, n) || !n.Selected)
            continue;
        const QString nr = link.GetAsStringByRecNo(i, QStringLiteral("NUMMER")).trimmed();
        if (!nr.isEmpty() && !l.contains(nr))
            l << nr;
    }
    return l;
}

void TFArtikelUebersicht::Drucken()
{
    if (!QArtikel->active() || QArtikel->isEmpty())
        return;
    if (!_dataReport) {
        _Listendienst_Fehlt();
        return;
    }
    if (!RPD) {
        RPD = new TRavePrintDialog(this);
        RPD->setObjectName(QStringLiteral("RPD"));
        RPD->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                      TRaveReportSettingsObject* daten, bool&) {
            mv::vcl::WaitCursor sanduhr;
            // no mark: every row is printed (and stays marked)
            if (grdArtikel->SelectedCount() == 0)
                grdArtikel->SelectAll();
            if (m_druckId > 0)
                _dataReport->_TempDruck_Delete(m_druckId);
            m_druckId = _dataReport->_Selected_To_TempDruck(Markierte_Nummern());
            if (daten)
                daten->DruckID = m_druckId;
            projekt.setParameter(QStringLiteral("iDRUCKID"), m_druckId);
            projekt.setParameter(QStringLiteral("cKundenName"), QStringLiteral("Kunde= ") + cb_Kunde->currentText());
        };
        RPD->OnEnding = [this](TRavePrintDialog&) {
            if (m_druckId > 0 && _dataReport)
                _dataReport->_TempDruck_Delete(m_druckId);
            m_druckId = 0;
        };
        RPD->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        druckhistorieAnbinden(RPD);
    }
    RPD->SetReports(
        {QStringLiteral("// Report; Tag"), QStringLiteral("ArtikelListe;1"), QStringLiteral("ArtikelPreise;2")});
    RPD->SetHistorieDaten(QStringLiteral("TFArtikelUebersicht"), QString());
    _dataReport->_Set_PrintDialog_UserDaten(RPD);
    RPD->Print();
}

void TFArtikelUebersicht::Filter_Loeschen()
{
    edt_ArtikelNrVon->clear();
    edt_ArtikelNrBis->clear();
    edt_Bezeichnung->clear();
    cb_Typ->setCurrentIndex(0);
    cb_Kunde->setCurrentIndex(0);
    cb_Lieferant->setCurrentIndex(0);
    trcb_warengruppe->setCurrentIndex(0);
    chk_Kundenpreis->setChecked(false);
    chk_NurGueltig->setChecked(false);
    chk_PreisGroesserNull->setChecked(false);
    cb_PreiseErledigt->setCurrentIndex(0);
}

void TFArtikelUebersicht::_Kunde_Setzen(const QString& kundenNr)
{
    const int i = cb_Kunde->findData(kundenNr.trimmed());
    if (i >= 0)
        cb_Kunde->setCurrentIndex(i);
    _Aktualisieren();
}

QString TFArtikelUebersicht::Ziel_Klasse(const QString& zielGrid)
{
    if (zielGrid.toUpper() == QLatin1String("GRANGEBOTPOS"))
        return QStringLiteral("TFAngebot");
    if (zielGrid == QLatin1String("brAufpos"))
        return QStringLiteral("TFAuftrag");
    if (zielGrid == QLatin1String("brBestpos"))
        return QStringLiteral("TFBestell");
    if (zielGrid == QLatin1String("brRechpos"))
        return QStringLiteral("TFRechnung");
    return QString();
}

bool TFArtikelUebersicht::Artikel_Ablegen(const QString& zielGrid)
{
    const QString klasse = Ziel_Klasse(zielGrid);
    if (klasse.isEmpty() || !QArtikel->active() || QArtikel->isEmpty())
        return false;
    // the document forms and their position routines come with their areas
    mv::vcl::messageDlg(Noch_Nicht_Verfuegbar, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    return false;
}

void TFArtikelUebersicht::CSV_Export()
{
    if (!QArtikel->active() || QArtikel->isEmpty())
        return;
    if (_Listendienst_Da(Listendienste().Exportieren))
        Listendienste().Exportieren(QArtikel, QStringLiteral("Artikeluebersicht"));
}

void TFArtikelUebersicht::doClose(mv::vcl::CloseAction& action)
{
    QArtikel->close();
    fensterbau::abschliessen(ta_Lesen);
    TFQuorForm_MV::doClose(action);
}
