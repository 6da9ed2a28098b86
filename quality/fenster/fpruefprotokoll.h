#pragma once
// TFPruefprotokoll2 ("Verwaltung von Prüfprotokollen"): the inspection
// protocol masters, filtered by number (prefix) and description (anywhere,
// any case), one edited at a time below the list: description, report of
// the report folder's "Prüfprotokolle.rav", print flag, leading and
// trailing text. A new master is stored at once; edits are saved when
// another master is chosen, on "Aktualisieren" and when the window closes.
#include "core/forms/quorform_mv.h"
#include "quality/daten/datapruefprotokoll.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class TKnopfzeile;

class TFPruefprotokoll2 : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPruefprotokoll2")
public:
    Q_INVOKABLE explicit TFPruefprotokoll2(QWidget* owner = nullptr);
    ~TFPruefprotokoll2() override;

    // loads the masters of the filter; goes to the protocol number (the
    // first row when it is not listed)
    void _SetSQLPruefprotokolle(int PruefprotokollNummer = 0);
    // writes the shown master's edits; false when that failed (reported)
    bool Speichern();
    void Neu();
    void Loeschen();
    // the report names of the report file into the drop-down
    void Reportnamen_Laden();
    void Report_Bearbeiten();
    // the shown master (SatzNummer 0: none)
    const TPruefprotokoll& Aktuell() const { return m_aktuell; }
    const QList<TPruefprotokoll>& Protokolle() const { return m_protokolle; }

    QLineEdit* ed_FilterNummer;
    QLineEdit* ed_FilterBezeichnung;
    QTableWidget* grd_Pruefprotokolle;
    QTabWidget* pc_Detaildaten;
    QLineEdit* ed_BEZEICHNUNG;
    QComboBox* cb_REPORT;
    QLineEdit* ed_REPORTPROJEKT;
    QCheckBox* cb_DRUCKEN_FA;
    QTextEdit* re_VORSPANNTEXT;
    QTextEdit* re_NACHSPANNTEXT;
    QPushButton* btn_FilterAktualisieren;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QPushButton* btn_ReportBearbeiten;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;

protected:
    void FormCreate() override;
    void doShow() override;
    bool closeQuery() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zeigen(int Zeile);
    TPruefprotokoll eingaben() const;
    bool geaendert() const;
    void seitenTitel();

    T_dataPruefprotokoll* m_dienst;
    TKnopfzeile* m_knoepfe;
    QList<TPruefprotokoll> m_protokolle;
    TPruefprotokoll m_aktuell;
    // the texts as shown, to see whether the user changed them
    QString m_vorspannGezeigt, m_nachspannGezeigt;
    bool m_zeigt = false;
    bool m_geladen = false;
};
