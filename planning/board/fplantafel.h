#pragma once
// TFPlantafel: the planning board. The planned operations of all work
// centres as bars on the Gantt chart, grouped by work centre; in edit mode
// also the list of operations not planned yet and the actions that put them
// on the chart, shift, date, mark, release and remove bars, and the saving
// of starts, work centres and planned flags. The board holds no database
// components: everything goes through the events of TIPlantafel_MV (the
// import and export modules fire them). In view mode a timer refreshes the
// actual times and states.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <memory>

#include "platform/db/memorydataset.h"
#include "platform/vcl/form.h"
#include "planning/board/plantafelknoten.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTableView;
class TPlantafelListe;
class QTimer;
class T_dataMVExport;
class T_dataMVImport;
class T_dataPlantafel;
class TVcGantt;
class TGanttKnoten;

class TFPlantafel : public mv::vcl::Form {
    Q_OBJECT
public:
    TFPlantafel(QWidget* owner, bool Administrator, const QString& Anwender, bool Bearbeitungsmodus);
    ~TFPlantafel() override;

    bool Bearbeitungsmodus() const { return m_bearbeiten; }

    // --- state ---------------------------------------------------------------
    bool AenderungenOffen = false;
    bool ErsterAufbau = true;
    QDateTime Projektstart, Projektende;
    TGanttKnoten* AktuellerKnoten = nullptr;
    QList<TGanttKnoten*> MarkierteKnoten;
    int AuftragHervorheben = 0;
    bool KopfklickSortiert = false;
    int KleinsteKostResNr = 2147483647;

    mv::db::MemoryDataSet MemTbl_AGGeplant;
    mv::db::MemoryDataSet MemTbl_Plandaten;
    mv::db::MemoryDataSet MemTbl_BDE;
    mv::db::MemoryDataSet MemTbl_AGBegonnen;

    // --- routines ---------------------------------------------------------------
    // the full load; false when the question before it was cancelled
    bool _Plantafel_Aufbauen(bool Fragen);
    void _Plantafel_Aktualisieren();
    TGanttKnoten* _Knoten_Erzeugen(int KnotenNr, const QDateTime& Start);
    void _Knoten_Aktualisieren();
    // true when everything was written
    bool _Plandaten_Sichern();
    void _Modus_Anzeigen();
    void _Knoten_Freigeben();
    // takes the current unplanned operation onto the chart
    void _Einplanen(bool Eingeplant, bool Scrollen, const QDateTime& Start);
    void _Relativ_Einplanen(PlantafelBezug Bezug);
    void _Verschieben(TGanttKnoten* K, int Minuten);
    void _Eingeplant_Setzen(TGanttKnoten* K, bool Eingeplant);
    void _Entfernen(TGanttKnoten* K);
    // the bar's row in MemTbl_AGGeplant made current; false without one
    bool Zeile_Von(const TGanttKnoten* K);
    TGanttKnoten* Knoten_Von(int KostResNr) const;
    // makes the unplanned operation current (in the list as well)
    bool Ungeplant_Waehlen(int KostResNr);
    void Planungszeitraum_Setzen();
    void Datum_Anzeigen(const QDateTime& Datum);
    void Zoom_Setzen(int Prozent);
    void Zeitlinie_Intervall(const QString& Text);
    void Auftrag_Suchen();
    void Auftrag_Filtern();
    void Fertigungsauftrag_Aufrufen();
    void Alles_Aktualisieren();
    void Sichern_Klick();
    void Beenden_Klick();
    void Detaildialog(TGanttKnoten* K);
    void Einplanoptionen();
    void Gemeinsamer_Start();
    void Freigabe(bool Freigeben);
    void Alle_Markierten_Entfernen();
    void Markierten_Entfernen();
    void Alle_Markierten_Einplanen(bool Eingeplant);
    void Systemeinstellungen();
    // the unplanned list drawn anew from its table
    void Liste_Zeigen();
    // MemTbl_AGGeplant and MemTbl_Plandaten: the operation fields and the
    // board's own
    static void Tabelle_Anlegen(mv::db::MemoryDataSet& T);
    // the time-scale choices: display name, tab, name
    QStringList Zeitskalen_Auswahl() const;

