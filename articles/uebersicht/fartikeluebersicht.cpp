/*
 * Builds the article list window on top of the general list window: filter fields, columns and
 * buttons are added in the constructor, and the lookup lists are filled from the database.
 * Abfrage_Bilden() turns the filter fields into a statement with its values, and Geladen() brings
 * title and buttons into line with the result. Marking, printing and exporting work on the loaded
 * rows; marked rows reach the report through a temporary print set whose number is kept in
 * m_druckId.
 */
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
#include "articles/uebersicht/artikelziehen.h"
#include "articles/uebersicht/uebersichtregeln.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/listendienste.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/launcher/formularregister.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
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
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

TFArtikelUebersicht::TFArtikelUebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFArtikelUebersicht"), QStringLiteral("Artikelübersicht"),
                     QStringLiteral("Die Artikel mit ihren Verkaufspreisen. Ziehen Sie einen Artikel auf die Positionen "
                                    "eines Angebots, Auftrags, einer Bestellung oder Rechnung, um ihn dort einzufügen."));
    // the window's names as rights and layouts know them
    setObjectName(QStringLiteral("FArtikelUebersicht"));
    resize(1200, 700);
    // From here on ta_Lesen, QArtikel, ds_Artikel, grdArtikel and BtStarten are second names for
    // the list window's own objects, not new ones. Renaming the objects changes what a lookup by
    // object name finds.
    ta_Lesen = ta_Liste;
    ta_Lesen->setObjectName(QStringLiteral("ta_Lesen"));
    QArtikel = qry_Liste;
    QArtikel->setObjectName(QStringLiteral("QArtikel"));
    ds_Artikel = ds_Liste;
    ds_Artikel->setObjectName(QStringLiteral("ds_Artikel"));
    grdArtikel = grd_Liste;
    grdArtikel->setObjectName(QStringLiteral("grdArtikel"));
    artikelziehen::einrichten(grdArtikel, QArtikel);
    BtStarten = btn_Aktualisieren;
    BtStarten->setObjectName(QStringLiteral("BtStarten"));
    // the list's own print with its marks and report parameters stands in
    // the kit's place
    TFListenfenster::btn_Drucken->setObjectName(QStringLiteral("btn_DruckenListe"));

    auto* filterfeld = benannt(new QWidget(this), "pnl_Artikelfilter");
    auto* f = new QGridLayout(filterfeld);
    f->setContentsMargins(0, 0, 0, 0);
    auto titel = [this, f](int r, int c, const QString& t) { f->addWidget(new QLabel(t, this), r, c); };
    edt_ArtikelNrVon = benannt(new QLineEdit(this), "edt_ArtikelNrVon");
    edt_ArtikelNrBis = benannt(new QLineEdit(this), "edt_ArtikelNrBis");
    edt_Bezeichnung = benannt(new QLineEdit(this), "edt_Bezeichnung");
    cb_Typ = benannt(new QComboBox(this), "cb_Typ");
    // The empty entry has to stay at index 0, since Filter_Loeschen() selects index 0 to take the
    // filter away.
    cb_Typ->addItem(QString(), QString());
    // The letter is the entry's data and goes into the filter unchanged; X covers the three types
    // B, E and K in one choice.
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
    // The order matters: "Nein" must stay at index 1, which the handler of chk_NurGueltig selects
    // by number.
    cb_PreiseErledigt->addItem(QStringLiteral("Keine Auswahl"), QString());
    cb_PreiseErledigt->addItem(QStringLiteral("Nein"), QStringLiteral("N"));
    cb_PreiseErledigt->addItem(QStringLiteral("Ja"), QStringLiteral("J"));
    cb_Sortierung = benannt(new QComboBox(this), "cb_Sortierung");
    // The data goes into the filter's sort list as it stands; with the empty entry that list
    // remains empty.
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
    Filterfeld(QString(), filterfeld);
    BtFilterLoeschen = fensterbau::knopf(pnl_Filter, "BtFilterLoeschen", QStringLiteral("Filter löschen"));
    btn_AllesAuswaehlen = fensterbau::knopf(ip_Fuss, "btn_AllesAuswaehlen", QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = fensterbau::knopf(ip_Fuss, "btn_AuswahlAufheben", QStringLiteral("Auswahl aufheben"));
    btn_Export = fensterbau::knopf(ip_Fuss, "btn_Export", QStringLiteral("Export"));
    btn_Drucken = fensterbau::knopf(ip_Fuss, "btn_Drucken", QStringLiteral("Drucken"),
                                    QStringLiteral("Selektierte (!) oder alle Datensätze drucken"));
    // Each insertion takes the place of "Schließen" and pushes it one further. If that button is
    // at 3, the four new ones land at 3, 4, 5 and 6 in the order of the loop, and it ends up at 7.
    int platz = Knopfleiste()->indexOf(btn_Schliessen);
    for (QPushButton* b : {btn_AllesAuswaehlen, btn_AuswahlAufheben, btn_Export, btn_Drucken})
        Knopfleiste()->insertWidget(platz++, b);
    lbl_Titel = benannt(new QLabel(QStringLiteral("Artikel"), this), "lbl_Titel");
    Filterzeile_Neu()->addWidget(lbl_Titel);
    const QList<QPair<const char*, const char*>> spalten{
        {"ARTIKELNR", "Artikel-Nr. *"}, {"ARTIKELBEZ", "Artikelbezeichnung"}, {"TYP", "Artikeltyp"},
        {"ZUSATZARTIKELNR", "Preisartikel"}, {"PREISBEZ", "Preisbezeichnung"}, {"MENG_EINH", "Mengeneinheit"},
        {"SUCHNAME", "Kunde"}, {"GRUPPENNAME", "Warengruppe"}, {"ABMENGE", "Ab Menge"}, {"WERTART", "Wertart"},
        {"WERT", "Preis"}, {"GUELTIGVON", "Gültig von"}, {"GUELTIGBIS", "Gültig bis"}, {"NUMMER", "Nummer"}};
    // The headings contain umlauts and are therefore read as UTF-8; the field names are plain
    // ASCII.
    for (const auto& sp : spalten)
        Spalte(QString::fromLatin1(sp.first), QString::fromUtf8(sp.second));
    // the article's record number: the key of the marked rows, not shown
    grdArtikel->Columns().ColumnByName(QStringLiteral("NUMMER"))->SetVisible(false);

    connect(BtFilterLoeschen, &QPushButton::clicked, this, &TFArtikelUebersicht::Filter_Loeschen);
    connect(btn_Export, &QPushButton::clicked, this, &TFArtikelUebersicht::CSV_Export);
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Drucken(); }); });
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, &TFArtikelUebersicht::Alles_Auswaehlen);
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, &TFArtikelUebersicht::Auswahl_Aufheben);
    // Switching the box on presets "Nein"; switching it off leaves the choice alone, and the user
    // can still change it afterwards.
    connect(chk_NurGueltig, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            cb_PreiseErledigt->setCurrentIndex(1);
    });
    // Comes last because it adds entries to the combo boxes made above.
    nachschlagenFuellen();
}

