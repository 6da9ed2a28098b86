#pragma once
// TZeiterfassungBearbeiten ("Zeit bearbeiten"): one time record entered or
// changed by hand, modally. The caller sets the time number (0 for a new
// record; then order number, position and the delivery note it belongs to)
// and shows it; OK means a record was written. "Speichern" stays disabled
// until a person (not "0") and a time kind are given; values that name
// nothing are listed in one message and the dialog stays open. Costs are
// taken as typed; the record is marked as entered by hand. The dialog reads
// and writes its record through the time service on the record base (key:
// the time number).
#include "core/forms/satzfenster.h"
#include "shopfloor/daten/zeitendienst.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
}

class TZeiterfassungBearbeiten : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TZeiterfassungBearbeiten")
    Q_PROPERTY(int ZeitNr READ ZeitNr WRITE SetZeitNr)
public:
    explicit TZeiterfassungBearbeiten(QWidget* owner = nullptr);
    ~TZeiterfassungBearbeiten() override;

    int ZeitNr() const { return m_zeitNr; }
    void SetZeitNr(int n) { m_zeitNr = n; }
    // for a new record: the order, position and delivery note of the caller
    void Vorgaben(int AuftragNr, int AufPos, int LieferscheinNr);

    // "Speichern": check and write; true when written (the dialog closes OK)
    bool Action_OkExecute();
    void Action_FertZeitBerechnenExecute();
    void AEdFertigungszeitExit();
    // enables "Speichern" and colours the labels of missing values
    void ActionListUpdate();
    // the record as the controls hold it
    TZeitSatzDaten Satz() const;

    // ip_Kopf: the record base's head panel
    QLabel* LPersonal;
    QLabel* LZeitart;
    QLineEdit* AEdPersonalnummer;
    QPushButton* AGBPersonalnummer;
    QLineEdit* AEdAuftragsnummer;
    QLineEdit* AEdAuftragsposition;
    QPushButton* AGBAuftragsnummer;
    QLineEdit* AEdArtikelnummer;
    QPushButton* AGBArtikelnummer;
    QDateTimeEdit* DTPErfassungsdatum;
    QLineEdit* AEdKostenstellennummer;
    QPushButton* AGBKostenstellenummer;
    QLineEdit* AEdRuestzeit;
    QLineEdit* AEdRuestkosten;
    QDateTimeEdit* DTPFertigungVon;
    QDateTimeEdit* DTPFertigungBis;
    QLineEdit* AEdFertigungszeit;
    QPushButton* btn_FertZeitBerechnen;
    QLineEdit* AEdFertigungskosten;
    QLineEdit* AEdFertigungsmenge;
    QCheckBox* cbErledigt;
    QLineEdit* AEdSollKostenstelle;
    QPushButton* AGBSollKostenstelle;
    QLineEdit* AEdAusschussmenge;
    QLineEdit* AEdArbeitsgangnummer;
    QLineEdit* AEdTeileID;
    QComboBox* wCBAuftragsart;
    QComboBox* wCBZeitart;
    QPlainTextEdit* mBemerkung;
    QPushButton* btOk;
    QPushButton* btAbbrechen;

protected:
    void FormCreate() override;
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    // the record of the time number (empty: a new one with the caller's
    // order); false when it could not be read (told)
    bool Kopf_Laden(const QString& Schluessel) override;
    // checks and writes the record; false (told) keeps the dialog open
    bool Kopf_Speichern() override;
    // a change of the record elsewhere; its own save is not read back
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

    TZeitenDienst* m_dienst;
    int m_zeitNr = -1;
    int m_auftragNr = 0;
    int m_aufPos = 0;
    int m_lieferschein = 0;
};
