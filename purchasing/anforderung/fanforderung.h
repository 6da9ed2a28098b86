#pragma once
// TFAnforderung ("Bedarfsliste"): the list of requisitions (ANFORDERUNG)
// with filters on part number, part kind and status, printing of the marked
// rows ("Bedarfsliste"), CSV export, and the take-over of the marked
// requisitions of bought parts, services and materials into a purchase
// document: a new purchase order for the part's master supplier, or the
// document the list was opened from (Beleg_BestellNr).
#include <QStringList>

#include "core/forms/listenfenster.h"

class QComboBox;
class QPushButton;

class TFAnforderung : public TFListenfenster {
    Q_OBJECT
    // the part number filter (the core's _Anforderungen_Oeffnen sets it)
    Q_PROPERTY(QString TeileNr READ Teilenummer WRITE _Set_Teilenummer)
public:
    explicit TFAnforderung(QWidget* owner = nullptr);

    // the list's select (without conditions and order)
    static QString Listen_Sql();

    // status selector: 0 "<Keine Auswahl>", 1 "Offen", 2 "Erledigt"
    Q_INVOKABLE void _Set_Anforderungsstatus(int Index);
    // 0 purchasing list (new requisitions are materials), 1 production list
    Q_INVOKABLE void _Set_Bedarfslistenart(int Art);
    // the part number filter
    Q_INVOKABLE void _Set_Teilenummer(const QString& TeileNr);
    QString Teilenummer() const;
    // "Starten": runs the list with its filters
    Q_INVOKABLE void BtStartenClick() { Aktualisieren(); }

    // "Übernahme in neuen Einkaufsbeleg" / "Übernahme in Bestellung <nr>"
    void _Uebernahme_Einkaufsbeleg();

    // "Übernahme in Fertigungsauftrag": into a new production order, or the
    // one the list was opened from (FertAufNr)
    void _Uebernahme_Fertigungsauftrag();

    // "Zusammenfassung" (production list only): the requisitions grouped by
    // part; the ticked ones are marked in the list afterwards
    void btn_ZusammenfassungAnforderungenClick();
    // marks exactly these requisitions
    void _Auswahl_Aus_Zusammenfassung(const QList<int>& Nummern);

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

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    // deletes the marked requisitions that were not taken over
    void Satz_Loeschen(const QString& Schluessel) override;

private:
    mv::comp::TqvcEdit* m_teilenummer = nullptr;
};