TFArtikelUebersicht::~TFArtikelUebersicht() = default;

void TFArtikelUebersicht::FormCreate()
{
    TFListenfenster::FormCreate();
    // "Filter löschen" follows "Aktualisieren"
    Filterleiste()->insertWidget(Filterleiste()->indexOf(BtStarten) + 1, BtFilterLoeschen);
    // As long as QArtikel is not open or has no rows, this keeps the four row buttons disabled;
    // Geladen() decides anew after a load.
    knoepfeFreigeben();
}

// Fills the combo boxes for customer, supplier and product group. The "no choice" entries are
// added ahead of the try block, so each box has its index 0 even when the database fails. Their
// data, an empty string, 0 and -1, is what Abfrage_Bilden() reads as the unset filter.
void TFArtikelUebersicht::nachschlagenFuellen()
{
    cb_Kunde->addItem(QString(), QString());
    cb_Lieferant->addItem(QString(), 0);
    trcb_warengruppe->addItem(QString(), -1);
    try {
        datenzugriff::gebunden(ta_Lesen);
        // A transaction that is already running is used as it is. It is not ended here, so it
        // stays open after the lists are filled.
        if (!ta_Lesen->active())
            ta_Lesen->start();
        auto k = datenzugriff::abfrage(ta_Lesen, QStringLiteral("select Suchname, Plz_Ort, KundenNr from kunden order by "
                                                              "Suchname"));
        // The name is shown and field 2, the KundenNr, is kept as data. The supplier query below
        // has its columns the other way round: field 0 is the number and field 1 the name.
        for (k->open(); !k->eof(); k->next())
            cb_Kunde->addItem(k->field(0).asString(), k->field(2).asString());
        k->close();
        auto l = datenzugriff::abfrage(ta_Lesen, QStringLiteral("select LiefNr, Suchname from Lieferst order by Suchname"));
        for (l->open(); !l->eof(); l->next())
            cb_Lieferant->addItem(l->field(1).asString(), l->field(0).asInteger());
        l->close();
        _Warengruppen_Liste_Fuellen(ta_Lesen, trcb_warengruppe);
    } catch (const std::exception& e) {
        // The error is reported and not passed on, so the constructor completes. Entries read up
        // to then remain: if the supplier query fails, the customers are there but the product
        // groups are not.
        _Fehlermeldung(QStringLiteral("TFArtikelUebersicht.FormCreate()"),
                                    QStringLiteral("Problem beim Öffnen der Nachschlagelisten."),
                                    datenzugriff::fehlerText(e), &e);
    }
}

