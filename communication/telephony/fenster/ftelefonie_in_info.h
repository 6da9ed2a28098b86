#pragma once
// TFTelefonie_In_Info ("Eingehende Anrufe ..."): the incoming calls of this
// run with the customer and supplier found for each caller, from which the
// user opens the caller's record or latest documents. The module's window
// side (anrufeingang.h) shows it at a call (at most one) and frees it 300 ms
// after it closed; it lists the module's calls.
#include "core/forms/quorform_mv.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TDM_TAPI;
enum class TBelegArt;

class TFTelefonie_In_Info : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFTelefonie_In_Info(QWidget* owner = nullptr);

    // the list and the caller of its current row shown anew
    void Anzeigen();
    void ZeileGewechselt();
    // deletes the current call after asking
    void EntfernenClick();

    QTreeWidget* grdAnrufe;
    QTabWidget* pcKontaktdaten;
    QWidget* tsKunde;
    QWidget* tsLieferant;
    QPlainTextEdit* mmKundeFirma;
    QPlainTextEdit* mmKundeKontakt;
    QPlainTextEdit* mmLieferantFirma;
    QPlainTextEdit* mmLieferantKontakt;
    QPushButton* btnAngebot;
    QPushButton* btnAuftrag;
    QPushButton* btnLieferschein;
    QPushButton* btnRechnung;
    QPushButton* btnKundenstamm;
    QPushButton* btnAnfrage;
    QPushButton* btnBestellung;
    QPushButton* btnEingangsrechnung;
    QPushButton* btnLieferantenstamm;
    QPushButton* btnSchliessen;

protected:
    void doClose(mv::vcl::CloseAction& action) override;

private:
    TDM_TAPI* modul() const;
    // the call of the current row (nullptr: none)
    const struct TAnruf* aktuell() const;
    void belegOeffnen(TBelegArt Art, bool Kunde);
};
