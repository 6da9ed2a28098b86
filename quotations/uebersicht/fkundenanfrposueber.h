#pragma once
// TFKundenAnfrPosUeber ("Übersicht über Artikelpositionen aus
// Kundenanfragen"): the positions of all customer enquiries under the
// criteria of a filter box (customer, references, offered, calculated,
// dates, confirmation, responsible user, sorting) that the user can keep as
// named filters, own or public. The criteria, their saved text and the
// statement are built by anfrageposfilter.h.
#include <QList>

#include "core/forms/quorform_mv.h"
#include "quotations/uebersicht/anfrageposfilter.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class TFFrameSortFilter;
class TRavePrintDialog;
class TwwDataInspector;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKundenAnfrPosUeber : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFKundenAnfrPosUeber(QWidget* owner = nullptr);
    ~TFKundenAnfrPosUeber() override;

    // the refresh button
    Q_INVOKABLE void _Einstellen();
    // the criteria as the box holds them, and the other way round
    anfrageposfilter::Kriterien Kriterien() const;
    void Kriterien_Setzen(const anfrageposfilter::Kriterien& K);
    // "Filter aufheben"
    void _Filter_Aufheben();
    // the saved filters of the user, and one of them loaded
    void _Filterliste_Laden();
    void _Filter_Laden(int Index);
    // "Speichern" (Kopie: "Kopie speichern unter ..."), "Eigenschaften ...",
    // "Filter löschen"
    void _Filter_Speichern(bool Kopie);
    void _Filter_Eigenschaften();
    void _Filter_Loeschen();
    // a period chosen in one of the three date groups
    void _Zeitraum_Gewaehlt(const QString& Gruppe);
    void Drucken();
    const QList<anfrageposfilter::Gespeichert>& Gespeicherte() const { return m_filter; }

    mv::comp::TInfoPanel* ip_Header;
    QWidget* pnl_Filterbox;
    QComboBox* cb_Filter;
    QPushButton* btn_Filter;
    QPushButton* btn_Aktualisieren;
    QMenu* pm_Filter;
    TwwDataInspector* wwDInsp_Filter_View_KndAnfrage_OP;
    TFFrameSortFilter* FrameSortFilter;
    QLabel* lbl_FilterInfo;
    mv::comp::TwowDBGrid* grdKundAnfrPos;
    QPushButton* btn_Drucken;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* ta_Liste;
    mv::db::Transaction* ta_Filter;
    mv::db::Query* qryKundAnfrPos;
    mv::db::DataSource* dsKundAnfrPos;
    TRavePrintDialog* RPD = nullptr;

protected:
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void inspectorAufbauen();
    void sortierungVorbelegen();
    void oeffnen(const QString& spalte);
    // the filter after saving: the list anew, that filter chosen and loaded
    void waehlen(int Nummer);
    QStringList elementnamen() const;

    std::unique_ptr<anfrageposfilter::Speicher> m_speicher;
    QList<anfrageposfilter::Gespeichert> m_filter;
    int m_druckId = 0;
};
