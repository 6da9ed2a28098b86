#pragma once
// TFLiefBewert ("Übersicht über Lieferantenbewertungen"): lists, records
// and deletes supplier evaluations. Callers fill the filter fields
// (supplier, purchase order and position, delivery position, kind, part)
// and call _Bereich_Einstellen; opened from the menu it shows nothing until
// "Aktualisieren". A new evaluation takes the filter fields; a row without
// supplier or criterion is refused with the list of what is missing.
// A list window of the kit whose grid is edited in place; a pending row is
// posted (or refused) before the list is read again.
#include "core/forms/listenfenster.h"
#include "core/schnittstellen/lieferantenbewertungen.h"

#include <functional>

class QComboBox;
class QMenu;
class QLineEdit;

class TFLiefBewert : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLiefBewert")
    Q_CLASSINFO("Uebergabe", "edt_LiefNr cb_Kennzeichen edt_Teilenummer btn_Neu btn_Loeschen")
public:
    Q_INVOKABLE explicit TFLiefBewert(QWidget* owner = nullptr);
    ~TFLiefBewert() override;

    // loads the evaluations of the filter fields (a pending row posted first)
    Q_INVOKABLE void _Bereich_Einstellen();
    // the range another window shows: its filter fields and kind, "Neu" and
    // "Löschen" off when it only looks, loaded
    void Bereich_Zeigen(const TBewertungsbereich& Bereich);
    void Neu();
    void Loeschen();
    // posts a pending edit; false when it was refused
    bool Speichern();

    // --- defect report file and quality report of the current row ----------------
    // "Externen Mängelbericht zuweisen": the chosen file, after the question
    void Maengelbericht_Zuweisen();
    // "Externen Mängelbericht öffnen": a document file is shown by the
    // desktop, never started; false when nothing was opened
    bool Maengelbericht_Oeffnen();
    void Maengelbericht_Entfernen();
    // "QS-Bericht öffnen / neu erstellen", "zuweisen", "entfernen" (the
    // quality area's window and service, reached by name)
    void QS_Bericht_Oeffnen();
    void QS_Bericht_Zuweisen();
    void QS_Bericht_Entfernen();
    // the grid's popup with the entries of the focused column shown
    void Menue_Einstellen();
    // chooses the defect report file (file dialog); tests set it
    std::function<QString(const QString& Start)> DateiWaehlen;

    QLineEdit* edt_LiefNr;
    QLineEdit* edt_BestNr;
    QLineEdit* edt_BestPos;
    QLineEdit* edt_LieferschPos;
    QComboBox* cb_Kennzeichen;
    QLineEdit* edt_Teilenummer;
    QLineEdit* edt_DatumAb;
    QLineEdit* edt_DatumBis;
    QComboBox* cb_Bericht;
    QLabel* lbl_Titel;
    // the list base's grid, query and transaction under the names the
    // layouts and callers know
    mv::comp::TwowDBGrid* grd_Bewertungen;
    QPushButton* btn_Speichern;
    QComboBox* cb_Kriterium;
    mv::db::Transaction* ta_Lesen;
    mv::db::Query* qry_LiefBewert;
    mv::db::DataSource* ds_LiefBewert;
    QMenu* pm_Bewertungen;
    QAction* mi_MaengelOeffnen;
    QAction* mi_MaengelZuweisen;
    QAction* mi_MaengelEntfernen;
    QAction* mi_QSOeffnen;
    QAction* mi_QSZuweisen;
    QAction* mi_QSEntfernen;
    QAction* mi_CSVExport;

protected:
    void FormCreate() override;
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    void Satz_Neu() override { Neu(); }
    void Satz_Loeschen(const QString&) override { Loeschen(); }
    // another window's change leaves a pending row alone
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    void berichteAufbauen();
    // the row's field set and stored; false when refused
    bool feldSpeichern(const QString& Feld, const QVariant& Wert);
    // the list is read only when asked (opened from the menu it is empty)
    bool m_lesen = false;
    // the row to return to after a reload
    int m_nummer = -1;
};
