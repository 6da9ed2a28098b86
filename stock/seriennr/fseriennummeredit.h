#pragma once
// TFSeriennummer_Edit "Seriennummern erfassen / bearbeiten": the serial
// numbers of one delivery-note, order or purchase-order position — add,
// edit, delete, and generate one per ordered piece from the customer's
// order reference. Changes are kept in the dialog's transaction and
// committed by the next save (before adding, after generating, on close).
#include "core/forms/quorform_mv.h"
#include "stock/daten/seriennummerndaten.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
namespace mv::db {
class Transaction;
}

class TFSeriennummer_Edit : public TFQuorForm_MV {
    Q_OBJECT
    // the opener's hand-over when the dialog is opened by name
    Q_PROPERTY(TSeriennummernZuordnung Zuordnung READ Zuordnung_Lesen WRITE Zuordnung_Setzen)
public:
    Q_INVOKABLE explicit TFSeriennummer_Edit(QWidget* owner = nullptr);

    // what the opener hands over, set before showing
    TSeriennummernZuordnung Zuordnung;
    TSeriennummernZuordnung Zuordnung_Lesen() const { return Zuordnung; }
    void Zuordnung_Setzen(const TSeriennummernZuordnung& z) { Zuordnung = z; }

    void btnHinzufuegenClick();
    void btnBearbeitenClick();
    void btnLoeschenClick();
    void btnGenerierenClick();
    // every change is committed as it is made: reads the list anew and goes
    // back to the current row; false when it could not be read (reported)
    bool Speichern();

    QLabel* lblLieferschein;
    QLabel* lblAuftrag;
    QLabel* lblBestellung;
    QLabel* lblBestelldatenKunde;
    QTableWidget* grdSeriennummern;
    QPushButton* btnHinzufuegen;
    QPushButton* btnBearbeiten;
    QPushButton* btnLoeschen;
    QPushButton* btnGenerieren;
    QPushButton* btnSchliessen;
    mv::db::Transaction* IBTransView;

protected:
    void doShow() override;
    void doDestroy() override;

private:
    // the list read anew, the row of that key current; false when it could not be read (reported)
    bool laden(int Nummer);
    void zelleGeaendert(QTableWidgetItem* item);
    int aktuelleNummer() const;
    bool m_laden = false;
};
