#pragma once
// The archive window "DMS" (TFDMS_DokuArchiv), embedded into the "DMS" tab
// of a business form's side pager: the document tree of the form's archive
// group, reading, editing and printing documents through check-out, the
// user's check-outs ("In Bearbeitung") and local copies, and the filing
// page that files dropped files into the chosen group.
#include <QList>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <memory>

#include "documents/archive/daten/dokview.h"
#include "platform/vcl/form.h"

class QAction;
class QLabel;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QTreeWidgetItem;
class QMenu;
class QMimeData;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTabBar;
class QTimer;
class TFPDF_Viewer;
class QTabWidget;
class QTreeView;
class QTreeWidget;

// one file of the filing page
struct TDMSAblageDatei {
    bool Selected = false;
    QString FILE_NAME, FILE_NAME_NEW, FILE_DOK_DIR_NAME;
    int DMS_DOK_TYP_NR = 1;
    QString KEYWORDS;
    bool ARCHIVIERT = false;
    QString DROP_EFFECT = QStringLiteral("MOVE");
    bool TMP_DIR = false;
    // the register's data: function, its data, the change index
    QString FUNKTION_NAME, FUNKTION_DATA, AENDERUNGSINDEX;
};

class TFDMS_DokuArchiv : public mv::vcl::Form, public TDMSArchivBeobachter {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFDMS_DokuArchiv(QWidget* owner = nullptr);
    ~TFDMS_DokuArchiv() override;

    // the host's index values for filing: key words, designations, names
    std::function<void(QString& KeyWords, QString& Bezeichner, QString& Namen)> OnGetIndexDataForDMS;
    // the host's data of a register's function for a file (target group,
    // function, class, file; the change index in and out)
    std::function<QString(int Gruppe, const QString& Funktion, int Klasse, const QString& Datei,
                          QString& Aenderungsindex)>
        OnGetFunktionData;
    // a file of a register with a function was filed (target group, function, class, file)
    std::function<void(int Gruppe, const QString& Funktion, int Klasse, const QString& Datei)> OnActionOnDokArchived;

    // the host record changed: kind, group, index column, change index, article, text, case
    Q_INVOKABLE void _Gruppe_Setzen(int GruppenTyp, int GruppenNr, bool IndexSpalte, const QString& Aenderungsindex,
                                    const QString& ArtikelNr, const QString& GruppenText, int VorgangNr);
    void _Set_Gruppen_Nr(int n);
    Q_INVOKABLE void _Aktualisieren();
    // the filing target of the focused node (group -1 and no name when none)
    void _Archivierungsziel_Ermitteln();
    void _Dokument_Lesen();
    void _Dokument_Bearbeiten();
    void _Dokument_Drucken();
    void _Versionen_Anzeigen();

    // --- commands of the tree (most act on the marked nodes) ------------------------------
    // the nodes whose check box is ticked
    int _Anzahl_Markiert() const;
    // a column's values of the marked nodes in tree order ("Nummer", "Objekt",
    // "Objekt-Typ", "NUMMER_INTERN", "DMS_GRUPPEN_NR"; any case)
    QStringList _Markierte_Werte(const QString& Spalte) const;
    // the document numbers of the marked document rows in tree order
    QList<int> _Markierte_Dokumente() const;
    void _Markierung_Aufheben();
    // ticks a node by its row number (its sub-nodes follow); false when not shown
    bool _Knoten_Markieren(int NummerIntern, bool An);
    // checks out the marked documents or else the focused one; Verb 0 none, 1 open, 2 print
    void _Dokumente_Oeffnen(bool Schreiben, int Verb);
    // the focused document's index data in the indexing dialog, changes as re-index order
    void _Indexierung_Bearbeiten();
    // Modus 1 copy, 2 move: the marked documents into the clipboard
    void _In_Zwischenablage(int Modus);
    // the clipboard's documents into the filing target (reorganisation order)
    void _Einfuegen();
    // the marked documents invalid (deleted) or valid again, after two questions
    void _Status_Setzen(bool Ungueltig);
    // marks the group documents whose extension is in the export list
    void _Zeichnungen_Markieren();
    void _Dokumente_Exportieren(const QString& Ziel, bool Bestaetigen, bool Nummerieren, bool GruppenOrdner);
    void _Export_Persoenlich();
    void _Export_Nach();
    void _Export_Zeichnungsarchiv();
    void _Zeichnungen_Exportieren();
    // the marked documents as drawings of the window's article
    void _Zeichnungen_Registrieren();
    // the group's folder in the drawing archive (empty: none)
    QString _Zeichnungsordner() const;
    void _Zeichnungsordner_Oeffnen();
    // enabling and captions of the tree menu and the export menu
    void _Menue_Aktualisieren();

