#pragma once
// TFVkArtikel ("Vorkalkulation Artikel"): one pre-calculation article per
// window. The command bar loads an article by its number (offering to
// create it, filled from the article master when that knows the number),
// creates a new one with a proposed number, copies, deletes, prints
// "VorKalkArtikel" and takes the article into the article master. The tab
// "1. Artikeldaten" holds the head, the page of the article's type (single
// part: material and its parts per format; bought part or service: purchase
// prices; assembly: the parts list) and the work plan, and the drawings and
// documents; "2. Kalkulation" the cost lines and the costing;
// "3. Verkaufspreise" the calculated price.
//
// Each list has a transaction of its own; the rules that write rows
// (operations from cost centres, parts, the workbook import, the transfer)
// are those of vkregeln.h and the pre-calculation service T_dataVorkalk.
#include <QBrush>
#include <QHash>
#include <QPen>
#include <utility>
#include <QList>
#include <QPointer>

#include "core/data/typen.h"
#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class TWarengruppenCombo;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TDokumentVorschau;
class TRavePrintDialog;
class TqvFormData;
namespace mv::comp {
class TwowDBGridColumn;
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}
namespace mv::vcl {
class DBCheckBox;
class DBEdit;
class DBComboBox;
class DBLookupComboBox;
}

class TFVkArtikel : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVkArtikel")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
    // read by the windows that open it for an article: "" when the user did
    // not want the missing pre-calculation created
    Q_PROPERTY(QString Geladene_Nummer READ Geladene_Nummer)
