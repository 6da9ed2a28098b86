#pragma once
// The row pickers and lists between order, delivery note and invoice, on the
// list window of the kit. Each shows rows of its statement with a tick
// column "Auswahl"; "Übernehmen" hands the ticked rows (every column of the
// row) back through Auswahl_Zeilen, read typed by the calls of
// invoicing/daten/positionswahl.h (or by name, core/forms/auswahl.h).
//  - TFAufPosRech: order positions for "+ Aufträge"; filters order number
//    and customer (_Filter_Setzen before showing); "Aufträge berechnet"
//    Ja/Nein.
//  - TFPreisArtikelAuftrag: the uncharged price articles of the invoiced
//    orders of an invoice (_Set_RechNr); Abgebrochen after "Schließen" or
//    "Übernehmen" without a tick (nothing handed back).
//  - TFRechpos: the positions of one invoice (_Set_RechNr, -1 all) that is
//    not cancelled.
//  - TFLiefsch_RechAdressen: the positions of a delivery note whose orders
//    have different invoice addresses (_Set_LieferscheinNr).
//  - TFLiefRechnungen: the invoice positions made from one delivery note
//    (its key, core/launcher/formuebergabe.h), an MDI list; the invoice
//    number title opens it.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/forms/listenfenster.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// the common frame: the list of the rows a statement reads, the tick column
// and the select-all buttons
class TFZeilenAuswahl : public TFListenfenster {
    Q_OBJECT
    Q_PROPERTY(QVariantList AusgewaehlteZeilen READ AusgewaehlteZeilen)
public:
    // `Spalten`: field and title of each column ('~' breaks a title)
    explicit TFZeilenAuswahl(QWidget* owner, const QString& Klasse, const QString& Titel, const QString& Text,
                             const QList<QPair<QString, QString>>& Spalten);

    // the rows ticked now in list order (every column of the statement)
    QVariantList AusgewaehlteZeilen() const;
    int Anzahl() const;
    void Alles(bool An);
    // ticks (or unticks) the row at this place of the list as a click would
    void Ankreuzen(int Zeile, bool An);
    // "Abbrechen": nothing ticked, nothing handed back
    void Auswahl_Abbrechen() override;

    mv::comp::TwowDBGrid* const& grd_Auswahl = grd_Liste;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;

protected:
    // the rows of the list (each reload)
    virtual QList<QVariantMap> Zeilen() = 0;
    // reads the rows of the statement; an error is reported and what was
    // read before it stays listed (Fehler() then tells)
    QList<QVariantMap> Zeilen_Lesen(const QString& Sql, const QVariantMap& Werte, const QString& Routine,
                                    const QString& Meldung);
    // reloads; the number of rows, -1 after a reported error
    int Laden();
    bool Fehler() const { return m_fehler; }
    // the columns of amounts and quantities ("1.234,50")
    void Zahlspalten(const QStringList& Felder);
    // "Übernehmen" needs a ticked row: without one it tells this (empty:
    // nothing) and the window stays open
    void Haken_Verlangen(const QString& Meldung) { m_hakenNoetig = true; m_ohneHaken = Meldung; }
    // may refuse a tick of the grid's record (a question); default yes
    virtual bool ankreuzenErlaubt(int Satz);
    virtual void auswahlGeaendert() {}
    bool Auswahl_Zulassen() override;
    void Geladen() override { auswahlGeaendert(); }

private:
    bool m_fehler = false;
    bool m_hakenNoetig = false;
    QString m_ohneHaken;
};

class TFAufPosRech : public TFZeilenAuswahl {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAufPosRech")
public:
    explicit TFAufPosRech(QWidget* owner = nullptr);
    // the filters of the first search (empty: none)
    Q_INVOKABLE void _Filter_Setzen(const QString& AuftragNr, const QString& KundenNr);
    // the search with the filters; the number of rows, -1 on error
    int _Suche_Starten();

    QLineEdit* edt_AuftragNr;
    QLineEdit* edt_KundenNr;
    QRadioButton* rb_BerechnetJa;
    QRadioButton* rb_BerechnetNein;

protected:
    void doShow() override;
    QList<QVariantMap> Zeilen() override;
    void Geladen() override;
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
    void Auswahl_Abbrechen() override;
    bool Abgebrochen = false;

protected:
    QList<QVariantMap> Zeilen() override;
    // without a tick "Übernehmen" takes nothing: the window closes as cancelled
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override { Abgebrochen = false; }

private:
    int m_rechNr = 0;
};

class TFRechpos : public TFZeilenAuswahl {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechpos")
public:
    explicit TFRechpos(QWidget* owner = nullptr);
    Q_INVOKABLE int _Set_RechNr(int RechNr);

protected:
    QList<QVariantMap> Zeilen() override;

private:
    int m_rechNr = -1;
};

class TFLiefsch_RechAdressen : public TFZeilenAuswahl {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLiefsch_RechAdressen")
public:
    explicit TFLiefsch_RechAdressen(QWidget* owner = nullptr);
    Q_INVOKABLE int _Set_LieferscheinNr(int LieferscheinNr);

protected:
    QList<QVariantMap> Zeilen() override;
    bool ankreuzenErlaubt(int Satz) override;

private:
    int m_lieferschein = 0;
};

class TFLiefRechnungen : public TFZeilenAuswahl {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLiefRechnungen")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    explicit TFLiefRechnungen(QWidget* owner = nullptr);
    // the rows of the note; the number of rows, -1 on error
    int _Rechnungen_Lieferschein_Ermitteln();
    // the rows of this note, read
    void _Lieferschein_Zeigen(int LieferscheinNr);
    double Summe() const { return m_summe; }
    // the invoice of the row at this place of the list in the invoice window
    void _Rechnung_Oeffnen(int Zeile);
    QLabel* lbl_Summe;

protected:
    void FormCreate() override;
    QList<QVariantMap> Zeilen() override;
    void Geladen() override;

private:
    void rechnungOeffnen(int RechNr);
    void lieferscheinMerken(int LieferscheinNr);
    int m_lieferschein = 0;
    double m_summe = 0;
};
