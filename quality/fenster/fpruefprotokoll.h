#pragma once
// TFPruefprotokoll2 ("Verwaltung von Prüfprotokollen"): the inspection
// protocol masters, filtered by number (prefix) and description (anywhere,
// any case), one edited at a time below the list: description, report of
// the report folder's "Prüfprotokolle.rav", print flag, leading and
// trailing text. A new master is stored at once; edits are saved when
// another master is chosen, on "Aktualisieren" and when the window closes.
// The list is the protocol module's rows.
#include "core/forms/listenfenster.h"
#include "quality/daten/datapruefprotokoll.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

class TFPruefprotokoll2 : public TFListenfenster {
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
    // the kit's list under the window's name
    mv::comp::TwowDBGrid* const& grd_Pruefprotokolle = grd_Liste;
    QTabWidget* pc_Detaildaten;
    QLineEdit* ed_BEZEICHNUNG;
    QComboBox* cb_REPORT;
    QLineEdit* ed_REPORTPROJEKT;
    QCheckBox* cb_DRUCKEN_FA;
    QTextEdit* re_VORSPANNTEXT;
    QTextEdit* re_NACHSPANNTEXT;
    // the kit's "Aktualisieren" of the filter row
    QPushButton* const& btn_FilterAktualisieren = TFListenfenster::btn_Aktualisieren;
    QPushButton* btn_ReportBearbeiten;
    // "Aktualisieren" of the button row
    QPushButton* btn_Aktualisieren;

protected:
    void doShow() override;
    bool closeQuery() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void Satz_Neu() override { Neu(); }
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;
    // another window's change of a master: the list anew (this window's own
    // saves are shown already)
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    std::optional<QList<QVariantMap>> zeilen();
    // the master of the record number into the fields (0: none)
    void zeigen(int SatzNummer);
    TPruefprotokoll eingaben() const;
    bool geaendert() const;
    void seitenTitel();

    T_dataPruefprotokoll* m_dienst;
    QList<TPruefprotokoll> m_protokolle;
    TPruefprotokoll m_aktuell;
    // the texts as shown, to see whether the user changed them
    QString m_vorspannGezeigt, m_nachspannGezeigt;
    bool m_zeigt = false;
    bool m_speichert = false;
    bool m_geladen = false;
    // the protocol number the next reload goes to (0: the first row, -1:
    // the row highlighted before)
    int m_ziel = -1;
};
