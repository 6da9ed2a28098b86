#pragma once
// TFTopsAuftrag ("Tops-Auftrag"): one nesting job of the CAM system with its
// positions (the customer-order parts it cuts), the parts and sheets read
// from its LST file and the summed sheet demand. The work steps: a new job,
// choosing and reading its LST file, distributing the parts to open
// customer orders, closing the programming work centre, the time recording
// of the job, deleting positions or the job. The rules are
// T_dataTopsAuftrag's; the window asks and shows.
#include "core/forms/belegfenster.h"
#include "interfaces/tops/daten/verteilung.h"

class T_dataTopsAuftrag;
class TDruckknopf;

class TFTopsAuftrag : public TFBelegfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFTopsAuftrag")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    Q_INVOKABLE explicit TFTopsAuftrag(QWidget* owner = nullptr);
    ~TFTopsAuftrag() override;

    int TopsAuftragNr() const { return Schluessel().toInt(); }

    // the buttons' work
    void btn_NeuClick();
    void btn_LoeschenClick();
    void btn_LST_WaehlenClick();
    void btTeile_aus_LSTClick();
    void btn_TeileVerteilenClick();
    void btn_ProgrammierkstClick();
    void btn_ZeiterfassungClick();
    void PositionLoeschen();
    void AllePositionenLoeschen();
    // "HTML-Datei öffnen": the job's HTML report in the viewer
    void btn_HtmlClick();
    // the sheet material: the summed demand, reservations, remnants
    void btSummierenClick();
    void btMaterial_reservierenClick();
    void btInsLagerClick();
    void btReservierungenClick();
    void btLagerbuchungenClick();
    void btMaterialPlusClick();
    void MaterialHinzufuegen();
    void MaterialLoeschen();
    void SummeMaterialWaehlen();
    void btRest_erzeugenClick();

    // the lines of the distribution still open, and the job they belong to
    const QList<tops::TVerteilZeile>& Offene_Verteilung() const { return m_verteilung; }

    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QPushButton* btn_LST_Waehlen;
    QPushButton* btTeile_aus_LST;
    QPushButton* btn_TeileVerteilen;
    QPushButton* btn_Programmierkst;
    QPushButton* btn_Zeiterfassung;
    QPushButton* btn_PositionLoeschen;
    QPushButton* btn_AllePositionenLoeschen;
    QPushButton* btn_Html;
    QPushButton* btSummieren;
    QPushButton* btMaterial_reservieren;
    QPushButton* btInsLager;
    QPushButton* btReservierungen;
    QPushButton* btLagerbuchungen;
    QPushButton* btMaterialPlus;
    QPushButton* btMaterialHinzufuegen;
    QPushButton* btMaterialLoeschen;
    QPushButton* btRest_erzeugen;

protected:
    void Beleg_Geladen() override;
    // the positions' share totals under the positions, red when off
    QString Summen_Text() const override;
    // "Drucken": the job's report with its number and bar code
    void Ausgabe() override;

private:
    T_dataTopsAuftrag* dienst();
    // the detail page's query by its name ("Tafelbedarf", "Tafelbedarf summiert")
    mv::db::Query* detail(const QString& Name) const;
    void materialknoepfe();
    // the stock and the job's reservation of each summed material, shown beside it
    void summenRechnen(mv::db::Query* Summe, mv::comp::TwowDBGrid* Raster);
    // the distribution dialog on the open lines; taken over: the rest stays open
    void verteilungZeigen(const QList<tops::TNichtVerteilt>& NichtVerteilt);
    // another job loaded: open lines of the previous one are dropped after the question
    void eignerPruefen();

    TDruckknopf* m_druck;
    QList<tops::TVerteilZeile> m_verteilung;
    int m_eigner = 0;
    QString m_materialIdent;
};
