#pragma once
// The take-over of requisitions (ANFORDERUNG) of bought parts ("K"),
// services ("D") and materials ("M") into purchase documents, as the demand
// list's button and its drop onto a purchase document run it: one position
// per requisition, or one per part (requisitions of the same part number,
// kind and unit summed). A position's quantity is the requisitioned one
// divided by the part's order-unit factor FAKTOR_BESTME (0: unchanged); it
// takes the part's unit, text and, on purchase orders, its purchase price.
// Every requisition taken over is set done and linked to its position.
// On a purchase order (not blanket, not call-off) each article position is
// followed by the article's additional purchase prices.
//
// A take-over is one transaction: positions and requisition marks are
// written together or not at all, and the purchase limit is checked for
// its whole value. The checks are the same for the button and the drop:
// no requisition already processed (done or linked), only kinds K, D and M,
// a supplier above 0.
#include <QDateTime>
#include <QList>
#include <QString>

class QMimeData;
class T_dataBestell;

struct TAnforderungZeile {
    int Nummer = 0;
    QString TeileArt;
    QString TeileNr;
    double Menge = 0;
    int MehNr = -1;
    QDateTime Termin;
    QString Erledigt;
    int BestellNr = -1;
    int OberAufNr = -1;
    int OberAufPos = -1;
    QString OberAufArt;
};

class TBedarfsuebernahme {
public:
    explicit TBedarfsuebernahme(T_dataBestell* Bestell) : m_bestell(Bestell) {}

    // the requisitions in the order of the list (unknown numbers left out)
    QList<TAnforderungZeile> _Anforderungen_Lesen(const QList<int>& Nummern) const;
    // requisitions done or already taken into a purchase document
    static int _Anzahl_Weiterverarbeitet(const QList<TAnforderungZeile>& Zeilen);
    // true when a part number occurs twice
    static bool _Gleiche_Teile_Pruefen(const QList<TAnforderungZeile>& Zeilen);
    // FAKTOR_BESTME of the article (kinds K, D) or material (M); false
    // when the part does not exist
    bool _Get_Faktor_Bestellmenge(const QString& TeileArt, const QString& TeileNr, double& Faktor) const;
    // master supplier of the part (0 when none or not found)
    int _Lieferant_Des_Teils(const QString& TeileArt, const QString& TeileNr) const;

    // The note a take-over shows (and goes on) when the requisition's date
    // lies before today plus the part's delivery time (LIEFERZEIT days);
    // "" when it can be kept or the part is unknown
    QString _Lieferzeit_Hinweis(const TAnforderungZeile& Zeile, bool Zusammenfassen,
                                const QDate& Heute = QDate::currentDate()) const;

    // true when the purchase document has been printed (DRUCKDATUM set)
    bool _Beleg_Gedruckt(int BestNr) const;
    // supplier of the purchase document (0 when none or no such document)
    int _Beleg_Lieferant(int BestNr) const;

    // Requisitions dragged from the demand list onto a purchase document:
    // their numbers packed for the drag, and read back at the drop (empty
    // when the data holds none)
    static QMimeData* _Ziehdaten(const QList<int>& Nummern);
    static QList<int> _Gezogene_Anforderungen(const QMimeData* Daten);

    // why the requisitions cannot be taken over ("" when they can)
    QString _Auswahl_Pruefen(const QList<TAnforderungZeile>& Zeilen) const;

    // Takes the requisitions over into the document; the number of
    // positions written, or refused with the reason or failed (nothing
    // written).
    TErgebnis<int> _In_Beleg(const QList<int>& Nummern, int BestNr, bool Zusammenfassen);
    // Creates a document of the kind for the master supplier of the first
    // requisition's part and takes the requisitions over; its number, or
    // not done as above (the new head is removed again when the take-over
    // failed).
    TErgebnis<int> _In_Neuen_Beleg(const QList<int>& Nummern, const QString& Belegart, const QString& MKKZ,
                                   const QString& MKABRUF, bool Zusammenfassen);

private:
    T_dataBestell* m_bestell;
};