void TFArtikelUebersicht::_Aktualisieren()
{
    // Old marks are dropped before the reload, so that a later print does not start from a
    // selection made in the previous result.
    grdArtikel->SelectNone();
    Aktualisieren();
}

// Collects the filter fields and has uebersichtSql() write the statement into Sql and its values
// into Werte. The result is false when the product group's subgroups could not be determined; Sql
// and Werte are then left as they came in.
bool TFArtikelUebersicht::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    TArtikelUebersichtFilter f;
    f.KundenNr = cb_Kunde->currentData().toString();
    f.LiefNr = cb_Lieferant->currentData().toInt();
    f.ArtikelNrVon = edt_ArtikelNrVon->text();
    f.ArtikelNrBis = edt_ArtikelNrBis->text();
    f.Bezeichnung = edt_Bezeichnung->text();
    f.Typ = cb_Typ->currentData().toString();
    const int gruppe = trcb_warengruppe->currentData().toInt();
    // The "no choice" entry has -1 and drops out by its number. The text is tested as well because
    // toInt() gives 0 when the box has no current entry at all, and 0 would pass as a group.
    if (gruppe >= 0 && !trcb_warengruppe->currentText().isEmpty()) {
        QString liste;
        // The chosen group is widened to its subgroups. If _dataArtikel is not set, the call is
        // skipped and liste stays empty, so the filter falls back to the group alone: group 12
        // gives "12".
        if (_dataArtikel && !_Ergebnis_Zeigen(_dataArtikel->_Warengruppe_Mit_Untergruppen(gruppe, liste), QStringLiteral("T_dataBasisdaten._Gruppenbaum()")))
            return false;
        f.Gruppenliste = liste.isEmpty() ? QString::number(gruppe) : liste;
    }
    f.PreisGroesserNull = chk_PreisGroesserNull->isChecked();
    f.Kundenpreis = chk_Kundenpreis->isChecked();
    f.NurGueltigePreise = chk_NurGueltig->isChecked();
    f.PreiseErledigt = cb_PreiseErledigt->currentData().toString();
    if (!cb_Sortierung->currentData().toString().isEmpty())
        f.Sortierung << cb_Sortierung->currentData().toString();
    return uebersichtregeln::uebersichtSql(f, Sql, Werte);
}

