#pragma once
// TFAnforderung_ZusammenfassungFertigungsteile ("Bedarfsliste:
// Zusammenfassung von Fertigungsteilen für Übernahme in Auftrag"): the
// requisitions of the production demand list as a tree; a part with two or
// more requisitions becomes a group row with the summed quantity and the
// earliest date. The ticked requisitions are what the demand list marks
// for the take-over into a production order.
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include "core/forms/quorform_mv.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

struct TZfAnforderung {
    int Nummer = -1;
    QString TeileNr;
    QString TeileBez;
    double Losgroesse = 0;
    double Menge = 0;
    QDate Termin;
    bool Markiert = false;
};

// one row of the tree: a single requisition, or a part's group with its
// requisitions
struct TZfKnoten {
    TZfAnforderung Zeile;  // a group: Nummer -1, the part's data
    QList<TZfAnforderung> Kinder;
    bool Gruppe() const { return !Kinder.isEmpty(); }
};

class TFAnforderung_ZusammenfassungFertigungsteile : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFAnforderung_ZusammenfassungFertigungsteile(QWidget* owner = nullptr);

    // The tree of the list's rows: parts with at least two requisitions
    // grouped (sum of all quantities, earliest date; ticked when one of
    // them is), the rest single; ordered by date (empty dates last).
    static QList<TZfKnoten> _Baum_Aufbauen(QList<TZfAnforderung> Zeilen, const QSet<int>& Markiert);
    // earliest date and quantity of the ticked requisitions of a group
    static void _Gruppe_Summieren(const QList<TZfAnforderung>& Kinder, QDate& Termin, double& Menge);

    void _Anforderungen_Laden(const QList<TZfAnforderung>& Zeilen, const QSet<int>& Markiert);
    // the numbers of the ticked requisitions
    QList<int> Auswahl() const;
    void _Alle_Haken_Setzen(bool Haken);

    QTreeWidget* vst_Anforderungen;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_AlleAuswaehlen;
    QPushButton* btn_KeineAuswaehlen;
    QPushButton* btn_Abbrechen;

private:
    void hakenGeaendert(QTreeWidgetItem* Item);
    bool m_laedt = false;
};
