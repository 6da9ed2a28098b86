#pragma once
// TFRechUebersicht ("Übersicht über Rechnungen (FiBu-Export)"): outgoing
// invoices by filter, the net sum, and the accounting export of the marked
// rows to the target of SYSTEM.FIBU_EXPORT (DATEV old format, DATEV EXTF
// batch, RHV Debi.txt, GDI-FiBu or Lexware). Filter values reach the list
// statement as bound parameters; the amount relation is one of a fixed list.
#include <QStringList>

#include "core/forms/listenfenster.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TFRechUebersicht : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechUebersicht")
public:
    explicit TFRechUebersicht(QWidget* owner = nullptr);
    ~TFRechUebersicht() override;

    // the marked invoice numbers (grid order)
    QStringList Markierte() const;

    void AdvGlowBtn_ExportClick();
    void _Export_FiBu(int Ziel);
    void _Export_DATEV();
    void _Export_Datev2017();
    void _Export_RHV();
    // the pre-check with its window; true when the run may go on
    bool _Check_Rechnungen(const QStringList& Rechnungen);
    void btn_AllesAuswaehlenClick();
    void btn_AuswahlAufhebenClick();
    void btn_DaPruePro_openClick();
    // "Drucken": the report list "RechUebersicht" over the listed rows
    void AdvGlowBtn_DruckenClick();
    // a click on a column title: the invoice number opens the invoice, the
    // name the customer of the highlighted row
    void brRechkopfTitleButtonClick(const QString& Spalte);
    // the keys of all listed rows (grid order)
    QStringList Gelistete() const;

    // saved filters: "Speichern" (under the name in the filter box),
    // "Filter löschen", "Filter aufheben", choosing a filter
    void Speichern1Click();
    // "Kopie speichern unter ...": a new filter through the properties dialog
    void Speichernunter1Click();
    // "Eigenschaften ...": name and description of the chosen filter
    void Eigenschaften1Click();
    void Filterlschen1Click();
    void pm_Filter_ZurueckSetzenClick();
    void _Filter_Auswaehlen(const QString& Name);
    void _Filter_Liste_Laden();
    // chooses the sort order whose SQL part (without the table alias) is Sql
    void Sortierung_Vorgeben(const QString& Sql);

    QLineEdit* edDatumVon;
    QLineEdit* edDatumBis;
    QComboBox* cbKunde;
    QComboBox* cbArt;
    QComboBox* cbBetragOperator;
    QLineEdit* edBetrag;
    QComboBox* cbExportiert;
    QLineEdit* edExportNr;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QPushButton* AdvGlowBtn_Export;
    QPushButton* btn_DaPruePro_open;
    QComboBox* lc_UserFilter;
    QPushButton* btn_FilterSpeichern;
    QPushButton* btn_FilterKopie;
    QPushButton* btn_FilterEigenschaften;
    QPushButton* btn_FilterLoeschen;
    QPushButton* btn_FilterAufheben;
    QWidget* pnl_Protokoll;
    QPlainTextEdit* mProtokoll;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void FormCreate() override;

private:
    void datev(bool extf);
};
