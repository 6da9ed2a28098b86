#pragma once
// TFOffBest ("Bestellübersicht"): the positions of all purchase documents
// by supplier, kind, status, part, dates, order and more, with the value
// sums and the quantity out at the supplier. As a picker it hands marked
// positions to an open supplier invoice (caller "BestRech") or one
// position to the requisition capture (caller "Anforderung_Erfassen").
// Every typed filter is a bound parameter; a list of part numbers binds
// one parameter per number.
#include <functional>

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QVariantMap>

#include "core/forms/listenfenster.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TWarengruppenCombo;

class TFOffBest : public TFListenfenster {
    Q_OBJECT
    Q_PROPERTY(QString TeileNr READ Teilenummer WRITE _Set_Teilenummer)
    Q_PROPERTY(QString Aufrufer READ Aufrufer WRITE _Set_Aufrufer)
    Q_PROPERTY(int LiefNr READ Lieferantennummer WRITE _Set_Lieferant)
public:
    explicit TFOffBest(QWidget* owner = nullptr);

    Q_INVOKABLE void BtStartenClick() { Aktualisieren(); }
    QString Teilenummer() const;
    Q_INVOKABLE void _Set_Teilenummer(const QString& TeileNr);
    QString Aufrufer() const { return m_aufrufer; }
    // "BestRech": several rows, kind "Alle Bestellungen", status "Nicht
    // berechnet"; "Anforderung_Erfassen": one row
    void _Set_Aufrufer(const QString& Aufrufer);
    int Lieferantennummer() const;
    void _Set_Lieferant(int LiefNr);
    // "BestRech": the invoice window that takes the marked positions, and
    // how it takes them (their numbers; it answers how many it took)
    void _Set_Rechnungsfenster(QObject* Fenster, std::function<int(const QList<int>&)> Uebernahme)
    {
        m_rechnung = Fenster;
        m_uebernahme = std::move(Uebernahme);
    }

    // "Felder zurücksetzen"
    void btFilterLoeschenClick();
    // "Summen": value sums and count of the listed positions
    void btn_SummenClick();
    // "Übernehmen"
    void BtUebernehmenClick();
    // a click on a column title: BESTNR opens the purchase document,
    // AUFTRAGNR the customer order, TEILENR the article or material
    void Titel_Geklickt(const QString& Spalte);
    // "Ausgabe": the listed positions in the reports "BestellUebersicht" and
    // "Wareneingangsliste", and "LiefTeilUebersicht" while the list is
    // sorted by part numbers (the list's "order by" clause names P.TEILENR)
    void btn_AusgabeClick();
    static QStringList Ausgabe_Berichte(const QString& Reihenfolge);
    // the numbers of the article groups the filter takes (the group and its
    // subgroups; empty without a group)
    QList<int> Warengruppen_Liste() const;
    // the text of the kind column for a document's kind and flags
    // the background of a cell by its column and the row's values (kind,
    // TYP, dates, quantity out at the supplier, WPZ status); invalid: the
    // grid's own
    static QColor Zellfarbe(const QString& Spalte, const QVariantMap& Zeile, const QDate& Heute);
    static QString Belegart_Text(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF, const QString& Typ);

    // what the requisition capture reads after the modal show
    int Gewaehlte_BestNr = 0;
    int Gewaehlte_BestPos = 0;
    bool Abgebrochen = false;

    QLineEdit* tLiefNr;
    QLineEdit* tTeileNr;
    QComboBox* cbArt;
    QComboBox* cbTeileArt;
    QComboBox* cbStatus;
    QDateEdit* dtTerminVon;
    QDateEdit* dtTerminBis;
    QLineEdit* edAuftragNr;
    QLineEdit* edAufpos;
    QLineEdit* edBestellNr;
    QLineEdit* edKommission;
    QCheckBox* cbGesperrteAusblenden;
    // the article and the material group filter
    TWarengruppenCombo* trcb_Warengruppe;
    TWarengruppenCombo* trcb_Matgruppe;
    QPushButton* BtUebernehmen;
    QPushButton* btn_Ausgabe;
    QPushButton* btn_Summen;
    QPushButton* btFilterLoeschen;
    QLabel* lbl_Summen;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;

private:
    QString m_aufrufer;
    QPointer<QObject> m_rechnung;
    std::function<int(const QList<int>&)> m_uebernahme;
};
