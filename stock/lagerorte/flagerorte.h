#pragma once
// TFLagerOrte2 "Übersicht über Lagerorte / Lagerbestände und Lagertypen":
// the location tree with its commands (new, new sub-location, edit,
// delete, cut and paste, drag and drop, search), the current stock of the
// chosen locations, printing; a page of location types and one of
// categories (administrator mode only).
#include <QList>
#include <QTreeWidget>

#include "core/forms/qvcustomform.h"
#include "stock/daten/lagerortsaetze.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class TFLagerOrte2;

// The tree of the location window: Esc ends a pending cut, drops go to the
// window, which moves rows and nodes itself.
class TLagerortBaum : public QTreeWidget {
    Q_OBJECT
public:
    TLagerortBaum(TFLagerOrte2* fenster, QWidget* eltern);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    TFLagerOrte2* m_fenster;
};

class TFLagerOrte2 : public TqvCustomMDIChild {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFLagerOrte2(QWidget* owner = nullptr);
    ~TFLagerOrte2() override;

    // node data: the location's number, its parent's, type description,
    // available flag
    static constexpr int kNummer = 256;  // Qt::UserRole
    static constexpr int kOberNummer = kNummer + 1;
    static constexpr int kTyp = kNummer + 2;
    static constexpr int kVerfuegbar = kNummer + 3;
    static constexpr int kGeladen = kNummer + 4;

    QTabWidget* pcLagerorte;
    TLagerortBaum* vtLagerOrt;
    QTableWidget* grdLagerBewegung;
    QTableWidget* GrdLagerTypen;
    QTableWidget* GrdLagerKategorien;
    QLabel* lblLagerortBezeichnung;
    QLabel* lblLagertyp;
    QLabel* lblKategorienHinweis;
    QLineEdit* edSuche;
    QCheckBox* cbInhaltAutomatisch;
    QPushButton* btnDrucken;

    QAction* acAktualisieren;
    QAction* acNeuerLagerort;
    QAction* acNeuerUnterlagerort;
    QAction* acBearbeiten;
    QAction* acLoeschen;
    QAction* acAusschneiden;
    QAction* acEinfuegen;
    QAction* acInhaltAnzeigen;
    QAction* acDrucken;
    QAction* acLeeren;
    QAction* acArtikel;
    QAction* acMaterial;
    QAction* acTypAktualisieren;
    QAction* acTypNeu;
    QAction* acTypBearbeiten;
    QAction* acTypLoeschen;
    QAction* acKunde;
    QAction* acLieferant;
    QAction* acKatAktualisieren;
    QAction* acKatNeu;
    QAction* acKatBearbeiten;
    QAction* acKatLoeschen;

    // --- locations page ---------------------------------------------------------------
    void Baum_Aktualisieren();
    QTreeWidgetItem* Wurzel() const;
    // the node of a location among the loaded ones
    QTreeWidgetItem* Knoten(int Nummer) const;
    void Lagerort_Neu(QTreeWidgetItem* Eltern);
    void Lagerort_Bearbeiten();
    void Lagerort_Loeschen();
    void Ausschneiden();
    void Einfuegen();
    void Schnitt_Beenden();
    bool Schnitt_Offen() const { return !m_schnitt.isEmpty(); }
    // moves the selected nodes under the target (drag and drop); false
    // when the drop is not accepted there
    bool Ablegen(QTreeWidgetItem* Ziel);
    bool Ablegen_Erlaubt(QTreeWidgetItem* Ziel) const;
    void Suchen(const QString& Text);
    // the stock of the selected locations (Gefragt: the user asked for it)
    void Lagerplatzinhalt_Anzeigen(bool Gefragt);
    // the numbers above 0 of the selected nodes
    QList<int> Gewaehlte_Lagerorte() const;
    void Drucken();
    void Aktionen_Pruefen();

    // --- types and categories ---------------------------------------------------------
    void Typen_Aktualisieren();
    void Typ_Neu();
    void Typ_Bearbeiten();
    void Typ_Loeschen();
    void Kategorien_Aktualisieren();
    void Kategorie_Neu();
    void Kategorie_Bearbeiten();
    void Kategorie_Loeschen();

protected:
    void doClose(mv::vcl::CloseAction& action) override;
    void doShow() override;

private:
    void ebeneLaden(QTreeWidgetItem* Knoten);
    QTreeWidgetItem* neuerKnoten(const TLagerortSatz& Satz);
    void knotenSetzen(QTreeWidgetItem* k, const TLagerortSatz& Satz);
    void seiteLaden(int Seite);
    void typZeile(int Zeile, const TLagertypSatz& t);
    void kategorieZeile(int Zeile, const TLagerkategorieSatz& k);
    QList<QTreeWidgetItem*> m_schnitt;
    bool m_angezeigt = false;
};
