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
    QPushButton* btnFBtoZorirevu;
    QPushButton* btnEnde;

protected:
    void doClose(mv::vcl::CloseAction& action) override;

private:
    T_dataPlanungFauser* dienst();
    void zaehlerZeigen(QLabel* l, const QString& text, int fehler);
    // a position's flag edited in the list: saved at once, a value outside the four refused
    void kennzeichenSetzen(int Zeile, const QString& Kennzeichen);

    QList<TFauserAufpos> m_positionen;
    QList<TFauserZeitZeile> m_zeiten;
    QList<TFauserKstUmsetzung> m_umsetzung;
    bool m_umsetzungLaden = false;
    bool m_aufposGeladen = false;
    bool m_aufposLaden = false;
};
