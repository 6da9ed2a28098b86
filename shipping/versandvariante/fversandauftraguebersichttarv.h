#pragma once
// TFVersandauftragUebersicht_Tarv ("Übersicht Versandaufträge (Tarv)"): the
// variant shipping orders with filters, among them the delivery note and the
// customer order whose positions an order holds; opens an order in its
// window. Opened from the main menu the list stays empty until
// "Aktualisieren"; with a delivery note preset it searches at once.
#include <QString>

#include "core/forms/listenfenster.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
struct TVersandauftragFilter_Tarv;

class TFVersandauftragUebersicht_Tarv : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandauftragUebersicht_Tarv")
public:
    explicit TFVersandauftragUebersicht_Tarv(QWidget* owner = nullptr);
    TFVersandauftragUebersicht_Tarv(QWidget* owner, int LieferscheinNr, const QString& KundenNr);
    ~TFVersandauftragUebersicht_Tarv() override;

    Q_INVOKABLE void _Set_Filter(int AuftragNr, int LieferscheinNr, const QString& KundenNr);
    // the search; false when the dates were refused or it failed
    bool _Versandauftraege_Ermitteln();
    // opens the highlighted order in its window (nothing without rows)
    void _Versandauftrag_Oeffnen();
    TVersandauftragFilter_Tarv Filter() const;

    QLineEdit* edt_Versandauftragsnummer;
    QLineEdit* edt_KundeNummer;
    QLineEdit* edt_LieferscheinNr;
    QLineEdit* edt_AuftragNr;
    QCheckBox* chb_Geloescht;
    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QPushButton* btn_FilterLeeren;
    // the list's grid under its own name
    mv::comp::TwowDBGrid* wowgrd_Versandauftraege;

protected:
    void FormCreate() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    // an order made or marked elsewhere: the rows searched are read again
    // (a list not searched yet stays empty)
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void aufbauen();
    bool m_geladen = false;
    bool m_bereit = false;  // until then no search: the list opens empty
    int m_auftrag = -1;
    int m_lieferschein = -1;
    QString m_kunde;
    bool m_gezeigt = false;
};
