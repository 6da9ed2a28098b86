#pragma once
// TFAnforderung ("Bedarfsliste"): the list of requisitions (ANFORDERUNG)
// with filters on part number, part kind and status, printing of the marked
// rows ("Bedarfsliste"), CSV export, and the take-over of the marked
// requisitions of bought parts, services and materials into a purchase
// document: a new document of the kind the user chooses for the part's
// master supplier, or the document the list was opened from
// (Beleg_BestellNr), or the document whose positions they are dragged onto.
#include <QStringList>

#include "core/forms/listenfenster.h"

class QComboBox;
class QLineEdit;
class QMimeData;
class QPushButton;
struct TAnforderungZeile;

class TFAnforderung : public TFListenfenster {
    Q_OBJECT
    // the part number filter (the core's _Anforderungen_Oeffnen sets it)
    Q_PROPERTY(QString TeileNr READ Teilenummer WRITE _Set_Teilenummer)
    // the filters of the demanding order and position (OBERAUFNR,
    // OBERAUFPOS) and of the fulfilling production order and position
    // (UNTERAUFNR, UNTERAUFPOS) and purchase document (BESTELLNR); whole
    // numbers as text, empty for no filter
    Q_PROPERTY(QString tAuftragNr READ Filtertext_tAuftragNr WRITE Filter_tAuftragNr)
    Q_PROPERTY(QString tAufpos READ Filtertext_tAufpos WRITE Filter_tAufpos)
    Q_PROPERTY(QString edFertAufNr READ Filtertext_edFertAufNr WRITE Filter_edFertAufNr)
    Q_PROPERTY(QString edFertAufPos READ Filtertext_edFertAufPos WRITE Filter_edFertAufPos)
    Q_PROPERTY(QString edBestellNr READ Filtertext_edBestellNr WRITE Filter_edBestellNr)
    Q_PROPERTY(int FertAufNr MEMBER FertAufNr)
    Q_PROPERTY(int Bedarfslistenart READ Listenart WRITE _Set_Bedarfslistenart)
public:
    explicit TFAnforderung(QWidget* owner = nullptr);

    // the list's select (without conditions and order)
    static QString Listen_Sql();

    // status selector: 0 "<Keine Auswahl>", 1 "Offen", 2 "Erledigt"
    Q_INVOKABLE void _Set_Anforderungsstatus(int Index);
    // the entry whose caption begins with the text (case and blanks
    // ignored); "<Keine Auswahl>" when none does
    Q_INVOKABLE void _Set_Anforderungsstatus(const QString& Text);
    // The requisitions of a customer order position, for the order form:
    // AnDiesenAuftrag false filters the requisitions the position raised
    // (tAuftragNr/tAufpos), true those it fulfils (edFertAufNr/
    // edFertAufPos); the position below 1 filters the whole order. Status
    // "<Keine Auswahl>", the list runs; the caller shows the window.
    Q_INVOKABLE void _Auftrag_Setzen(int AuftragNr, int AufPos, bool AnDiesenAuftrag);
    // runs the list; a requisition number above 0 is located and marked
    Q_INVOKABLE void Starten(int LocateNummer);
    int Listenart() const { return Bedarfslistenart; }
    // 0 purchasing list (new requisitions are materials), 1 production list
    // (its take-over into a purchase document only with the firm's setting
    // "Anforderung_Fertigung_Freigabe_Uebernahme_EKBeleg" "J")
    Q_INVOKABLE void _Set_Bedarfslistenart(int Art);
    // the part number filter
    Q_INVOKABLE void _Set_Teilenummer(const QString& TeileNr);
    // the part kind filter: the letters of the kinds, "K,M" for bought parts
    // and materials, empty for "<Keine Auswahl>"
    void _Set_Teileart(const QString& Arten);
    QString Teilenummer() const;
    // "Starten": runs the list with its filters
    Q_INVOKABLE void BtStartenClick() { Aktualisieren(); }

    // "Übernahme in neuen Einkaufsbeleg" / "Übernahme in Bestellung <nr>"
    void _Uebernahme_Einkaufsbeleg();

    // the marked requisitions as the data of a drag onto the positions of a
    // purchase document, and the drag itself (the list runs again after it)
    QMimeData* _Ziehdaten() const;
    void _Anforderungen_Ziehen();

    // "Übernahme in Fertigungsauftrag": into a new production order, or the
    // one the list was opened from (FertAufNr)
    void _Uebernahme_Fertigungsauftrag();

    // "Zusammenfassung" (production list only): the requisitions grouped by
    // part; the ticked ones are marked in the list afterwards
    void btn_ZusammenfassungAnforderungenClick();
    // marks exactly these requisitions
    void _Auswahl_Aus_Zusammenfassung(const QList<int>& Nummern);

    // "Neue Anforderung erzeugen" (Ctrl+N) and "Aktuelle Anforderung
    // ändern" (F2): the capture dialog, modal; the list runs again with
    // the written requisition located and marked
    void act_NeueAnforderungExecute();

    QString Filtertext_tAuftragNr() const;
    QString Filtertext_tAufpos() const;
    QString Filtertext_edFertAufNr() const;
    QString Filtertext_edFertAufPos() const;
    QString Filtertext_edBestellNr() const;
    void Filter_tAuftragNr(const QString& Text);
    void Filter_tAufpos(const QString& Text);
    void Filter_edFertAufNr(const QString& Text);
    void Filter_edFertAufPos(const QString& Text);
    void Filter_edBestellNr(const QString& Text);

    // the production order the list was opened from (-1: none)
    int FertAufNr = -1;
    // the production order of the last take-over (-1: none)
    int Letzter_Fertigungsauftrag = -1;
    // the purchase document the list was opened from (-1: none)
    int Beleg_BestellNr = -1;
    int Bedarfslistenart = 0;
    // the document of the last take-over (-1: none)
    int Letzter_Beleg = -1;

    QComboBox* cbx_Status;
    QComboBox* cbx_Teileart;
    QPushButton* btnUebernahmeEinkaufsbeleg;
    QPushButton* BtFertigungsAuftrag;
    QPushButton* btn_ZusammenfassungAnforderungen;
    QLineEdit* tAuftragNr;
    QLineEdit* tAufpos;
    QLineEdit* edFertAufNr;
    QLineEdit* edFertAufPos;
    QLineEdit* edBestellNr;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    // deletes the marked requisitions that were not taken over
    void Satz_Loeschen(const QString& Schluessel) override;
    void Satz_Neu() override { act_NeueAnforderungExecute(); }
    // the list panel's title counts the requisitions listed
    void Geladen() override;
    void Satz_Aendern(const QString& Schluessel) override;

private:
    // a take-over into the document the list was opened from: its print
    // (asked), its supplier (LiefNr; none: told) and each part of another
    // master supplier (asked); false when the take-over stops
    bool belegLieferantPruefen(const QList<TAnforderungZeile>& Zeilen, int& LiefNr);
    // the blanket-order position of each position of a new call-off, picked
    // in the overview of open blanket orders of its supplier
    void rahmenpositionenWaehlen(int AbrufNr);
    // the capture dialog (Modus 0 new, 1 change); the number written, -1
    // when cancelled
    int erfassen(int Modus, int Nummer, const QString& Teileart);

    mv::comp::TqvcEdit* m_teilenummer = nullptr;
};