// The number in the title counts rows, not articles: an article with three prices in the result
// adds three.
void TFArtikelUebersicht::Geladen()
{
    lbl_Titel->setText(QArtikel->active() ? QStringLiteral("Artikel [Anzahl: %1]").arg(QArtikel->recordCount())
                                          : QStringLiteral("Artikel"));
    knoepfeFreigeben();
}

// The four buttons depend on the same condition, an open result with at least one row. It is
// worked out from QArtikel at each call, so it has to be called again whenever the result changes.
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

// Gives the record numbers of the marked rows in list order; the list is empty if nothing is
// marked or the query is closed. Rows marked with NUMMER 7, 7 and 9 give "7" and "9". The number
// comes from the hidden column NUMMER.
QStringList TFArtikelUebersicht::Markierte_Nummern() const
{
    // an article is listed once per price row: each number once
    QStringList l;
    if (!QArtikel->active())
        return l;
    const mv::comp::TwowDBGridDataLink& link = grdArtikel->DataLink();
    // Goes through the rows by record number over the grid's data link, without calling next() on
    // QArtikel.
    for (int i = 0; i < link.RecordCount(); ++i) {
        mv::comp::TwowDBGridNode n;
        // The order of the test matters: n is filled by GetNodeByRecNo(), so its mark counts after
        // that call has succeeded.
        if (!link.GetNodeByRecNo(i, n) || !n.Selected)
            continue;
        const QString nr = link.GetAsStringByRecNo(i, QStringLiteral("NUMMER")).trimmed();
        if (!nr.isEmpty() && !l.contains(nr))
            l << nr;
    }
    return l;
}

// Prints the marked articles, or all of them, through the print dialog. The dialog is made at the
// first call and kept; its callbacks run later, from within the dialog, and read marks, customer
// and m_druckId as they are at that moment.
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
            // Preparing can happen more than once before the dialog ends. The previous print set
            // is deleted first, since m_druckId has room for one number and the older set could no
            // longer be found.
            if (m_druckId > 0)
                _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
            // The marked numbers are stored as a new print set; its number goes to the report as
            // iDRUCKID and, where there is a settings object, into DruckID as well.
            m_druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(Markierte_Nummern()));
            if (daten)
                daten->DruckID = m_druckId;
            projekt.setParameter(QStringLiteral("iDRUCKID"), m_druckId);
            projekt.setParameter(QStringLiteral("cKundenName"), QStringLiteral("Kunde= ") + cb_Kunde->currentText());
        };
        RPD->OnEnding = [this](TRavePrintDialog&) {
            // _dataReport is tested again because this runs after Drucken() made its own check.
            if (m_druckId > 0 && _dataReport)
                _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
            // Back to 0, so that the next preparation does not try to delete a set that is already
            // gone.
            m_druckId = 0;
        };
        RPD->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        druckhistorieAnbinden(RPD);
    }
    // Reports, history key and user data are set at each call, also when the dialog exists from an
    // earlier print.
    RPD->SetReports(
        {QStringLiteral("// Report; Tag"), QStringLiteral("ArtikelListe;1"), QStringLiteral("ArtikelPreise;2")});
    RPD->SetHistorieDaten(QStringLiteral("TFArtikelUebersicht"), QString());
    _dataReport->_Set_PrintDialog_UserDaten(RPD);
    RPD->Print();
}

// Puts the filter fields back to their first entries, empty or unchecked. The sort order in
// cb_Sortierung is kept, and the list is not reloaded here, so the rows shown still belong to the
// old filter until the next refresh.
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
    // A number that is not in the list leaves the customer filter as it was; the list is reloaded
    // in both cases.
    if (i >= 0)
        cb_Kunde->setCurrentIndex(i);
    _Aktualisieren();
}

void TFArtikelUebersicht::CSV_Export()
{
    if (!QArtikel->active() || QArtikel->isEmpty())
        return;
    // The service is tested before it is called, as it is one that can be absent. It gets QArtikel
    // itself and no marks, unlike the print, which goes by the marked rows.
    if (_Listendienst_Da(Listendienste().Exportieren))
        Listendienste().Exportieren(QArtikel, QStringLiteral("Artikeluebersicht"));
}
