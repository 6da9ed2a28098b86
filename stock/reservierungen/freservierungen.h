#pragma once
// TFReservierungen ("Reservierungen"): the stock reservations listed with
// filters; one reservation's quantity and due date changed in the dialog
// TFReservierungBearbeiten, marked ones deleted, a jump to the part or the
// order, the list printed. The form launcher's _Reservierungen_Oeffnen
// sets the filters by name.
#include <QDateTime>

#include "core/forms/listenfenster.h"
#include "stock/reservierungen/reservierungsdaten.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QMenu;
class QPushButton;

class TFReservierungen : public TFListenfenster {
    Q_OBJECT
    Q_PROPERTY(int TeileArtIndex READ TeileArtIndex WRITE SetTeileArtIndex)
    Q_PROPERTY(int StatusIndex READ StatusIndex WRITE SetStatusIndex)
    Q_PROPERTY(QString TeileNr READ TeileNr WRITE SetTeileNr)
    Q_PROPERTY(int AuftragNr READ AuftragNr WRITE SetAuftragNr)
    Q_PROPERTY(int AufPos READ AufPos WRITE SetAufPos)
    Q_PROPERTY(QDateTime BisDatum READ BisDatum WRITE SetBisDatum)
public:
    Q_INVOKABLE explicit TFReservierungen(QWidget* owner = nullptr);

    // the sort item with this display text becomes the order
    Q_INVOKABLE void _Sortierung_Setzen(const QString& Anzeige);
    // "Aktualisieren"
    Q_INVOKABLE void BtAktualisierenClick() { _ReservierungLaden(); }
    // asks first when nothing narrows the list; false when not loaded
    bool _ReservierungLaden();
    // the edit dialog for the highlighted row
    void _ReservierungAendern();
    // deletes the marked rows after asking
    void Loeschen_Markierte();
    void Filter_Loeschen();
    // "Drucken": the marked rows, else every listed row, under a print id
    void Liste_Drucken();
    QStringList Druckschluessel() const;
    // "zum Teil" / "zum Auftrag" of the highlighted row
    void Zum_Teil();
    void Zum_Auftrag();
    // the filters as they stand
    TReservierungsFilter Filter() const;

    int TeileArtIndex() const;
    void SetTeileArtIndex(int i);
    int StatusIndex() const;
    void SetStatusIndex(int i);
    QString TeileNr() const;
    void SetTeileNr(const QString& s);
    int AuftragNr() const;
    void SetAuftragNr(int n);
    int AufPos() const;
    void SetAufPos(int n);
    QDateTime BisDatum() const;
    void SetBisDatum(const QDateTime& d);

    QDateEdit* VonDatum;
    QDateEdit* edBisDatum;
    QComboBox* cbTeileArt;
    QLineEdit* edAuftragNr;
    QLineEdit* edAuftragPos;
    QLineEdit* edTeileNr;
    QComboBox* cbStatus;
    QDateEdit* BisTermin;
    QPushButton* btn_FilterLoeschen;
    QMenu* pm_Reservierungen;
    QAction* mi_Aendern;
    QAction* mi_Loeschen;
    QAction* mi_ZumTeil;
    QAction* mi_ZumAuftrag;
    QAction* mi_AlleSelektieren;
    QAction* mi_SelektionAufheben;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Satz_Loeschen(const QString& Schluessel) override;

private:
    void menueBeschriften();
    QString m_sortierung;  // the order handed over, until the user chooses one
    bool m_leerStarten = true;
};

class TFReservierungBearbeiten : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFReservierungBearbeiten(QWidget* owner = nullptr);
    // the row to edit (number -1 and no dates until set)
    void Setzen(const reservierungen::TReservierung& Satz, const QString& Kunde, double Zuteilung);
    // saves and closes; false (the dialog stays) on an error
    bool _Reservierung_Speichern();

    QLineEdit* edNummer;
    QLineEdit* edDatum;
    QComboBox* cbTeileArt;
    QLineEdit* edTeileNr;
    QLineEdit* edAuftragNr;
    QLineEdit* edAuftragPos;
    QComboBox* cbAuftragArt;
    QLineEdit* edKunde;
    QDoubleSpinBox* edMenge;
    QDateEdit* edTermin;
    QLineEdit* edBenutzer;
    QLineEdit* edZuteilung;
    QPushButton* btn_Speichern;
    QPushButton* btn_Abbrechen;

private:
    reservierungen::TReservierung m_satz;
    mv::db::Transaction* ta_Lokal;
};
