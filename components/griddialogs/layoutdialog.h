#pragma once
// The data grid's column layout dialog "Griddarstellung definieren": which
// columns are shown and in which order, a column's titles, alignment and
// width, the number of fixed columns, the font and the row height, and the
// stored layouts 0–9 of the grid. Every change acts on the grid at once;
// "Abbruch" restores the arrangement from before the dialog, only
// "Speichern" makes it persistent.
#include <QListWidget>
#include <QPointer>
#include <functional>

#include "components/grid/dbgrid.h"
#include "platform/vcl/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace mv::comp {

class TInfoPanel;

// A list of column entries ("0003;Gruppe;Titel") that moves entries by drag
// and drop within itself and to its partner list.
class TwowSpaltenListe : public QListWidget {
    Q_OBJECT
public:
    explicit TwowSpaltenListe(QWidget* parent = nullptr);
    QPointer<TwowSpaltenListe> Partner;
    // (from list, row, to list, target row or -1 for the end)
    std::function<void(TwowSpaltenListe*, int, TwowSpaltenListe*, int)> OnVerschieben;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

class TfwowDBGridDialog : public mv::vcl::Form {
    Q_OBJECT
public:
    // owner: the grid
    explicit TfwowDBGridDialog(TwowCustomDBGrid* grid);

    TInfoPanel* pnlHeader;
    QWidget* Panel1;
    QComboBox* ComboBox1;
    QPushButton* btnSave;
    QPushButton* btnLoad;
    TwowSpaltenListe* lbVerfuegbar;
    TwowSpaltenListe* lbDarstellung;
    QPushButton* btnHinzu;
    QPushButton* btnWeg;
    QPushButton* btnUp;
    QPushButton* btnDown;
    QPushButton* btnAlleWeg;
    QTabWidget* PageControl1;
    QLabel* lblSpalte;
    QLineEdit* edtGroupTitle;
    QLineEdit* edtTitle;
    QRadioButton* rbLinks;
    QRadioButton* rbZentriert;
    QRadioButton* rbRechts;
    QToolButton* sbLinks;
    QToolButton* sbZentriert;
    QToolButton* sbRechts;
    QSlider* tbWidth;
    QLabel* lblColumnWidth;
    QSpinBox* udFixed;
    QLabel* lblSchrift;
    QPushButton* btnSchriftart;
    QSlider* TrackBar1;
    QLabel* lblRowHeight;
    QPushButton* btnUebernehmen;
    QPushButton* btnCancel;

    TwowCustomDBGrid* Grid() const { return m_grid; }
    // the arrangement was changed and not saved
    bool Geaendert() const { return m_geaendert; }
    // the layout text taken when the dialog was made
    const QString& Ausgangslayout() const { return m_layout; }

    // the entry text of a column
    static QString EintragText(const TwowDBGridColumn& column);
    // the column of an entry
    TwowDBGridColumn* SpalteVon(const QListWidgetItem* eintrag) const;

    // --- what the buttons and the mouse do -------------------------------------
    void Hinzufuegen();
    void Entfernen();
    void Hoch();
    void Runter();
    void AlleEntfernen();
    void Verschieben(TwowSpaltenListe* von, int zeile, TwowSpaltenListe* nach, int ziel);
    void Speichern();
    void Laden();
    void Uebernehmen();
    void Abbrechen();
    // fills every control from the grid
    void Fuellen();

    // the font dialog (tests install their own); true when confirmed
    static std::function<bool(QFont& font, QWidget* parent)>& SchriftDialog();

protected:
    void doShow() override;
    bool closeQuery() override;

private:
    void aenderung();
    void knoepfeSetzen();
    void anzeigeAusListe();
    void spalteZeigen();
    void ausrichtungSetzen(int ausrichtung);
    bool schliessenPruefen();
    void eintragNeuSchreiben(TwowDBGridColumn* c);

    QPointer<TwowCustomDBGrid> m_grid;
    QString m_layout;
    bool m_fuellen = false;
    bool m_geaendert = false;
    bool m_ende = false;
};

// What the grid's "Dialog aufrufen" opens: the dialog, modal.
void ShowLayoutDialog(TwowCustomDBGrid& grid);

} // namespace mv::comp
