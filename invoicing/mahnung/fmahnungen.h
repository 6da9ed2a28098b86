#pragma once
// TFMahnungen ("Mahnungen"): the dunning run. Lists the invoices due for
// dunning at a reference date, shows the dunning history of the current
// row, prints dunning letters of the selected invoices (and books their
// level after the question) and the overdue list of all listed invoices.
// The work is TMahnwesen's; the window holds the filters and the list.
#include <QList>

#include "core/forms/quorform_mv.h"
#include "invoicing/mahnung/mahnwesen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;
class TRavePrintDialog;
namespace mv::comp {
class TInfoPanel;
}

class TFMahnungen : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFMahnungen")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel_2")
public:
    explicit TFMahnungen(QWidget* owner = nullptr);
    ~TFMahnungen() override;

    // "Aktualisieren": the number of listed invoices, -1 on error
    Q_INVOKABLE int _SucheStarten();
    // "Mahnungen": letters of the selected invoices; after a finished print
    // the question whether to book them
    Q_INVOKABLE void btn_Drucken_MahnungenClick();
    // "Verzugsliste": all listed invoices
    Q_INVOKABLE void btn_Drucken_VerzugslisteClick();
    // books the dunning of the selected invoices
    Q_INVOKABLE bool _Mahnungen_Verbuchen();

    const QList<TMahnZeile>& Zeilen() const { return m_zeilen; }
    QList<int> Ausgewaehlt() const;
    void Auswahl_Setzen(int Zeile, bool An);
    TMahnwesen* Dienst() { return &m_dienst; }

    mv::comp::TInfoPanel* ip_Kopf;
    QDateEdit* tDatum;
    QLineEdit* tKundenNr;
    QPushButton* BtKundenNrListe;
    QComboBox* cb_Rechnung_Mahnung;
    QComboBox* cb_Sortierung;
    QRadioButton* rbn_SortAsc;
    QRadioButton* rbn_SortDesc;
    QPushButton* AdvGlowButton51;
    QPushButton* btn_Drucken_Mahnungen;
    QPushButton* btn_Drucken_Verzugsliste;
    QCheckBox* check_Auswahl_Alle;
    QPushButton* btn_Schliessen;
    QTableWidget* grd_Mahnungen;
    QLabel* lbl_Summen;
    QLabel* lbl_Mahnstatus;
    QTreeWidget* lv_Mahnstatus;
    QLabel* lbl_Anzahl;
    TRavePrintDialog* RavePrintDialog = nullptr;

protected:
    void doShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void statusFuellen();
    void rechnungOeffnen(int Zeile);
    bool drucken(const QString& Bericht);
    QString summeOffen() const;
    QString summeZinsen() const;

    TMahnwesen m_dienst;
    QList<TMahnZeile> m_zeilen;
    bool m_gedruckt = false;
};