    // --- controls -------------------------------------------------------------
    TVcGantt* vcg_Plantafel = nullptr;
    QTableView* dbg_ArbeitsgaengeNV = nullptr;
    QTableView* wwDBGrid1 = nullptr;
    TPlantafelListe* m_listeNV = nullptr;
    TPlantafelListe* m_listeGeplant = nullptr;
    // the fields of the bars' table
    std::unique_ptr<TPlantafelZeile> m_zeileGeplant;
    QGroupBox* ip_Arbeitsgaenge = nullptr;
    QWidget* pnl_Listen = nullptr;
    QList<QLabel*> sbr_Panels;
    QProgressBar* pb_Fortschritt = nullptr;
    QTimer* tmr_GetDaten = nullptr;
    QTimer* tmr_Set_StichtagLinie = nullptr;
    QList<QWidget*> m_aktionsPanels;
    QPushButton *btn_AGEinplanOptionen = nullptr, *btn_AGUebernehmenVorMarkiertenAG = nullptr,
                *btn_AGUebernehmenNachMarkiertenAG = nullptr, *btn_AGGleicherStartMarkierterAG = nullptr,
                *btn_AGGleichesEndeMarkierterAG = nullptr, *btn_AGStartFertigenMarkierterAGEndeFertigen = nullptr,
                *btn_AGStartRuestenMarkierterAGStartFertigen = nullptr, *btn_AGStartPufferFrueher = nullptr,
                *btn_AGStartPufferSpaeter = nullptr, *btn_SetTerminAGs = nullptr,
                *btn_AlleMarkiertenAGEinplanen = nullptr, *btn_AlleMarkiertenAGAusplanen = nullptr,
                *btn_FreigabePlanung = nullptr, *btn_FreigabePlanungAufheben = nullptr,
                *btn_MarkiertenAGEntfernen = nullptr, *btn_AlleMarkiertenAGEntfernen = nullptr,
                *btn_SetPlanungZeitraum = nullptr, *btn_OptimizePlanungZeitraum = nullptr,
                *btn_ScrollToToday = nullptr, *btn_ScrollToDate = nullptr,
                *btn_HistogrammKostBelegGesamtEinpassen = nullptr, *btn_SetZeitlinieAktualisierung = nullptr,
                *btn_SucheAuftragNr = nullptr, *btn_FilterAuftragAktualisieren = nullptr,
                *btn_AllesAktualisieren = nullptr, *btn_Aktualisieren = nullptr, *btn_SystemEinstellung = nullptr,
                *btn_PlandatenSichern = nullptr, *btn_PlantafelBeenden = nullptr;
    QCheckBox *chbx_AGEingeplantSetzen = nullptr, *chbx_EinplanTerminAGZoomen = nullptr,
              *chbx_RuestzeitEinblenden = nullptr, *chbx_FertZeitEinblenden = nullptr,
              *chbx_FertigEinblenden = nullptr, *chbx_ToottipsAnzeigen = nullptr,
              *chbx_HistogrammKostBelegGesamtAnzeigen = nullptr, *chbx_SucheAGPlantafel = nullptr,
              *chbx_SucheNVAG = nullptr;
    QDateTimeEdit *dtp_ProjektStart = nullptr, *dtp_ProjektEnde = nullptr, *dtp_DatumAnzeige = nullptr;
    QComboBox* cbx_ZeitSkala = nullptr;
    QSpinBox* spe_ZoomFaktor = nullptr;
    QLineEdit *edt_ZeitlinieIntervall = nullptr, *edt_SucheAuftragNr = nullptr, *edt_FilterAuftragNr = nullptr,
              *edt_FilterAuftragPos = nullptr;
    QRadioButton *rbn_HeaderClick_Sprung = nullptr, *rbn_HeaderClick_Sortierung = nullptr,
                 *rbn_SortAscending = nullptr, *rbn_SortDescending = nullptr;

protected:
    void doShow() override;
    bool closeQuery() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    // an operation pulled with the mouse from the list of those not planned
    // onto the chart (edit mode) is planned where it is released
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    QWidget* aktionenBauen();
    QWidget* anzeigeBauen();
    void chartEreignisse();
    void chartEreignisseAktionen();
    void kalenderEinrichten();
    void farbtabellenSetzen();
    void histogrammEinrichten();
    void histogrammZeigen();
    // the record number of every operation of the table
    static QHash<int, int> nummernIndex(mv::db::MemoryDataSet& T);
    void istwerteZuruecksetzen(mv::db::MemoryDataSet& T);
    void summenAddieren();
    void laufzeitenAddieren();
    // The running times read anew into MemTbl_AGBegonnen, the booked sums
    // into MemTbl_BDE (true when there are any), the states of both
    // operation tables: what fails is shown under the routine's label, and
    // the board goes on with what it has.
    void laufzeitenHolen(const QString& Routine);
    bool buchungenHolen(const QString& Routine);
    void statiHolen(const QString& Routine);
    void chartBauen();
    void status(const QString& Text, bool Fortschritt = false);
    void markierungGeaendert();
    void listeAuswahlGeaendert();
    void periodeFolgen();
    void kopieren(mv::db::MemoryDataSet& Quelle, mv::db::MemoryDataSet& Ziel);
    void spaltentitel();

    bool m_administrator;
    QString m_anwender;
    bool m_bearbeiten;
    T_dataPlantafel* m_einstellungen = nullptr;
    std::unique_ptr<T_dataMVImport> m_import;
    std::unique_ptr<T_dataMVExport> m_export;
    QStringList m_titel;  // column titles of the unplanned list
    QStringList m_spalten;
    QStringList m_vorZiehen;  // the fields of the bar last clicked
    bool m_listeFuellen = false;
    // the operation pulled from the list, while the button is held
    struct {
        int Nummer = 0;
        QPoint Druck;
        bool Aktiv = false;
    } m_ziehen;
    bool m_geschlossen = false;
};
