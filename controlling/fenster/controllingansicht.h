#pragma once
// What the two views of the controlling window share: the filter inspector
// with its period items and date pickers, the saved filters of USERFILTER
// (combo and "Filter" menu), the change stamp, the three heading texts the
// window's panels show, the evaluation list with "Auswertung aktivieren"
// and the result grid. A view builds its own items, its statement and its
// charts.
#include <QList>
#include <QString>
#include <QWidget>

#include "controlling/daten/gespeichertefilter.h"
#include "controlling/daten/periode.h"
#include "controlling/daten/zeitabweichung.h"
#include "core/diagnostics/inspector.h"

class QComboBox;
class QDateEdit;
class QPainter;
class QPrinter;
class QRectF;
class QPushButton;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class T_dataControlling;
namespace mv::comp {
class TInfoPanel;
}

class TControllingAnsicht : public QWidget {
    Q_OBJECT
public:
    ~TControllingAnsicht() override;

    // the panels of the window the headings go to (any may be null)
    void Panels_Setzen(mv::comp::TInfoPanel* Kopf, mv::comp::TInfoPanel* InfoTicker, mv::comp::TInfoPanel* FilterInfo);
    // the headings into the panels
    void Panels_Aktualisieren();
    // pick lists and start values, the user's saved filters, level 1 open
    void _Filter_Initialisieren();

    QString Ueberschrift() const { return m_ueberschrift; }
    QString Filtername() const { return m_filtername; }
    QString Filterbeschreibung() const { return m_beschreibung; }
    void Ueberschrift_Setzen(const QString& Text);
    void Filtername_Setzen(const QString& Text);
    void Filterbeschreibung_Setzen(const QString& Text);
    QString Stempel() const { return m_stempel; }

    // "Auswertung aktivieren"
    virtual void Auswerten() = 0;
    // the chart page shown, into a printer (the previewer's, or a file's)
    void Diagramm_Drucken(QPrinter* Drucker);
    // "Diagramm drucken": the chart page shown in the print preview
    void Diagramm_Vorschau();

    // an item by its tag: the shown text becomes its code through a mapped
    // pick list (a text the list does not hold stays as it is)
    void Element_Setzen(const QString& Tag, const QString& Text);
    QString Element_Text(const QString& Tag) const;
    QString Element_Code(const QString& Tag) const;
    // the items of the view's prefix, keyed without it
    TPeriodenItems Items() const;
    // the tags' prefix ("FLT_ZEITABW_", "FLT_KOA_")
    QString Praefix() const { return m_praefix; }

    // saved filters
    const QList<TGespeicherterFilter>& Filter() const { return m_filter; }
    // the combo's row picked: applied when an item changed since it was
    // applied last
    void _Filter_Auswahl(int Index);
    void _Filter_Anwenden();
    // "Speichern" (Neu false) and "Kopie speichern unter ..." (Neu true)
    void _Filter_Speichern(bool Neu);
    void _Filter_Eigenschaften();
    void _Filter_Loeschen();
    void _Filter_Zuruecksetzen();

    TwwDataInspector* Inspektor() const { return m_inspektor; }
    QDateEdit* DatumVon() const { return m_datumVon; }
    QDateEdit* DatumBis() const { return m_datumBis; }
    QComboBox* FilterAuswahl() const { return m_filterAuswahl; }
    QToolButton* FilterKnopf() const { return m_filterKnopf; }
    QTableWidget* Auswertungsliste() const { return m_auswertungen; }
    QPushButton* AuswertungKnopf() const { return m_aktivieren; }

protected:
    struct Element {
        QString Tag;     // without the prefix
        QString Start;   // after creation
        QString Reset;   // after "Filter aufheben"
    };

    TControllingAnsicht(QWidget* Eltern, const QString& Praefix, const QString& Filterbox,
                        const QList<TControllingFilterElement>& Gespeichert);

    // the left side: evaluation list (one row), button, inspector and the
    // saved-filter row; the right side is the view's own
    void Linke_Seite_Bauen(QVBoxLayout* Ziel, const QString& Auswertung, const char* InspektorName,
                           const char* FilterName, const char* VonName, const char* BisName);
    // the chart page shown, drawn into the rectangle
    virtual void Diagramm_Zeichnen(QPainter& P, const QRectF& Ziel) = 0;
    // the items with a value and their start and reset values
    virtual QList<Element> Elemente() const = 0;
    // the pick lists of the items (the master-data lists may raise)
    virtual void Picklisten_Setzen(T_dataControlling& Daten) = 0;
    // the period items under their parent, for both views alike
    void Periodenelemente_Bauen(TwwInspectorItem* Eltern, T_dataControlling& Daten, bool StrichTyp);
    TwwInspectorItem* Neu(const QString& Tag, const QString& Caption, TwwInspectorItem* Eltern,
                          const QStringList& Pickliste = {}, bool Zuordnung = true);
    void Stempel_Setzen();
    // the rows of a result into a grid: titles by field, column widths
    static void Ergebnis_Zeigen(QTableWidget* Grid, const TControllingErgebnis& Ergebnis,
                                const QList<std::pair<QString, QString>>& Spalten);

    QString m_praefix;

private:
    void elementGeaendert(TwwInspectorItem& Item);
    void datumGetippt(QDateEdit* Feld, const char* Tag);
    void zuruecksetzen(const QStringList& Tags, bool Daten);
    void filterListeLaden(int Nummer);
    void filterSchreiben(int Nummer, const QString& Name, const QString& Beschreibung, int Besitzer, bool Recht);
    TControllingFiltertext filtertext() const;
    void aufklappen(const TwwInspectorItems& Items, QMap<QString, bool>& Status) const;

    QString m_filterbox;
    QList<TControllingFilterElement> m_gespeichert;
    QString m_ueberschrift, m_filtername, m_beschreibung, m_stempel;
    mv::comp::TInfoPanel* m_kopf = nullptr;
    mv::comp::TInfoPanel* m_ticker = nullptr;
    mv::comp::TInfoPanel* m_filterInfo = nullptr;
    QList<TGespeicherterFilter> m_filter;
    bool m_intern = false;

    TwwDataInspector* m_inspektor = nullptr;
    QDateEdit* m_datumVon = nullptr;
    QDateEdit* m_datumBis = nullptr;
    QComboBox* m_filterAuswahl = nullptr;
    QToolButton* m_filterKnopf = nullptr;
    QTableWidget* m_auswertungen = nullptr;
    QPushButton* m_aktivieren = nullptr;
};
