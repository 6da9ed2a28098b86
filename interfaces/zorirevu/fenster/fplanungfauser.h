#pragma once
// TFPlanungFauser ("Synchronisierung mit ZorIrevu"): lists the order
// positions and shop-floor times waiting for ZorIrevu, runs the
// synchronisation over the ticked steps and shows its counts and protocol.
// The rules are T_dataPlanungFauser's; the window asks and shows.
#include <QList>

#include "core/forms/quorform_mv.h"
#include "interfaces/zorirevu/daten/dataplanungfauser.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class TFPlanungFauser : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPlanungFauser")
public:
    Q_INVOKABLE explicit TFPlanungFauser(QWidget* owner = nullptr);
    ~TFPlanungFauser() override;

    void btnAktualisierenClick();
    void btnBdeAktualisClick();
    void btnFBtoZorirevuClick();
    void BtZeiterfassungClick();
    void BtPosLoeschClick();
    void alleangezeigtenZeitstzeaufOKsetzen1Click();
    void btnKundenAktualisClick();
    void btnKstUmsNeuClick();
    void btnKstUmsDeleteClick();
    void btnKstUmsAktualClick();

    // the positions listed for sending (loaded: AufposGeladen)
    const QList<TFauserAufpos>& Positionen() const { return m_positionen; }
    bool AufposGeladen() const { return m_aufposGeladen; }

    QTabWidget* pcHaupt;    // the page "Synchronisierung" around the pages below
    QTabWidget* pcSynchro;
    QComboBox* cbFilterOperator;
    QLineEdit* edFilterAuftragNr;
    QLineEdit* edFilterAufpos;
    QRadioButton* rbAufposEgal;
    QRadioButton* rbAufposAktual;
    QRadioButton* rbAufposLoeschen;
    QPushButton* btnAktualisieren;
    QTableWidget* dbgridExport;
    QLabel* lblAnzahlAufpos;
    QLabel* lblAnzahlBDE;
    QLabel* lblAnzahlKunden;
    QComboBox* cbBdeFilter;
    QPushButton* btnBdeAktualis;
    QTableWidget* dbgrdBDEZeiten;
    QPushButton* BtZeiterfassung;
    QPushButton* BtPosLoesch;
    QPushButton* btnAlleOK;
    QComboBox* cbKundFilter;
    QPushButton* btnKundenAktualis;
    QTableWidget* dbgrdKunden;
    QTableWidget* dbgrdKstUms;
    QComboBox* cbKstUmsKst;
    QLineEdit* edKstUmsZorIrevu;
    QPushButton* btnKstUmsNeu;
    QPushButton* btnKstUmsDelete;
    QPushButton* btnKstUmsAktual;
    QPlainTextEdit* memFehler;
    QCheckBox* cbDebugModus;
    QCheckBox* cbAufpos;
    QCheckBox* cbKunden;
    QCheckBox* cbBDE;
    QCheckBox* cbPlanzeiten;
    QLabel* lblErgAufpos;
    QLabel* lblErgKunden;
    QLabel* lblErgBDE;
    QLabel* lblErgPlanzeiten;
    // per step of a run: its progress and the record in work
    QProgressBar* pbAufpos;
    QProgressBar* pbKunden;
    QProgressBar* pbBDE;
    QProgressBar* pbPlanzeiten;
    QLabel* lblSatzAufpos;
    QLabel* lblSatzKunden;
    QLabel* lblSatzBDE;
    QLabel* lblSatzPlanzeiten;
    QPlainTextEdit* memInfo;
    QPushButton* btnFBtoZorirevu;
    QPushButton* btnEnde;

protected:
    void doClose(mv::vcl::CloseAction& action) override;

private:
    T_dataPlanungFauser* dienst();
    void zaehlerZeigen(QLabel* l, const QString& text, int fehler);
    // a position's flag edited in the list: saved at once, a value outside the four refused
    void kennzeichenSetzen(int Zeile, const QString& Kennzeichen);
    // a run's progress in the step's bar and record field
    void fortschrittZeigen(TFauserSchritt Schritt, int Prozent, const QString& Satz);
    void fortschrittLeeren();

    QList<QStringList> m_kunden;
    bool m_kundenLaden = false;
    bool m_zeitenLaden = false;

    QList<TFauserAufpos> m_positionen;
    QList<TFauserZeitZeile> m_zeiten;
    QList<TFauserKstUmsetzung> m_umsetzung;
    bool m_umsetzungLaden = false;
    bool m_aufposGeladen = false;
    bool m_aufposLaden = false;
};
