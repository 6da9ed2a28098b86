#pragma once
// TFAngpos_Auswahl ("Auswahl Angebotspositionen"): the modal picker of the
// quotation rows that "Auftrag erzeugen" turns into order positions. The
// caller sets AngebotNr, shows it and, when it handed back a choice
// (_Auswahl_Von, core/launcher/formuebergabe.h), reads the ticked rows in
// ticking order (Angehakte_Nummern); "Abbrechen" hands back none. A row is
// ticked by a click on its box in "Auswahl" or by Space; with no row
// ticked, "Übernehmen" (or a double click) takes the highlighted row. Two
// ticked rows with the same position number, article and kind are refused.
// A picker list of the kit.
#include <QList>
#include <QRadioButton>

#include "core/forms/listenfenster.h"

class TFAngpos_Auswahl : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
    Q_PROPERTY(int AngebotNr MEMBER AngebotNr)
public:
    explicit TFAngpos_Auswahl(QWidget* owner = nullptr);
    ~TFAngpos_Auswahl() override;

    int AngebotNr = 0;

    Q_INVOKABLE void _Positionen_Ermitteln();
    // NUMMER of the ticked rows in ticking order
    QList<int> Angehakte_Nummern() const;

    QRadioButton* rbn_PosOhneAuftrag;
    QRadioButton* rbn_AllePos;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    // the kit's parts under the names of this window
    mv::comp::TwowDBGrid* const& grdAngpos = grd_Liste;
    mv::db::Transaction* const& TA_Temp = ta_Liste;
    mv::db::Query* const& qry_AngebotPos_Auswahl = qry_Liste;
    mv::db::DataSource* const& ds_AngebotPos_Auswahl = ds_Liste;

protected:
    void FormCreate() override;
    void doShow() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    bool Auswahl_Zulassen() override;

private:
    QList<int> m_angehakt;  // rows in ticking order
};