public:
    explicit TFVkArtikel(QWidget* owner = nullptr);
    ~TFVkArtikel() override;

    // --- commands ------------------------------------------------------------------------
    void btn_AktualisierenClick();
    void btn_VkListeClick();
    void btn_VkLoeschenClick();
    void btn_KopierenClick();
    void btn_DruckenClick();
    void BtInArtikelClick();
    Q_INVOKABLE void _VkArtikel_Neu(const QString& KundenNr);
    // a case taken over: linked to the pre-calculation article this window makes next
    Q_INVOKABLE void _Vorgang_Uebergeben(int VorgangSatznummer, const QString& BelegArt)
    {
        Vorgang = {true, VorgangSatznummer, BelegArt, QStringLiteral("-1"), -1};
    }
    Q_INVOKABLE void _Kalkulation_Oeffnen(const QString& ArtikelNr);
    void _In_Artikelstamm_Uebernehmen();

    // --- archive, side bar, scan companion (fvkartikel_archiv.cpp) ------------------------------
    // "Vorgang": the archive's cases of the article (document kind "Vorkalkulation")
    void AdvGlowBtn_VorgangClick();
    // the button shows "Vorgang (n)" and is enabled while cases exist
    void _Vorgang_Anzeigen();
    // the side bar files under VKARTIKEL.NUMMER and the article's archive group
    void _Seitenleiste_Aktualisieren();
    // the scan companion's hand-over with the article's index row
    bool _Scan_Indexdaten();
    // the index a printed article goes to the archive with
    void _DMS_Indexdaten(const QString& Format, QString& Felder, QString& Werte) const;

    // --- head ---------------------------------------------------------------------------
    bool _Artikelkopf_Anzeigen(const QString& ArtikelNr);
    bool _Artikelkopf_Speichern(bool Neu_Laden);
    bool _Stammartikel_Pruefen(const QString& ArtikelNr);
    // the article loaded last ("" when none)
    QString Geladene_Nummer() const { return m_geladen; }
    // "B", "E", "K", "D" of the head ("" when none)
    QString Typ() const;
    void _Typ_Setzen(const QString& Typ);
    // the article group picked in the head's tree (0: none), posted at once
    void _Warengruppe_Setzen(int Gruppe);

    // --- parts list -----------------------------------------------------------------------
    void _Stueckliste_Lesen(const QString& ArtikelNr);
    void _Stueckliste_Speichern(bool Neu_Laden);
    void BtStueckli_NeuClick();
    void btn_StueLi_KalkArtikelClick();
    void btn_StueLi_StammArtikelClick();
    void btn_StueLi_LoeschenClick();
    void _Stueckli_Aktualisieren();
    // "Ek-Preisliste": the purchase price definitions of the current part,
    // shown beside this window; a price taken there goes into the part's
    // MATKOSTEN when this window is activated again (_EkPreis_Uebernehmen)
    void btn_StueLi_EkPreislisteClick();
    // the price taken in the purchase price window opened from here into
    // MATKOSTEN of the part row it was opened for, then the costs read anew;
    // false when there was none
    bool _EkPreis_Uebernehmen();
    // the purchase price window opened from here took this unit price
    // (connected by name to its Preis_Gewaehlt)
    Q_SLOT void _EkPreis_Gewaehlt(double Preis);
    // the material and production costs a part row has by the current data
    // (a VK part's MK and FK lines, a master article's costs; 0 without a
    // quantity)
    std::pair<double, double> _Stueckli_Kosten_Ermitteln(const QString& UTeilKz, const QString& UTeilNr, double Menge);
    // cell colours of the parts grid: MATKOSTEN / FERTKOSTEN light red while
    // they differ from the current costs, the position yellow for a master
    // article and in light-red text for a part of unknown type
    void stuecklisteFarben(mv::comp::TwowDBGridColumn& Spalte, QBrush& Pinsel, QPen& Stift);
    // a part of the VK article / of the master, as the pickers hand it
    bool _Teil_Hinzufuegen(const QString& UteilKz, const QString& TeileNr);
    int _Kostenstellen_Artikel_Anhaengen(const QString& ArtikelNr);

    // --- work plan ----------------------------------------------------------------------------
    void _Arbeitsplan_Lesen(const QString& ArtikelNr);
    bool _Arbeitsplan_Speichern(bool Neu_Laden);
    // the operations of the picked cost centres ("+ Arbeitsgang")
    void btArbET_KostenstellenlisteClick();
    bool _Arbeitsgang_Hinzufuegen(int KostSt);
    void btArbET_loeschenClick();
    void pmi_ArbeitsplanLoeschenClick();
    void mnuExcelArbeitsplanNeuClick();
    void mnuExcelArbeitsplanZeitenClick();
    void btArbEinzelteilClick();

    // --- material and purchase prices -----------------------------------------------------------
    void btMatListClick();
    bool _Material_Setzen(int MaterialNr);
    void btMaterialbedarf_loeschenClick();
    void btAnzahl_Teile_rechnenClick();
    void _Material_Anzeigen();
    bool _Materialstamm_Speichern();
    // after a correction of the material master: format value and weight of
    // the material anew, saved, the material shown, the material price
    // taken over by the purchase-price setting and the parts per format
    // computed; false when the material could not be written
    bool _Format_Aktualisieren();
    // the material price of the head from the material master by the
    // purchase-price setting ("K" calculated, "A" current, "S" none)
    void _Materialpreis_Aktualisieren();
    // weight of one format: X and Y in mm (0 counts as 1000), Z (0 counts
    // as 1); the specific weight when above 0, else the factor
    static double _Formatgewicht_Rechnen(double X, double Y, double Z, double SpezGewicht, double Faktor);
    // the material form's rights and SYSTEM.VORKALK_MATSTAMM_EDITIERBAR
    bool Materialstamm_Editierbar() const;
    void _EkPreise_Anzeigen();
    void btn_EKPreise_NeuClick();
    void btn_EKPreise_loeschenClick();
    void _Material_EkPreise_Anzeigen();

    // --- costing ----------------------------------------------------------------------------------
    void _Kosten_Lesen();
    bool _Kosten_Speichern();
    void btn_KalkulationClick();

    // --- copies ----------------------------------------------------------------------------------
    // the VK articles copied from this one
    void _Kopien_Anzeigen();

    // --- documents ---------------------------------------------------------------------------------
    void _Grafik_Anzeigen();
    bool _Dokument_Hinzufuegen(const QString& Datei);
    void btn_del_IMGClick();
    void btn_view_IMGClick();
    // the preview of a document: pictures and drawings in the drawing
    // viewer's panel, PDF as its first page, other kinds say no view is there
    void _Zeige_Vorschau(const QString& Datei);
    void btExterne_KalkulationClick();

    // --- prices ("3. Verkaufspreise", fvkartikel_preise.cpp) -------------------------------------
    // the one-time costs, scale prices, sales prices and quotation rows of the article
    void _Staffelpreise_Anzeigen();
    void BtStaffelpreisNeuClick();
    void BtStaffelpreis_loeschenClick();
    void BtStaffelRechClick();
    void BtPreiseUebernehmenClick();
    // "Neuer Preis": a sales price typed into the grid (an article group first)
    void btnNeuerPreisClick();
    void btnLoeschenClick();
    void BtAngebotErzeugenClick();
    // the button of the price-article cell: an article from the article list
    // becomes the price article of the current sales price
    void cdZusatzArtikelNrButtonClick();
    // the price article of the current sales price (TYP "P"); the master
    // article's calculation kind goes with it
    void _Preisartikel_Setzen(const QString& ArtikelNr);

    // --- controls ---------------------------------------------------------------------------------
    mv::comp::TInfoPanel* ip_Header;
    QLineEdit* edt_suchtxt;
    QPushButton* btn_VkListe;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_ArtikelNeu;
    QPushButton* btn_Kopieren;
    QPushButton* btn_VkLoeschen;
    QPushButton* btn_Drucken;
    QPushButton* BtInArtikel;
    QPushButton* AdvGlowBtn_Vorgang;
    QPushButton* btn_Ende;
    TqvFormData* qvFormData_ESB = nullptr;
    QPointer<QObject> ESB_ExtendedSideBar;
    QWidget* pnl_Client;
    mv::vcl::DBEdit* dbArtikelbezeichnung;
    mv::vcl::DBEdit* dbAendIndex;
    mv::vcl::DBEdit* dbGewicht;
    mv::vcl::DBLookupComboBox* lcKunde;
    mv::vcl::DBLookupComboBox* LCMengenEinheit;
    // the discount group: RABATTGRUPPENR holds the group's code (RABATTGRUPPEN.RABATTGRUPPE)
    mv::vcl::DBLookupComboBox* lcRabattgruppe;
    mv::db::Query* QRabattgruppen;
    mv::vcl::DBComboBox* cbxUser;
    mv::db::Transaction* ta_Lookup;
    mv::db::Query* QKunden;
    mv::db::Query* qry_MengenEinheit;
    mv::vcl::DBEdit* cdExterneKalkulation;
    QPushButton* btExterne_Kalkulation;
    mv::vcl::DBCheckBox* CBKalkulationFertig;
    QButtonGroup* dbTyp;
    QCheckBox* cbArtikel_In_Stamm;
    QCheckBox* chbx_StammArtikelGesperrt;
    QPushButton* BtInArtikelstamm;
    QLabel* plRohgewicht1;
    QTabWidget* Pctrl_Daten;
    QTabWidget* pc_Artikel;
    QStackedWidget* aopgr_Stammdaten_Container;
    QWidget* aop_Stammdaten_KeineDaten;
    QWidget* aop_Stammdaten_Einzelteil;
    QWidget* aop_Stammdaten_Kaufteil;
    QWidget* aop_Stammdaten_Baugruppe;
    // single part
    mv::vcl::DBEdit* dbMaterialNr;
    QPushButton* btMatList;
    QPushButton* btMaterialbedarf_loeschen;
    QPushButton* btAnzahl_Teile_rechnen;
    QPushButton* btn_Materialpreis_aktualisieren;
    QWidget* ip_MaterialStammdaten;
    QPushButton* btn_Materialstamm_Speichern;
    // drawn red while the head's material price differs from the master's
    QWidget* dbMaterialpreis = nullptr;
    // current costs of the shown part rows by NUMMER, read with the parts list
    QHash<int, std::pair<double, double>> m_stueckKosten;
    mv::comp::TwowDBGrid* grdMaterial_Ek_Preise;
    // bought part
    mv::comp::TwowDBGrid* grdEkPreise;
    QPushButton* btn_EKPreise_Neu;
    QPushButton* btn_EKPreise_loeschen;
    // assembly
    mv::comp::TwowDBGrid* brStueckli1;
    QPushButton* btn_StueLi_Neu;
    QPushButton* btn_StueLi_KalkArtikel;
    QPushButton* btn_StueLi_StammArtikel;
    QPushButton* btn_StueLi_Loeschen;
    QPushButton* btn_StueLi_KostenErmitteln;
    QPushButton* btn_StueLi_EkPreisliste;
    // work plan
    mv::comp::TwowDBGrid* brArbeit1;
    QLabel* lbZeiteinheit1;
    QPushButton* btArbET_Kostenstellenliste;
    QPushButton* btArbET_loeschen;
    QPushButton* pmi_ArbeitsplanLoeschen;
    QPushButton* btArbET_Apl_aus_Artikel;
    QPushButton* mnuExcelArbeitsplanNeu;
    QPushButton* mnuExcelArbeitsplanZeiten;
    // costing and prices
    // the four cost lists of "2. Kalkulation": 0 "Einzelkosten" (FK, MK),
    // 1 "Zu- / Abschläge" (Z), 2 "Auftragskosten" (RK), 3 "Einmalige
    // Kosten" (PK, WK); each with its cost templates to add from
    struct TKostenliste {
        QStringList Arten;
        mv::db::Query* Zeilen = nullptr;
        mv::comp::TwowDBGrid* Raster = nullptr;
        QComboBox* Vorlagen = nullptr;
        QPushButton* Hinzufuegen = nullptr;
        QPushButton* Entfernen = nullptr;
    };
    TKostenliste Kostenlisten[4];
    void vorlagenLaden(TKostenliste& Liste);
    // "Hinzufügen": the template chosen in the list's box as a cost line;
    // false when none is chosen
    bool _Kosten_Hinzufuegen(int Liste);
    // "Entfernen": the current line after the question
    bool _Kosten_Entfernen(int Liste);
    // a line added, removed or its value changed: the sums into the head
    // (Herstellkosten, surcharges into the calculated price, order and
    // one-time costs) and the lists and labels read again
    void _Kosten_Neu_Rechnen();
    QPushButton* btn_Kalkulation;
    QLabel* lbl_SummeAuftragskosten;
    QLabel* lbl_SummeEinmalkosten;
    QLabel* lbl_Herstellkosten;
    QLabel* lbl_Kalkpreis;
    QLabel* dbEinzelpreis;
    QLabel* edEinmalkosten;
    QLabel* dbRuestkosten;
    QPushButton* btnNeuerPreis;
    QCheckBox* cbx_Auftragskosten;
    QCheckBox* cbx_EinmaligeKst;
    mv::vcl::DBCheckBox* cbRabattfaehig;
    mv::comp::TwowDBGrid* grdStaffelpreise;
    mv::comp::TwowDBGrid* grdVkPreise;
    QPushButton* btn_AngebotPreise_Alle;
    QPushButton* btn_AngebotPreise_Keine;
    // in-place editors of the sales prices: price article with the article
    // list button, price unit from the price units
    QWidget* cdZusatzArtikelNr;
    QLineEdit* cdZusatzArtikelNrText;
    QComboBox* LCPreisEinheit;
    // calculation kind of a sales price: "pro Auftrag" A, "einmalig" E
    QComboBox* cbBerechnungsArt;
    TWarengruppenCombo* tcWarenGruppe;
    mv::comp::TwowDBGrid* wowgrd_AngebotPos;
    QPushButton* BtStaffelpreisNeu;
    QPushButton* BtStaffelpreis_loeschen;
    QPushButton* BtStaffelRech;
    QPushButton* BtPreiseUebernehmen;
    QPushButton* btnLoeschen;
    QPushButton* BtAngebotErzeugen;
    mv::db::Transaction* ta_Preise;
    mv::db::Query* QVkArtikelpreise;
    mv::db::Query* ibVkPreise;
    mv::db::Query* qry_AngebotPos;
    // documents
    mv::comp::TwowDBGrid* dbgd_st_doc;
    mv::comp::TwowDBGrid* wowgrd_Kopien;
    QPushButton* btn_new_IMG;
    QPushButton* btn_del_IMG;
    QPushButton* btn_view_IMG;
    QWidget* pnl_doc = nullptr;
    TDokumentVorschau* pnl_Bild = nullptr;

    // --- datasets ----------------------------------------------------------------------------------
    mv::db::Transaction* ta_VkArtikel;
    mv::db::Transaction* ta_Stueckli;
    mv::db::Transaction* ta_Arbeit;
    mv::db::Transaction* ta_Kosten;
    mv::db::Transaction* ta_EkPreise;
    mv::db::Transaction* ta_Matstamm;
    mv::db::Transaction* ta_St_Dokumente;
    mv::db::Query* ibVkArtikel;
    mv::db::Query* QStueckli;
    mv::db::Query* QArbeit;
    mv::db::Query* ibEkPreise;
    mv::db::Query* ibEkPreiseMaterial;
    mv::db::Query* ibMatstamm;
    mv::db::Query* qry_St_Dokumente;
    mv::db::Query* qry_Kopien;
    mv::db::DataSource* datVkArtikel;

    // the hand-over of a document-management case
    TVorgangZielBelegData Vorgang;
    // "Min" or "Sek"
    QString Zeiteinheit;

