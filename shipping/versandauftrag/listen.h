#pragma once
// The two windows that find standard shipping orders: the modal picker
// TFVersandauftragListe ("Liste der Versandaufträge"), which hands one
// order number to its caller (Abgebrochen, VersandauftragNr), and the
// overview TFVersandauftragUebersicht ("Übersicht Versandaufträge"), which
// opens the orders and customers it finds.
#include <QString>

#include "core/forms/listenfenster.h"
#include "shipping/versandauftrag/suche.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}

class TFVersandauftragListe : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandauftragListe")
public:
    explicit TFVersandauftragListe(QWidget* owner = nullptr);
    ~TFVersandauftragListe() override;

    // the customer preset (put into the customer-number filter)
    void _Set_Kunde_Nr(const QString& KundenNr);
    // runs the search; false when refused (dates) or failed (reported)
    bool _Versandauftraege_Ermitteln();
    void btn_UebernehmenClick();
    TVersandauftragFilter filter() const;

    bool Abgebrochen = true;
    int VersandauftragNr = -1;

    QLineEdit* edt_Nummer;
    QLineEdit* edt_KundeNummer;
    QLineEdit* edt_KundeName;
    QLineEdit* edt_LieferungName;
    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QCheckBox* chk_Geloescht;
    QPushButton* btn_FilterLoeschen;
    // the list's grid under its own name
    mv::comp::TwowDBGrid* wowgrd_Versandauftraege;

protected:
    void FormCreate() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    // a deleted order is taken only when the user confirms it
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;
    void Auswahl_Abbrechen() override;

private:
    bool m_geladen = false;
};

class TFVersandauftragUebersicht : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandauftragUebersicht")
public:
    explicit TFVersandauftragUebersicht(QWidget* owner = nullptr);
    // presets the customer and, when above 0, the delivery note
    TFVersandauftragUebersicht(QWidget* owner, const QString& KundenNr, int LieferscheinNr);
    ~TFVersandauftragUebersicht() override;

    // runs the search; false when refused (dates) or failed (reported)
    bool _Versandauftraege_Ermitteln();
    // opens the highlighted order in the shipping-order window
    void _Versandauftrag_Oeffnen();
    TVersandauftragFilter filter() const;

    QLineEdit* edt_Nummer;
    QLineEdit* edt_KundeNummer;
    QLineEdit* edt_LieferscheinNr;
    QLineEdit* edt_AuftragNr;
    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QCheckBox* chk_Geloescht;
    QPushButton* btn_FilterLoeschen;
    // the list's grid under its own name
    mv::comp::TwowDBGrid* wowgrd_Versandauftraege;

protected:
    void FormCreate() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    // a shipping order saved elsewhere: a list that has searched reads again
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    void aufbauen();
    bool m_gesucht = false;  // a search has run: notices read the list again
    bool m_geladen = false;
    bool m_bereit = false;  // until then no search: the list opens empty
};
