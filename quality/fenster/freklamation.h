#pragma once
// TFReklamation ("Reklamationsdaten erfassen / ändern"): the complaint of one
// complaint order position: the original order position it was taken
// from, the reason, the five texts, the Word complaint report and the
// quality report of the position. The caller sets AuftragNr/AuftragPos (or
// hands them as the window's key: order, position); the original
// comes from the stored record, else from the caller, else from the
// position's link to its original.
//
// "Speichern" saves (a reason is needed), copies the data to the marked
// other positions of the complaint order on the user's yes and closes;
// "Drucken" saves and prints the statement "ReklaStellungnahme". The
// report button creates or opens the position's quality report (the
// complaint is saved first) and closes the window. Report files are kept
// in the complaint folder (Haupt.ini ReklamationPfad).
//
// The window reads and writes its complaint through the complaint module on
// the record base, keyed by order and position ("26100/2"); a complaint
// another window saved is read in while this one holds no edits.
#include "core/forms/satzfenster.h"
#include "quality/daten/datareklamation.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDruckknopf;
class TKnopfzeile;

class TFReklamation : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFReklamation")
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AuftragPos MEMBER AuftragPos)
    Q_PROPERTY(int OriginalAuftragNr MEMBER OriginalAuftragNr)
    Q_PROPERTY(int OriginalAuftragPos MEMBER OriginalAuftragPos)
public:
    Q_INVOKABLE explicit TFReklamation(QWidget* owner = nullptr);
    ~TFReklamation() override;

    int AuftragNr = -1;
    int AuftragPos = -1;
    int OriginalAuftragNr = -1;
    int OriginalAuftragPos = -1;
    // 1 a record exists, 0 a new one is to be inserted, 2 not loaded
    int Modus = 2;
    int ReklamationNummer = -1;
    QString Berichtsdatei;
    int QSMeldungNummer = -1;

    // reads the record, the other positions and the quality report (on the first show)
    void Laden();
    // saves by mode; false when nothing was saved (the reason told)
    bool _Reklamationsdaten_Speichern();
    void Speichern();
    void Drucken();
    // the quality report button: open the one report, the overview of
    // several, or create one
    void QSMeldung();
    void QSMeldung_Erstellen();

    // the Word complaint report
    void Bericht_Oeffnen();
    void Bericht_Erstellen();
    void Bericht_Zuweisen();
    void Bericht_Loeschen();
    void Vorlage_Bearbeiten();

    QLineEdit* ed_OriginalAuftragNr;
    QLineEdit* ed_OriginalAuftragPos;
    QLineEdit* ed_Datum;
    QLineEdit* ed_Anwender;
    QComboBox* dbc_Reklamationsgrund;
    QToolButton* btn_QSMeldung;
    QMenu* pm_QSMeldung;
    QAction* mi_QSBerichtErstellen;
    QPlainTextEdit* mem_Problem;
    QPlainTextEdit* mem_Ursache;
    QPlainTextEdit* mem_Sofortmassnahmen;
    QPlainTextEdit* mem_LangfristigeMassnahmen;
    QPlainTextEdit* mem_Massnahmen;
    QGroupBox* pnl_Uebernahme;
    QTableWidget* grd_Aufpos;
    // btn_Speichern and btn_Abbrechen: the record base's names, buttons of
    // the window's row
    QPushButton* btn_Drucken;
    QMenu* pm_Reklamationsbericht;
    QAction* mi_BerichtOeffnen;
    QAction* mi_BerichtNeu;
    QAction* mi_BerichtZuweisen;
    QAction* mi_BerichtLoeschen;
    QAction* mi_VorlageBearbeiten;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    // closing and "Abbrechen" drop the edits without a question
    bool closeQuery() override;
    bool Kopf_Laden(const QString& Schluessel) override;
    bool Kopf_Speichern() override;
    bool Kopf_Geaendert() const override;
    // what the window's own module reported is the window's own save
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    TReklamationsdaten daten() const;
    int grund() const;
    void uebertragen(const TReklamationsdaten& d);
    void qsKnopfZeigen();
    void berichtMenueFreigeben();
    bool verzeichnisDa();
    // closes the window after a report was opened from it
    void schliessen();

    T_dataReklamation* m_dienst;
    TKnopfzeile* m_knoepfe;
    TDruckknopf* m_druck;
    bool m_geladen = false;
    // the complaint as it was read or saved
    TReklamationsdaten m_stand;
};