protected:
    void FormCreate() override;
    void doActivate() override;
    bool closeQuery() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // the purchase price window opened by "Ek-Preisliste" and the part row
    // (NUMMER) it was opened for
    QPointer<QWidget> m_ekPreisliste;
    int m_ekPreisZeile = 0;
    // the unit price that window took (0: none yet)
    double m_ekPreis = 0;
    void aufbauen();
    QWidget* kopfAufbauen();
    QWidget* einzelteilAufbauen();
    QWidget* kaufteilAufbauen();
    QWidget* baugruppeAufbauen();
    QWidget* arbeitsplanAufbauen();
    QWidget* kalkulationAufbauen();
    QWidget* preiseAufbauen();
    // NUMMER of the selected rows of a grid, in grid order
    static QList<int> ausgewaehlt(mv::comp::TwowDBGrid* grid);
    QWidget* dokumenteAufbauen();
    void datenBinden();
    void typAnzeigen();
    void excelSchalten();
    void allesSpeichern();
    void leeren();
    void neuOeffnen(mv::db::Query* q, mv::db::Transaction* t, const QString& parameter, const QVariant& wert);
    void arbeitsgangRechnen();
    void kostenstelleGeaendert();
    void stuecklisteNummerGeaendert();
    QString kopfText(const char* feld) const;
    // the in-place editors of the sales prices grid
    void preiseditorenEinrichten();
    // the side bar companion and the "Vorgang" button
    void archivEinrichten();
    void preiseinheitenLaden();
    // BERECHTYP picked from its kinds, SKONTOFAEHIG ticked
    void berechnungsartEinrichten();
    // a typed or picked price article: BERECHTYP of the master article
    void preisartikelGeaendert(const QString& ArtikelNr);
    int aktuelleNummer(mv::db::Query* q) const;

    QString m_geladen;
    bool m_arbeitAktiv = true;
    bool m_laden = false;
    // the tab of Pctrl_Daten shown before the last change
    int m_reiter = 0;
    TRavePrintDialog* RPD = nullptr;
    static QList<QPointer<TFVkArtikel>>& offene();
};
