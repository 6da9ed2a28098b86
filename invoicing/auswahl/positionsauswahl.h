#pragma once
// The row pickers and lists between order, delivery note and invoice. Each
// shows rows with a check column "Auswahl"; the caller shows it modally and
// reads the ticked rows (every column of the row) from AusgewaehlteZeilen.
//  - TFAufPosRech: order positions for "+ Aufträge"; filters order number
//    (Formular_Schluessel) and customer (Formular_Schluessel_2), both read
//    and cleared on showing; "Aufträge berechnet" Ja/Nein.
//  - TFPreisArtikelAuftrag: the uncharged price articles of the invoiced
//    orders of an invoice (_Set_RechNr); Abgebrochen after "Schließen".
//  - TFRechpos: the positions of one invoice (_Set_RechNr, -1 all) that is
//    not cancelled; Auswahl_Nummer "Abbruch" after "Abbrechen", else empty
//    with the ticked RECHPOS.NUMMER in Auswahl_Name ("1,2,3").
//  - TFLiefsch_RechAdressen: the positions of a delivery note whose orders
//    have different invoice addresses (_Set_LieferscheinNr); Auswahl_Nummer
//    "OK" with the in-list of the ticked LIEFPOS.NUMMER in
//    Lieferpositionen_Auswahl, or "Abbruch".
//  - TFLiefRechnungen: the invoice positions made from one delivery note
//    (Formular_Schluessel), an MDI list; the invoice number title opens it.
#include <QList>
#include <QString>
#include <QVariant>

#include "core/forms/quorform_mv.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
namespace mv::comp {
class TInfoPanel;
}

// the common frame: header, a grid with the check column, the select-all
// buttons and the rows behind the grid
class TFZeilenAuswahl : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(QVariantList AusgewaehlteZeilen READ AusgewaehlteZeilen)
public:
    explicit TFZeilenAuswahl(QWidget* owner, const QString& Titel, const QString& Text,
                             const QList<QPair<QString, QString>>& Spalten);

    // the ticked rows in grid order (every column of the statement)
    QVariantList AusgewaehlteZeilen() const;
    int Anzahl() const;
    void Alles(bool An);
    // ticks (or unticks) one row as a click would
    void Ankreuzen(int Zeile, bool An);

    mv::comp::TInfoPanel* ip_Kopf;
    QTableWidget* grd_Auswahl;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;

protected:
    // fills the grid from the statement; false after a reported error
    bool laden(const QString& sql, const QVariantMap& werte, const QString& routine, const QString& meldung);
    // may refuse a tick (a question); default yes
    virtual bool ankreuzenErlaubt(int Zeile);
    virtual void auswahlGeaendert() {}
    QList<QPair<QString, QString>> m_spalten;
    QList<QVariantMap> m_zeilen;

private:
    bool m_fuellen = false;
};

class TFAufPosRech : public TFZeilenAuswahl {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAufPosRech")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    explicit TFAufPosRech(QWidget* owner = nullptr);
    // the search with the filters; the number of rows, -1 on error
    int _Suche_Starten();

    QLineEdit* edt_AuftragNr;
    QLineEdit* edt_KundenNr;
    QRadioButton* rb_BerechnetJa;
    QRadioButton* rb_BerechnetNein;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;
    void auswahlGeaendert() override;
};

class TFPreisArtikelAuftrag : public TFZeilenAuswahl {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPreisArtikelAuftrag")
    Q_PROPERTY(bool Abgebrochen MEMBER Abgebrochen)
public:
    explicit TFPreisArtikelAuftrag(QWidget* owner = nullptr);
    // the price articles of the orders of this invoice's positions
    Q_INVOKABLE int _Set_RechNr(int RechNr);
    bool Abgebrochen = false;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Schliessen;
};

class TFRechpos : public TFZeilenAuswahl {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechpos")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name")
public:
    explicit TFRechpos(QWidget* owner = nullptr);
    Q_INVOKABLE int _Set_RechNr(int RechNr);
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
};

class TFLiefsch_RechAdressen : public TFZeilenAuswahl {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLiefsch_RechAdressen")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Lieferpositionen_Auswahl")
public:
    explicit TFLiefsch_RechAdressen(QWidget* owner = nullptr);
    Q_INVOKABLE int _Set_LieferscheinNr(int LieferscheinNr);
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    bool ankreuzenErlaubt(int Zeile) override;
};

class TFLiefRechnungen : public TFZeilenAuswahl {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLiefRechnungen")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    explicit TFLiefRechnungen(QWidget* owner = nullptr);
    // the rows of the note; the number of rows, -1 on error
    int _Rechnungen_Lieferschein_Ermitteln();
    double Summe() const { return m_summe; }
    // the invoice of the row in the invoice window
    void _Rechnung_Oeffnen(int Zeile);
    QLabel* lbl_Summe;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;

protected:
    void doShow() override;

private:
    int m_lieferschein = 0;
    double m_summe = 0;
};
