#pragma once
// TFLiefUebersicht ("Übersicht der Lieferscheinpositionen"): the positions
// of customer delivery notes with the order position they deliver, the
// order's value against the article's current price, the checked shipping
// costs of the highlighted note, and the hand-over of a note to a new
// invoice or to the list of its invoices. Filters are bound values.
#include <QList>
#include <QString>

#include "core/forms/listenfenster.h"

class QAction;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFLiefUebersicht : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLiefUebersicht")
public:
    explicit TFLiefUebersicht(QWidget* owner = nullptr);

    // "Rechnung erzeugen" for the highlighted row's note; the invoice
    // window, nullptr when nothing was made
    mv::vcl::Form* BtRechnungClick();
    // "Alle Rechnungen zum Lieferschein anzeigen"
    void BtRechnungenClick();
    // the highlighted row's note: shipping costs and row colours
    void _Zeile_Gewechselt();
    // a title click on "Nummer *" of note, customer, order or article: that
    // form for the highlighted row (nothing for an empty value)
    void _Verzweigen(const QString& Feld);
    // the value of a column in a grid row
    QVariant Wert(int Zeile, const QString& Feld) const;
    // the article group chosen in the tree: it and the groups below it
    // filter the list (none: no condition)
    void _Warengruppe_Waehlen(QTreeWidgetItem* Knoten);
    const QList<int>& Warengruppen() const { return m_warengruppen; }
    // context item "CSV-Export": the visible columns of the grid into a file
    // of the user folder named by date and time, then the folder is opened;
    // the file's path, empty when nothing was written
    QString _CSV_Export_Benutzerordner();

    QLineEdit* edKundenNr;
    QDateEdit* edVersandVon;
    QDateEdit* edVersandBis;
    QDateEdit* edDruckVon;
    QDateEdit* edDruckBis;
    QComboBox* cbBerechnet;
    QComboBox* cbLieferstatus;
    QPlainTextEdit* mem_Zusatzkosten;
    QPushButton* BtRechnung;
    QPushButton* BtRechnungen;
    QTreeWidget* tv_Warengruppe;
    QAction* mi_NeueRechnung;
    QAction* mi_SelektionAufheben;
    QAction* mi_CSVExport;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;

private:
    mv::comp::TqvcEdit* m_artikel = nullptr;
    bool m_leerStarten = true;
    QList<int> m_warengruppen;
};
