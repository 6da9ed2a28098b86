#pragma once
// TFTelefonie_Out ("Telefonieren ..."): the modal window in which the user
// places a call; the dialling (telefonwahl.h) hands it the number the
// telephony module prepared and the partner, and shows it. "Wählen" (or Enter in the number field) converts the number
// to its international form and hands it to the chosen line (the desktop's
// softphone). The recent numbers of the run are offered under "...". The
// call itself is held and ended in the softphone.
#include "communication/telephony/fenster/telefonwahl.h"
#include "core/forms/quorform_mv.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TDM_TAPI;

class TFTelefonie_Out : public TFQuorForm_MV, public ITelefonieWahl {
    Q_OBJECT
public:
    explicit TFTelefonie_Out(QWidget* owner = nullptr);

    // display number, dial number, preferred line device, contact person, company line
    void _Uebergabe(const QString& Anzeige, const QString& Rufnummer, const QString& Geraet,
                    const QString& Ansprechpartner, const QString& Firma) override;
    void BtWaehlenClick();
    // the recent number of the row taken over
    void LetzteNummerWaehlen(int Zeile);
    void GeraetWaehlen();

    QLabel* lblStatus;
    QProgressBar* pbRing;
    QLabel* lblTelefonnummer;
    QLabel* lblFirma;
    QLabel* lblAnsprechpartner;
    QComboBox* cbVerbindungsart;
    QLineEdit* edNummer;
    QPushButton* btnAuswahl;
    QTreeWidget* lvLetzte;
    QPushButton* btnWaehlen;
    QPushButton* btnAuflegen;
    QPushButton* btnSchliessen;

protected:
    void doShow() override;

private:
    TDM_TAPI* modul() const;
    static QString angabe(const QString& s);
    bool m_leitungOffen = false;
};