    // --- registers of the filing page -----------------------------------------------------
    // the registers of the window's kind as tabs and as "Verschieben nach ..." items
    void _Register_Laden();
    // Nummer below 0: a new register; Loeschen: the register deleted after the question
    void _Register_Bearbeiten(int Nummer, bool Loeschen);
    // the register's class, function, function data and change index for a file
    void _Register_Daten(int Nummer, const QString& Pfad, QString& FunktionData, QString& Aenderungsindex,
                         QString& FunktionName, int& Klasse);
    // the register of the active tab (-1: none)
    int _Aktives_Register() const;
    // the chosen rows of the filing table get the register's data
    void _Register_Zuordnen(int Nummer);
    const TDMSZeilen& Register() const { return m_register; }
    // --- the pages "In Bearbeitung" and "Lokal ausgelagert" -------------------------------------
    // the chosen check-outs in list order
    QList<QTreeWidgetItem*> _CheckOut_Gewaehlt() const;
    void _CheckOut_Menue_Aktualisieren();
    // open (1), print (2) or explore (3) the chosen check-outs' files (their local copies when there)
    void _CheckOut_Datei_Ausfuehren(int Operation, int ShowCmd);
    // the chosen check-outs checked in from the last to the first; their local copies copied back first
    void _CheckIn(bool Verwerfen);
    // checks in keeping the changes
    void _Freigeben();
    // checks in discarding the changes, after the question
    void _Verwerfen();
    // whether to go on: the local copy copied over the checked-out file
    bool _Lokale_Kopie_Zurueckholen(const QString& Ziel, const QString& Quelle, bool Loeschen);
    // the chosen check-outs' files copied into the local folder of the local-copy page
    void _Dokumente_Auslagern();
    void _Lokales_Verzeichnis_Anzeigen(const QString& Ordner);
    void _Verzeichnis_In_Menue();
    // a file dropped onto the local-copy page: its folder shown
    void _Lokal_Abgelegt(const QString& Datei);
    void _Datei_Aufnehmen(const QString& Pfad, bool ImArbeitsverzeichnis, const QString& Effekt);
    void _Dateien_Uebernehmen(const QMimeData* Daten, bool Verschieben);
    void _Arbeitsverzeichnis_Einlesen();
    void _Dokumente_Archivieren();
    void _Dateien_Loeschen();
    // the groups the tree shows; of a changed one only its documents' rows
    // and nodes change (new ones added, gone ones removed, the rest updated),
    // the user's marks stay
    QStringList _Beobachtete_Gruppen() const override;
    void _Gruppe_Nachladen(int Gruppe, const TDMSZeilen& Dokumente) override;
    // selects the tree row of the archive document (false when not shown)
    bool _Dokument_Waehlen(int DokumentNr);
    // the focused document's archive file in the open preview (PDF files; others close it)
    void _Vorschau_Aktualisieren();
    TFPDF_Viewer* Vorschau() const { return m_vorschau; }

    int GruppenNr() const { return m_gruppe; }
    int ZielGruppe() const { return m_zielGruppe; }
    QString Arbeitsverzeichnis() const { return m_arbeit; }
    QList<TDMSBaumZeile> Baum() const { return m_baum ? m_baum->Tree : QList<TDMSBaumZeile>(); }
    QList<TDMSAblageDatei>& Ablage() { return m_ablage; }

