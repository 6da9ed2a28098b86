#pragma once
// TFAufpos ("Druckauswahl Auftragspositionen"): the production papers of a
// customer order. The user marks article positions (disposed ones, or
// all) and prints production order sheets, parts lists, work plans and
// material lists for them through the print dialog; the marked positions
// go to the reports under a print id, the drawings of their articles under
// the same id. Opened modally by the order form's "Fertigungsbelege" with
// the order number as its key (or _Laden).
#include <QColor>
#include <QList>

#include "core/forms/quorform_mv.h"
#include "orders/aufpos/druckzeichnung.h"

class QPushButton;
class QRadioButton;
class QTreeWidget;
class TRavePrintDialog;
struct TDokumentenSpalten;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class MemoryDataSet;
class DataSource;
class Query;
class Transaction;
}

class TFAufpos : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int DMS_Gruppe_Nr MEMBER DMS_Gruppe_Nr)
    Q_PROPERTY(QString Auftragsart MEMBER Auftragsart)
public:
    explicit TFAufpos(QWidget* owner = nullptr);
    ~TFAufpos() override;

    // the report list as designed (name;tag)
    static QStringList Berichte();

    // reads the order's article positions (only the disposed ones, or all);
    // exactly one row is marked at once, otherwise none
    Q_INVOKABLE void _Laden(int AuftragNr, bool NurDisponiert);
    // "Drucken": the marked positions through the print dialog
    void _Drucken();
    // the record numbers of the marked positions
    QList<int> Markierte();
    // the position numbers (AUFPOS) of the marked positions
    QList<int> Markierte_Positionen();
    // the print dialog's documents list: the documents of the marked
    // positions' parts lists (auftragaufpos::_Fertigungsdokumente) with
    // their print default, report, area and file, PDF files mergeable;
    // Sender is the dialog's settings window, whose visible list gets the
    // column titles
    void _Dokumente_Eintragen(QObject* Sender, QTreeWidget* Liste, TDokumentenSpalten& Spalten);
    // article number and description of the marked positions, for their drawings
    QList<auftragaufpos::TZeichnungsPosition> Zeichnungspositionen();
    // "Alles mit vorhandenem Gesamtarbeitsplan auswählen": marks exactly the
    // positions that have an overall work plan
    void _Gesamtarbeitsplan_Auswaehlen();
    // the print rows of the disposition plans of the marked positions under
    // the print id (the user's earlier rows go first); positions without a
    // plan are skipped
    void _Dispositionsplaene_Druckdaten(int DruckID);
    // the colour of the DISPONIERT cell: "J" green, "N" with a parts tree
    // yellow, "N" without red, others uncoloured (invalid)
    static QColor Dispofarbe(const QString& Disponiert, int TeileID);

    int AuftragNr = 0;
    int DMS_Gruppe_Nr = 0;
    QString Auftragsart = QStringLiteral("Auftrag");

    mv::comp::TInfoPanel* ip_Kopf;
    QRadioButton* rb_NurDisponiert;
    QRadioButton* rb_Alle;
    QPushButton* btn_Aktualisieren;
    mv::comp::TwowDBGrid* grdAufpos;
    QPushButton* btn_AlleAuswaehlen;
    QAction* mi_AlleMitGesamtarbeitsplan;
    QPushButton* btn_AuswahlAufheben;
    QPushButton* btn_Drucken;
    QPushButton* btn_Schliessen;
    TRavePrintDialog* RavePrintDialog = nullptr;
    mv::db::Transaction* ta_View;
    mv::db::Query* QAufpos;
    mv::db::DataSource* dsAufpos;
    // the inspection protocols of the marked positions' articles for the
    // production papers (Pruefprotokollnummer, Artikelnummer, Report, Drucken)
    mv::db::MemoryDataSet* memPruefprotokoll;

    // the certificates to print with the production order ("REPORTNAME;1")
    // and the inspection protocols ("REPORT;2", each also a row of
    // memPruefprotokoll) of the marked positions' articles, as often as
    // they occur
    QStringList Zertifikate_Und_Pruefprotokolle();

protected:
    void FormCreate() override;
    void doDestroy() override;

private:
    void druckdialogEinrichten();
    // the field's value of every marked row, in grid order
    QList<int> markierteWerte(const QString& Feld);
    QList<int> m_druckIds;
};
