#pragma once
// TFLAufLagerbuchen ("Lagerbuchungen für Fertigungsauftrag"): the modal
// booking dialog of a production order position in three steps (check the
// quantity, book the finished parts in, book the consumption of the
// reservations out) and the completion of a position that made less than
// ordered. TFKAufLagerbuchen is the same dialog for a customer-order
// position with the differences of that order kind. The bookings are
// TAuftragsLagerbuchung's.
#include <QList>
#include <memory>

#include "core/forms/quorform_mv.h"
#include "stock/auftragsbuchung/auftragslagerbuchung.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class TFLAufLagerbuchen : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AuftragPos MEMBER AuftragPos)
    Q_PROPERTY(QString AuftragsArt MEMBER AuftragsArt)
    Q_PROPERTY(QString TeileNr MEMBER TeileNr)
    Q_PROPERTY(double Menge_Offen MEMBER Menge_Offen)
    Q_PROPERTY(double Menge_Auftrag MEMBER Menge_Auftrag)
public:
    explicit TFLAufLagerbuchen(QWidget* owner = nullptr);
    ~TFLAufLagerbuchen() override;

    int AuftragNr = 0;
    int AuftragPos = 0;
    QString AuftragsArt = QStringLiteral("F");
    QString TeileNr;
    double Menge_Offen = 0;
    double Menge_Auftrag = 0;
    bool Lagerteil = false;

    // the steps as the buttons run them
    virtual bool _Mengen_Pruefen();
    void Reservierungen_anzeigen();
    void Bewegungen_anzeigen();
    virtual void Fertige_Teile_Zubuchen();
    virtual void Verbrauch_Abbuchen();
    virtual void Erledigt_Kennzeichnen();
    void Verbrauch_Hinzufuegen();
    void Nur_Reservierungen_Zuruecksetzen();
    // F8 in the reservations: the article list for a row of kind "A", the
    // material list for "M"; the pick becomes the row's part number
    void Teil_Auswaehlen();

    // the reservation rows shown and the numbers of those selected
    const QList<TReservierungsZeile>& Zeilen() const { return m_zeilen; }
    QList<int> Gewaehlte() const;
    void Alle_Waehlen(bool ja);

    QLabel* lbl_Teil;
    QLabel* lbl_KeinLagerteil;
    QLineEdit* ed_Menge;
    QLabel* lbl_Lagerbestand;
    QTableWidget* grdLagerRes;
    QTableWidget* grdVerbrauch;
    QProgressBar* pb_Fortschritt;
    QPushButton* btn_MengePruefen;
    QPushButton* btn_LagerZubuchen;
    QPushButton* btn_VerbrauchBuchen;
    QPushButton* btn_Erledigt;
    QPushButton* btn_Schliessen;

protected:
    void doShow() override;
    void doActivate() override;
    bool closeQuery() override;
    TAuftragsLagerbuchung& buchung();
    // the quantity field as a number; false when it holds none ("", "-")
    bool menge(double& m) const;
    void bestandZeigen();
    bool m_gezeigt = false;

private:
    void zelleGeaendert(QTableWidgetItem* item);
    std::unique_ptr<TAuftragsLagerbuchung> m_buchung;
    QList<TReservierungsZeile> m_zeilen;
    bool m_fuellen = false;
    bool m_alle = true;
};

class TFKAufLagerbuchen : public TFLAufLagerbuchen {
    Q_OBJECT
    Q_PROPERTY(bool Erledigt MEMBER Erledigt)
    Q_PROPERTY(double Menge_Gebucht MEMBER Menge_Gebucht)
public:
    explicit TFKAufLagerbuchen(QWidget* owner = nullptr);

    // read back by the customer order form
    bool Erledigt = false;
    double Menge_Gebucht = 0;

    bool _Mengen_Pruefen() override;
    void Fertige_Teile_Zubuchen() override;
    void Verbrauch_Abbuchen() override;
    void Erledigt_Kennzeichnen() override;

protected:
    void doShow() override;
    bool closeQuery() override;
};
