#pragma once
// TFBestRech ("Eingangsrechnung (Lieferantenrechnung)"): a supplier invoice
// (BESTRECHKOPF) with its positions (BESTRECHPOS). The head is edited in
// the window; positions are written through T_dataBestRech, which computes
// net, tax and gross at once (net mode "Netto + Steuer% = Brutto", gross
// mode "Brutto - Steuer% = Netto") and keeps the head's totals in the same
// transaction. An exported invoice (EXPORTIERT "J") is read-only.
#include "core/forms/belegfenster.h"
#include "purchasing/bestrech/databestrech.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRavePrintDialog;
class TqvFormData;

class TFBestRech : public TFBelegfenster {
    Q_OBJECT
    // the invoice number (RECHNR) the window opens with
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFBestRech(QWidget* owner = nullptr);

    // a new invoice under the number (empty: asked for); false when refused
    Q_INVOKABLE bool _Neue_Rechnung(const QString& RechNr);
    // loads the invoice of the internal number
    bool _Rechnung_Laden(int Nummer);
    // "Aktualisieren": saves and loads the invoice of the number typed, or
    // offers to create it
    Q_INVOKABLE void BtSuchenClick();
    Q_INVOKABLE void _Lieferant_Anzeigen();
    bool _Speichern();

    int Nummer() const;
    QString RechNr() const;
    // the side pager's archive group and filing key of the shown invoice
    TqvFormData* qvFormData_ESB;
    bool Exportiert() const;
    bool Bruttomodus() const;

    // the supplier typed or picked: payment term, VAT id and due dates
    Q_INVOKABLE void _Lieferant_Setzen(int LiefNr);
    // an article ("A") or material ("M") position of the quantity
    int _Teil_Hinzufuegen(const QString& Kennzeichen, const QString& TeileNr, double Menge);
    // saves a position (its amounts computed in the window's mode)
    int _Position_Speichern(TBestRechPosition Position, bool SteuerGetippt = false);
    void BtArtikelListeClick();
    void BtMaterialListeClick();
    // "+ Bestellposition(en)": the purchase position overview of the
    // supplier, which hands the marked positions back here; the overview
    void btnBestellPosClick();
    // the purchase positions (BESTPOS.NUMMER) as invoice positions, in
    // order; stops at the first that fails. The number taken over.
    Q_INVOKABLE int _Bestellpositionen_Uebernehmen(const QList<int>& Nummern, bool OffeneMenge = false);
    // the current position in the position dialog
    void _Position_Bearbeiten();
    void BtPosLoeschenClick();
    void btnLoeschenClick();
    void BtRueckClick();
    void BtVorClick();
    void btn_printClick();
    // "Liste F8": an invoice from the list of invoices
    void BtRechNrClick();

    QLineEdit* tRechNr;
    QPushButton* BtSuchen;
    QPushButton* BtRechNr;
    QPushButton* btNeu;
    QPushButton* btLoeschen;
    QPushButton* btDrucken;
    QPushButton* AdvGlowBtn_Prior;
    QPushButton* AdvGlowBtn_Next;
    QLabel* tName;
    QLabel* tStrasse;
    QLabel* tPLZ_Ort;
    QLabel* lbl_Exportiert;
    QCheckBox* cbVerrechnung;
    mv::comp::TwowDBGrid* brBestpos;
    mv::db::Query* qryBestRechPos;
    mv::db::DataSource* dsBestRechPos;
    mv::db::Transaction* ta_Positionen;
    QPushButton* btnBestellPos;
    QPushButton* BtArtikelListe;
    QPushButton* BtMaterialListe;
    QPushButton* btn_PositionBearbeiten;
    QPushButton* BtPosLoeschen;
    TRavePrintDialog* RPD = nullptr;
    T_dataBestRech* dataBestRech;

protected:
    void FormCreate() override;
    bool Pruefen() override;
    // the positions and sums read again (the head loaded, saved or
    // reported by another window), the current position kept
    void Positionen_Lesen() override;
    // the head read again (the base) with its supplier's address
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    void _Positionen_Laden();
    void zustandSetzen();
    int aktuellePosition() const;
    int m_lieferantGespeichert = 0;
    bool m_gewarnt = false;
};