    QLabel* lbl_Gruppe;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Lesen;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Drucken;
    QPushButton* btn_Gruppierung;
    QPushButton* btn_Versionen;
    QPushButton* btn_ScanIndexdaten;
    QPushButton* btn_Indexierung;
    QPushButton* btn_Zeichnungen_Export;
    QPushButton* btn_Zeichnungsordner;
    QTreeView* tv_Dokumente;
    QPushButton* btn_Vorschau;
    QWidget* pnl_Vorschau;
    QMenu* pm_Dokumente;
    QMenu* pm_Export;
    QAction* mi_Lesen;
    QAction* mi_Bearbeiten;
    QAction* mi_Drucken;
    QAction* mi_Reservieren_Lesen;
    QAction* mi_Reservieren_Bearbeiten;
    QAction* mi_Aktualisieren;
    QAction* mi_Gruppierung;
    QAction* mi_Versionen;
    QAction* mi_Geloeschte;
    QAction* mi_Zeichnungen_Markieren;
    QAction* mi_Markierung_Aufheben;
    QAction* mi_Kopieren;
    QAction* mi_Verschieben;
    QAction* mi_Einfuegen;
    QAction* mi_Export_Persoenlich;
    QAction* mi_Export_Nach;
    QAction* mi_Export_Zeichnungsarchiv;
    QAction* mi_Registrieren;
    QAction* mi_Ungueltig;
    QAction* mi_Gueltig;
    QTabWidget* pc_Seiten;
    QLabel* lbl_Ziel;
    QTreeWidget* tv_Ablage;
    QLabel* lbl_RegisterInfo;
    QTabBar* tb_Register;
    QMenu* pm_Register;
    QMenu* pm_Ablage;
    QMenu* mi_Verschieben_Nach;
    QAction* mi_Ablage_Oeffnen;
    // "Indexierung": the key words of the current file
    QGroupBox* gb_Indexierung;
    QPlainTextEdit* mem_KeyWords = nullptr;
    QPushButton* btn_Archivieren;
    QPushButton* btn_Importieren;
    QPushButton* btn_Einlesen;
    QPushButton* btn_Loeschen;
    QTreeWidget* lv_CheckOut = nullptr;
    QPushButton* btn_Freigeben;
    QPushButton* btn_Verwerfen;
    QMenu* pm_CheckOut;
    QAction* mi_CO_VersionInfo;
    QAction* mi_CO_Oeffnen;
    QAction* mi_CO_Drucken;
    QAction* mi_CO_Freigeben;
    QAction* mi_CO_Verwerfen;
    QAction* mi_CO_Verzeichnis;
    QAction* mi_CO_Auslagern;
    QAction* mi_CO_LokalAnzeigen;
    QAction* mi_CO_LokalExplorer;
    QWidget* pnl_Lokal;
    QLabel* lbl_LokalOrdner;
    QLineEdit* edt_LokalOrdner;
    QToolButton* btn_Ansicht_Aktualisieren;
    QMenu* pm_Verzeichnisse;
    QList<QAction*> mi_Verzeichnisse;
    QTreeWidget* lv_Lokal = nullptr;
    QMenu* pm_Lokal = nullptr;
    QAction* mi_Lokal_Oeffnen;
    QAction* mi_Lokal_Verzeichnis;

protected:
    void doClose(mv::vcl::CloseAction& action) override;
    // what the archive's background paths could not do is shown once the
    // window is shown or active again
    void doShow() override;
    void doActivate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // the archive's kept failure (_Stoerung_Abholen) shown
    void stoerungZeigen();
    // the tree row's internal number in the first column
    static constexpr int RolleIntern = Qt::UserRole + 1;

    // the items of a tree row in the column order, and a row's look
    QList<QStandardItem*> zeilenElemente(const TDMSBaumZeile& z);
    void zeileDarstellen(const QList<QStandardItem*>& Spalten, const TDMSBaumZeile& z);
    // the node of a row (null when not shown) and the items of its line
    QStandardItem* knoten(int NummerIntern) const;
    QList<QStandardItem*> knotenZeile(QStandardItem* Knoten) const;
    const TDMSBaumZeile* aktuelleZeile() const;
    int aktuellesDokument() const;
    const TDMSBaumZeile* zeile(int NummerIntern) const;
    // the marked rows in tree order
    QList<const TDMSBaumZeile*> markierteZeilen() const;
    void befehleAnlegen();
    void registerAnlegen();
    void registerInfoZeigen();
    void zeichnungsknopfAktualisieren();
    int gewaehlterCheckOut() const;
    void ablageZeigen();
    void checkOutSeitenAnlegen(QWidget* Bearbeitung);
    void ablageSeiteErgaenzen();
    void ablageZeileErgaenzen(QTreeWidgetItem* Item, int Index);
    bool checkOutEreignis(QObject* o, QEvent* e);
    void arbeitsverzeichnisEntfernen();

    QStandardItemModel* m_modell;
    std::unique_ptr<TDMS_DokView_Basic> m_baum;
    int m_gruppe = -1;
    int m_vorgang = -1;
    int m_gruppenTyp = 0;
    QString m_gruppenText;
    bool m_nachKlassen = false;
    bool m_mitGeloeschten = false;
    bool m_indexSpalte = false;
    QString m_aenderungsindex;
    bool m_menueFaellig = false;
    // a row's look is being set: no mark of the user's
    bool m_darstellen = false;
    TFPDF_Viewer* m_vorschau = nullptr;
    QTimer* m_vorschauTimer;
    QString m_artikel;
    QString m_arbeit;
    int m_zielGruppe = -1;
    QString m_zielName;
    QList<TDMSAblageDatei> m_ablage;
    TDMSZeilen m_register;
    bool m_registerGeladen = false;
    QPoint m_coZiehStart;
    QStringList m_klassen;
    bool m_klassenGelesen = false;
};

// Embeds the archive window into the host's panel (a second call for the
// same host removes it again); Fenster: the window, null after removing.
// The first load already shows the host's record as it is: its index
// column flag, change index and article number.
void _DokuArchiv_Einbetten(QWidget* Host, QWidget* Panel, TFDMS_DokuArchiv*& Fenster, int GruppenTyp, int GruppenNr,
                           int VorgangNr, const QString& GruppenText,
                           std::function<void(QString&, QString&, QString&)> OnGetIndexDataForDMS,
                           bool IndexSpalte = false, const QString& Aenderungsindex = QString(),
                           const QString& ArtikelNr = QString());
