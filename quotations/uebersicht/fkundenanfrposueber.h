#pragma once
// TFKundenAnfrPosUeber ("Übersicht über Artikelpositionen aus
// Kundenanfragen"): the positions of all customer enquiries under the
// criteria of a filter box (customer, references, offered, calculated,
// dates, confirmation, responsible user, sorting) that the user can keep as
// named filters, own or public. The criteria, their saved text and the
// statement are built by anfrageposfilter.h. A list window of the kit with
// the filter box beside the list.
#include <QList>

#include "core/forms/listenfenster.h"
#include "quotations/uebersicht/anfrageposfilter.h"

class QComboBox;
class QMenu;
class TFFrameSortFilter;
class TRavePrintDialog;
class TwwDataInspector;

class TFKundenAnfrPosUeber : public TFListenfenster {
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

    QWidget* pnl_Filterbox;
    QComboBox* cb_Filter;
    QPushButton* btn_Filter;
    QMenu* pm_Filter;
    TwwDataInspector* wwDInsp_Filter_View_KndAnfrage_OP;
    TFFrameSortFilter* FrameSortFilter;
    QLabel* lbl_FilterInfo;
    mv::db::Transaction* ta_Filter;
    TRavePrintDialog* RPD = nullptr;
    // the kit's parts under the names of this window ("Drucken" runs this
    // window's own print)
    mv::comp::TInfoPanel* const& ip_Header = ip_Kopf;
    mv::comp::TwowDBGrid* const& grdKundAnfrPos = grd_Liste;
    mv::db::Query* const& qryKundAnfrPos = qry_Liste;
    mv::db::DataSource* const& dsKundAnfrPos = ds_Liste;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;

private:
    void inspectorAufbauen();
    void sortierungVorbelegen();
    void oeffnen(const QString& spalte);
    // the filter after saving: the list anew, that filter chosen and loaded
    void waehlen(int Nummer);
    // the answer of a save shown (a refusal as information), the saved filter chosen
    void gespeichert(const TErgebnis<int>& Nummer);
    QStringList elementnamen() const;

    std::unique_ptr<anfrageposfilter::Speicher> m_speicher;
    QList<anfrageposfilter::Gespeichert> m_filter;
    int m_druckId = 0;
    QBoxLayout* m_oben = nullptr;
    // false while the kit sets the list up: it is read when asked
    bool m_bereit = false;
};
