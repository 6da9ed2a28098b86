#pragma once
// TfZeiteingabe ("Zeit- und Mengeneingabe"): minutes, quantity, work centre
// and remark of a piece of work on an order, typed at a barcode terminal,
// and where the finished parts were put: the location goes into the order
// position's production remark as its first line. Only for orders ("A"):
// a nesting job is refused when the dialog opens. Hands back the minutes
// (the Auswahl's Nummer), the work centre (Name), the set-up minutes
// (Zusatz), the quantity (Menge) and the remark.
#include <memory>

#include "shopfloor/terminal/zeitdialog.h"

class QTextEdit;
class TZeitdialogDaten;

class TfZeiteingabe : public TZeitdialog {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfZeiteingabe")
public:
    explicit TfZeiteingabe(QWidget* owner = nullptr);
    ~TfZeiteingabe() override;

    // what the terminal that opens the dialog is on: the order kind letter
    // of its order ID, the order number and position
    QString Auftragsart = QStringLiteral("A");
    int AuftragNr = 0;
    int AuftragPos = 0;

    QLineEdit* edFertigZeit;
    QLineEdit* edRuestzeit;
    QLineEdit* edKostenstelle;
    QLineEdit* edBemerkung;
    QLineEdit* edMenge;
    QLineEdit* edHalle;
    QLineEdit* edRegal;
    QLineEdit* edFach;
    QLineEdit* edInfo;
    QTextEdit* reLetzterLagerort;

protected:
    void doShow() override;
    bool verbuchen() override;

private:
    std::unique_ptr<TZeitdialogDaten> m_daten;
    int m_aufposNummer = 0;
};
