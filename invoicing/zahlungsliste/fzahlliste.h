#pragma once
// TFZahlliste ("Zahlungsliste"): the booked payments with the date, due
// date and total of their invoice, filtered and summed; prints the payment
// list and the late-interest and cash-discount claims of the selected
// payments (stamping them after the print) and recomputes late interest at
// a typed rate. The work is TZahlungsliste's.
#include <QList>

#include "core/forms/listenfenster.h"
#include "invoicing/zahlungsliste/zahlungsliste.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TRavePrintDialog;

class TFZahlliste : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZahlliste")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    explicit TFZahlliste(QWidget* owner = nullptr);
    ~TFZahlliste() override;

    // reloads the list; the number of rows, -1 when not loaded
    Q_INVOKABLE int _Zahlungsliste_Laden();
    Q_INVOKABLE void _Filter_Zuruecksetzen();
    // "Alles auswählen": every payment of at least 0
    Q_INVOKABLE void btn_AllesAuswaehlenClick();
    Q_INVOKABLE void btn_SummenRechnenClick();
    // 0 list, 1 discount claim, 2 interest claim
    Q_INVOKABLE void _Drucken(int Art);
    // "Verzugszinsen neu rechnen..."
    Q_INVOKABLE void Verzugszinsen_Neu_Rechnen();

    TZahlFilter Filter() const;
    const QList<TZahlZeile>& Zeilen() const { return m_zeilen; }
    // the row numbers (in the list) of the selected payments
    QList<int> Ausgewaehlt() const;
    // selects a row when its payment can be selected; true when it is
    bool Auswahl_Setzen(int Zeile, bool An);

    QLineEdit* edKundenNrFilter;
    QPushButton* btn_KundeSuchen;
    QDateEdit* edDatumVon;
    QDateEdit* edDatumBis;
    QCheckBox* chk_DatumVon;
    QCheckBox* chk_DatumBis;
    QSpinBox* SpinVerzugsTage;
    QRadioButton* rbVZAlle;
    QRadioButton* rbVZNichtBerechnet;
    QRadioButton* rbVZBerechnet;
    QSpinBox* spSkontoVerzugstage;
    QRadioButton* rbSkAlle;
    QRadioButton* rbSkNichtBerechnet;
    QRadioButton* rbSkBerechnet;
    QRadioButton* AdvOfficeRBtn_Sort_Keine;
    QRadioButton* AdvOfficeRBtn_Sort_KndNr;
    QRadioButton* AdvOfficeRBtn_Sort_ZahlDatum;
    QCheckBox* check_Filter;
    QLabel* pan_FilterStatus;
    QPushButton* btn_SucheNeuStarten;
    QPushButton* btn_FilterLoeschen;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QPushButton* btn_SummenRechnen;
    QPushButton* btn_DruckenVerzugsszinsenNB;
    QPushButton* btn_DruckenSkontoNB;
    QPushButton* btn_DruckenZahlungsliste;
    QLabel* lbAnzahl;
    QLabel* lbl_Summen;
    // the list (the kit's grid under its name here)
    mv::comp::TwowDBGrid* grd_Zahlungen;
    QAction* Verzugszinsenneurechnen1;
    TRavePrintDialog* RavePrintDialog = nullptr;

protected:
    void FormCreate() override;
    void doShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    void Geladen() override;

private:
    std::optional<QList<QVariantMap>> zeilenHolen();
    // the row (in m_zeilen) of the payment shown at a place of the list, and back
    int zeileAn(int Anzeige) const;
    int anzeigeVon(int Zeile) const;
    void filterstatusSetzen();
    bool checkAuswahlSortierung();
    void auswahlLeeren();

    TZahlungsliste m_dienst;
    QList<TZahlZeile> m_zeilen;
    bool m_geladen = false;
    // the list asks the service only when the user asks for it
    bool m_bereit = false;
    // shows m_zeilen again without asking the service (after a stamp)
    bool m_nurZeigen = false;
    int m_ergebnis = -1;
    bool m_ruhig = false;
    bool m_gedruckt = false;
    TZahlDruck m_druckArt = TZahlDruck::Liste;
};
