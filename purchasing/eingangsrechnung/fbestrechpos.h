#pragma once
// TFBestRechPos ("Rechnungspositionen zu Bestellung"): the supplier-invoice
// positions (BESTRECHPOS) that refer to one purchase document, with the
// gross sum. Opened with the document number as its key; the list keeps that number for "Aktualisieren". "Ändern" opens the invoice of
// the current row in the supplier invoice form.
#include "core/forms/listenfenster.h"

class QLabel;

class TFBestRechPos : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFBestRechPos(QWidget* owner = nullptr);

    // the positions of the document; a number that is no whole number
    // lists nothing
    void _Rechnungspositionen_Zu_Bestellung_Ermitteln(const QString& BestellNr);
    QString BestellNr() const { return m_bestellNr; }

    QLabel* lSumBrutto;

protected:
    void FormCreate() override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;

private:
    QString m_bestellNr;
};
